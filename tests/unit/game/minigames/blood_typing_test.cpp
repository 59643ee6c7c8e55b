// The blood-typing screen on a bench scene: the objects it finds, the bench's actions and the
// hotspots' "action" conditions, the type list and the submit button, the three outcomes of a
// submission, "skip" and "reset".
#include "game/minigames/blood_typing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "scene/scene_object_list.h"
#include "scene/sprite_object.h"
#include "scene/type_codes.h"
#include "screens/screen_commands.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "support/fake_hud.h"
#include "unit/scene/scene_fixture.h"

namespace {

// Every entry text is 100 x 16 pixels wide: the columns centre them at x 257, 422, 587, 752.
void FixedMeasure(const char16_t*, int* width, int* height) {
  *width = 100;
  *height = 16;
}

// Tests refer to these by a part of the path, so the parts must stay distinct: "typing_blood" does
// not match the "cursor_blood" picture, whereas "blood" alone would match both.
const char16_t* const kBenchObjects[] = {
    u"scenes\\lab\\typing_syringe.png", u"scenes\\lab\\typing_0.png",
    u"scenes\\lab\\typing_1.png",       u"scenes\\lab\\typing_2.png",
    u"scenes\\lab\\typing_blood.png",   u"scenes\\lab\\typing_reaction.png",
    u"scenes\\lab\\cursor_syringe.png", u"scenes\\lab\\cursor_blood.png",
    u"scenes\\lab\\cursor_dropper.png", u"scenes\\lab\\submit.png",
    u"scenes\\lab\\submit_over.png"};

// The fixture puts its own scene, sidebar and managers behind the globals the screen uses. Tests
// start a screen, feed it actions or clicks, and read the commands it queued. Those commands are
// taken from the queue and not run, so a test must itself deliver any follow-up such as "action
// test" and set any picture state that a fade would have produced.
class BloodTypingTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    BindScreenCommands();
    tags = std::make_unique<TagStore>();
    events = std::make_unique<EventManager>();
    scene.objects = new SceneObjectList;
    // Leaving an unfinished bench records "case1_bloodlab", this name without its folder and
    // extension and not the variant's name with "_v2".
    CopyWide(scene.name, 256, u"scenes\\case1_bloodlab.mm1");
    currentScene = &scene;
    fakeSidebar.tab = 2;  // the documents tab is up when the bench opens
    sidebar = &fakeSidebar;
    // One event line per variant, with a different command text in each, so that the queue shows
    // which variant's event was run.
    UseArchive("text", {{u"text\\events.txt",
                         Utf16File(u"case1_bloodlab_v2\t.\t.\t\"tag typed 1, scene ward\"\n"
                                   u"case3_bloodlab_v2\t.\t.\t\"tag typed 3\"\n")}});
  }
  // The screen goes first, while the sidebar, scene and tag store are still there: closing it
  // shows the tabs again and may record last_location1. The mouse globals are zeroed so that no
  // position carries over into the next test.
  void TearDown() override {
    DeleteCurrentScreen();
    sidebar = nullptr;
    currentScene = nullptr;
    events.reset();
    tags.reset();
    mouseX = mouseY = 0;
    SceneTest::TearDown();
  }
  // The bench's pictures (the bottles and the syringe shown, the rest hidden), the submit
  // button 160 x 36, all but `left_out`.
  void AddBench(const std::u16string& leftOut = u"") {
    for (const char16_t* path : kBenchObjects) {
      // Matching ignores case and takes any path containing the text, so a short word could leave
      // out several pictures.
      if (!leftOut.empty() && ContainsNoCase(path, leftOut.c_str())) continue;
      auto* object = static_cast<SpriteObject*>(scene.objects->CreateObject(kType2DOB));
      CopyWide(object->name, 256, path);
      object->active = 1;
      object->shown = ContainsNoCase(path, u"typing_syringe") ||
                      ContainsNoCase(path, u"typing_0") || ContainsNoCase(path, u"typing_1") ||
                      ContainsNoCase(path, u"typing_2");
      // All pictures get the same size, but the tests depend on it for the submit button, whose
      // 160 x 36 gives the rectangle that ClickSubmit aims at.
      object->imageWidth = 160;
      object->imageHeight = 36;
    }
  }
  // The screen is ended by DeleteCurrentScreen, in TearDown or in the test itself, so the returned
  // reference must not be used after that call. Replacing the slide puts the toolbar at offset 0,
  // which the fixed click points rely on.
  BloodTyping& Start(const char16_t* variant = u"case1_bloodlab_v2") {
    auto* typing = new BloodTyping();
    typing->Start(variant);
    typing->measureText = &FixedMeasure;
    EXPECT_EQ(typing->Toolbar().DrawOffset(), 180) << "the toolbar slides in from below";
    typing->toolbar = ToolbarSlide{};  // ... and has come to rest
    return *typing;
  }
  // The keyword and words of each queued command, "keyword p1 p2" joined by ", "; clears the
  // queue as if it had run.
  std::string TakeQueue() {
    std::string line;
    for (size_t i = 0; i < events->QueueLength(); ++i) {
      const CommandRecord& record = events->QueuedAt(i);
      if (!line.empty()) line += ", ";
      line += ToUtf8(record.keyword);
      // Empty parameters add nothing, so a command without words appears as its bare keyword.
      for (const char16_t* word : {record.param1, record.param2, record.param3})
        if (word[0]) line += " " + ToUtf8(word);
    }
    // Clearing the queue also ends the busy state that a queued "wait 1" causes, and several tests
    // call TakeQueue just for that.
    events->ClearQueue();
    return line;
  }
  // Calls the handler directly, without going through the event queue, so an action takes effect
  // at once even while commands are waiting.
  void Act(BloodTyping& typing, const char16_t* action, const char16_t* word = u"") {
    typing.OnAction(action, word, u"");
  }
  // One reagent tested from empty hands, its "action test" delivered as the script would.
  void TestReagent(BloodTyping& typing, const char16_t* reagent) {
    Act(typing, u"syringe");
    Act(typing, u"blood");
    Act(typing, u"petri");
    Act(typing, u"antigen", reagent);
    // The dish is used twice: the first "petri" puts the blood in, this one adds the reagent. The
    // reagent counts as tested only after the "test" that follows.
    Act(typing, u"petri");
    Act(typing, u"test");
    // Drops the commands of the whole sequence; left in the queue, they would keep the manager
    // busy and show up in the test's next TakeQueue.
    TakeQueue();
  }
  // A submission is judged only when all three reagents are tested, so tests of the answer itself
  // call this first.
  void TestAll(BloodTyping& typing) {
    for (const char16_t* reagent : {u"0", u"1", u"2"}) TestReagent(typing, reagent);
  }
  // Sets the mouse globals as well as passing the point, because the hover check in Draw has only
  // the globals to go by. A later Draw therefore sees the mouse where the last click was.
  void Click(BloodTyping& typing, int x, int y) {
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    typing.OnMouseDown(x, y);
  }
  // Points on entry i of the list and on the submit button (centred: 470..630 x 718..754).
  static std::pair<int, int> Entry(int i) {
    // Entries fill two rows per column, with columns 165 apart and rows 25 apart; the added 5
    // moves the point inside the text. Entry 5 is column 2, row 1: x = 257 + 330 + 5 = 592, y =
    // 659 + 25 + 5 = 689.
    return {257 + 165 * (i / 2) + 5, 659 + 25 * (i % 2) + 5};
  }
  void ClickEntry(BloodTyping& typing, int i) { Click(typing, Entry(i).first, Entry(i).second); }
  void ClickSubmit(BloodTyping& typing) { Click(typing, 550, 736); }
  SceneObject* Object(const char16_t* part) { return scene.FindObject(part, 1, 0); }

  Scene scene;
  FakeSidebar fakeSidebar;
  std::unique_ptr<TagStore> tags;
  std::unique_ptr<EventManager> events;
};

