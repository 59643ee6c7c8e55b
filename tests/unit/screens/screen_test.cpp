// The screen base: case statistics, the level clock, the hint meter, fades and effects.
#include "screens/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "scene/scene_object.h"
#include "script/tag_store.h"
#include "ui/interface_manager.h"
#include "ui/screen_input.h"
#include "unit/scene/scene_fixture.h"

namespace {

class ScreenTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    tags = std::make_unique<TagStore>();
    timeouts = 0;
    screenHooks.openTimeoutBox = [] { ++timeouts; };
  }
  void TearDown() override {
    DeleteCurrentScreen();
    screenHooks = {};
    tags.reset();
    SceneTest::TearDown();
  }
  // Seconds of `dt` frames until `done` holds (at most 400 s).
  template <typename Done>
  float SecondsUntil(Screen& screen, float dt, Done done) {
    float t = 0;
    while (!done() && t < 400.0f) {
      screen.Update(dt);
      t += dt;
    }
    return t;
  }

  std::unique_ptr<TagStore> tags;
  static inline int timeouts = 0;
};

TEST_F(ScreenTest, StatisticsLoadWithDefaultsAndTheCaseNumberUnchanged) {
  struct Case {
    int currentCase;  // -1: no tag
    int time, delta, status, count;  // -1: no tag
    int16_t clock;
    float meter;
    int16_t hintStatus, hintCount;
  };
  const Case cases[] = {
      {2, 345, 40, 1, 3, 345, 40.0f, 1, 3},
      {2, -1, -1, -1, -1, 600, 0.0f, 0, 0},
      {-1, 120, 10, 2, 1, 120, 10.0f, 2, 1},  // names formed with -1
  };
  for (const Case& c : cases) {
    tags->ClearAll();
    if (c.currentCase != -1) tags->SetTag(u"current_case", c.currentCase);
    const std::u16string prefix = c.currentCase == -1 ? u"case-1" : u"case2";
    if (c.time != -1) tags->SetTag((prefix + u"_level_time").c_str(), c.time);
    if (c.delta != -1) tags->SetTag((prefix + u"_hint_delta").c_str(), c.delta);
    if (c.status != -1) tags->SetTag((prefix + u"_hint_status").c_str(), c.status);
    if (c.count != -1) tags->SetTag((prefix + u"_hint_count").c_str(), c.count);
    Screen screen;
    EXPECT_EQ(screen.clockSeconds, c.clock);
    EXPECT_FLOAT_EQ(screen.hintMeter, c.meter);
    EXPECT_EQ(screen.hintStatus, c.hintStatus);
    EXPECT_EQ(screen.hintCount, c.hintCount);
  }
}

TEST_F(ScreenTest, StatisticsSavedOnlyForTheEnabledPartsAndTheMeterTruncated) {
  tags->SetTag(u"current_case", 1);
  {
    Screen screen;
    screen.hintsEnabled = 1;
    screen.hintMeter = 87.9f;
    screen.hintStatus = 2;
    screen.hintCount = 4;
    screen.clockSeconds = 77;  // clock not enabled: not saved
  }
  EXPECT_EQ(tags->GetTag(u"case1_hint_delta"), 87);
  EXPECT_EQ(tags->GetTag(u"case1_hint_status"), 2);
  EXPECT_EQ(tags->GetTag(u"case1_hint_count"), 4);
  EXPECT_EQ(tags->GetTag(u"case1_level_time"), -1);
  tags->RemoveTag(u"current_case");
  {
    Screen screen;
    screen.clockEnabled = 1;
    screen.clockSeconds = 42;
  }
  EXPECT_EQ(tags->GetTag(u"case-1_level_time"), 42);
  EXPECT_EQ(tags->GetTag(u"case-1_hint_delta"), -1);
}

TEST_F(ScreenTest, ConstructionMakesTheScreenCurrentAndDestructionClearsIt) {
  auto* first = new Screen();
  EXPECT_EQ(currentScreen, first);
  EXPECT_EQ(currentScreenInput, static_cast<ScreenInput*>(first));
  DeleteCurrentScreen();
  EXPECT_EQ(currentScreen, nullptr);
  EXPECT_EQ(currentScreenInput, nullptr);
  DeleteCurrentScreen();  // nothing current: harmless
}

