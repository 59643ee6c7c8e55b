// The screen base: case statistics, the level clock, the hint meter, fades and effects.
#include "screens/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "hud/level_view.h"
#include "scene/item_view.h"
#include "scene/scene_object.h"
#include "script/tag_store.h"
#include "support/fake_hud.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/screen_input.h"
#include "unit/scene/scene_fixture.h"

namespace {

class ScreenTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    tags = std::make_unique<TagStore>();
  }
  // Deletes a screen left current by `new` while the tag store its destructor may write to still
  // exists. Screens that were locals are gone already and have cleared the current pointer, so
  // then there is nothing to delete.
  void TearDown() override {
    DeleteCurrentScreen();
    dialogueSystem = nullptr;
    sidebar = nullptr;
    tags.reset();
    SceneTest::TearDown();
  }
  // Seconds of `dt` frames until `done` holds (at most 400 s).
  template <typename Done>
  float SecondsUntil(Screen& screen, float dt, Done done) {
    // `done` is asked before each update, so the result can exceed the true time by up to one
    // frame. The limit is well above the longest wait used, 176 s, and ends the loop if the state
    // is never reached.
    float t = 0;
    while (!done() && t < 400.0f) {
      screen.Update(dt);
      t += dt;
    }
    return t;
  }

  std::unique_ptr<TagStore> tags;
};

// The constructor reads the tags, so they must be set before a Screen is made. A missing tag gives
// the default: 600 s on the clock, an empty meter, charging and no hints used. Without
// current_case the number is -1, and it goes into the tag names as it is: "case-1_level_time".
TEST_F(ScreenTest, StatisticsLoadWithDefaultsAndTheCaseNumberUnchanged) {
  struct Case {
    int currentCase;                 // -1: no tag
    int time, delta, status, count;  // -1: no tag
    int16_t clock;
    float meter;
    HintStatus hintStatus;
    int16_t hintCount;
  };
  const Case cases[] = {
      {2, 345, 40, 1, 3, 345, 40.0f, HintStatus::kReady, 3},
      {2, -1, -1, -1, -1, 600, 0.0f, HintStatus::kCharging, 0},
      {-1, 120, 10, 2, 1, 120, 10.0f, HintStatus::kDraining, 1},  // names formed with -1
  };
  for (const Case& c : cases) {
    // Removes the tags of the row before, so that the -1 entries really are missing tags.
    tags->ClearAll();
    if (c.currentCase != -1) tags->SetTag(u"current_case", c.currentCase);
    const std::u16string prefix = c.currentCase == -1 ? u"case-1" : u"case2";
    if (c.time != -1) tags->SetTag((prefix + u"_level_time").c_str(), c.time);
    if (c.delta != -1) tags->SetTag((prefix + u"_hint_delta").c_str(), c.delta);
    if (c.status != -1) tags->SetTag((prefix + u"_hint_status").c_str(), c.status);
    if (c.count != -1) tags->SetTag((prefix + u"_hint_count").c_str(), c.count);
    Screen screen;
    EXPECT_EQ(screen.clock.clockSeconds, c.clock);
    EXPECT_FLOAT_EQ(screen.hints.hintMeter, c.meter);
    EXPECT_EQ(screen.hints.hintStatus, c.hintStatus);
    EXPECT_EQ(screen.hints.hintCount, c.hintCount);
  }
}

// Saving happens in the destructor, so each screen lives in a block of its own and the tags are
// read after it closes.
TEST_F(ScreenTest, StatisticsSavedOnlyForTheEnabledPartsAndTheMeterTruncated) {
  tags->SetTag(u"current_case", 1);
  {
    Screen screen;
    screen.hintsEnabled = 1;
    // The tag holds whole numbers, and the fraction is cut, not rounded: 87.9 is saved as 87.
    screen.hints.hintMeter = 87.9f;
    screen.hints.hintStatus = HintStatus::kDraining;
    screen.hints.hintCount = 4;
    screen.clock.clockSeconds = 77;  // clock not enabled: not saved
  }
  EXPECT_EQ(tags->GetTag(u"case1_hint_delta"), 87);
  EXPECT_EQ(tags->GetTag(u"case1_hint_status"), 2);
  EXPECT_EQ(tags->GetTag(u"case1_hint_count"), 4);
  EXPECT_EQ(tags->GetTag(u"case1_level_time"), -1);
  // With the case tag gone, the next screen saves under "case-1", the same name that loading would
  // use.
  tags->RemoveTag(u"current_case");
  {
    Screen screen;
    screen.clockEnabled = 1;
    screen.clock.clockSeconds = 42;
  }
  EXPECT_EQ(tags->GetTag(u"case-1_level_time"), 42);
  EXPECT_EQ(tags->GetTag(u"case-1_hint_delta"), -1);
}

