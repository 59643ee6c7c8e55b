// Builds RIFF/WAVE files in memory for the audio tests and the benchmark.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wavetest {

inline void PutU16(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// A RIFF/WAVE file chunk by chunk. Finish() writes the RIFF size unless one was forced.
struct WaveWriter {
  std::vector<uint8_t> bytes;

  WaveWriter() {
    const char head[] = "RIFF\0\0\0\0WAVE";
    bytes.assign(head, head + 12);
  }
  // A chunk with the given id and body; `declaredSize` overrides the written size field.
  WaveWriter& Chunk(const char* id, const std::vector<uint8_t>& body, int64_t declaredSize = -1) {
    bytes.insert(bytes.end(), id, id + 4);
    PutU32(&bytes, declaredSize >= 0 ? static_cast<uint32_t>(declaredSize)
                                     : static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() & 1) bytes.push_back(0);
    return *this;
  }
  std::vector<uint8_t> Finish(int64_t riffSize = -1) {
    uint32_t size =
        riffSize >= 0 ? static_cast<uint32_t>(riffSize) : static_cast<uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return bytes;
  }
};

// A "fmt " body: tag, channels, rate, block align and byte rate derived, bits.
inline std::vector<uint8_t> FormatBody(int tag, int channels, uint32_t rate, int bits,
                                       size_t size = 16) {
  std::vector<uint8_t> body;
  PutU16(&body, tag);
  PutU16(&body, channels);
  PutU32(&body, rate);
  PutU32(&body, rate * channels * (bits / 8));
  PutU16(&body, channels * (bits / 8));
  PutU16(&body, bits);
  body.resize(size, 0);
  return body;
}

// Sample data of `frames` frames, every sample `value` (16-bit scale; 8-bit files get the
// top byte, offset to unsigned).
inline std::vector<uint8_t> ConstantData(int channels, int bits, uint32_t frames, int16_t value) {
  std::vector<uint8_t> data;
  data.reserve(static_cast<size_t>(frames) * channels * (bits / 8));
  for (uint32_t i = 0; i < frames * static_cast<uint32_t>(channels); ++i) {
    if (bits == 8) {
      data.push_back(static_cast<uint8_t>((value >> 8) + 128));
    } else {
      PutU16(&data, static_cast<uint16_t>(value));
    }
  }
  return data;
}

// A plain PCM WAVE of `seconds` at `rate` holding one constant value.
inline std::vector<uint8_t> ConstantWave(int channels, uint32_t rate, int bits, double seconds,
                                         int16_t value) {
  auto frames = static_cast<uint32_t>(seconds * rate + 0.5);
  return WaveWriter()
      .Chunk("fmt ", FormatBody(1, channels, rate, bits))
      .Chunk("data", ConstantData(channels, bits, frames, value))
      .Finish();
}

}  // namespace wavetest
