// The main menu screen: making sure a player exists, the greeting and its click.
#include "game/story/main_menu_screen.h"
#include "box_fixture.h"

namespace {

class MainMenuTest : public BoxTest {
 protected:
  void TearDown() override {
    DeleteCurrentScreen();
    BoxTest::TearDown();
  }
};

TEST_F(MainMenuTest, WithoutAnyPlayerItAsksForTheFirstName) {
  MakeSlot(4, u"");  // a file without a name record is not a profile: it cannot load
  std::filesystem::resize_file(std::filesystem::path(SaveFolder()) / "slot4.mm1", 3);
  auto* screen = new MainMenuScreen();
  screen->OnAction(u"PLAYER", u"", u"");
  EXPECT_EQ(Queued(), std::vector<std::string>{"buttonbox 1"});
  EXPECT_EQ(SlotName(4), "<none>");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(SaveFolder()) / "slot4.mm1"));
  EXPECT_EQ(currentSlot, 0);
}

TEST_F(MainMenuTest, TheCurrentPlayerIsLoadedOrElseTheFirstThatLoads) {
  MakeSlot(2, u"Bo");
  MakeSlot(3, u"Cy");
  auto* screen = new MainMenuScreen();
  currentSlot = 3;
  screen->OnAction(u"player", u"", u"");
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(ToUtf8(playerName), "Cy");

  currentSlot = 5;  // remembered, but gone: the saves are not thrown away
  screen->OnAction(u"player", u"", u"");
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(ToUtf8(playerName), "Bo");
  EXPECT_EQ(SlotName(3), "Cy");
  EXPECT_EQ(log.settingsSaved, 1);

  screen->OnAction(u"other", u"", u"");
  EXPECT_TRUE(Queued().empty());
}

TEST_F(MainMenuTest, TheGreetingPlaceOpensThePlayersBox) {
  auto* screen = new MainMenuScreen();
  screen->OnMouseDown(9, 740);
  screen->OnMouseDown(10, 758);
  EXPECT_TRUE(Queued().empty());
  screen->OnMouseDown(10, 728);  // with or without a greeting shown
  EXPECT_EQ(Queued(), std::vector<std::string>{"buttonbox 3"});
  CopyWide(playerName, 32, u"Ana");
  screen->Draw();
}

// A player who has not played yet is welcomed for the first time; one with any progress (a
// tag or a state), back. Without a first-time text every player is welcomed back.
TEST_F(MainMenuTest, ANewPlayerIsGreetedForTheFirstTime) {
  EXPECT_EQ(std::u16string(GreetingKey()), u"welcome");  // the fixture has no first-time text
  AddString(u"welcome_new", u"Welcome, %s!");
  tags->ClearAll();
  EXPECT_EQ(std::u16string(GreetingKey()), u"welcome_new");
  tags->SetState(u"case1_flat_item0", u"orchid");
  EXPECT_EQ(std::u16string(GreetingKey()), u"welcome");
  tags->ClearAll();
  tags->SetTag(u"timed_mode", 1);
  EXPECT_EQ(std::u16string(GreetingKey()), u"welcome");
}

TEST(MainMenuGreeting, OnlyTheNameIsFilledIn) {
  const struct {
    const char16_t* format;
    const char* expected;
  } cases[] = {{u"Welcome back, %s!", "Welcome back, Ana!"},
               {u"%d%% of %s and %s %n", "%d% of Ana and %s %n"},
               {u"no name", "no name"},
               {u"%", "%"}};
  for (const auto& c : cases) {
    char16_t out[64];
    FormatGreeting(out, c.format, u"Ana");
    EXPECT_EQ(ToUtf8(out), c.expected);
  }
  char16_t small[5];
  FormatGreeting(small, u"Hello %s", u"Ana");
  EXPECT_EQ(ToUtf8(small), "Hell");
}

}  // namespace
