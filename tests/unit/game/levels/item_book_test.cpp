// The shared item bookkeeping: the miss counter's rule.
#include "game/levels/item_book.h"

#include <gtest/gtest.h>

namespace {

TEST(MissCounter, TheThirdMissInARowInTimedModeIsAPenalty) {
  using O = MissCounter::Outcome;
  struct Step {
    bool timed;
    bool find;  // a find instead of a miss
    O outcome;
  } steps[] = {
      {true, false, O::SoundOnly},  {true, false, O::SoundOnly},  {true, true, O::SoundOnly},
      {true, false, O::SoundOnly},  {true, false, O::SoundOnly},  {true, false, O::Penalty},
      {true, false, O::SoundOnly},  // counting starts again after a penalty
      {false, false, O::SoundOnly}, {false, false, O::SoundOnly}, {false, false, O::SoundOnly},
  };
  MissCounter misses;
  int i = 0;
  for (const Step& step : steps) {
    if (step.find) {
      misses.Reset();
    } else {
      EXPECT_EQ(misses.Miss(step.timed), step.outcome) << "step " << i;
    }
    ++i;
  }
}

}  // namespace
