// A WAVE file played from its own bytes (see wave_source.h).
#include "audio/wave_source.h"

#include "resources/archive.h"

void WaveSource::FreeBytes::operator()(uint8_t* data) const { FreeArchiveBuffer(data); }

std::unique_ptr<WaveSource> WaveSource::Open(Bytes file, uint32_t size, int outRate,
                                             int outChannels, const char** reason) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<WaveSource> source(new WaveSource());
  // On each early return `file` still owns the bytes, so its deleter frees them.
  if (!ParseWave(file.get(), size, &source->chunks, reason) ||
      !ReadPcmFormat(source->chunks, &source->format, reason)) {
    return nullptr;
  }
  // Zero stands for a refusal, with `reason` already filled in.
  source->frames = ConvertedFrames(source->chunks, source->format, outRate, outChannels, reason);
  if (source->frames == 0) return nullptr;
  // Moving the pointer hands over ownership but leaves the buffer where it is, so the addresses
  // ParseWave found stay valid.
  source->bytes = std::move(file);  // the chunks point into these bytes
  source->outRate = outRate;
  source->outChannels = outChannels;
  return source;
}

void WaveSource::Read(uint64_t first, uint32_t count, int16_t* out) const {
  ConvertPcmRange(chunks, format, outRate, outChannels, first, count, out);
}