// The inner block ends the life of the reference before the screen is deleted. Starting hides the
// tabs and moves the sidebar from tab 2 to 0; closing brings the tabs back and, as the game was
// not finished, records the location.
TEST_F(BloodTypingTest, AMiniGameWithSkipAndNoTabsWhileItRuns) {
  AddBench();
  {
    BloodTyping& typing = Start();
    EXPECT_EQ(typing.kind, kScreenBloodTyping);
    EXPECT_TRUE(typing.SkipAllowed());
    EXPECT_TRUE(typing.HasSidebar());
    EXPECT_FALSE(typing.HintsEnabled());
    EXPECT_FALSE(typing.clockEnabled);
    EXPECT_FALSE(fakeSidebar.tabsShown);
    EXPECT_EQ(fakeSidebar.tab, 0);
    EXPECT_EQ(ToUtf8(typing.name), "case1_bloodlab_v2");
    EXPECT_EQ(typing.SelectedType(), -1);
    EXPECT_EQ(typing.IsLevelDone(), 0);
  }
  DeleteCurrentScreen();
  EXPECT_TRUE(fakeSidebar.tabsShown);
  char16_t where[64];
  ASSERT_TRUE(tags->GetState(u"last_location1", where));
  EXPECT_EQ(ToUtf8(where), "case1_bloodlab");
}

