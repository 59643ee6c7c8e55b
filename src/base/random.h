// The program's one pseudo-random generator.
//
// The classic linear congruential sequence: state = state * 214013 + 2531011, and each value
// is (state >> 16) & 0x7FFF, so values run from 0 to 32767. Conditions, commands, levels and
// particles all draw from it; seeding it from --seed makes a whole run reproducible.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
int Random();  // next value, 0 to 32767
