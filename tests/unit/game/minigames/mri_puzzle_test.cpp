// The MRI puzzle on a scene of organ and vein pictures and eight answer places: rounds,
// timeouts, losing and its reset, winning, skipping, what the sidebar shows, bad scenes.
#include "game/minigames/mri_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scene/hotspot_object.h"
#include "support/fake_hud.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "unit/game/levels/level_fixture.h"
#include "unit/ui/text_bytes.h"

namespace {

// Drives one MRI puzzle through its phases with a fixed frame time and reads back its phase,
// counts, timer, sidebar rows and queued commands. A case builds the scene first, then calls
// Start, which looks for the pictures and answer places and logs what it misses, and then sends a
// click to open the first round. From there Insert gives an answer and Frames lets the pause or
// the round time run out. The sidebar, the current scene, the current screen and the event queue
// are shared, so a case that plays several puzzles ends one screen before it starts the next.
constexpr float kFrame = 0.02f;

// Stands in for the surroundings of the puzzle: a sidebar that records clicks and tabs, an
// interface manager for the blink phase and texts, and a scene filled by hand. Pictures start
// hidden, so a picture found with shown at 1 was turned on by the puzzle.
class MriPuzzleTest : public LevelTest {
 protected:
  // The base goes up first here and comes down last in TearDown, so everything this class adds
  // lives inside the base's lifetime.
  void SetUp() override {
    LevelTest::SetUp();
    interface = std::make_unique<InterfaceManager>(false);
    bar.tab = 2;  // the documents tab is up when the puzzle opens
    // The puzzle gets no sidebar handed to it; it finds this one through the shared pointer, which
    // must therefore be set before Start and cleared before bar goes away.
    sidebar = &bar;
  }
  void TearDown() override {
    // The screen has to end while the sidebar and the interface manager still exist, because an
    // ending puzzle gives the sidebar its tabs back.
    DeleteCurrentScreen();
    sidebar = nullptr;
    interface.reset();
    LevelTest::TearDown();
  }

