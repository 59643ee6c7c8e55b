// Broken content is named in the log, once, while the player sees what the game always shows:
// an interface key that is missing, a picture that is missing, a command no one knows.
#include "base/log.h"
#include "box_fixture.h"
#include "platform/image.h"
#include "scene/picture.h"

namespace {

class ContentReportsTest : public BoxTest {
 protected:
  void SetUp() override {
    BoxTest::SetUp();
    SetLogCallback(
        [](const char* line, void* context) {
          static_cast<std::vector<std::string>*>(context)->push_back(line);
        },
        &lines);
  }
  void TearDown() override {
    SetLogCallback(nullptr, nullptr);
    BoxTest::TearDown();
  }
  // How many logged lines hold every one of `parts`.
  int Logged(std::initializer_list<std::string> parts) const {
    int count = 0;
    for (const std::string& line : lines) {
      bool all = true;
      for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
      count += all ? 1 : 0;
    }
    return count;
  }
  std::vector<std::string> lines;
};

TEST_F(ContentReportsTest, AMissingInterfaceKeyIsNamedOnce) {
  char16_t text[64];
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_EQ(interfaces->GetInterfaceText(u"NoSuchKey", text), 0);
  EXPECT_EQ(ToUtf8(text), "Interface Text Not Found");  // what the player sees stays
  EXPECT_EQ(Logged({"nosuchkey", "interface.txt"}), 1);
  EXPECT_EQ(interfaces->GetInterfaceText(u"msg", text), 1);
  EXPECT_EQ(Logged({"msg"}), 0);
}

TEST_F(ContentReportsTest, AMissingPictureIsNamed) {
  Image image;
  EXPECT_FALSE(LoadPicture(u"scenes\\ward\\nothing.png", &image));
  EXPECT_EQ(Logged({"scenes\\ward\\nothing.png", "missing"}), 1);
  EXPECT_TRUE(LoadPicture(u"interface\\ok.png", &image));
  EXPECT_EQ(Logged({"interface\\ok.png"}), 0);
}

TEST_F(ContentReportsTest, AnUnknownCommandIsNamedWithItsWords) {
  events->RunCommandLine(u"tag a 1, dance wildly now, tag b 1", nullptr);
  EXPECT_EQ(Logged({"unknown command 'dance'", "dance wildly now"}), 1);
  EXPECT_EQ(Logged({"unknown command 'tag'"}), 0);
}

}  // namespace
