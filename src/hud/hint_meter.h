// HintMeter: the charge toward the next hint, kept per case.
//
// Charging, the meter fills at 3 - 0.5 x hints used per second, never slower than 0.5, up to
// 88; it is then ready and waits until a level spends the hint. Spent, it drains at 25 per
// second; once empty, the hint counts as used and charging starts again. The first hint of a
// case thus takes about 29.3 seconds, the sixth and every later one 176. The sidebar offers
// the hint button only while the meter is ready, and draws its charge otherwise.
#pragma once

#include <cstdint>

enum class HintStatus : int16_t {
  kCharging = 0,
  kReady = 1,
  kDraining = 2,  // a hint was spent; the meter empties
};

constexpr float kHintMeterFull = 88.0f;
constexpr float kHintDrainPerSecond = 25.0f;

struct HintMeter {
  float hintMeter = 0.0f;  // the charge, 0 to kHintMeterFull
  HintStatus hintStatus = HintStatus::kCharging;
  int16_t hintCount = 0;  // hints used so far in this case

  void Update(float dt);
  // Charge per second while charging: 3 - 0.5 x hintCount, at least 0.5.
  float ChargeRate() const;
  bool IsReady() const { return hintStatus == HintStatus::kReady; }
  // A level spent the hint: the meter starts draining.
  void StartDraining() { hintStatus = HintStatus::kDraining; }
};
