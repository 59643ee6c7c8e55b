// WAVE chunk walking and PCM conversion (see wave.h).
//
// Sizes are checked against what remains before each read, in 64-bit arithmetic, so that
// no chunk size, however large, can move a read past the end of the bytes.
#include "audio/wave.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace {

static_assert(std::endian::native == std::endian::little, "16-bit samples are copied as they are");

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool Fail(const char** reason, const char* text) {
  if (reason) *reason = text;
  return false;
}

// One sample of channel `c` of the frame at `p`, on the 16-bit scale.
template <int Bits>
inline int32_t Sample(const uint8_t* p, int c) {
  if constexpr (Bits == 8) {
    return (static_cast<int32_t>(p[c]) - 128) * 256;
  } else {
    int16_t value;
    std::memcpy(&value, p + 2 * c, 2);
    return value;
  }
}

// Writes the frame at `p` in the output layout: mono is copied to both sides, stereo
// averaged for a mono output.
template <int InChannels, int Bits, int OutChannels>
inline void PutFrame(const uint8_t* p, int16_t* out) {
  const int32_t left = Sample<Bits>(p, 0);
  const int32_t right = InChannels == 2 ? Sample<Bits>(p, 1) : left;
  if constexpr (OutChannels == 2) {
    out[0] = static_cast<int16_t>(left);
    out[1] = static_cast<int16_t>(right);
  } else {
    out[0] = static_cast<int16_t>((left + right) / 2);
  }
}

// Linear interpolation between two frames at `fraction` / 65536 of the way, per channel.
template <int OutChannels>
inline void Interpolate(const int16_t* first, const int16_t* second, int64_t fraction,
                        int16_t* out) {
  for (int c = 0; c < OutChannels; ++c)
    out[c] = static_cast<int16_t>(first[c] + (((second[c] - first[c]) * fraction) >> 16));
}

// Upsampling by a power of two, 2^Shift output frames per input frame: the fractions repeat
// j / 2^Shift exactly, so each input frame is read once and (d * j) >> Shift gives what the
// general interpolation gives, (d * (j << (16 - Shift))) >> 16, in 32-bit arithmetic.
// Writes `frames` x 2^Shift output frames from frames + 1 input frames.
template <int InChannels, int Bits, int OutChannels, int Shift>
void UpsampleByPowerOfTwo(const uint8_t* data, uint64_t frames, int16_t* out) {
  constexpr uint64_t frameBytes = InChannels * (Bits / 8);
  constexpr int ratio = 1 << Shift;
  if constexpr (InChannels == 1) {
    // Mono: one sample read per input frame; the interpolated values of the frame are
    // copied to every output channel. A loop the compiler can vectorise.
    for (uint64_t k = 0; k < frames; ++k) {
      const int32_t first = Sample<Bits>(data + k * frameBytes, 0);
      const int32_t d = Sample<Bits>(data + (k + 1) * frameBytes, 0) - first;
      for (int j = 0; j < ratio; ++j) {
        const uint32_t value = static_cast<uint16_t>(first + ((d * j) >> Shift));
        if constexpr (OutChannels == 2) {
          // Both sides in one 32-bit store: the compiler then keeps the loop in wide lanes.
          const uint32_t both = value * 0x10001u;
          std::memcpy(out + (k * ratio + j) * 2, &both, 4);
        } else {
          out[k * ratio + j] = static_cast<int16_t>(value);
        }
      }
    }
    return;
  }
  int16_t first[2], second[2];
  PutFrame<InChannels, Bits, OutChannels>(data, first);
  for (uint64_t k = 0; k < frames; ++k) {
    PutFrame<InChannels, Bits, OutChannels>(data + (k + 1) * frameBytes, second);
    for (int j = 0; j < ratio; ++j) {
      for (int c = 0; c < OutChannels; ++c) {
        const int32_t d = second[c] - first[c];
        out[c] = static_cast<int16_t>(first[c] + ((d * j) >> Shift));
      }
      out += OutChannels;
    }
    for (int c = 0; c < OutChannels; ++c) first[c] = second[c];
  }
}