// Covers three kinds of leftover state: a zero alpha, a cleared shown flag and a fade still under
// way. Start must undo each of them, and hide the two pictures that appear only during a test.
TEST_F(BloodTypingTest, EveryGameStartsOnAFreshBench) {
  AddBench();
  // As a bench left in the middle of a test comes back from the scene cache.
  Object(u"typing_syringe")->alpha = 0;
  Object(u"typing_1")->shown = 0;
  Object(u"typing_2")->fadeDirection = kFadeOut;
  Object(u"typing_2")->alpha = 100;
  Object(u"typing_blood")->shown = 1;
  Object(u"typing_reaction")->shown = 1;
  Start();
  for (const char16_t* part : {u"typing_syringe", u"typing_0", u"typing_1", u"typing_2"}) {
    EXPECT_EQ(Object(part)->IsVisible(), 1) << ToUtf8(part);
    EXPECT_EQ(Object(part)->alpha, 255) << ToUtf8(part);
    EXPECT_EQ(Object(part)->fadeDirection, kFadeNone) << ToUtf8(part);
  }
  EXPECT_EQ(Object(u"typing_blood")->IsVisible(), 0);
  EXPECT_EQ(Object(u"typing_reaction")->IsVisible(), 0);
}

TEST_F(BloodTypingTest, MissingBenchObjectsAreLoggedOnceAndTheirFadesSkipped) {
  AddBench(u"typing_blood");
  LogLines log;
  BloodTyping& typing = Start();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("typing_blood")) << log.lines[0];
  TestReagent(typing, u"1");  // a reaction: the script still fades what it names
  Object(u"typing_reaction")->shown = 1;
  Act(typing, u"reset");
  // Only the reaction is named: the syringe and the bottles are already visible and need no fade
  // in, and the blood picture does not exist.
  EXPECT_EQ(TakeQueue(), "fadea out typing_reaction");
  EXPECT_EQ(log.lines.size(), 1u) << "nothing more is logged while playing";
}

// The first bench's answer is B negative, which shows which bench was substituted, while the name
// stays as requested.
TEST_F(BloodTypingTest, AnUnknownVariantIsLoggedAndPlaysTheFirstBenchUnderItsOwnName) {
  AddBench();
  LogLines log;
  BloodTyping& typing = Start(u"case9_bloodlab");
  EXPECT_TRUE(log.Contains("case9_bloodlab"));
  EXPECT_EQ(typing.Bench().Correct(), BloodType::BNeg);
  EXPECT_EQ(ToUtf8(typing.name), "case9_bloodlab");
}

// The scene's hotspots offer an action through command variants on the "action" condition.
TEST_F(BloodTypingTest, TheHotspotsOfferWhatTheStepAllows) {
  AddBench();
  auto addSpot = [&](std::vector<std::pair<const char16_t*, const char16_t*>> variants) {
    auto* spot = static_cast<HotspotObject*>(scene.objects->CreateObject(kTypeSPOT));
    for (auto [condition, text] : variants) spot->AddCommandVariant(condition, text);
    return spot;
  };
  // The tray has two variants with the same command, so it can be clicked with empty hands and
  // also again while the empty syringe is held.
  HotspotObject* tray =
      addSpot({{u"action syringe", u"action syringe"}, {u"action blood", u"action syringe"}});
  HotspotObject* tube = addSpot({{u"action blood", u"action blood"}});
  HotspotObject* dish = addSpot({{u"action petri", u"action petri"}});
  HotspotObject* bottle = addSpot({{u"action antigen", u"action antigen 1"}});
  BloodTyping& typing = Start();
  // Gives the four spots in a fixed order, each as its click command in brackets, or [-] when it
  // cannot be clicked.
  auto offered = [&] {
    std::string out;
    for (HotspotObject* spot : {tray, tube, dish, bottle}) {
      char16_t command[512];
      spot->GetClickCommand(command, 512, 0);
      out += spot->IsClickable() ? "[" + ToUtf8(command) + "]" : "[-]";
    }
    return out;
  };
  EXPECT_EQ(offered(), "[action syringe][-][-][-]");
  Act(typing, u"syringe");
  EXPECT_EQ(offered(), "[action syringe][action blood][action petri][-]");
  Act(typing, u"blood");
  EXPECT_EQ(offered(), "[-][-][action petri][-]");
  Act(typing, u"petri");
  EXPECT_EQ(offered(), "[-][-][-][action antigen 1]");
  Act(typing, u"antigen", u"1");
  EXPECT_EQ(offered(), "[-][-][action petri][-]");
  Act(typing, u"petri");
  // The tray is offered again as soon as the reagent is in the dish, before "action test" has
  // arrived.
  EXPECT_EQ(offered(), "[action syringe][-][-][-]");
  Act(typing, u"skip");
  EXPECT_EQ(offered(), "[-][-][-][-]") << "a finished bench offers nothing";
}

