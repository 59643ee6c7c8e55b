// The screen's shared services (event lookup, last location, clock text) and the commands and
// conditions that reach the current screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/globals.h"
#include "game/story/intro_screen.h"
#include "game/story/main_menu_screen.h"
#include "game/story/splash_screen.h"
#include "platform/user_dirs.h"
#include "resources/strings.h"
#include "save/save_slot.h"
#include "scene/scene.h"
#include "screens/note_line.h"
#include "screens/screen.h"
#include "screens/screen_commands.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "support/test_support.h"
#include "ui/interface_manager.h"
#include "unit/scene/scene_fixture.h"
#include "unit/ui/text_bytes.h"

namespace {

class ScreenServicesTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    tags = std::make_unique<TagStore>();
    events = std::make_unique<EventManager>();
    BindScreenCommands();
  }
  // The screen is deleted while the tag store exists, since its destructor may save statistics
  // there. currentScene may point at a scene that was a local of the test. The player name and the
  // user folder are reset so that a later test does not write to this one's slot.
  void TearDown() override {
    DeleteCurrentScreen();
    UseScreenKinds({});
    currentScene = nullptr;
    events.reset();
    tags.reset();
    playerName[0] = 0;
    SetUserDirOverride("");
    SceneTest::TearDown();
  }
  // Queues the line and updates until the event manager is idle. The limit of 20 updates keeps a
  // line that does not finish from hanging the test.
  void RunLine(const char16_t* line) {
    events->RunCommandLine(line, nullptr);
    for (int i = 0; i < 20 && events->IsBusy(); ++i) events->Update(0.01f);
  }
  std::unique_ptr<TagStore> tags;
  std::unique_ptr<EventManager> events;
};

TEST_F(ScreenServicesTest, LookUpEventGivesTheFourthField) {
  // Longer than the 512 characters a caller provides, to force the cut: 511 characters and the
  // closing zero remain.
  const std::u16string longLine(600, u'x');
  UseArchive("text",
             {{u"text\\events.txt", Utf16File(u"intro\tstart\tlast\t\"scene office, fade in\"\n"
                                              u"short\tonly\ttwo\n"
                                              u"Intro\tsecond\trow\tnever\n"
                                              u"long\ta\tb\t" +
                                              longLine + u"\n")}});
  struct Case {
    const char16_t* event;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"INTRO", u"scene office, fade in"},  // case ignored, first row wins, unquoted
      {u"short", u""},                       // fewer than four fields
      {u"missing", u""},
      {u"long", std::u16string(511, u'x')},  // cut to what the caller's 512 hold
  };
  for (const Case& c : cases) {
    // Filled with junk first, so that an empty result proves the function cleared the buffer and
    // did not just leave it alone.
    char16_t out[512] = u"junk";
    Screen::LookUpEvent(out, c.event);
    EXPECT_EQ(std::u16string(out), c.expected) << ToUtf8(c.event);
  }
}

TEST_F(ScreenServicesTest, LookUpEventWithoutTheFileIsEmpty) {
  UseArchive("text", {});
  char16_t out[512] = u"junk";
  Screen::LookUpEvent(out, u"intro");
  EXPECT_EQ(out[0], 0);
}

// The stored text is the bare scene name: folders and extension are dropped, so
// scenes\case2\office.mm1 becomes "office". The number in the state's name comes from the
// current_case tag, not from the folder.
TEST_F(ScreenServicesTest, RecordLastLocationStoresTheSceneAndSavesTheSlot) {
  Scene scene;
  CopyWide(scene.name, 256, u"scenes\\case2\\office.mm1");
  Screen screen;
  screen.RecordLastLocation();  // no scene: nothing
  EXPECT_FALSE(tags->HasState(u"last_location1"));
  currentScene = &scene;
  screen.RecordLastLocation();  // no case: case 1
  char16_t text[256];
  ASSERT_TRUE(tags->GetState(u"last_location1", text));
  EXPECT_EQ(std::u16string(text), u"office");

  const auto userDir = std::filesystem::path(root.empty() ? ScratchRoot() : root) / "user";
  // Set before the call that saves, so the slot is written below the test's scratch folder and not
  // in the real user folder.
  SetUserDirOverride(userDir.string());
  CopyWide(playerName, 32, u"Robin");
  currentSlot = 2;
  tags->SetTag(u"current_case", 3);
  screen.RecordLastLocation();
  ASSERT_TRUE(tags->GetState(u"last_location3", text));
  {
    TagStore loaded;  // takes the program-wide pointer while it lives
    char16_t name[32];
    EXPECT_EQ(LoadSlot(2, loaded, name), 1);
    // Name and state are read back from the slot file into a separate store, which shows that
    // RecordLastLocation saved by itself; nothing else in this test writes the slot.
    EXPECT_EQ(std::u16string(name), u"Robin");
    EXPECT_TRUE(loaded.GetState(u"last_location3", text));
    EXPECT_EQ(std::u16string(text), u"office");
  }
  // The temporary store took over the program-wide pointer and is now destroyed, so the pointer is
  // set back to the fixture's store for the teardown.
  tagStore = tags.get();
}

