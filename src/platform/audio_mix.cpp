// The channel mix shared by both audio backends.
//
// Each playing channel is read from its source a block at a time into a small buffer,
// scaled by its gain and added into a 32-bit sum, which is clamped to 16 bits at the end.
// A looping channel wraps to its first frame within the same block. Nothing here allocates
// while mixing, since the device backend mixes in the audio thread.
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/log.h"
#include "platform/audio.h"

namespace {

bool ValidChannel(int channel) { return channel >= 0 && channel < kAudioChannelCount; }

}  // namespace

SampleBuffer::SampleBuffer(std::vector<int16_t> data, int channelCount)
    : samples(std::move(data)),
      channels(channelCount == 1 ? 1 : 2),
      frames(samples.size() / static_cast<size_t>(channels)) {}

void SampleBuffer::Read(uint64_t first, uint32_t count, int16_t* out) const {
  std::copy_n(samples.data() + first * channels, static_cast<size_t>(count) * channels, out);
}

bool AudioDevice::Play(int channel, std::vector<int16_t> samples, bool loop) {
  return Play(channel, std::make_unique<SampleBuffer>(std::move(samples), Channels()), loop);
}

bool ChannelMix::Play(int channel, std::unique_ptr<const SoundSource> source, bool loop) {
  if (!ValidChannel(channel)) return false;
  Voice& voice = voices[channel];
  const uint64_t frames = source ? source->Frames() : 0;
  if (frames == 0) {
    LogMessage("audio: channel %d given no samples", channel);
    Stop(channel);
    return false;
  }
  voice.source = std::move(source);
  voice.frames = frames;
  voice.position = 0;
  voice.loop = loop;
  voice.paused = false;
  return true;
}

void ChannelMix::Stop(int channel) {
  if (!ValidChannel(channel)) return;
  Voice& voice = voices[channel];
  voice.source.reset();
  voice.frames = 0;
  voice.position = 0;
  voice.paused = false;
}

void ChannelMix::Pause(int channel) {
  if (Holds(channel)) voices[channel].paused = true;
}

void ChannelMix::Resume(int channel) {
  if (ValidChannel(channel)) voices[channel].paused = false;
}

void ChannelMix::SetGain(int channel, float gain) {
  if (!ValidChannel(channel)) return;
  if (!(gain > 0.0f)) gain = 0.0f;  // also catches NaN
  voices[channel].gain = std::min(gain, 1.0f);
}

bool ChannelMix::Holds(int channel) const {
  return ValidChannel(channel) && voices[channel].frames != 0;
}

bool ChannelMix::IsPlaying(int channel) const {
  return ValidChannel(channel) && Sounding(voices[channel]);
}

uint64_t ChannelMix::Position(int channel) const {
  return ValidChannel(channel) ? voices[channel].position : 0;
}

bool ChannelMix::Sounding(const Voice& voice) {
  return voice.frames != 0 && !voice.paused && (voice.loop || voice.position < voice.frames);
}

void ChannelMix::MoveOn(Voice* voice, uint64_t frames) {
  if (voice->loop) {
    voice->position = (voice->position + frames % voice->frames) % voice->frames;
  } else {
    voice->position = std::min(voice->frames, voice->position + frames);
  }
}

void ChannelMix::Skip(uint64_t frames) {
  for (Voice& voice : voices) {
    if (Sounding(voice)) MoveOn(&voice, frames);
  }
}

void ChannelMix::Mix(int16_t* out, uint64_t frames) {
  while (frames > 0) {
    const uint64_t block = std::min(frames, kBlockFrames);
    const size_t samples = static_cast<size_t>(block) * channels;
    std::fill_n(sum, samples, 0);
    for (Voice& voice : voices) {
      if (!Sounding(voice)) continue;
      if (voice.gain == 0.0f) {  // silent (volume 0) but playing on: nothing to convert
        MoveOn(&voice, block);
        continue;
      }
      uint64_t done = 0;
      while (done < block && (voice.loop || voice.position < voice.frames)) {
        if (voice.position >= voice.frames) voice.position = 0;
        const uint64_t run = std::min(block - done, voice.frames - voice.position);
        voice.source->Read(voice.position, static_cast<uint32_t>(run), piece);
        int32_t* target = sum + done * channels;
        for (uint64_t i = 0; i < run * channels; ++i) {
          target[i] += static_cast<int32_t>(std::lrintf(piece[i] * voice.gain));
        }
        done += run;
        voice.position += run;
      }
      if (voice.loop && voice.position >= voice.frames) voice.position = 0;
    }
    for (size_t i = 0; i < samples; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
    out += samples;
    frames -= block;
  }
}
