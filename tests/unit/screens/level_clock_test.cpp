// The level clock: whole seconds down to 0, ten times as fast while a penalty drains, the
// tick that reaches 0 reported once.
#include "screens/level_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelClockTest, OneRun) {
  struct Case {
    const char* what;
    LevelClock before;
    float dt;
    LevelClock after;
    bool ranOut;
  };
  // Ten times as fast means 0.25 s of penalty counts 2.5 s, giving the same 98 and 0.5 as the
  // first row, while the penalty itself drains by the real 0.25 s. In the third row 0.05 s of
  // penalty speeds up the whole 0.1 s frame: 0.5 + 1.0 makes one tick and leaves 0.5.
  const Case cases[] = {
      {"whole seconds tick, the rest is kept", {100, 0.0f, 0.0f}, 2.5f, {98, 0.5f, 0.0f}, false},
      {"a penalty runs it ten times as fast", {100, 0.0f, 3.0f}, 0.25f, {98, 0.5f, 2.75f}, false},
      {"a penalty ends at 0", {100, 0.5f, 0.05f}, 0.1f, {99, 0.5f, 0.0f}, false},
      {"the last tick runs out", {1, 0.5f, 0.0f}, 0.6f, {0, 0.1f, 0.0f}, true},
      {"several ticks past 0 run out once", {2, 0.0f, 0.0f}, 5.0f, {0, 0.0f, 0.0f}, true},
      {"a clock at 0 stays there, silent", {0, 0.5f, 0.0f}, 3.0f, {0, 0.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelClock clock = c.before;
    EXPECT_EQ(clock.Run(c.dt), c.ranOut);
    EXPECT_EQ(clock.clockSeconds, c.after.clockSeconds);
    EXPECT_NEAR(clock.clockFraction, c.after.clockFraction, 1e-4f);
    EXPECT_NEAR(clock.penaltySeconds, c.after.penaltySeconds, 1e-4f);
    EXPECT_EQ(clock.IsPenalised(), c.after.penaltySeconds > 0.0f);
  }
}

TEST(LevelClockTest, APenaltyOfThreeSecondsCostsThirtyAndRunningOutIsReportedOnce) {
  LevelClock clock;
  clock.clockSeconds = 40;
  clock.AddPenalty(3.0f);
  int reports = 0;
  // Run's bool adds 0 or 1. A rounding remainder of the penalty after thirty float steps can shift
  // the clock by a tick, hence the tolerance of 1 below.
  for (int frame = 0; frame < 30; ++frame) reports += clock.Run(0.1f);
  EXPECT_NEAR(clock.clockSeconds, 10, 1);
  EXPECT_LE(clock.penaltySeconds, 1e-4f);
  // These 30 s far exceed the ten or so left, so many frames run at 0 and must report nothing.
  for (int frame = 0; frame < 300; ++frame) reports += clock.Run(0.1f);
  EXPECT_EQ(clock.clockSeconds, 0);
  EXPECT_EQ(reports, 1);
}

}  // namespace