// Minutes take at least two digits and are not capped: 65 s is 1 minute 5, "01:05", and 6000 s
// grows to "100:00".
TEST_F(ScreenServicesTest, ClockText) {
  const std::pair<int, const char16_t*> cases[] = {
      {600, u"10:00"}, {65, u"01:05"}, {0, u"00:00"}, {5999, u"99:59"}, {6000, u"100:00"}};
  for (const auto& [seconds, text] : cases) {
    char16_t out[16];
    Screen::FormatClock(out, seconds);
    EXPECT_EQ(std::u16string(out), text) << seconds;
  }
}

// A screen that answers the action condition and notes what reaches it.
class ActionScreen : public Screen {
 public:
  void OnAction(const char16_t* a, const char16_t* b, const char16_t* c) override {
    actions.push_back(std::u16string(a) + u"|" + b + u"|" + c);
  }
  int IsActionTrue(const char16_t* a) override { return EqualsNoCase(a, u"ready"); }
  void OnUpdateCommand() override { ++updates; }
  std::vector<std::u16string> actions;
  int updates = 0;
};

TEST_F(ScreenServicesTest, ActionUpdateAndConditionsReachTheCurrentScreen) {
  // Each condition in brackets guards the command after it. With no screen to ask, both are false
  // and the two tags stay unset, for which GetTag gives -1.
  RunLine(u"action hint 1 2, (level ward), tag level 1, (action ready), tag ready 1");
  EXPECT_EQ(tags->GetTag(u"level"), -1);  // no screen: nothing, conditions false
  // The base constructor makes it the current screen, and TearDown deletes it.
  auto* screen = new ActionScreen();
  // Differs in case from the "ward" and "WARD" of the lines, since the level condition compares
  // names without case.
  CopyWide(screen->name, 32, u"Ward");
  RunLine(
      u"action hint 1 2, update, (level WARD), tag level 1, (action ready), tag ready 1,"
      u" (action other), tag other 1");
  ASSERT_EQ(screen->actions.size(), 1u);
  EXPECT_EQ(screen->actions[0], u"hint|1|2");
  EXPECT_EQ(screen->updates, 1);
  EXPECT_EQ(tags->GetTag(u"level"), 1);
  EXPECT_EQ(tags->GetTag(u"ready"), 1);
  EXPECT_EQ(tags->GetTag(u"other"), -1);
}

// The level condition compares its word with the name of the current screen. The menu, splash and
// intro screens leave that name empty, so their own words do not match.
TEST_F(ScreenServicesTest, TheLevelConditionHoldsOnLevelsOnly) {
  const char16_t* line =
      u"(level mainmenu), tag hits +1, (level splash), tag hits +1, (level intro), tag hits +1";
  for (int kind = 0; kind < 3; ++kind) {
    // The three types differ, so each branch is cast to Screen* to give the expression one type.
    Screen* screen = kind == 0   ? static_cast<Screen*>(new MainMenuScreen())
                     : kind == 1 ? static_cast<Screen*>(new SplashScreen())
                                 : static_cast<Screen*>(new IntroScreen());
    EXPECT_EQ(screen->name[0], 0) << kind;
    RunLine(line);
    EXPECT_EQ(tags->GetTag(u"hits"), -1) << kind;
    DeleteCurrentScreen();
  }
  auto* level = new Screen();
  CopyWide(level->name, 32, u"intro");  // a level may have any name
  RunLine(line);
  // "+1" on a tag that was not set gives 1, not 0, even though GetTag reports the missing tag as
  // -1. One hit means that just the "intro" condition held.
  EXPECT_EQ(tags->GetTag(u"hits"), 1);
}

