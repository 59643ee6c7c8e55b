// Feeds arbitrary bytes to the WAVE reader and converter, at the device format and at mono,
// whole and piece by piece as a playing sound is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int16_t> out;
  const char* reason = nullptr;
  DecodeWave(data, size, 44100, 2, &out, &reason);
  DecodeWave(data, size, 22050, 1, &out, &reason);

  WaveChunks chunks;
  PcmFormat format;
  if (!ParseWave(data, size, &chunks, &reason) || !ReadPcmFormat(chunks, &format, &reason)) {
    return 0;
  }
  const uint64_t frames = ConvertedFrames(chunks, format, 44100, 2, &reason);
  // Pieces of up to 1000 frames at starts spread over the sound, and one past its end.
  std::vector<int16_t> piece(2 * 1000);
  const uint64_t length = 1 + size % 1000;
  for (uint64_t first = 0; first <= frames; first += std::max<uint64_t>(length, frames / 7)) {
    ConvertPcmRange(chunks, format, 44100, 2, first, length, piece.data());
  }
  return 0;
}
