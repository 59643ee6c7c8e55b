// The level clock's ticks and text.
#include "screens/level_clock.h"

#include "resources/strings.h"

namespace {

// While a penalty drains the clock gathers this much more per second of frame time.
constexpr float kPenaltyExtraRate = 9.0f;

}  // namespace

bool LevelClock::Run(float dt) {
  clockFraction += dt;
  if (penaltySeconds > 0.0f) {
    clockFraction += kPenaltyExtraRate * dt;
    penaltySeconds -= dt;
    if (penaltySeconds <= 0.0f) penaltySeconds = 0.0f;
  }
  bool ranOut = false;
  while (clockFraction >= 1.0f) {
    clockFraction -= 1.0f;
    if (clockSeconds <= 0) continue;
    --clockSeconds;
    if (clockSeconds <= 0) ranOut = true;
  }
  return ranOut;
}

void LevelClock::Format(WideBuffer out, int seconds) {
  FormatString(out, u"%02d:%02d", seconds / 60, seconds % 60);
}