TEST_F(ScreenTest, AnUnknownHintStatusIsReportedAndKeptStill) {
  tags->SetTag(u"current_case", 1);
  // 7 is none of the known states. The value must come through loading, updating and saving
  // unchanged.
  tags->SetTag(u"case1_hint_status", 7);
  tags->SetTag(u"case1_hint_delta", 40);
  LogLines log;
  {
    Screen screen;
    screen.hintsEnabled = true;
    // Five seconds would add 15 to a charging meter and empty a draining one, so the unchanged 40
    // shows that neither step ran.
    screen.Update(5.0f);
    EXPECT_FLOAT_EQ(screen.hints.hintMeter, 40.0f);
  }
  EXPECT_TRUE(log.Contains("hint status 7"));
  EXPECT_EQ(tags->GetTag(u"case1_hint_status"), 7);  // saved back as it was
}

// One object is published through four global pointers of different base types, each for a part of
// the program that needs only that view. All four have to be cleared together, or one would still
// point at the deleted screen.
TEST_F(ScreenTest, ConstructionMakesTheScreenCurrentAndDestructionClearsIt) {
  auto* first = new Screen();
  EXPECT_EQ(currentScreen, first);
  // The casts give the address of the base part, which can differ from the address of the whole
  // object.
  EXPECT_EQ(currentScreenInput, static_cast<ScreenInput*>(first));
  EXPECT_EQ(currentLevelView, static_cast<LevelView*>(first));
  EXPECT_EQ(currentItemView, static_cast<const ItemView*>(first));
  DeleteCurrentScreen();
  EXPECT_EQ(currentScreen, nullptr);
  EXPECT_EQ(currentScreenInput, nullptr);
  EXPECT_EQ(currentLevelView, nullptr);
  EXPECT_EQ(currentItemView, nullptr);
  DeleteCurrentScreen();  // nothing current: harmless
}

TEST_F(ScreenTest, ClockRunsOnlyInTimedModeAndPenaltyRunsItTenTimesAsFast) {
  Screen screen;
  screen.clockEnabled = 1;
  screen.clock.clockSeconds = 100;
  screen.Update(5.0f);
  EXPECT_EQ(screen.clock.clockSeconds, 100);  // no "timed_mode"
  // A tag of 0 must count like a missing one; the clock needs the value 1.
  tags->SetTag(u"timed_mode", 0);
  screen.Update(5.0f);
  EXPECT_EQ(screen.clock.clockSeconds, 100);
  tags->SetTag(u"timed_mode", 1);
  screen.Update(2.5f);
  EXPECT_EQ(screen.clock.clockSeconds, 98);
  EXPECT_NEAR(screen.clock.clockFraction, 0.5f, 1e-4f);
  // Drops the half second left over, so the penalty starts from an even 98: thirty frames of 0.1 s
  // at ten times the speed take 30 and leave 68, give or take a tick of float rounding.
  screen.clock.clockFraction = 0;
  screen.clock.penaltySeconds = 3.0f;
  for (int i = 0; i < 30; ++i) screen.Update(0.1f);
  EXPECT_NEAR(screen.clock.clockSeconds, 68, 1);  // 3 s of penalty cost 30 s of clock
  EXPECT_LE(screen.clock.penaltySeconds, 1e-4f);
  // Timed mode is still on, so this shows that the screen's own switch stops the clock as well.
  screen.clockEnabled = 0;
  screen.Update(5.0f);
  EXPECT_NEAR(screen.clock.clockSeconds, 68, 1);
}