TEST_F(BloodTypingTest, ActionsRunTheBenchsCommandsAndIgnoreTheWrongStep) {
  AddBench();
  BloodTyping& typing = Start();
  // None of these fits empty hands, so each is dropped without a command and the step does not
  // move.
  Act(typing, u"petri");
  Act(typing, u"blood");
  Act(typing, u"antigen", u"0");
  EXPECT_EQ(TakeQueue(), "");
  EXPECT_EQ(typing.Bench().Step(), BenchStep::EmptyHands);
  // Action words are matched without regard to case.
  Act(typing, u"SYRINGE");
  EXPECT_EQ(TakeQueue(), "fade out typing_syringe");
  // Using the syringe on the dish before it holds blood only triggers a line of dialogue. The step
  // stays the same, as the "blood" that follows is still accepted.
  Act(typing, u"petri");
  EXPECT_EQ(TakeQueue(), "dialogue case1_typing_noblood");
  Act(typing, u"blood");
  Act(typing, u"petri");
  EXPECT_EQ(TakeQueue(), "fadea in typing_syringe, fade in typing_blood");
  Act(typing, u"antigen", u"1");
  EXPECT_EQ(TakeQueue(), "fade out typing_1");
  Act(typing, u"petri");
  EXPECT_EQ(TakeQueue(),
            "fadea in typing_1, fadea out typing_blood, fade in typing_reaction, dialogue "
            "case1_typing_reaction, wait .5, action test");
  // The mark waits for the queued "action test", which comes after the reaction, the dialogue and
  // the pause.
  EXPECT_FALSE(typing.Bench().Tested(1));
  Act(typing, u"test");
  EXPECT_TRUE(typing.Bench().Tested(1));
}

// "7" is out of range and "x" is no number; neither may mark any reagent. Only the first is
// logged, so the single line names "antigen 7".
TEST_F(BloodTypingTest, ABadReagentWordIsLoggedOnceAndMarksNothing) {
  AddBench();
  BloodTyping& typing = Start();
  LogLines log;
  for (const char16_t* bad : {u"7", u"x"}) {
    TestReagent(typing, bad);
    for (int k = 0; k < kReagentCount; ++k) EXPECT_FALSE(typing.Bench().Tested(k));
  }
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("antigen 7"));
}

TEST_F(BloodTypingTest, TheListTogglesTheChoiceAndSubmitNeedsOne) {
  AddBench();
  BloodTyping& typing = Start();
  // With all tests done, the missing choice is the only thing that can stop the submission.
  TestAll(typing);
  ClickSubmit(typing);
  EXPECT_EQ(TakeQueue(), "") << "nothing chosen: the button does nothing";
  EXPECT_EQ(typing.IsLevelDone(), 0);
  ClickEntry(typing, 5);
  EXPECT_EQ(typing.SelectedType(), 5);
  ClickEntry(typing, 3);
  EXPECT_EQ(typing.SelectedType(), 3);
  ClickEntry(typing, 3);
  EXPECT_EQ(typing.SelectedType(), -1) << "the chosen entry clicked again clears the choice";
  ClickSubmit(typing);
  EXPECT_EQ(TakeQueue(), "");
  Click(typing, 257 + 100 + 2, 661);  // right of the first entry's text
  EXPECT_EQ(typing.SelectedType(), -1);
}

