// LevelClock: the countdown of timed mode, kept per case.
//
// The clock counts whole seconds down to 0. While a miss penalty drains it runs ten times as
// fast; the penalty itself drains in real seconds, so a penalty of 3 seconds costs 30 seconds
// of clock. The tick that brings it to 0 is reported once; a clock at 0 stays there. When the
// clock may run (timed mode, no box up, no dialogue) is the screen's business.
#pragma once

#include <cstdint>

#include "resources/wide_buffer.h"

constexpr int16_t kDefaultLevelSeconds = 600;

struct LevelClock {
  int16_t clockSeconds = kDefaultLevelSeconds;  // seconds left
  float clockFraction = 0.0f;                   // seconds gathered toward the next tick
  float penaltySeconds = 0.0f;                  // while above 0 the clock runs ten times as fast

  // Runs the clock for `dt` seconds of frame time. True when this call's ticks brought it
  // to 0 (the level has run out of time).
  [[nodiscard]] bool Run(float dt);
  bool IsPenalised() const { return penaltySeconds > 0.0f; }
  // Adds a miss penalty of `seconds`.
  void AddPenalty(float seconds) { penaltySeconds += seconds; }

  // The clock text "MM:SS" of `seconds` (minutes are not limited to two digits).
  static void Format(WideBuffer out, int seconds);
};
