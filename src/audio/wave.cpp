// WAVE chunk walking and PCM conversion (see wave.h).
//
// Sizes are checked against what remains before each read, in 64-bit arithmetic, so that
// no chunk size, however large, can move a read past the end of the bytes.
#include "audio/wave.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little, "16-bit samples are copied as they are");

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool Fail(const char** reason, const char* text) {
  if (reason) *reason = text;
  return false;
}

// One input frame as 16-bit samples (left, right; mono gives the same value twice).
inline void ReadFrame(const uint8_t* p, const PcmFormat& format, int32_t* left, int32_t* right) {
  if (format.bitsPerSample == 8) {
    *left = (static_cast<int32_t>(p[0]) - 128) * 256;
    *right = format.channels == 2 ? (static_cast<int32_t>(p[1]) - 128) * 256 : *left;
  } else {
    *left = static_cast<int16_t>(ReadU16(p));
    *right = format.channels == 2 ? static_cast<int16_t>(ReadU16(p + 2)) : *left;
  }
}

// The data already in the output layout at the input rate.
void DecodeFrames(const uint8_t* data, uint64_t frames, const PcmFormat& format,
                  int outChannels, int16_t* out) {
  const size_t frameBytes = static_cast<size_t>(format.channels) * (format.bitsPerSample / 8);
  if (format.bitsPerSample == 16 && format.channels == outChannels) {
    // Same layout: a straight copy (the data is little-endian, as is every target we build for).
    std::memcpy(out, data, frames * frameBytes);
    return;
  }
  for (uint64_t i = 0; i < frames; ++i) {
    int32_t left, right;
    ReadFrame(data + i * frameBytes, format, &left, &right);
    if (outChannels == 2) {
      out[2 * i] = static_cast<int16_t>(left);
      out[2 * i + 1] = static_cast<int16_t>(right);
    } else {
      out[i] = static_cast<int16_t>((left + right) / 2);
    }
  }
}

}  // namespace

bool ParseWave(const uint8_t* bytes, size_t size, WaveChunks* chunks, const char** reason) {
  *chunks = WaveChunks();
  if (!bytes || size < 12) return Fail(reason, "too short for a RIFF header");
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return Fail(reason, "not a RIFF/WAVE file");
  }
  const uint64_t end = std::min<uint64_t>(8ull + ReadU32(bytes + 4), size);
  uint64_t offset = 12;
  while (offset + 8 <= end) {
    const uint8_t* id = bytes + offset;
    const uint64_t bodySize = ReadU32(bytes + offset + 4);
    const uint64_t body = offset + 8;
    const bool isFormat = std::memcmp(id, "fmt ", 4) == 0 && !chunks->format;
    const bool isData = std::memcmp(id, "data", 4) == 0 && !chunks->data;
    if ((isFormat || isData) && body + bodySize > end) {
      return Fail(reason, isFormat ? "\"fmt \" chunk runs past the end" :
                                     "\"data\" chunk runs past the end");
    }
    if (isFormat) {
      if (bodySize < 14) return Fail(reason, "\"fmt \" chunk shorter than 14 bytes");
      chunks->format = bytes + body;
      chunks->formatSize = static_cast<uint32_t>(bodySize);
    } else if (isData) {
      chunks->data = bytes + body;
      chunks->dataSize = static_cast<uint32_t>(bodySize);
    }
    if (chunks->format && chunks->data) return true;
    offset = body + bodySize + (bodySize & 1);
  }
  const bool hadFormat = chunks->format != nullptr;
  *chunks = WaveChunks();
  return Fail(reason, hadFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

bool ReadPcmFormat(const WaveChunks& chunks, PcmFormat* format, const char** reason) {
  *format = PcmFormat();
  if (!chunks.format || chunks.formatSize < 16) {
    return Fail(reason, "\"fmt \" chunk without bits per sample");
  }
  const uint8_t* f = chunks.format;
  uint16_t tag = ReadU16(f);
  if (tag == 0xFFFE) {
    // Extensible: the sub-format GUID starts at byte 24 and begins with the plain tag.
    if (chunks.formatSize < 40 || ReadU16(f + 24) != 1) {
      return Fail(reason, "compressed or unknown extensible format");
    }
    tag = 1;
  }
  if (tag != 1) return Fail(reason, "compressed format (only PCM is played)");
  const int channels = ReadU16(f + 2);
  const uint32_t rate = ReadU32(f + 4);
  const int bits = ReadU16(f + 14);
  if (channels < 1 || channels > 2) return Fail(reason, "channel count not 1 or 2");
  if (bits != 8 && bits != 16) return Fail(reason, "sample size not 8 or 16 bits");
  if (rate < static_cast<uint32_t>(kMinWaveRate) || rate > static_cast<uint32_t>(kMaxWaveRate)) {
    return Fail(reason, "sample rate out of range");
  }
  format->channels = channels;
  format->rate = static_cast<int>(rate);
  format->bitsPerSample = bits;
  return true;
}

bool ConvertPcm(const WaveChunks& chunks, const PcmFormat& format, int outRate, int outChannels,
                std::vector<int16_t>* out, const char** reason) {
  out->clear();
  if (outChannels != 1 && outChannels != 2) return Fail(reason, "bad output channel count");
  if (outRate <= 0 || format.rate <= 0) return Fail(reason, "bad sample rate");
  const uint64_t frameBytes = static_cast<uint64_t>(format.channels) * (format.bitsPerSample / 8);
  if (frameBytes == 0) return Fail(reason, "bad format");
  const uint64_t inFrames = chunks.data ? chunks.dataSize / frameBytes : 0;
  if (inFrames == 0) return Fail(reason, "no sample frames");
  const uint64_t outFrames = std::max<uint64_t>(1, inFrames * outRate / format.rate);
  if (outFrames > static_cast<uint64_t>(kMaxSoundSeconds) * outRate) {
    return Fail(reason, "sound too long");
  }

  if (format.rate == outRate) {
    out->resize(outFrames * outChannels);
    DecodeFrames(chunks.data, inFrames, format, outChannels, out->data());
    return true;
  }

  std::vector<int16_t> source(inFrames * outChannels);
  DecodeFrames(chunks.data, inFrames, format, outChannels, source.data());
  out->resize(outFrames * outChannels);
  // Linear interpolation with a 32.32 fixed-point source position.
  const uint64_t step = (static_cast<uint64_t>(format.rate) << 32) / outRate;
  const uint64_t last = inFrames - 1;
  uint64_t position = 0;
  int16_t* target = out->data();
  for (uint64_t i = 0; i < outFrames; ++i, position += step) {
    const uint64_t index = std::min(position >> 32, last);
    const uint64_t next = std::min(index + 1, last);
    const int32_t fraction = static_cast<int32_t>((position >> 16) & 0xFFFF);
    for (int c = 0; c < outChannels; ++c) {
      const int64_t a = source[index * outChannels + c];
      const int64_t b = source[next * outChannels + c];
      target[i * outChannels + c] = static_cast<int16_t>(a + (((b - a) * fraction) >> 16));
    }
  }
  return true;
}

bool DecodeWave(const uint8_t* bytes, size_t size, int outRate, int outChannels,
                std::vector<int16_t>* out, const char** reason) {
  WaveChunks chunks;
  PcmFormat format;
  out->clear();
  if (!ParseWave(bytes, size, &chunks, reason)) return false;
  if (!ReadPcmFormat(chunks, &format, reason)) return false;
  return ConvertPcm(chunks, format, outRate, outChannels, out, reason);
}
