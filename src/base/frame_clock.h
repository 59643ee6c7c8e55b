// The frame loop's clock, as work below the shell sees it.
//
// The shell measures every frame's dt on its own clock. Work that takes wall time without
// being game time (reading a scene file in the middle of a frame) restarts that clock, so the
// next frame does not count the time spent. The shell implements FrameClock and sets
// `frameClock` while its managers live; without it RestartFrameClock does nothing.
#pragma once

class FrameClock {
 public:
  // The next frame's dt is measured from now.
  virtual void Restart() = 0;

 protected:
  ~FrameClock() = default;
};

// The shell's frame clock, or null (before start-up, after shutdown, in tests).
extern FrameClock* frameClock;

// frameClock->Restart() when there is a frame clock.
void RestartFrameClock();