  // A hidden picture as the scene keeps organ and vein pictures: "scenes\mri\<file>".
  SceneObject* AddPicture(const std::u16string& file) {
    SceneObject* object = scene.objects->CreateObject(kType2DOB);
    FormatString(object->name, u"scenes\\mri\\%s", file.c_str());
    // Both the condition and the shown flag say hidden, which is the state a picture must return
    // to once the puzzle has finished with it.
    CopyWide(object->visibleCondition, 256, u"0");
    object->active = 1;
    object->shown = 0;
    return object;
  }
  // The organs, the variant's veins and the eight answer places; `skip` leaves those pieces
  // out ("organ3.png", "vein5_1.png", "insert 7").
  void BuildScene(int variant, const std::set<std::u16string>& skip = {}) {
    // One pass makes the three pieces that share an index. The variant changes only the vein file
    // names: index 5 in variant 2 gives organ5.png, vein5_2.png and "insert 5".
    for (int i = 0; i < kMriOrganCount; ++i) {
      char16_t file[32];
      FormatString(file, u"organ%d.png", i);
      if (!skip.count(file)) AddPicture(file);
      FormatString(file, u"vein%d_%d.png", i, variant);
      if (!skip.count(file)) AddPicture(file);
      FormatString(file, u"insert %d", i);
      if (skip.count(file)) continue;
      SceneObject* spot = scene.objects->CreateObject(kTypeSPOT);
      // The number in the command is the place, not the organ that belongs there; the variant's
      // table links the two.
      FormatString(spot->clickCommand, u"action insert %d", i);
      // Place 3 starts at x 300 and place 7 at x 700, all of them along the top edge. The clicks
      // at (700, 300) in the cases below miss every place, so they act only as the click that
      // starts a round.
      spot->hitRect = {100 * i, 0, 100 * i + 50, 50};
      spot->active = 1;
    }
  }
  // The puzzle is created with new and handed back as a reference, with no delete here. It ends
  // with DeleteCurrentScreen, after which the reference must not be used. BuildScene has to come
  // before this call, since missing pieces are looked for and logged during Start.
  MriPuzzle& Start(const char16_t* name) {
    auto* puzzle = new MriPuzzle();
    puzzle->Start(name);
    return *puzzle;
  }
  // Time passes only through these calls. At 0.02 seconds a frame, 50 frames make one second and
  // 130 make 2.6, a little more than the 2.5 second pause.
  static void Frames(MriPuzzle& puzzle, int count) {
    for (int i = 0; i < count; ++i) puzzle.Update(kFrame);
  }
  // The place where the organ asked for belongs, and one where it does not.
  static int RightPlace(const MriPuzzle& puzzle) {
    // The table is indexed by place and holds organs, so finding a place means searching it
    // backwards. In variant 1, {2, 4, 1, 5, 6, 7, 3, 0}, organ 5 is found at place 3.
    for (int n = 0; n < kMriOrganCount; ++n)
      if (puzzle.rules.slotOrgan[n] == puzzle.currentOrgan) return n;
    // Reached when no place holds the organ, as with an unknown variant during a round. Insert
    // then sends "-1", which the puzzle counts as a wrong answer.
    return -1;
  }
  // Each organ has just one place in a known variant, so the neighbouring place must be wrong. The
  // remainder wraps place 7 round to 0 and also turns a -1 from RightPlace into 0.
  static int WrongPlace(const MriPuzzle& puzzle) { return (RightPlace(puzzle) + 1) % 8; }
  // Sends the action straight to the puzzle, as the words of "action insert 3" would arrive,
  // without going through a spot's click area.
  static void Insert(MriPuzzle& puzzle, int place) {
    const std::u16string word = ToUtf16(std::to_string(place));
    puzzle.OnAction(u"insert", word.c_str(), u"");
  }
  // Answers and sits out the pause: the next organ is asked for (or the puzzle ended).
  static void Answer(MriPuzzle& puzzle, bool right) {
    // Must be called during a round: in other phases the insert is ignored and only the frames
    // pass. The 130 frames outlast the pause by about 0.1 second, so a round that follows has
    // already used up a few frames when this returns.
    Insert(puzzle, right ? RightPlace(puzzle) : WrongPlace(puzzle));
    Frames(puzzle, 130);
  }
  // Row 1 holds the right answers against the target, row 2 the wrong ones against the limit, row
  // 3 the organ's name and row 4 the time.
  static std::string Value(const MriPuzzle& puzzle, int row) {
    char16_t text[64];
    puzzle.StatusValue(row, text);
    return ToUtf8(text);
  }