// Converts output frames [first, first + count) of a sound of `outFrames` frames into `out`
// (frame `first` lands at out[0]). `step` is the input advance per output frame in 32.32
// fixed point, so output frame i lies at input position i * step whatever range is asked
// for: converting a sound piece by piece gives exactly the samples of converting it whole.
// A step of exactly 1.0 copies frame by frame, anything else interpolates linearly between
// the two input frames around the position (the last frame is held at the very end).
template <int InChannels, int Bits, int OutChannels>
void ConvertFrames(const uint8_t* data, uint64_t inFrames, uint64_t step, uint64_t outFrames,
                   uint64_t first, uint64_t count, int16_t* out) {
  constexpr uint64_t frameBytes = InChannels * (Bits / 8);
  const uint64_t end = first + count;
  auto at = [out, first](uint64_t frame) { return out + (frame - first) * OutChannels; };
  if (step == (1ull << 32)) {
    if constexpr (Bits == 16 && InChannels == OutChannels) {
      // Already the device layout.
      std::memcpy(out, data + first * frameBytes, count * frameBytes);
      return;
    }
    for (uint64_t i = first; i < end; ++i) {
      PutFrame<InChannels, Bits, OutChannels>(data + i * frameBytes, at(i));
    }
    return;
  }
  const uint64_t last = inFrames - 1;
  // Output frames whose position lies before the last input frame have a following frame.
  const uint64_t inner = std::min({end, outFrames, ((last << 32) + step - 1) / step});
  uint64_t i = first;
  auto interpolateUpTo = [&](uint64_t stop) {
    for (uint64_t position = i * step; i < stop; ++i, position += step) {
      const uint8_t* a = data + (position >> 32) * frameBytes;
      const int64_t fraction = static_cast<int64_t>((position >> 16) & 0xFFFF);
      int16_t one[2], two[2];
      PutFrame<InChannels, Bits, OutChannels>(a, one);
      PutFrame<InChannels, Bits, OutChannels>(a + frameBytes, two);
      Interpolate<OutChannels>(one, two, fraction, at(i));
    }
  };
  // Doubling and quadrupling the rate (22050 or 11025 to 44100) have a loop of their own,
  // over whole groups of output frames that start on an input frame.
  auto upsample = [&](auto shiftConstant) {
    constexpr int shift = decltype(shiftConstant)::value;
    constexpr uint64_t ratio = 1u << shift;
    interpolateUpTo(std::min(inner, (i + ratio - 1) / ratio * ratio));
    if (i >= inner) return;
    const uint64_t whole = (inner - i) / ratio;
    UpsampleByPowerOfTwo<InChannels, Bits, OutChannels, shift>(data + (i >> shift) * frameBytes,
                                                               whole, at(i));
    i += whole * ratio;
  };
  if (step == (1ull << 31)) {
    upsample(std::integral_constant<int, 1>());
  } else if (step == (1ull << 30)) {
    upsample(std::integral_constant<int, 2>());
  }
  interpolateUpTo(inner);
  for (; i < end; ++i) {
    PutFrame<InChannels, Bits, OutChannels>(data + last * frameBytes, at(i));
  }
}

template <int InChannels, int Bits>
void ConvertFor(int outChannels, const uint8_t* data, uint64_t inFrames, uint64_t step,
                uint64_t outFrames, uint64_t first, uint64_t count, int16_t* out) {
  if (outChannels == 2) {
    ConvertFrames<InChannels, Bits, 2>(data, inFrames, step, outFrames, first, count, out);
  } else {
    ConvertFrames<InChannels, Bits, 1>(data, inFrames, step, outFrames, first, count, out);
  }
}

// Why a format tag other than PCM is refused, naming what the sound holds.
const char* FormatTagName(uint16_t tag) {
  switch (tag) {
    case 3:
      return "floating-point samples (only 8- and 16-bit integer PCM is played)";
    case 2:
    case 0x11:
      return "ADPCM-compressed samples (only 8- and 16-bit integer PCM is played)";
    case 6:
    case 7:
      return "A-law or mu-law samples (only 8- and 16-bit integer PCM is played)";
    case 0x50:
    case 0x55:
      return "MPEG-compressed samples (only 8- and 16-bit integer PCM is played)";
    default:
      return "compressed or unknown format (only 8- and 16-bit integer PCM is played)";
  }
}

}  // namespace

