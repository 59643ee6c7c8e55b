// The program-wide frame clock pointer.
#include "base/frame_clock.h"

FrameClock* frameClock = nullptr;

void RestartFrameClock() {
  if (frameClock) frameClock->Restart();
}
