/*
 * Answers clock, sleep and memory queries straight from SDL and the Linux sysinfo call, keeping no
 * state.
 */
#include "platform/clock.h"

#include <SDL.h>
#include <sys/sysinfo.h>

uint32_t ClockMilliseconds() { return SDL_GetTicks(); }

void SleepMilliseconds(uint32_t ms) { SDL_Delay(ms); }

bool MemoryStatusUsable() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return true;  // no answer is no obstacle
  return info.totalram != 0 && info.freeram + info.bufferram != 0;
}