TEST_F(BloodTypingTest, TheSubmitButtonLightsOnlyWhenItWouldTakeTheClick) {
  AddBench();
  BloodTyping& typing = Start();
  mouseX = 550;
  mouseY = 736;
  // Draw works out the hover state that SubmitHover reports, so each change of mouse or choice
  // needs a new Draw before the check.
  typing.Draw();
  EXPECT_FALSE(typing.SubmitHover()) << "no type chosen";
  ClickEntry(typing, 0);
  // ClickEntry moved the mouse to the list, so it has to be put back over the button.
  mouseX = 550;
  mouseY = 736;
  typing.Draw();
  EXPECT_TRUE(typing.SubmitHover());
  EXPECT_EQ(TakeQueue(), "sounda mouseover");
  typing.Draw();
  EXPECT_EQ(TakeQueue(), "") << "the hover sound plays once";
  events->RunCommandLine(u"wait 1", nullptr);
  typing.Draw();
  EXPECT_FALSE(typing.SubmitHover()) << "not while the event manager is busy";
  // Ends the busy state, so that the next check depends on the mouse position alone.
  TakeQueue();
  mouseX = 469;  // just left of the button
  typing.Draw();
  EXPECT_FALSE(typing.SubmitHover());
}

// A click made while commands are queued is dropped, not kept for later: entry 2 is chosen only by
// the second click. The submission at the end has all tests and the right answer, so the busy
// manager is the only reason the level is not done.
TEST_F(BloodTypingTest, ClicksWaitWhileTheEventManagerIsBusy) {
  AddBench();
  BloodTyping& typing = Start();
  TestAll(typing);
  events->RunCommandLine(u"wait 1", nullptr);
  ClickEntry(typing, 2);
  EXPECT_EQ(typing.SelectedType(), -1);
  TakeQueue();
  ClickEntry(typing, 2);
  EXPECT_EQ(typing.SelectedType(), 2);
  events->RunCommandLine(u"wait 1", nullptr);
  ClickSubmit(typing);
  EXPECT_EQ(typing.IsLevelDone(), 0);
}

// Two of three reagents are tested. The dialogue name starts with "case3", following the variant
// and not the scene, which is still named for case 1.
TEST_F(BloodTypingTest, ASubmissionBeforeAllThreeTestsKeepsTheChoiceAndTheTests) {
  AddBench();
  BloodTyping& typing = Start(u"case3_bloodlab_v2");
  TestReagent(typing, u"0");
  TestReagent(typing, u"1");
  ClickEntry(typing, 4);
  ClickSubmit(typing);
  EXPECT_EQ(TakeQueue(), "dialogue case3_typing_nosubmit");
  EXPECT_EQ(typing.SelectedType(), 4);
  EXPECT_TRUE(typing.Bench().Tested(0) && typing.Bench().Tested(1));
  EXPECT_EQ(typing.IsLevelDone(), 0);
}

TEST_F(BloodTypingTest, AWrongAnswerTalksThenResetsTheBench) {
  AddBench();
  BloodTyping& typing = Start();
  TestAll(typing);
  // The fades queued by the tests never ran, so the pictures are set by hand to a used bench. This
  // gives the reset something to undo.
  Object(u"typing_syringe")->shown = 0;
  Object(u"typing_2")->shown = 0;
  Object(u"typing_blood")->shown = 1;
  Object(u"typing_reaction")->shown = 1;
  ClickEntry(typing, 3);  // B+: but anti-D left the cells smooth
  ClickSubmit(typing);
  EXPECT_EQ(TakeQueue(), "dialogue case1_typing_wrong, wait 1.5, action reset");
  EXPECT_EQ(typing.IsLevelDone(), 0);
  Act(typing, u"reset");
  // Only pictures in the wrong state are named: typing_0 and typing_1 are still shown and so are
  // missing from the list.
  EXPECT_EQ(TakeQueue(),
            "fadea in typing_syringe, fadea in typing_2, fadea out typing_blood, fadea out "
            "typing_reaction");
  EXPECT_EQ(typing.SelectedType(), -1);
  EXPECT_FALSE(typing.Bench().Tested(0) || typing.Bench().Tested(1) || typing.Bench().Tested(2));
  EXPECT_EQ(typing.Bench().Step(), BenchStep::EmptyHands);
}