  // The shared sidebar pointer refers to this member, so it has to outlive the puzzle.
  FakeSidebar bar;
  std::unique_ptr<InterfaceManager> interface;
};

TEST_F(MriPuzzleTest, WhileItRunsTheSidebarShowsSkipAndNoTabsAndGetsThemBackAfter) {
  BuildScene(1);
  // The name carries a folder and an extension on purpose: the place stored when the puzzle ends
  // is only the part between them, "case1_mri".
  CopyWide(scene.name, 256, u"scenes\\case1_mri.mm1");
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  EXPECT_FALSE(bar.tabsShown);
  // SetUp left the tab at 2, so a 0 here shows that Start changed it.
  EXPECT_EQ(bar.tab, 0);
  EXPECT_TRUE(puzzle.SkipAllowed());
  EXPECT_FALSE(puzzle.HintsEnabled());
  EXPECT_FALSE(puzzle.IsClockShown());
  EXPECT_EQ(puzzle.kind, kScreenMri);
  EXPECT_EQ(puzzle.toolbar.toolbarState, ToolbarState::kSlidingIn);
  EXPECT_EQ(ToUtf8(puzzle.name), "case1_mri_v1");  // the "level" condition sees it
  // Ending the screen is what restores the tabs and stores the last location, so those checks can
  // come only after it. The puzzle reference is dead from here on.
  DeleteCurrentScreen();
  EXPECT_TRUE(bar.tabsShown);
  EXPECT_EQ(State(u"last_location-1"), "(none)");  // the case tag is unset: case 1 is used
  EXPECT_EQ(State(u"last_location1"), "case1_mri");
}

TEST_F(MriPuzzleTest, AClickStartsARoundThatBlinksTheOrganWithTheInterfaceBlinkPhase) {
  BuildScene(1);
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  puzzle.Update(kFrame);
  EXPECT_EQ(puzzle.phase, MriPhase::kWaiting);  // nothing runs before the click
  puzzle.OnMouseDown(700, 300);
  EXPECT_EQ(bar.clicks,
            (std::vector<std::pair<int, int>>{{700, 300}}));  // the sidebar saw it first
  ASSERT_EQ(puzzle.phase, MriPhase::kAsking);
  ASSERT_NE(puzzle.currentOrgan, kNoOrgan);
  EXPECT_EQ(puzzle.timer, 10.0f);
  SceneObject* organ = puzzle.organs[puzzle.currentOrgan];
  ASSERT_NE(organ, nullptr);
  // The picture follows the interface's phase instead of a timer of its own. Going 1, 0, 1 shows
  // both switching off and switching on again.
  for (int blink : {1, 0, 1}) {
    interface->blinkPhase = blink;
    puzzle.Update(kFrame);
    EXPECT_EQ(organ->shown, blink);
  }
  // Further clicks during the round do not start another.
  const int16_t asked = puzzle.currentOrgan;
  puzzle.OnMouseDown(700, 300);
  EXPECT_EQ(puzzle.currentOrgan, asked);
  // Only the three updates in the loop count, giving 10 - 0.06 = 9.94. The update before the first
  // click took nothing off, and a second click that restarted the round would have put the timer
  // back to 10.
  EXPECT_NEAR(puzzle.timer, 10.0f - 3 * kFrame, 1e-4);
}

TEST_F(MriPuzzleTest, TheTimeShowsTenWhenAskedCountsDownInHundredthsAndZeroInThePauses) {
  BuildScene(1);
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  // Row 4 reads zero before the first click as well as in the pauses.
  EXPECT_EQ(Value(puzzle, 4), "0.00");
  EXPECT_EQ(Value(puzzle, 3), "");  // no organ yet
  puzzle.OnMouseDown(700, 300);
  EXPECT_EQ(Value(puzzle, 4), "10.00");
  Frames(puzzle, 1);
  EXPECT_EQ(Value(puzzle, 4), "9.98");
  // With the frame before, this makes 50 frames of 0.02, exactly one second off the ten.
  Frames(puzzle, 49);
  EXPECT_EQ(Value(puzzle, 4), "9.00");
  Insert(puzzle, RightPlace(puzzle));
  // The puzzle's timer now holds the 2.5 seconds of the pause, but the row must not show that
  // countdown as if it were round time.
  EXPECT_EQ(Value(puzzle, 4), "0.00");
  // The second number comes from the variant: ten right answers win variant 1, and three wrong
  // ones lose it.
  EXPECT_EQ(Value(puzzle, 1), "1/10");
  EXPECT_EQ(Value(puzzle, 2), "0/3");
}

TEST_F(MriPuzzleTest, TheOrganRowNamesTheOrganAskedFor) {
  BuildScene(1);
  for (int i = 1; i <= 8; ++i) {
    InterfaceString entry;
    // Text keys count organs from 1 while currentOrgan counts from 0, so organ 4 is looked up as
    // "organ5" and shows "name5".
    FormatString(entry.key, u"organ%d", i);
    FormatString(entry.text, u"name%d", i);
    interface->interfaceStrings.push_back(entry);
  }
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  puzzle.OnMouseDown(700, 300);
  EXPECT_EQ(Value(puzzle, 3), "name" + std::to_string(puzzle.currentOrgan + 1));
}

TEST_F(MriPuzzleTest, ATimeoutIsAWrongAnswerWithTheSamePause) {
  BuildScene(1);
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  puzzle.OnMouseDown(700, 300);
  const int16_t asked = puzzle.currentOrgan;
  Frames(puzzle, 495);  // 9.9 seconds
  EXPECT_EQ(puzzle.phase, MriPhase::kAsking);
  // Reaches 10.1 seconds in total. Stepping clearly past ten keeps the case independent of
  // rounding in the summed frame times.
  Frames(puzzle, 10);
  ASSERT_EQ(puzzle.phase, MriPhase::kWrongPause);
  EXPECT_EQ(puzzle.wrongCount, 1);
  EXPECT_EQ(puzzle.rightCount, 0);
  // The pause began at 2.5 somewhere within the last ten frames, so less than 0.2 second of it can
  // be gone and the timer must be above 2.3.
  EXPECT_GT(puzzle.timer, 2.5f - 10 * kFrame);
  EXPECT_EQ(puzzle.organs[asked]->shown, 1);  // shown steadily in the pause
  // A wrong place gives exactly the same pause.
  Frames(puzzle, 125);
  ASSERT_EQ(puzzle.phase, MriPhase::kAsking);
  // The next organ is never the one just asked, so the new round's blinking cannot touch this
  // picture and the check sees only whether it was put back.
  EXPECT_EQ(puzzle.organs[asked]->shown, 0);  // put back as the scene defines it
  Insert(puzzle, WrongPlace(puzzle));
  EXPECT_EQ(puzzle.phase, MriPhase::kWrongPause);
  EXPECT_EQ(puzzle.wrongCount, 2);
  // No frame has run since the insert, so the full length of the pause can be compared exactly.
  EXPECT_EQ(puzzle.timer, 2.5f);
}

TEST_F(MriPuzzleTest, InsertOutsideItsPlacesOrNotANumberIsAWrongAnswer) {
  BuildScene(1);
  // Two numbers outside 0 to 7, a word and an empty word. None names a place, yet each must cost
  // an answer instead of being ignored.
  for (const char16_t* word : {u"9", u"-1", u"liver", u""}) {
    // A fresh puzzle for each word keeps the wrong count at 1; counting on in a single puzzle
    // would lose it at the third word.
    DeleteCurrentScreen();
    MriPuzzle& fresh = Start(u"case1_mri_v1");
    fresh.OnMouseDown(700, 300);
    fresh.OnAction(u"insert", word, u"");
    EXPECT_EQ(fresh.phase, MriPhase::kWrongPause) << ToUtf8(word);
    EXPECT_EQ(fresh.wrongCount, 1) << ToUtf8(word);
  }
}

TEST_F(MriPuzzleTest, InsertDoesNothingOutsideARound) {
  BuildScene(1);
  // Each prepare function brings a new puzzle into one state in which no organ is being asked for,
  // and phase confirms that it got there before the inserts are tried.
  struct Case {
    const char* when;
    void (*prepare)(MriPuzzle&);
    MriPhase phase;
  } cases[] = {
      {"waiting", [](MriPuzzle&) {}, MriPhase::kWaiting},
      {"right pause",
       [](MriPuzzle& p) {
         p.OnMouseDown(700, 300);
         Insert(p, RightPlace(p));
       },
       MriPhase::kRightPause},
      {"wrong pause",
       [](MriPuzzle& p) {
         p.OnMouseDown(700, 300);
         Insert(p, WrongPlace(p));
       },
       MriPhase::kWrongPause},
      {"lost",
       [](MriPuzzle& p) {
         p.OnMouseDown(700, 300);
         // Three wrong answers, each with its pause sat out, reach the limit and leave the puzzle
         // lost.
         for (int i = 0; i < 3; ++i) Answer(p, false);
       },
       MriPhase::kLost},
      {"skipped",
       [](MriPuzzle& p) {
         p.OnMouseDown(700, 300);
         // Skipping returns to the same phase as a puzzle not yet clicked, but this one is done;
         // both must ignore an insert.
         p.OnAction(u"skip", u"", u"");
       },
       MriPhase::kWaiting},
  };
  for (const Case& c : cases) {
    DeleteCurrentScreen();
    MriPuzzle& puzzle = Start(u"case1_mri_v1");
    c.prepare(puzzle);
    ASSERT_EQ(puzzle.phase, c.phase) << c.when;
    const int16_t right = puzzle.rightCount, wrong = puzzle.wrongCount;
    const float timer = puzzle.timer;
    // Trying all eight places makes sure the right one for the last organ is among them, and the 9
    // afterwards covers the path of a word that names no place.
    for (int place = 0; place < kMriOrganCount; ++place) Insert(puzzle, place);
    Insert(puzzle, 9);
    EXPECT_EQ(puzzle.phase, c.phase) << c.when;
    EXPECT_EQ(puzzle.rightCount, right) << c.when;
    EXPECT_EQ(puzzle.wrongCount, wrong) << c.when;
    // No frame runs between the snapshot and this check, so a change could come only from an
    // insert that started or restarted a pause.
    EXPECT_EQ(puzzle.timer, timer) << c.when;
  }
}

TEST_F(MriPuzzleTest, TheOrganAfterAnAnswerIsNeverTheOneJustAsked) {
  BuildScene(1);
  for (uint32_t seed : {1u, 5u, 99u}) {
    // Seeded before the puzzle starts so that each sequence of organs is repeatable.
    SeedRandom(seed);
    DeleteCurrentScreen();
    MriPuzzle& puzzle = Start(u"case1_mri_v1");
    puzzle.OnMouseDown(700, 300);
    for (int round = 0; round < 9; ++round) {
      const int16_t asked = puzzle.currentOrgan;
      // Rounds 3 and 7 are answered wrong and the other seven right. That stays below the limit of
      // 3 and the target of 10, so a new organ is asked for after each of the nine rounds.
      Answer(puzzle, round % 4 != 3);  // right ones and a wrong one now and then
      ASSERT_EQ(puzzle.phase, MriPhase::kAsking) << round;
      EXPECT_NE(puzzle.currentOrgan, asked) << "seed " << seed << " round " << round;
    }
  }
}

TEST_F(MriPuzzleTest, TheThirdWrongAnswerRunsTheLoseLineAndResetWaitsForAClickAtZero) {
  BuildScene(2);
  MriPuzzle& puzzle = Start(u"case2_mri_v1");
  puzzle.OnMouseDown(700, 300);
  Answer(puzzle, true);
  Answer(puzzle, false);
  Answer(puzzle, false);
  EXPECT_TRUE(Queued().empty());
  // The third wrong answer is sent without Answer, so that the phase can be looked at inside the
  // pause: after 120 frames, 2.4 seconds, it still runs, and ten more frames end it.
  Insert(puzzle, WrongPlace(puzzle));
  Frames(puzzle, 120);
  EXPECT_EQ(puzzle.phase, MriPhase::kWrongPause);  // the pause comes first
  Frames(puzzle, 10);
  EXPECT_EQ(puzzle.phase, MriPhase::kLost);
  // The dialogue's name is built from the variant number. The queued "action reset" brings the
  // puzzle back after the line; the queue is not run here, so the case sends that action itself
  // further down.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"sounda lose", "dialogue case2_mri_wrong",
                                                "wait 2.5", "action reset"}));
  for (SceneObject* organ : puzzle.organs) EXPECT_EQ(organ->shown, 0);
  // Lost: nothing moves and clicks do not start a round until the reset.
  const float timer = puzzle.timer;
  Frames(puzzle, 200);
  puzzle.OnMouseDown(700, 300);
  EXPECT_EQ(puzzle.phase, MriPhase::kLost);
  EXPECT_EQ(puzzle.timer, timer);
  // Written in capitals to show that action words ignore case.
  puzzle.OnAction(u"RESET", u"", u"");
  EXPECT_EQ(puzzle.phase, MriPhase::kWaiting);
  EXPECT_EQ(puzzle.rightCount, 0);
  EXPECT_EQ(puzzle.wrongCount, 0);
  EXPECT_EQ(puzzle.currentOrgan, kNoOrgan);
  EXPECT_EQ(puzzle.IsLevelDone(), 0);
  // Two seconds without a click: a reset must not open a round by itself.
  Frames(puzzle, 100);
  EXPECT_EQ(puzzle.phase, MriPhase::kWaiting);
  puzzle.OnMouseDown(700, 300);
  EXPECT_EQ(puzzle.phase, MriPhase::kAsking);
  // After the reset it takes three wrong answers again to lose.
  events->ClearQueue();
  Answer(puzzle, false);
  Answer(puzzle, false);
  // Two wrong answers after the reset leave the puzzle running, which shows that the earlier three
  // no longer count.
  EXPECT_EQ(puzzle.phase, MriPhase::kAsking);
  Answer(puzzle, false);
  EXPECT_EQ(puzzle.phase, MriPhase::kLost);
}