// "note KEY" shows the interface string on the current screen for a moment, fading at the
// end; a newer note replaces the one showing; a key without a string shows nothing.
TEST_F(ScreenServicesTest, ANoteShowsItsTextForAMomentAndANewerOneReplacesIt) {
  UseArchive("text", {{u"text\\interface.txt",
                       Utf16File(u"key\ttext\talt\nnote_a\tFirst\t0\nnote_b\tSecond\t0\n")}});
  InterfaceManager strings(true);
  RunLine(u"note note_a");  // no screen: nothing
  auto* screen = new Screen();
  EXPECT_EQ(CurrentNote(), nullptr);
  RunLine(u"note note_a");
  ASSERT_NE(CurrentNote(), nullptr);
  EXPECT_EQ(CurrentNote()->Text(), u"First");
  // A second of the first note passes. The full alpha of the second note below shows that it
  // starts with its own time.
  screen->Update(1.0f);
  RunLine(u"note note_b");
  ASSERT_NE(CurrentNote(), nullptr);
  EXPECT_EQ(CurrentNote()->Text(), u"Second");
  EXPECT_EQ(CurrentNote()->Alpha(), 255);
  // Leaves a quarter of a second, which lies within the closing fade: the note is still there, but
  // no longer at full alpha and not yet at 0.
  screen->Update(NoteLine::kNoteSeconds - 0.25f);
  ASSERT_NE(CurrentNote(), nullptr);
  EXPECT_LT(CurrentNote()->Alpha(), 255);
  EXPECT_GT(CurrentNote()->Alpha(), 0);
  // Goes a quarter of a second past the end, after which the note is gone.
  screen->Update(0.5f);
  EXPECT_EQ(CurrentNote(), nullptr);
  screen->Draw();
  EXPECT_EQ(screen->effects.size(), 0u);
  // The key is not in the text file, so no empty or broken note may appear.
  RunLine(u"note missing_key");
  EXPECT_EQ(CurrentNote(), nullptr);
}

// Written by the maker lambda, which captures nothing. The test sets `made` back to 0 before use.
ScreenWords madeWith;
int made = 0;

TEST_F(ScreenServicesTest, PuzzleReplacesTheScreenWithTheNamedKind) {
  made = 0;
  auto maker = [](const ScreenWords& words) {
    madeWith = words;
    ++made;
    new Screen();
  };
  // Both rows share one maker, so `made` would also rise if the puzzle command wrongly took the
  // row of the scene table.
  const ScreenKindRow kinds[] = {{u"mri", KindWordIn::Puzzle, 2, nullptr, maker},
                                 {u"splash", KindWordIn::Scene, kScreenPlain, nullptr, maker}};
  UseScreenKinds(kinds);
  tags->SetTag(u"current_case", 1);
  auto* old = new Screen();
  // The destructor saves hint statistics only when hints are enabled, so both values are set to
  // make the deletion of the old screen visible in the tags.
  old->hintsEnabled = 1;
  old->hints.hintCount = 2;
  // Kind words match without case. Word 0 is the kind itself, so "heart", "3" and "4" arrive as
  // words 1 to 3.
  RunLine(u"puzzle MRI heart 3 4");
  EXPECT_EQ(made, 1);
  EXPECT_NE(currentScreen, nullptr);
  EXPECT_EQ(tags->GetTag(u"case1_hint_count"), 2);  // the old screen saved its statistics
  EXPECT_EQ(std::u16string(madeWith.word[1]), u"heart");
  EXPECT_EQ(std::u16string(madeWith.word[3]), u"4");
  RunLine(u"puzzle swab culture");  // no row: no screen at all
  EXPECT_EQ(currentScreen, nullptr);
  EXPECT_EQ(made, 1);
  RunLine(u"puzzle splash");  // a word of the scene table only
  EXPECT_EQ(currentScreen, nullptr);
  EXPECT_EQ(made, 1);
}

}  // namespace