TEST_F(BloodTypingTest, TheRightAnswerRunsTheVariantsEventAndEndsTheGame) {
  AddBench();
  BloodTyping& typing = Start();
  TestAll(typing);
  ClickEntry(typing, 2);  // B-
  ClickSubmit(typing);
  EXPECT_EQ(TakeQueue(), "tag typed 1, scene ward");
  EXPECT_EQ(typing.IsLevelDone(), 1);
  // The queue was just emptied, so it is the finished game, not a busy manager, that makes these
  // clicks do nothing.
  ClickEntry(typing, 4);
  ClickSubmit(typing);
  EXPECT_EQ(typing.SelectedType(), 2) << "clicks do nothing once the game is over";
  EXPECT_EQ(TakeQueue(), "");
  Act(typing, u"syringe");
  Act(typing, u"skip");
  EXPECT_EQ(TakeQueue(), "") << "no second run of the event";
}

TEST_F(BloodTypingTest, SkipEndsTheGameWithTheSameEvent) {
  AddBench();
  // The mixed-case name still finds the lower-case event line of the variant.
  BloodTyping& typing = Start(u"Case3_BloodLab_V2");
  Act(typing, u"syringe");
  TakeQueue();
  Act(typing, u"skip");
  EXPECT_EQ(TakeQueue(), "tag typed 3");
  EXPECT_EQ(typing.IsLevelDone(), 1);
  // Skipping puts the bench back to empty hands although the syringe had been taken.
  EXPECT_EQ(typing.Bench().Step(), BenchStep::EmptyHands);
  DeleteCurrentScreen();
  char16_t where[64];
  EXPECT_FALSE(tags->GetState(u"last_location1", where)) << "a finished bench is not recorded";
}

TEST_F(BloodTypingTest, TheListAndTheButtonFollowTheToolbar) {
  const std::array<std::array<int, 2>, kBloodTypeCount> sizes = {
      {{80, 15}, {90, 15}, {100, 16}, {60, 16}, {120, 15}, {70, 15}, {85, 15}, {75, 15}}};
  const auto still = BloodTyping::LayoutTypes(sizes, 0);
  // Column 0: centred on its first entry (80 wide): x 225 + (165 - 80) / 2 = 267.
  EXPECT_EQ(still[0].left, 267);
  // Each column has two entries and is centred by the width of its first one, with halves cut off:
  // entry 6 is 85 wide, so it starts at 720 + 80 / 2 = 760. The offset changes only the vertical
  // place, so entry 7 at offset 120 has its top at 804.
  EXPECT_EQ(still[0].top, 659);
  EXPECT_EQ(still[0].right, 347);
  EXPECT_EQ(still[1].left, 267) << "the second entry starts where the first does";
  EXPECT_EQ(still[1].top, 684);
  EXPECT_EQ(still[1].right, 357);
  EXPECT_EQ(still[6].left, 225 + 3 * 165 + (165 - 85) / 2);
  const auto low = BloodTyping::LayoutTypes(sizes, 120);
  EXPECT_EQ(low[7].top, 684 + 120);
  // Centred on x 550: 550 - 80 = 470 and 550 + 80 = 630.
  const TextRect submit = BloodTyping::LayoutSubmit(160, 36, 0);
  EXPECT_EQ(submit.left, 470);
  EXPECT_EQ(submit.top, 718);
  EXPECT_EQ(submit.right, 630);
  EXPECT_EQ(submit.bottom, 754);
  EXPECT_EQ(BloodTyping::LayoutSubmit(160, 36, 50).top, 768);
}

TEST_F(BloodTypingTest, ClicksOnTheListFindItWhereTheSlidingToolbarDrawsIt) {
  AddBench();
  BloodTyping& typing = Start();
  typing.toolbar.SlideOut(true);  // held hidden, as while a dialogue talks
  typing.toolbar.SlideIn();
  // Sets the slide partway by hand. Entry 1 is now drawn from y 684 + 100 = 784, so the usual
  // click at 689 misses and the one at 789 hits.
  typing.toolbar.toolbarOffset = 100.0f;
  ClickEntry(typing, 1);
  EXPECT_EQ(typing.SelectedType(), -1);
  Click(typing, Entry(1).first, Entry(1).second + 100);
  EXPECT_EQ(typing.SelectedType(), 1);
}

}  // namespace
