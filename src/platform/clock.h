// The wall clock and small system queries.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start, unsigned 32 bits (wraps after about 49 days).
uint32_t ClockMilliseconds();
void SleepMilliseconds(uint32_t ms);
// True when the system reports usable memory (total and available RAM both nonzero).
bool MemoryStatusUsable();
