// Runs the game binary headless on scenes written here: the start-up line enters "mainmenu"
// (red) under the covered screen, fades in, and its entry event switches to "ward" (blue) by
// script; a click on ward's hotspot switches to "lab" (green). Pixels of the screenshot show
// which scene is current after a given number of frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "resources/archive.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/type_codes.h"
#include "unit/scene/scene_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Tga(uint32_t argb) {
  static uint32_t colour;
  colour = argb;
  return TgaBytes(64, 64, false, [](int, int) { return colour; });
}

// A scene with one picture scaled over the whole screen and an optional hotspot area.
std::vector<uint8_t> SceneWithPicture(const char16_t* name, const char16_t* picture,
                                      const char16_t* entryLine, const char16_t* clickLine) {
  Scene scene;
  scene.ReadSceneFile(nullptr);
  CopyWide(scene.name, 256, name);
  if (entryLine) scene.AddEvent(u"", entryLine);
  SceneObject* back = scene.objects->CreateObject(kType2DOB);
  CopyWide(back->name, 256, picture);
  back->scale[0] = back->scale[1] = 16.0f;  // 64 x 16 covers 1024 x 768
  back->fileGroups |= kGroupPosition;
  if (clickLine) {
    SceneObject* spot = scene.objects->CreateObject(kType2DOB);
    CopyWide(spot->name, 256, u"scenes\\none.tga");
    spot->hitRect = {100, 100, 300, 300};
    spot->fileGroups |= kGroupCommands;
    CopyWide(spot->clickCommand, 512, clickLine);
  }
  RecordWriter out;
  WriteSceneData(scene, out);
  return out.Bytes();
}

class SceneSwitchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("LARKSPUR_TEST_TMP");
    root = fs::path(tmp ? tmp : "/tmp") / "scene_switch_run";
    fs::remove_all(root);
    fs::create_directories(root / "data");
    const std::vector<ArchiveSource> scenes = {
        {u"scenes\\mainmenu.mm1", SceneWithPicture(u"scenes\\mainmenu.mm1", u"scenes\\red.tga",
                                                   u"wait 2, scene ward", nullptr)},
        {u"scenes\\ward.mm1",
         SceneWithPicture(u"scenes\\ward.mm1", u"scenes\\blue.tga", nullptr, u"scene lab")},
        {u"scenes\\lab.mm1",
         SceneWithPicture(u"scenes\\lab.mm1", u"scenes\\green.tga", nullptr, nullptr)},
        {u"scenes\\red.tga", Tga(0xFFFF0000u)},
        {u"scenes\\blue.tga", Tga(0xFF0000FFu)},
        {u"scenes\\green.tga", Tga(0xFF00FF00u)},
    };
    ASSERT_TRUE(WriteArchive((root / "data" / "scenes.dat").string(), scenes));
  }

  // Runs `frames` frames with the replay lines and returns the pixel at (x, y) of the last one.
  uint32_t PixelAfter(int frames, const std::string& replay = "", int x = 700, int y = 600) {
    const fs::path shot = root / ("shot" + std::to_string(frames) + ".png");
    const fs::path replayFile = root / "replay.txt";
    std::ofstream(replayFile) << replay;
    const std::string command = std::string(LARKSPUR_GAME) + " --headless --data " + root.string() +
                                " --user-dir " + (root / "user").string() + " --frames " +
                                std::to_string(frames) + " --dt 0.02 --seed 1 --replay " +
                                replayFile.string() + " --screenshot " + shot.string() + " --log " +
                                (root / "log.txt").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(shot, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Image image;
    if (!DecodeImage(bytes.data(), bytes.size(), &image) || image.width != 1024) {
      ADD_FAILURE() << "no screenshot";
      return 0;
    }
    return image.pixels[static_cast<size_t>(y) * image.width + x] & 0xFFFFFFu;
  }

  fs::path root;
};

TEST_F(SceneSwitchRun, CoveredThenFirstSceneThenSwitchedByScriptThenByClick) {
  EXPECT_EQ(PixelAfter(40), 0x000000u);   // covered until "fade in" after "wait 1.5"
  EXPECT_EQ(PixelAfter(150), 0xFF0000u);  // mainmenu, faded in
  EXPECT_EQ(PixelAfter(260), 0x0000FFu);  // its entry event switched to ward
  // A click outside the hotspot changes nothing; one on it switches to lab.
  EXPECT_EQ(PixelAfter(300, "270 move 600 600\n271 down\n272 up\n"), 0x0000FFu);
  EXPECT_EQ(PixelAfter(300, "270 move 200 200\n271 down\n272 up\n"), 0x00FF00u);
  // After a device reset the scene's pictures are made again.
  EXPECT_EQ(PixelAfter(280, "265 reset\n"), 0x0000FFu);
}

}  // namespace