TEST_F(ScreenTest, ClockRunsOnlyInTimedModeAndPenaltyRunsItTenTimesAsFast) {
  Screen screen;
  screen.clockEnabled = 1;
  screen.clockSeconds = 100;
  screen.Update(5.0f);
  EXPECT_EQ(screen.clockSeconds, 100);  // no "timed_mode"
  tags->SetTag(u"timed_mode", 0);
  screen.Update(5.0f);
  EXPECT_EQ(screen.clockSeconds, 100);
  tags->SetTag(u"timed_mode", 1);
  screen.Update(2.5f);
  EXPECT_EQ(screen.clockSeconds, 98);
  EXPECT_NEAR(screen.clockFraction, 0.5f, 1e-4f);
  screen.clockFraction = 0;
  screen.penaltySeconds = 3.0f;
  for (int i = 0; i < 30; ++i) screen.Update(0.1f);
  EXPECT_NEAR(screen.clockSeconds, 68, 1);  // 3 s of penalty cost 30 s of clock
  EXPECT_LE(screen.penaltySeconds, 1e-4f);
  screen.clockEnabled = 0;
  screen.Update(5.0f);
  EXPECT_NEAR(screen.clockSeconds, 68, 1);
}

TEST_F(ScreenTest, LastTickOpensTheTimeoutBoxOnce) {
  tags->SetTag(u"timed_mode", 1);
  Screen screen;
  screen.clockEnabled = 1;
  screen.clockSeconds = 1;
  screen.Update(0.6f);
  EXPECT_EQ(timeouts, 0);
  screen.Update(0.6f);
  EXPECT_EQ(screen.clockSeconds, 0);
  EXPECT_EQ(timeouts, 1);
  for (int i = 0; i < 5; ++i) screen.Update(1.0f);
  EXPECT_EQ(screen.clockSeconds, 0);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(ScreenTest, BoxesDialoguesAndThePauseStopTheRightParts) {
  tags->SetTag(u"timed_mode", 1);
  static bool boxUp = false, paused = false, talking = false;
  boxUp = paused = talking = false;
  screenHooks.boxActive = [] { return boxUp; };
  screenHooks.boxPaused = [] { return paused; };
  struct Talking : DialogueState {
    bool IsDialogueActive() const override { return talking; }
  } dialogue;
  SetDialogueState(&dialogue);  // cleared again by the fixture's ResetScriptBindings
  Screen screen;
  screen.clockEnabled = screen.hintsEnabled = 1;
  screen.itemFadeState = 2;

  boxUp = true;  // a box without penalty: clock, meter and fades stand still
  screen.Update(2.0f);
  EXPECT_EQ(screen.clockSeconds, 600);
  EXPECT_EQ(screen.hintMeter, 0.0f);
  EXPECT_EQ(screen.itemFade, 0.0f);
  screen.penaltySeconds = 0.2f;  // a miss box with a penalty: the clock runs until it is used
  screen.Update(0.1f);
  screen.Update(0.1f);
  EXPECT_EQ(screen.clockSeconds, 598);
  screen.Update(1.0f);
  EXPECT_EQ(screen.clockSeconds, 598);
  EXPECT_EQ(screen.hintMeter, 0.0f);

  boxUp = false;
  talking = true;  // a dialogue stops the clock only
  screen.Update(1.0f);
  EXPECT_EQ(screen.clockSeconds, 598);
  EXPECT_FLOAT_EQ(screen.hintMeter, 3.0f);

  talking = false;
  paused = true;  // the pause overlay stops everything
  screen.Update(1.0f);
  EXPECT_EQ(screen.clockSeconds, 598);
  EXPECT_FLOAT_EQ(screen.hintMeter, 3.0f);
}

TEST_F(ScreenTest, HintMeterChargesSlowerWithEveryHintAndDrains) {
  struct Case {
    int16_t hintCount;
    float seconds;
  };
  const Case cases[] = {{0, 29.33f}, {1, 35.2f}, {4, 88.0f}, {5, 176.0f}, {9, 176.0f}};
  for (const Case& c : cases) {
    Screen screen;
    screen.hintsEnabled = 1;
    screen.hintCount = c.hintCount;
    const float t = SecondsUntil(screen, 0.01f, [&] { return screen.hintStatus == 1; });
    EXPECT_NEAR(t, c.seconds, 0.05f) << c.hintCount;
    EXPECT_EQ(screen.hintMeter, kHintMeterFull);
    screen.Update(10.0f);  // ready waits for a hint
    EXPECT_EQ(screen.hintStatus, 1);
    screen.hintStatus = 2;
    const float drain = SecondsUntil(screen, 0.01f, [&] { return screen.hintStatus == 0; });
    EXPECT_NEAR(drain, 3.52f, 0.02f);
    EXPECT_EQ(screen.hintCount, c.hintCount + 1);
    EXPECT_EQ(screen.hintMeter, 0.0f);
  }
  Screen disabled;
  disabled.Update(50.0f);
  EXPECT_EQ(disabled.hintMeter, 0.0f);
}

TEST_F(ScreenTest, ItemFadeAndToolbarSlideStayInTheirRanges) {
  Screen screen;
  screen.itemFade = 255;
  screen.itemFadeState = 1;
  screen.Update(0.3f);
  EXPECT_FLOAT_EQ(screen.itemFade, 105.0f);
  screen.Update(0.3f);
  EXPECT_EQ(screen.itemFade, 0.0f);
  EXPECT_EQ(screen.itemFadeState, 0);
  screen.itemFadeState = 2;
  screen.Update(0.6f);
  EXPECT_EQ(screen.itemFade, 255.0f);
  EXPECT_EQ(screen.itemFadeState, 2);

  EXPECT_EQ(screen.SlideToolbarIn(), 0);  // no sidebar: nothing
  EXPECT_EQ(screen.toolbarState, 0);
  screen.hasSidebar = 1;
  screen.SlideToolbarOut(true);
  EXPECT_EQ(screen.toolbarOffset, kToolbarHidden);
  EXPECT_EQ(screen.toolbarState, 2);
  screen.toolbarOffset = 50;
  screen.SlideToolbarOut(false);  // already sliding out: unchanged
  EXPECT_EQ(screen.toolbarOffset, 50.0f);
  screen.Update(1.0f);
  EXPECT_EQ(screen.toolbarOffset, kToolbarHidden);
  EXPECT_EQ(screen.SlideToolbarIn(), 1);
  screen.Update(0.2f);
  EXPECT_FLOAT_EQ(screen.toolbarOffset, 80.0f);
  screen.Update(0.2f);
  EXPECT_EQ(screen.toolbarOffset, 0.0f);
  EXPECT_EQ(screen.toolbarState, 0);
  screen.SlideToolbarOut(false);
  EXPECT_EQ(screen.toolbarOffset, 0.0f);
  EXPECT_EQ(screen.toolbarState, 2);
}

// An effect that counts its updates and draws and ends when told.
class FakeEffect : public SceneObject, public ScreenEffect {
 public:
  explicit FakeEffect(int id) : id(id) {}
  ~FakeEffect() override { deleted.push_back(id); }
  void Update(float) override { ++updates; }
  void Draw() override { drawOrder.push_back(id); }
  bool IsFinished() const override { return finished; }
  void StopEffect() override { stopped = true; }
  int id;
  int updates = 0;
  bool finished = false;
  bool stopped = false;
  static inline std::vector<int> deleted;
  static inline std::vector<int> drawOrder;
};

TEST_F(ScreenTest, FinishedEffectsAreDeletedAndTheOthersKeepTheirOrder) {
  FakeEffect::deleted.clear();
  FakeEffect::drawOrder.clear();
  {
    Screen screen;
    FakeEffect* effects[4];
    for (int i = 0; i < 4; ++i) screen.AddEffect(effects[i] = new FakeEffect(i));
    screen.AddEffect(nullptr);
    ASSERT_EQ(screen.effects.size(), 4u);
    effects[1]->finished = true;
    effects[2]->finished = true;
    screen.Update(0.1f);
    EXPECT_EQ(FakeEffect::deleted, (std::vector<int>{1, 2}));
    screen.Draw();
    EXPECT_EQ(FakeEffect::drawOrder, (std::vector<int>{0, 3}));
    EXPECT_EQ(effects[3]->updates, 1);
  }
  EXPECT_EQ(FakeEffect::deleted, (std::vector<int>{1, 2, 3, 0}));  // last to first
}

TEST_F(ScreenTest, HintPlacement) {
  struct Case {
    const char16_t* name;
    int16_t w, h;
    float x, y;
    HitRect rect;
    std::vector<HitPoint> polygon;
    HintPlacement expected;
  };
  const Case cases[] = {
      {u"bottle", 40, 1000, 10.5f, 20.9f, {}, {}, {30, 520, 150, 50}},
      {u"pin", 31, 20, 100, 100, {}, {}, {115, 110, 20, 12}},
      {u"cup", 60, 90, 0, 0, {}, {}, {30, 45, 90, 30}},
      {u"BlankItem3", 10, 10, 0, 0, {100, 200, 400, 260}, {}, {250, 230, 150, 50}},
      {u"blankitem", 10, 10, 0, 0, {}, {{10, 10}, {50, 10}, {30, 70}}, {30, 40, 60, 20}},
  };
  for (const Case& c : cases) {
    SceneObject target;
    CopyWide(target.name, 256, c.name);
    target.imageWidth = c.w;
    target.imageHeight = c.h;
    target.position[0] = c.x;
    target.position[1] = c.y;
    target.hitRect = c.rect;
    target.hitPolygon = c.polygon;
    const HintPlacement got = ComputeHintPlacement(target);
    EXPECT_EQ(got.centreX, c.expected.centreX) << ToUtf8(c.name);
    EXPECT_EQ(got.centreY, c.expected.centreY) << ToUtf8(c.name);
    EXPECT_EQ(got.radius, c.expected.radius) << ToUtf8(c.name);
    EXPECT_EQ(got.sparkCount, c.expected.sparkCount) << ToUtf8(c.name);
  }
}

TEST_F(ScreenTest, ANewHintStopsTheOldRingAndBothStay) {
  screenHooks.makeHintRing = [](const HintPlacement& place) -> SceneObject* {
    return new FakeEffect(place.radius);
  };
  FakeEffect::deleted.clear();
  Screen screen;
  SceneObject a, b;
  a.imageHeight = 20;
  b.imageHeight = 40;
  screen.ShowHint(&a);
  auto* first = static_cast<FakeEffect*>(screen.hintEffect);
  ASSERT_NE(first, nullptr);
  screen.ShowHint(&b);
  auto* second = static_cast<FakeEffect*>(screen.hintEffect);
  EXPECT_TRUE(first->stopped);
  EXPECT_FALSE(second->stopped);
  EXPECT_EQ(screen.effects.size(), 2u);
  EXPECT_EQ(second->id, 40);
  EXPECT_EQ(screen.lastHintTarget, &b);
  screenHooks.makeHintRing = nullptr;  // without a ring maker the placement is still kept
  screen.ShowHint(&a);
  EXPECT_EQ(screen.lastHint.radius, 20);
  EXPECT_EQ(screen.effects.size(), 2u);
}

// Records the box around every glyph batch drawn.
class BoundsRenderer : public FakeRenderer {
 public:
  void DrawTriangles(Texture*, const Vertex* vertices, int count, BlendMode) override {
    for (int i = 0; i < count; ++i) {
      minX = std::min(minX, vertices[i].x);
      maxX = std::max(maxX, vertices[i].x);
      minY = std::min(minY, vertices[i].y);
      maxY = std::max(maxY, vertices[i].y);
    }
    batches += count > 0;
  }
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
  device = &bounds;
  InterfaceManager manager(false);
  FontListData data;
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
  EXPECT_GE(bounds.minX, 907.0f);
  EXPECT_LE(bounds.maxX, 1006.0f);
  EXPECT_GE(bounds.minY, 668.0f);
  EXPECT_LE(bounds.maxY, 697.0f);
  const float shownTop = bounds.minY;

  screen.hasSidebar = 1;
  screen.SlideToolbarOut(true);  // state 2, offset 180: the clock goes down with it
  bounds.Reset();
  screen.Draw();
  EXPECT_NEAR(bounds.minY, shownTop + 180.0f, 0.5f);
  device = &renderer;
}

}  // namespace
