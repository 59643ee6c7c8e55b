// Feeds arbitrary bytes to the WAVE reader and converter, at the device format and at mono.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int16_t> out;
  const char* reason = nullptr;
  DecodeWave(data, size, 44100, 2, &out, &reason);
  DecodeWave(data, size, 22050, 1, &out, &reason);
  return 0;
}