TEST_F(ScreenTest, LastTickOpensTheTimeoutBoxOnce) {
  tags->SetTag(u"timed_mode", 1);
  BoxManager boxes;
  int timeouts = 0;
  // Counts the timeout boxes and takes each away again, so the clock keeps running.
  auto countTimeouts = [&] {
    if (!boxes.current) return;
    timeouts += boxes.current->type == kBoxTimeout;
    // The box has to go and `active` has to be cleared, because the clock stands still under an
    // open box and the later frames would then prove nothing.
    delete boxes.current;
    boxes.current = nullptr;
    boxes.active = 0;
  };
  Screen screen;
  screen.clockEnabled = 1;
  screen.clock.clockSeconds = 1;
  // From 1 s, the first 0.6 s fills only the fraction. The second brings it to 1.2, which makes
  // the one tick that reaches 0 and opens the box.
  screen.Update(0.6f);
  countTimeouts();
  EXPECT_EQ(timeouts, 0);
  screen.Update(0.6f);
  countTimeouts();
  EXPECT_EQ(screen.clock.clockSeconds, 0);
  EXPECT_EQ(timeouts, 1);
  // Five more seconds at 0. The box belongs to the tick that reaches 0, not to the state of being
  // there.
  for (int i = 0; i < 5; ++i) {
    screen.Update(1.0f);
    countTimeouts();
  }
  EXPECT_EQ(screen.clock.clockSeconds, 0);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(ScreenTest, BoxesDialoguesAndThePauseStopTheRightParts) {
  tags->SetTag(u"timed_mode", 1);
  BoxManager boxes;
  FakeDialogue dialogue;
  dialogueSystem = &dialogue;
  Screen screen;
  screen.clockEnabled = screen.hintsEnabled = 1;
  // Set moving on purpose: 2 s of updates would take the fade to 255 if it ran under the box.
  screen.itemFading.itemFadeState = ItemFadeState::kVanishing;

  boxes.active = 1;  // a box without penalty: clock, meter and fades stand still
  screen.Update(2.0f);
  EXPECT_EQ(screen.clock.clockSeconds, 600);
  EXPECT_EQ(screen.hints.hintMeter, 0.0f);
  EXPECT_EQ(screen.itemFading.itemFade, 0.0f);
  screen.clock.penaltySeconds = 0.2f;  // a miss box with a penalty: the clock runs until it is used
  // Two frames of 0.1 s at ten times the speed take 2 s from the clock, 600 to 598, and use up the
  // 0.2 s of penalty. After that the box holds the clock again, even for a whole second.
  screen.Update(0.1f);
  screen.Update(0.1f);
  EXPECT_EQ(screen.clock.clockSeconds, 598);
  screen.Update(1.0f);
  EXPECT_EQ(screen.clock.clockSeconds, 598);
  EXPECT_EQ(screen.hints.hintMeter, 0.0f);

  boxes.active = 0;
  dialogue.talking = true;  // a dialogue stops the clock only
  screen.Update(1.0f);
  EXPECT_EQ(screen.clock.clockSeconds, 598);
  // An unused meter charges by 3 a second, so this one second is visible in full.
  EXPECT_FLOAT_EQ(screen.hints.hintMeter, 3.0f);

  dialogue.talking = false;
  // No box is active here, so the pause state alone has to stop the parts.
  boxes.pauseState = 1;  // the pause overlay stops everything
  screen.Update(1.0f);
  EXPECT_EQ(screen.clock.clockSeconds, 598);
  EXPECT_FLOAT_EQ(screen.hints.hintMeter, 3.0f);
}

// The charge starts at 3 a second and loses 0.5 with each hint used, down to 0.5. A full meter is
// about 88, so no hints take 88 / 3 = 29.33 s, one takes 88 / 2.5 = 35.2 s, four take 88 s, and
// from five on the time stays at 176 s. Draining runs at 25 a second: 88 / 25 = 3.52 s.
TEST_F(ScreenTest, HintMeterChargesSlowerWithEveryHintAndDrains) {
  struct Case {
    int16_t hintCount;
    float seconds;
  };
  const Case cases[] = {{0, 29.33f}, {1, 35.2f}, {4, 88.0f}, {5, 176.0f}, {9, 176.0f}};
  for (const Case& c : cases) {
    Screen screen;
    screen.hintsEnabled = 1;
    screen.hints.hintCount = c.hintCount;
    const float t = SecondsUntil(screen, 0.01f, [&] { return screen.hints.IsReady(); });
    EXPECT_NEAR(t, c.seconds, 0.05f) << c.hintCount;
    EXPECT_EQ(screen.hints.hintMeter, kHintMeterFull);
    screen.Update(10.0f);  // ready waits for a hint
    EXPECT_EQ(screen.hints.hintStatus, HintStatus::kReady);
    screen.hints.StartDraining();
    const float drain = SecondsUntil(
        screen, 0.01f, [&] { return screen.hints.hintStatus == HintStatus::kCharging; });
    EXPECT_NEAR(drain, 3.52f, 0.02f);
    // One hint raises the count by one, which makes the next charge slower until the lowest rate
    // is reached.
    EXPECT_EQ(screen.hints.hintCount, c.hintCount + 1);
    EXPECT_EQ(screen.hints.hintMeter, 0.0f);
  }
  // Hints are off in a new screen, and the meter then does not move however long it runs.
  Screen disabled;
  disabled.Update(50.0f);
  EXPECT_EQ(disabled.hints.hintMeter, 0.0f);
}

TEST_F(ScreenTest, ItemFadeAndToolbarSlideStayInTheirRanges) {
  Screen screen;
  screen.itemFading.itemFade = 255;
  screen.itemFading.itemFadeState = ItemFadeState::kAppearing;
  // 0.3 s at 500 a second takes off 150. The next step would go below 0 and is held there, which
  // also ends the movement.
  screen.Update(0.3f);
  EXPECT_FLOAT_EQ(screen.itemFading.itemFade, 105.0f);
  screen.Update(0.3f);
  EXPECT_EQ(screen.itemFading.itemFade, 0.0f);
  EXPECT_EQ(screen.itemFading.itemFadeState, ItemFadeState::kStill);
  screen.itemFading.itemFadeState = ItemFadeState::kVanishing;
  screen.Update(0.6f);
  EXPECT_EQ(screen.itemFading.itemFade, 255.0f);
  EXPECT_EQ(screen.itemFading.itemFadeState, ItemFadeState::kVanishing);

  EXPECT_EQ(screen.SlideToolbarIn(), 0);  // no sidebar: nothing
  EXPECT_EQ(screen.toolbar.toolbarState, ToolbarState::kStill);
  screen.hasSidebar = 1;
  // `true` puts the toolbar at its hidden end at once instead of sliding it there. The state is
  // kSlidingOut all the same, so hidden is recognised by the offset.
  screen.SlideToolbarOut(true);
  EXPECT_EQ(screen.toolbar.toolbarOffset, kToolbarHidden);
  EXPECT_EQ(screen.toolbar.toolbarState, ToolbarState::kSlidingOut);
  screen.toolbar.toolbarOffset = 50;
  screen.SlideToolbarOut(false);  // already sliding out: unchanged
  EXPECT_EQ(screen.toolbar.toolbarOffset, 50.0f);
  screen.Update(1.0f);
  EXPECT_EQ(screen.toolbar.toolbarOffset, kToolbarHidden);
  EXPECT_EQ(screen.SlideToolbarIn(), 1);
  // 0.2 s at 500 a second moves it by 100, from 180 to 80. The next 0.2 s would overshoot and is
  // held at 0, where the toolbar comes to rest.
  screen.Update(0.2f);
  EXPECT_FLOAT_EQ(screen.toolbar.toolbarOffset, 80.0f);
  screen.Update(0.2f);
  EXPECT_EQ(screen.toolbar.toolbarOffset, 0.0f);
  EXPECT_EQ(screen.toolbar.toolbarState, ToolbarState::kStill);
  // `false` starts the slide from where the toolbar is: the state changes at once, and the offset
  // waits for the next Update.
  screen.SlideToolbarOut(false);
  EXPECT_EQ(screen.toolbar.toolbarOffset, 0.0f);
  EXPECT_EQ(screen.toolbar.toolbarState, ToolbarState::kSlidingOut);
}

TEST_F(ScreenTest, OnlyAScreenWithTheSidebarDrivesIt) {
  FakeSidebar tools;
  Screen screen;
  // Sends one update, one draw and two clicks through the screen and returns a copy of what
  // reached the sidebar, in order. The list is cleared first so that each call stands alone.
  auto drive = [&] {
    tools.calls.clear();
    screen.Update(0.1f);
    screen.Draw();
    screen.OnMouseDown(5, 5);
    screen.OnRightMouseDown(5, 5);
    return tools.calls;
  };
  EXPECT_TRUE(drive().empty());  // no sidebar at all
  sidebar = &tools;
  EXPECT_TRUE(drive().empty());  // a screen without the sidebar
  screen.hasSidebar = true;
  EXPECT_EQ(drive(), (std::vector<std::string>{"update", "draw", "down", "right"}));
  BoxManager boxes;
  boxes.active = 1;  // a box up: the sidebar stands still but is drawn
  // Just the update is held back by the box; the clicks are still passed on.
  EXPECT_EQ(drive(), (std::vector<std::string>{"draw", "down", "right"}));
}

TEST_F(ScreenTest, TheInLevelInterfaceAndTheItemsSeeTheScreensState) {
  Screen screen;
  // Seen through its two read-only bases, as the interface in the level and the scene's items see
  // the screen.
  const LevelView& view = screen;
  const ItemView& items = screen;
  CopyWide(screen.name, 32, u"ward7");
  EXPECT_EQ(std::u16string(view.LevelName()), u"ward7");
  struct Case {
    bool clockEnabled;
    int timedMode;  // -1: no tag
    bool shown;
  };
  // The clock shows only if the screen enables it and timed_mode is 1; either one alone is not
  // enough.
  for (const Case& c :
       {Case{true, 1, true}, Case{true, 0, false}, Case{true, -1, false}, Case{false, 1, false}}) {
    screen.clockEnabled = c.clockEnabled;
    if (c.timedMode == -1)
      tags->RemoveTag(u"timed_mode");
    else
      tags->SetTag(u"timed_mode", c.timedMode);
    EXPECT_EQ(view.IsClockShown(), c.shown) << c.clockEnabled << " " << c.timedMode;
  }
  // Starts the fade at 255, the value read further down. Showing items depends on the kind of the
  // screen and not on a fade being under way.
  screen.itemFading.StartAppearing();
  EXPECT_FALSE(items.ShowsItems());  // not a hidden-object level
  // The mini-games' kinds (2, 3, 4) and a plain screen.
  for (int16_t kind : {int16_t{2}, int16_t{3}, int16_t{4}, kScreenPlain}) {
    screen.kind = kind;
    EXPECT_FALSE(items.ShowsItems()) << kind;
  }
  screen.kind = kScreenHiddenObject;
  EXPECT_TRUE(items.ShowsItems());
  EXPECT_EQ(items.ItemFadeAmount(), 255.0f);
  // 0.2 s at 500 a second takes 100 off the 255.
  screen.Update(0.2f);
  EXPECT_FLOAT_EQ(items.ItemFadeAmount(), 155.0f);
}

// An effect that counts its updates and draws and ends when told.
class FakeEffect : public ScreenEffect {
 public:
  explicit FakeEffect(int effectId) : id(effectId) {}
  ~FakeEffect() override { deleted.push_back(id); }
  void Update(float) override { ++updates; }
  void Draw() override { drawOrder.push_back(id); }
  bool IsFinished() const override { return finished; }
  void StopEffect() override { stopped = true; }
  int id;
  int updates = 0;
  bool finished = false;
  bool stopped = false;
  // Static, because the destructor reports here and the list has to be readable once the effects
  // are gone. Both lists last across tests, so a test clears them before use.
  static inline std::vector<int> deleted;
  static inline std::vector<int> drawOrder;
};

TEST_F(ScreenTest, FinishedEffectsAreDeletedAndTheOthersKeepTheirOrder) {
  FakeEffect::deleted.clear();
  FakeEffect::drawOrder.clear();
  {
    Screen screen;
    FakeEffect* effects[4];
    for (int i = 0; i < 4; ++i) {
      auto effect = std::make_unique<FakeEffect>(i);
      // The screen takes over ownership. The raw pointers serve to steer the effects, and those of
      // a finished effect must not be used after the update that deletes it.
      effects[i] = effect.get();
      screen.AddEffect(std::move(effect));
    }
    // A null effect is dropped, so neither Update nor Draw has to check for one.
    screen.AddEffect(nullptr);
    ASSERT_EQ(screen.effects.size(), 4u);
    // Two neighbours finish in the same frame: a loop that skipped an element after each removal
    // would miss the second one.
    effects[1]->finished = true;
    effects[2]->finished = true;
    screen.Update(0.1f);
    EXPECT_EQ(FakeEffect::deleted, (std::vector<int>{1, 2}));
    screen.Draw();
    EXPECT_EQ(FakeEffect::drawOrder, (std::vector<int>{0, 3}));
    // The effect behind the removed ones was updated exactly once, neither skipped nor run twice
    // as the list closed up.
    EXPECT_EQ(effects[3]->updates, 1);
  }
  EXPECT_EQ(FakeEffect::deleted, (std::vector<int>{1, 2, 3, 0}));  // last to first
}

// A screen whose hint rings are FakeEffects with the ring's radius as their id.
class RingScreen : public Screen {
 public:
  bool makesRings = true;

 protected:
  // Called by ShowHint with the placement it worked out. Returning null stands for a screen
  // without a ring.
  std::unique_ptr<ScreenEffect> MakeHintEffect(const HintPlacement& place) override {
    return makesRings ? std::make_unique<FakeEffect>(place.radius) : nullptr;
  }
};

TEST_F(ScreenTest, ANewHintStopsTheOldRingAndBothStay) {
  FakeEffect::deleted.clear();
  RingScreen screen;
  SceneObject a, b;
  // The two heights differ so that the rings can be told apart: the radius follows the image
  // height, 20 for `a` and 40 for `b`, and becomes the id of the effect.
  a.imageHeight = 20;
  b.imageHeight = 40;
  screen.ShowHint(&a);
  // hintEffect merely points at the newest ring; the list of effects owns it.
  auto* first = static_cast<FakeEffect*>(screen.hintEffect);
  ASSERT_NE(first, nullptr);
  screen.ShowHint(&b);
  auto* second = static_cast<FakeEffect*>(screen.hintEffect);
  // The old ring is asked to stop but not deleted, which leaves it time to end by itself. It is
  // removed once it reports being finished, and this fake does not, so two effects remain.
  EXPECT_TRUE(first->stopped);
  EXPECT_FALSE(second->stopped);
  EXPECT_EQ(screen.effects.size(), 2u);
  EXPECT_EQ(second->id, 40);
  EXPECT_EQ(screen.lastHintTarget, &b);
  screen.makesRings = false;  // without a ring the placement is still kept
  screen.ShowHint(&a);
  EXPECT_EQ(screen.lastHint.radius, 20);
  EXPECT_EQ(screen.effects.size(), 2u);
}

// Records the box around every glyph batch drawn.
class BoundsRenderer : public FakeRenderer {
 public:
  // Draws nothing; it widens the box so far by each vertex. Empty batches are not counted, so
  // `batches` above 0 means that something visible was sent.
  void DrawTriangles(Texture*, const Vertex* vertices, int count, BlendMode) override {
    for (int i = 0; i < count; ++i) {
      minX = std::min(minX, vertices[i].x);
      maxX = std::max(maxX, vertices[i].x);
      minY = std::min(minY, vertices[i].y);
      maxY = std::max(maxY, vertices[i].y);
    }
    batches += count > 0;
  }
  // The box is turned inside out, so the first vertex drawn sets all four sides.
  void Reset() {
    minX = minY = 1e9f;
    maxX = maxY = -1e9f;
    batches = 0;
  }
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  int batches = 0;
};

TEST_F(ScreenTest, ClockTextShowsInTimedModeAndMovesWithTheToolbar) {
  BoundsRenderer bounds;
  // Set before the interface manager and its fonts are made, so all of them work with this
  // renderer.
  device = &bounds;
  InterfaceManager manager(false);
  FontListData data;
  // Only font slot 8 and colour slot 1 are filled. The counts below must therefore be 9 and 2 to
  // take these slots in.
  CopyWide(data.fonts[8].faceName, 80, u"DejaVu Sans");
  data.fonts[8].pointSize = 12;
  data.fontCount = 9;
  data.colours[1] = 0xFFFFFFFFu;
  data.colourCount = 2;
  manager.fontList.Load(data);
  if (!manager.fontList.Font(8)) GTEST_SKIP() << "no DejaVu Sans on this machine";

  Screen screen;
  screen.clockEnabled = 1;
  screen.Draw();
  EXPECT_EQ(bounds.batches, 0);  // not timed: no clock
  tags->SetTag(u"timed_mode", 1);
  screen.Draw();
  ASSERT_GT(bounds.batches, 0);
  // The glyphs of the clock have to stay inside this rectangle of the screen while the toolbar is
  // fully in.
  EXPECT_GE(bounds.minX, 907.0f);
  EXPECT_LE(bounds.maxX, 1006.0f);
  EXPECT_GE(bounds.minY, 668.0f);
  EXPECT_LE(bounds.maxY, 697.0f);
  const float shownTop = bounds.minY;

  screen.hasSidebar = 1;
  screen.SlideToolbarOut(true);  // state 2, offset 180: the clock goes down with it
  // Without this, minY would keep the higher top of the first drawing and the shift could not be
  // seen.
  bounds.Reset();
  screen.Draw();
  EXPECT_NEAR(bounds.minY, shownTop + 180.0f, 0.5f);
  // `bounds` is a local, so the fixture's renderer becomes the device again before it goes.
  device = &renderer;
}

}  // namespace
