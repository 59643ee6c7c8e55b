// RIFF/WAVE reading and PCM conversion to the audio device's format.
//
// Sounds and music are RIFF/WAVE files (music carries a ".mp3" name but holds WAVE data).
// ParseWave only finds the "fmt " and "data" chunk bodies inside the file's bytes;
// ReadPcmFormat checks that the format is one we can play (uncompressed PCM, 8 or 16 bit,
// mono or stereo, a sensible rate); ConvertPcm turns the data into signed 16-bit frames at
// the device's rate and channel count, whole or (ConvertPcmRange) a piece at a time. Every failure
// comes with a short reason for the log. Nothing here reads outside the bytes it is given, and the
// converted size is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The chunk bodies of a WAVE file; pointers into the caller's bytes.
struct WaveChunks {
  const uint8_t* format = nullptr;
  uint32_t formatSize = 0;
  const uint8_t* data = nullptr;
  uint32_t dataSize = 0;
};

struct PcmFormat {
  int channels = 0;       // 1 or 2
  int rate = 0;           // frames per second
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
};

constexpr int kMinWaveRate = 4000;
constexpr int kMaxWaveRate = 192000;
// Longest sound we convert, in seconds of output; longer ones are refused.
constexpr int kMaxSoundSeconds = 600;

// Locates the chunks: "RIFF", size, "WAVE", then chunks of id, little-endian size and body
// padded to an even length, running to 8 + the RIFF size (or the end of the bytes, if that
// comes first, or when the RIFF size is too small to hold a chunk, as the 0 of a writer that
// streamed the file). The first "fmt " and the first "data" are taken; the walk stops as soon as
// both are known. False, with `reason` set, when the header is wrong, a "fmt " body is
// shorter than 14 bytes, a chunk needed runs past the end, or the chunks run out.
bool ParseWave(const uint8_t* bytes, size_t size, WaveChunks* chunks, const char** reason);

// Reads and checks the "fmt " body: format tag 1 (PCM) or extensible PCM, 1 or 2 channels,
// 8 or 16 bits, a rate from kMinWaveRate to kMaxWaveRate. A refusal names what the sound
// holds instead (floating-point samples, ADPCM, ...).
bool ReadPcmFormat(const WaveChunks& chunks, PcmFormat* format, const char** reason);

// Converts the data chunk (whole frames only; a partial last frame is dropped) into
// interleaved signed 16-bit samples at `outRate` with `outChannels` (1 or 2). Mono is copied
// to both sides, stereo averaged for mono, other rates resampled linearly. False when there
// are no frames or the result would be longer than kMaxSoundSeconds.
bool ConvertPcm(const WaveChunks& chunks, const PcmFormat& format, int outRate, int outChannels,
                std::vector<int16_t>* out, const char** reason);

// The length of the converted sound in output frames; 0, with `reason` set, where ConvertPcm
// would refuse the sound.
uint64_t ConvertedFrames(const WaveChunks& chunks, const PcmFormat& format, int outRate,
                         int outChannels, const char** reason);

// Output frames [first, first + count) of what ConvertPcm gives, sample for sample, written to
// `out` (count x outChannels samples). Frames past the end are not written; nothing is when
// ConvertedFrames is 0. Converting a sound piece by piece is how it is played.
void ConvertPcmRange(const WaveChunks& chunks, const PcmFormat& format, int outRate,
                     int outChannels, uint64_t first, uint64_t count, int16_t* out);

// ParseWave, ReadPcmFormat and ConvertPcm in one step; `out` is empty after a failure.
bool DecodeWave(const uint8_t* bytes, size_t size, int outRate, int outChannels,
                std::vector<int16_t>* out, const char** reason);
