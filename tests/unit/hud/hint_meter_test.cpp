// The hint meter: charging slower with every hint used, ready at 88, draining at 25 a second.
#include "hud/hint_meter.h"

#include <gtest/gtest.h>

namespace {

// Checks the hint meter's cycle of charging, waiting ready and draining, first as single updates
// and then as whole runs. Meter builds a state directly, so a case can start anywhere in the cycle
// and can also describe the expected result. The timed test goes through the cycle in order, since
// draining is started from a meter that has become ready.
HintMeter Meter(float charge, HintStatus status, int16_t count) {
  HintMeter meter;
  meter.hintMeter = charge;
  meter.hintStatus = status;
  meter.hintCount = count;
  return meter;
}

TEST(HintMeterTest, OneStep) {
  struct Case {
    const char* what;
    HintMeter before;
    float dt;
    HintMeter after;
  };
  // The charge rate is 3 less 0.5 for each hint used, but at least 0.5: two hints give 2, nine
  // would give -1.5 and get 0.5. Both ends clamp: 87 + 3 stops at 88, and 10 - 25 stops at 0.
  const Case cases[] = {
      {"charges at 3 with no hint used", Meter(0, HintStatus::kCharging, 0), 1.0f,
       Meter(3, HintStatus::kCharging, 0)},
      {"two hints used: 2 a second", Meter(10, HintStatus::kCharging, 2), 2.0f,
       Meter(14, HintStatus::kCharging, 2)},
      {"never slower than 0.5", Meter(10, HintStatus::kCharging, 9), 2.0f,
       Meter(11, HintStatus::kCharging, 9)},
      {"reaching 88 stops there, ready", Meter(87, HintStatus::kCharging, 0), 1.0f,
       Meter(88, HintStatus::kReady, 0)},
      {"ready waits for the hint", Meter(88, HintStatus::kReady, 1), 100.0f,
       Meter(88, HintStatus::kReady, 1)},
      {"drains at 25 a second", Meter(88, HintStatus::kDraining, 1), 1.0f,
       Meter(63, HintStatus::kDraining, 1)},
      {"empty: the hint is used, charging again", Meter(10, HintStatus::kDraining, 2), 1.0f,
       Meter(0, HintStatus::kCharging, 3)},
      {"an unknown status from a save stands still", Meter(40, static_cast<HintStatus>(7), 0), 5.0f,
       Meter(40, static_cast<HintStatus>(7), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HintMeter meter = c.before;
    meter.Update(c.dt);
    EXPECT_FLOAT_EQ(meter.hintMeter, c.after.hintMeter);
    EXPECT_EQ(meter.hintStatus, c.after.hintStatus);
    EXPECT_EQ(meter.hintCount, c.after.hintCount);
  }
}

TEST(HintMeterTest, SecondsToChargeAndToDrain) {
  struct Case {
    int16_t hintCount;
    float rate, seconds;
  };
  const Case cases[] = {
      {0, 3.0f, 29.33f}, {1, 2.5f, 35.2f}, {4, 1.0f, 88.0f}, {5, 0.5f, 176.0f}, {9, 0.5f, 176.0f}};
  for (const Case& c : cases) {
    HintMeter meter = Meter(0, HintStatus::kCharging, c.hintCount);
    EXPECT_FLOAT_EQ(meter.ChargeRate(), c.rate) << c.hintCount;
    float t = 0.0f;
    // The 400-second cap ends the loop if the meter never becomes ready; the slowest charge, 88 /
    // 0.5, needs 176.
    for (; !meter.IsReady() && t < 400.0f; t += 0.01f) meter.Update(0.01f);
    EXPECT_NEAR(t, c.seconds, 0.05f) << c.hintCount;
    meter.StartDraining();
    for (t = 0.0f; meter.hintStatus != HintStatus::kCharging && t < 10.0f; t += 0.01f)
      meter.Update(0.01f);
    // Draining takes 88 / 25 = 3.52 s whatever the hint count; the tolerance covers the 0.01 s
    // steps.
    EXPECT_NEAR(t, 3.52f, 0.02f) << c.hintCount;
    // The count rises once per cycle, when the meter runs empty.
    EXPECT_EQ(meter.hintCount, c.hintCount + 1);
  }
}

}  // namespace
