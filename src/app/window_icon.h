// The game's window icon, drawn by code: a teal tile with a white cross and a violet
// larkspur spike, so no picture file is needed before the data is read.
#pragma once

#include <cstdint>
#include <vector>

// `size` x `size` ARGB pixels (size at least 8).
std::vector<uint32_t> MakeWindowIcon(int size);