TEST_F(MriPuzzleTest, TheTargetOfRightAnswersWinsAndRunsThePuzzleEvent) {
  // The event is found by the puzzle's name, and its quoted part holds commands separated by a
  // comma, which end up as two entries in the queue.
  UseArchive("text", {{u"text\\events.txt",
                       Utf16File(u"case3_mri_v1\t.\t.\t\"tag mri_done 1, scene ward\"\n")}});
  BuildScene(3);
  MriPuzzle& puzzle = Start(u"case3_mri_v1");
  puzzle.OnMouseDown(700, 300);
  Answer(puzzle, false);  // wrong answers in between do not count toward the target
  // Fourteen right answers leave variant 3 one short of its target of 15. The wrong answers before
  // and after make two, still under the limit of 3.
  for (int i = 0; i < 14; ++i) Answer(puzzle, true);
  Answer(puzzle, false);
  EXPECT_EQ(puzzle.IsLevelDone(), 0);
  EXPECT_EQ(puzzle.rightCount, 14);
  EXPECT_TRUE(Queued().empty());
  // The fifteenth right answer. As with losing, the result comes only when the pause runs out,
  // between 2.4 and 2.6 seconds.
  Insert(puzzle, RightPlace(puzzle));
  Frames(puzzle, 120);
  EXPECT_EQ(puzzle.IsLevelDone(), 0);  // the pause comes first
  Frames(puzzle, 10);
  EXPECT_EQ(puzzle.IsLevelDone(), 1);
  EXPECT_EQ(puzzle.phase, MriPhase::kWaiting);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"tag mri_done", "scene ward"}));
  // Done: clicks and time do nothing more.
  puzzle.OnMouseDown(700, 300);
  // Twelve seconds, longer than a whole round, so a round started by the click before would have
  // timed out and shown itself.
  Frames(puzzle, 600);
  EXPECT_EQ(puzzle.phase, MriPhase::kWaiting);
  EXPECT_EQ(Queued().size(), 2u);
}

