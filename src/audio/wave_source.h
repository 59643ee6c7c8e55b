// A WAVE file played from its own bytes.
//
// The file's samples are converted to the device format a piece at a time, as the mixer
// reads them (ConvertPcmRange), so a playing sound holds its file and nothing more: a
// minute of 22050 Hz mono music holds 2.6 MB instead of the 10.6 MB it becomes as 44.1 kHz
// 16-bit stereo, and starting it costs no conversion. The samples are exactly those of
// converting the file whole.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/wave.h"
#include "platform/audio.h"

class WaveSource final : public SoundSource {
 public:
  struct FreeBytes {
    void operator()(uint8_t* data) const;  // FreeArchiveBuffer
  };
  using Bytes = std::unique_ptr<uint8_t, FreeBytes>;

  // Takes the file's bytes (as ReadArchiveFile gives them) and checks them: null, with
  // `reason` set, when they are not a WAVE file we play (the bytes are freed then).
  static std::unique_ptr<WaveSource> Open(Bytes file, uint32_t size, int outRate, int outChannels,
                                          const char** reason);

  uint64_t Frames() const override { return frames; }
  void Read(uint64_t first, uint32_t count, int16_t* out) const override;

 private:
  WaveSource() = default;

  Bytes bytes;
  WaveChunks chunks;
  PcmFormat format;
  int outRate = 0;
  int outChannels = 0;
  uint64_t frames = 0;
};