bool ParseWave(const uint8_t* bytes, size_t size, WaveChunks* chunks, const char** reason) {
  *chunks = WaveChunks();
  if (!bytes || size < 12) return Fail(reason, "too short for a RIFF header");
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return Fail(reason, "not a RIFF/WAVE file");
  }
  // A RIFF size too small for any chunk (0 from a writer that could not go back to fill it
  // in) says nothing: the chunks then run to the end of the bytes.
  const uint32_t riffSize = ReadU32(bytes + 4);
  const uint64_t end = riffSize < 4 + 8 ? size : std::min<uint64_t>(8ull + riffSize, size);
  uint64_t offset = 12;
  while (offset + 8 <= end) {
    const uint8_t* id = bytes + offset;
    const uint64_t bodySize = ReadU32(bytes + offset + 4);
    const uint64_t body = offset + 8;
    const bool isFormat = std::memcmp(id, "fmt ", 4) == 0 && !chunks->format;
    const bool isData = std::memcmp(id, "data", 4) == 0 && !chunks->data;
    if ((isFormat || isData) && body + bodySize > end) {
      return Fail(reason, isFormat ? "\"fmt \" chunk runs past the end"
                                   : "\"data\" chunk runs past the end");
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
    if (chunks.formatSize < 40) return Fail(reason, "extensible format without its sub-format");
    tag = ReadU16(f + 24);
  }
  if (tag != 1) return Fail(reason, FormatTagName(tag));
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

namespace {

// The input frames of the data chunk and the output frames they become, or a reason.
struct FrameCounts {
  uint64_t in = 0;
  uint64_t out = 0;
  const char* failure = nullptr;
};

FrameCounts CountFrames(const WaveChunks& chunks, const PcmFormat& format, int outRate,
                        int outChannels) {
  FrameCounts counts;
  if (outChannels != 1 && outChannels != 2) {
    counts.failure = "bad output channel count";
    return counts;
  }
  if (outRate <= 0 || format.rate <= 0) {
    counts.failure = "bad sample rate";
    return counts;
  }
  const uint64_t frameBytes = static_cast<uint64_t>(format.channels) * (format.bitsPerSample / 8);
  if (frameBytes == 0) {
    counts.failure = "bad format";
    return counts;
  }
  counts.in = chunks.data ? chunks.dataSize / frameBytes : 0;
  if (counts.in == 0) {
    counts.failure = "no sample frames";
    return counts;
  }
  counts.out = std::max<uint64_t>(1, counts.in * outRate / format.rate);
  if (counts.out > static_cast<uint64_t>(kMaxSoundSeconds) * outRate) {
    counts.failure = "sound too long";
  }
  return counts;
}

}  // namespace

uint64_t ConvertedFrames(const WaveChunks& chunks, const PcmFormat& format, int outRate,
                         int outChannels, const char** reason) {
  const FrameCounts counts = CountFrames(chunks, format, outRate, outChannels);
  if (!counts.failure) return counts.out;
  Fail(reason, counts.failure);
  return 0;
}

void ConvertPcmRange(const WaveChunks& chunks, const PcmFormat& format, int outRate,
                     int outChannels, uint64_t first, uint64_t count, int16_t* out) {
  const FrameCounts counts = CountFrames(chunks, format, outRate, outChannels);
  if (counts.failure || first >= counts.out) return;
  count = std::min(count, counts.out - first);
  const uint64_t step = (static_cast<uint64_t>(format.rate) << 32) / outRate;
  const bool stereo = format.channels == 2;
  if (format.bitsPerSample == 8) {
    (stereo ? ConvertFor<2, 8> : ConvertFor<1, 8>)(outChannels, chunks.data, counts.in, step,
                                                   counts.out, first, count, out);
  } else {
    (stereo ? ConvertFor<2, 16> : ConvertFor<1, 16>)(outChannels, chunks.data, counts.in, step,
                                                     counts.out, first, count, out);
  }
}

bool ConvertPcm(const WaveChunks& chunks, const PcmFormat& format, int outRate, int outChannels,
                std::vector<int16_t>* out, const char** reason) {
  out->clear();
  const uint64_t frames = ConvertedFrames(chunks, format, outRate, outChannels, reason);
  if (frames == 0) return false;
  out->resize(frames * outChannels);
  ConvertPcmRange(chunks, format, outRate, outChannels, 0, frames, out->data());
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
