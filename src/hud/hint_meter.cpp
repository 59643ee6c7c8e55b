// The hint meter's charge and drain.
#include "hud/hint_meter.h"

#include <algorithm>

float HintMeter::ChargeRate() const {
  // Each used hint slows the charge by 0.5: unused it runs at 3.0, after two hints at 2.0, and
  // after five (3.0 - 2.5) it meets the floor.
  return std::max(0.5f, 3.0f - 0.5f * static_cast<float>(hintCount));
}

void HintMeter::Update(float dt) {
  switch (hintStatus) {
    case HintStatus::kCharging:
      hintMeter += dt * ChargeRate();
      if (hintMeter >= kHintMeterFull) {
        hintMeter = kHintMeterFull;
        hintStatus = HintStatus::kReady;
      }
      break;
    case HintStatus::kDraining:
      hintMeter -= kHintDrainPerSecond * dt;
      if (hintMeter <= 0.0f) {
        hintMeter = 0.0f;
        // The count rises only once the meter is empty, about 3.5 seconds after a full one is
        // spent, so the next charge starts at the slower rate.
        ++hintCount;
        hintStatus = HintStatus::kCharging;
      }
      break;
    case HintStatus::kReady:
      break;
  }
}
