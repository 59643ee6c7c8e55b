// The software mixer: ten voices advanced by frame time.
//
// Time is counted in frames of the device rate; fractions of a frame carry over between
// calls, so many small steps add up to the same frame count as one large one. Without
// capture nothing is mixed at all: positions are moved arithmetically, which keeps headless
// runs free of audio work.
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/log.h"
#include "platform/audio.h"

namespace {

constexpr uint64_t kMixBlockFrames = 4096;
constexpr double kMaxAdvanceSeconds = 3600.0;

bool ValidChannel(int channel) { return channel >= 0 && channel < kAudioChannelCount; }

}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate, int channelCount)
    : rate(sampleRate > 0 ? sampleRate : 44100), channels(channelCount == 1 ? 1 : 2) {}

SoftwareMixer::~SoftwareMixer() = default;

bool SoftwareMixer::Play(int channel, std::vector<int16_t> samples, bool loop) {
  if (!ValidChannel(channel)) return false;
  Voice& voice = voices[channel];
  uint64_t frames = samples.size() / static_cast<size_t>(channels);
  if (frames == 0) {
    LogMessage("SoftwareMixer: channel %d given no samples", channel);
    voice.samples.clear();
    voice.frames = 0;
    return false;
  }
  voice.samples = std::move(samples);
  voice.frames = frames;
  voice.position = 0;
  voice.loop = loop;
  voice.paused = false;
  return true;
}

void SoftwareMixer::Stop(int channel) {
  if (!ValidChannel(channel)) return;
  Voice& voice = voices[channel];
  voice.samples = std::vector<int16_t>();
  voice.frames = 0;
  voice.position = 0;
  voice.paused = false;
}

void SoftwareMixer::Pause(int channel) {
  if (ValidChannel(channel) && voices[channel].frames != 0) voices[channel].paused = true;
}

void SoftwareMixer::Resume(int channel) {
  if (ValidChannel(channel)) voices[channel].paused = false;
}

void SoftwareMixer::SetGain(int channel, float gain) {
  if (!ValidChannel(channel)) return;
  if (!(gain > 0.0f)) gain = 0.0f;  // also catches NaN
  voices[channel].gain = std::min(gain, 1.0f);
}

bool SoftwareMixer::IsPlaying(int channel) const {
  if (!ValidChannel(channel)) return false;
  const Voice& voice = voices[channel];
  return voice.frames != 0 && !voice.paused && (voice.loop || voice.position < voice.frames);
}

uint64_t SoftwareMixer::Position(int channel) const {
  return ValidChannel(channel) ? voices[channel].position : 0;
}

void SoftwareMixer::SetCapture(bool enabled) {
  capture = enabled;
  if (!enabled) captured = std::vector<int16_t>();
}

void SoftwareMixer::TakeMixed(std::vector<int16_t>* out) {
  if (out) *out = std::move(captured);
  captured = std::vector<int16_t>();
}

void SoftwareMixer::Advance(float seconds) {
  if (!(seconds > 0.0f)) return;  // zero, negative or NaN: no time passes
  double step = std::min(static_cast<double>(seconds), kMaxAdvanceSeconds);
  pendingFrames += step * rate;
  double whole = std::floor(pendingFrames);
  pendingFrames -= whole;
  Mix(static_cast<uint64_t>(whole));
}

void SoftwareMixer::Mix(uint64_t frameCount) {
  const size_t captureLimit = static_cast<size_t>(kCaptureLimitSeconds) * rate * channels;
  while (frameCount > 0) {
    bool mixing = capture && captured.size() < captureLimit;
    uint64_t block = mixing ? std::min(frameCount, kMixBlockFrames) : frameCount;
    if (mixing) mixBuffer.assign(block * channels, 0);

    for (Voice& voice : voices) {
      if (voice.frames == 0 || voice.paused) continue;
      if (!voice.loop && voice.position >= voice.frames) continue;
      if (mixing) {
        // Copy the voice's frames into the block, wrapping when it loops.
        uint64_t done = 0;
        uint64_t position = voice.position;
        while (done < block && (voice.loop || position < voice.frames)) {
          if (position >= voice.frames) position = 0;
          uint64_t run = std::min(block - done, voice.frames - position);
          const int16_t* source = voice.samples.data() + position * channels;
          int32_t* target = mixBuffer.data() + done * channels;
          for (uint64_t i = 0; i < run * channels; ++i) {
            target[i] += static_cast<int32_t>(std::lrintf(source[i] * voice.gain));
          }
          done += run;
          position += run;
        }
      }
      if (voice.loop) {
        voice.position = (voice.position + block) % voice.frames;
      } else {
        voice.position = std::min(voice.frames, voice.position + block);
      }
    }

    if (mixing) {
      size_t room = captureLimit - captured.size();
      size_t count = std::min(room, mixBuffer.size());
      for (size_t i = 0; i < count; ++i) {
        captured.push_back(static_cast<int16_t>(std::clamp(mixBuffer[i], -32768, 32767)));
      }
    }
    frameCount -= block;
  }
}