TEST_F(MriPuzzleTest, SkipEndsThePuzzleAndRunsItsEventInEveryPhase) {
  UseArchive("text",
             {{u"text\\events.txt", Utf16File(u"case1_mri_v1\t.\t.\t\"tag skipped 1\"\n")}});
  BuildScene(1);
  // Describes how far to play before the skip. A negative frame count is a marker, not a time: it
  // asks for one more wrong answer whose pause is left running.
  struct Case {
    const char* when;
    int wrongAnswers;  // answered wrong after the first click (3 loses)
    bool click;
    int frames;  // then this many frames
  } cases[] = {
      {"waiting", 0, false, 0},
      {"asking", 0, true, 10},
      {"wrong pause", 1, true, -130},
      {"lost", 3, true, 0},
  };
  for (const Case& c : cases) {
    DeleteCurrentScreen();
    events->ClearQueue();
    MriPuzzle& puzzle = Start(u"case1_mri_v1");
    if (c.click) puzzle.OnMouseDown(700, 300);
    for (int i = 0; i < c.wrongAnswers; ++i) Answer(puzzle, false);
    if (c.frames < 0) {
      // This is the second wrong answer, so the pause does not lead to a loss and the skip really
      // meets a pause.
      Insert(puzzle, WrongPlace(puzzle));  // stay in the pause
    } else {
      Frames(puzzle, c.frames);
    }
    // Losing has queued its own line by now; clearing it leaves the skip's event as the only thing
    // that can be in the queue.
    events->ClearQueue();
    puzzle.OnAction(u"Skip", u"", u"");
    EXPECT_EQ(puzzle.IsLevelDone(), 1) << c.when;
    EXPECT_EQ(puzzle.phase, MriPhase::kWaiting) << c.when;
    EXPECT_EQ(Queued(), std::vector<std::string>{"tag skipped"}) << c.when;
    for (SceneObject* organ : puzzle.organs) EXPECT_EQ(organ->shown, 0) << c.when;
    Frames(puzzle, 600);
    EXPECT_EQ(puzzle.phase, MriPhase::kWaiting) << c.when;
  }
  // A puzzle without an event only ends.
  DeleteCurrentScreen();
  events->ClearQueue();
  // The archive has an event for case1_mri_v1 only, so this puzzle finds none under its name.
  MriPuzzle& plain = Start(u"case2_mri_v1");
  plain.OnAction(u"skip", u"", u"");
  EXPECT_EQ(plain.IsLevelDone(), 1);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(MriPuzzleTest, ThePausesDrawTheVeinPictureTwiceAtItsPlace) {
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> pictures;
  for (int i = 0; i < kMriOrganCount; ++i) {
    char16_t path[64];
    // These paths match the names AddPicture gives the scene's veins, so Create below can load
    // each one by the object's own name.
    FormatString(path, u"scenes\\mri\\vein%d_1.png", i);
    pictures.push_back({path, TgaBytes(4 + i, 4, true, [](int, int) { return 0xFFFF0000u; })});
  }
  UseArchive("scenes", pictures);
  BuildScene(1);
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  for (int i = 0; i < kMriOrganCount; ++i) {
    puzzle.veins[i]->Create(puzzle.veins[i]->name);
    // The x position encodes the index: a draw at 305 can come only from vein 5.
    puzzle.veins[i]->position[0] = 300.0f + i;
    puzzle.veins[i]->position[1] = 200.0f;
  }
  puzzle.OnMouseDown(700, 300);
  // Clears what was drawn earlier, so the list holds only what the next Draw adds.
  renderer.draws.clear();
  puzzle.Draw();
  EXPECT_TRUE(renderer.draws.empty());  // asking: no vein
  Insert(puzzle, RightPlace(puzzle));
  puzzle.Draw();
  ASSERT_EQ(renderer.draws.size(), 2u);
  for (const auto& draw : renderer.draws) {
    EXPECT_EQ(draw.sprite.x, 300.0f + puzzle.currentOrgan);
    EXPECT_EQ(draw.sprite.y, 200.0f);
  }
  // The puzzle draws the vein itself instead of turning the scene's object on, which leaves no
  // flag to put back.
  EXPECT_EQ(puzzle.veins[puzzle.currentOrgan]->shown, 0);  // still hidden in the scene
  // While a box is up the pause draws no vein.
  BoxManager boxes;
  // The manager is not passed to the puzzle; that it exists and is active is enough to hold the
  // drawing back.
  boxes.active = 1;
  renderer.draws.clear();
  puzzle.Draw();
  EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(MriPuzzleTest, MissingPiecesAreLoggedOnceAndThePuzzlePlaysWithoutThem) {
  // One gap of each kind, each with a different number, so that the log line can be checked for
  // the right list beside the right kind.
  BuildScene(1, {u"organ3.png", u"vein5_1.png", u"insert 7"});
  // Must exist before Start, because the line is written there.
  LogLines log;
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  ASSERT_EQ(log.lines.size(), 1u);
  const std::string& line = log.lines[0];
  EXPECT_NE(line.find("case1_mri_v1"), std::string::npos) << line;
  EXPECT_NE(line.find("organ pictures 3"), std::string::npos) << line;
  EXPECT_NE(line.find("vein pictures 5"), std::string::npos) << line;
  EXPECT_NE(line.find("answer places 7"), std::string::npos) << line;
  EXPECT_EQ(puzzle.organs[3], nullptr);
  EXPECT_EQ(puzzle.veins[5], nullptr);
  // Rounds with every organ, drawn in the pauses, log nothing more.
  puzzle.OnMouseDown(700, 300);
  for (int round = 0; round < 30; ++round) {
    Answer(puzzle, true);
    puzzle.Draw();
  }
  // The fixture has no interface texts: the interface manager names each missing key once on
  // its own; the puzzle adds nothing to its one line.
  const auto puzzleLines =
      std::count_if(log.lines.begin(), log.lines.end(),
                    [](const std::string& l) { return l.rfind("interface text '", 0) != 0; });
  // The filter drops lines that begin with the interface manager's prefix: rfind with position 0
  // matches only at the very start of a line.
  EXPECT_EQ(puzzleLines, 1);
}

TEST_F(MriPuzzleTest, AnUnknownVariantHasNoRightAnswersAndCanBeLostOrSkipped) {
  BuildScene(1);
  LogLines log;
  MriPuzzle& puzzle = Start(u"case9_mri");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("not a variant"), std::string::npos) << log.lines[0];
  // Variant 0 marks an unknown name. Its table holds no organ at any place, so no insert can match
  // the organ asked for.
  EXPECT_EQ(puzzle.rules.variant, 0);
  puzzle.OnMouseDown(700, 300);
  for (int place = 0; place < 3; ++place) {
    Insert(puzzle, place);
    EXPECT_EQ(puzzle.phase, MriPhase::kWrongPause);
    // The pause has to run out between answers, since an insert during it is ignored and the limit
    // of three would not be reached.
    Frames(puzzle, 130);
    puzzle.Draw();
  }
  EXPECT_EQ(puzzle.phase, MriPhase::kLost);
  // Entry 0 is the sound, entry 1 the dialogue, named after variant 0.
  EXPECT_EQ(Queued()[1], "dialogue case0_mri_wrong");
  puzzle.OnAction(u"skip", u"", u"");
  EXPECT_EQ(puzzle.IsLevelDone(), 1);
}

TEST_F(MriPuzzleTest, WithoutASceneThePuzzleStillRunsAndEnds) {
  // Taken away before Start, so the puzzle finds no pictures or places at all and reports that in
  // one line.
  currentScene = nullptr;
  LogLines log;
  MriPuzzle& puzzle = Start(u"case1_mri_v1");
  EXPECT_EQ(log.lines.size(), 1u);
  puzzle.OnMouseDown(700, 300);
  // Ten right answers are variant 1's target. The table comes from the name and not from the
  // scene, so RightPlace still works.
  for (int i = 0; i < 10; ++i) Answer(puzzle, true);
  EXPECT_EQ(puzzle.IsLevelDone(), 1);
  puzzle.Draw();
  // Ended here, while there is still no scene, so that leaving the puzzle is covered without one
  // too.
  DeleteCurrentScreen();
}

}  // namespace
