// The software mixer: the channel mix advanced by frame time.
//
// Time is counted in frames of the device rate; fractions of a frame carry over between
// calls, so many small steps add up to the same frame count as one large one.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio.h"

namespace {

constexpr uint64_t kMixBlockFrames = 4096;
constexpr double kMaxAdvanceSeconds = 3600.0;

}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate, int channelCount)
    : rate(sampleRate > 0 ? sampleRate : 44100),
      channels(channelCount == 1 ? 1 : 2),
      mix(channels) {}

SoftwareMixer::~SoftwareMixer() = default;

bool SoftwareMixer::Play(int channel, std::unique_ptr<const SoundSource> source, bool loop) {
  return mix.Play(channel, std::move(source), loop);
}

void SoftwareMixer::Stop(int channel) { mix.Stop(channel); }
void SoftwareMixer::Pause(int channel) { mix.Pause(channel); }
void SoftwareMixer::Resume(int channel) { mix.Resume(channel); }
void SoftwareMixer::SetGain(int channel, float gain) { mix.SetGain(channel, gain); }
bool SoftwareMixer::IsPlaying(int channel) const { return mix.IsPlaying(channel); }
uint64_t SoftwareMixer::Position(int channel) const { return mix.Position(channel); }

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
  uint64_t frames = static_cast<uint64_t>(whole);

  const size_t captureLimit = static_cast<size_t>(kCaptureLimitSeconds) * rate * channels;
  while (frames > 0 && capture && captured.size() < captureLimit) {
    const uint64_t block = std::min(frames, kMixBlockFrames);
    const size_t start = captured.size();
    captured.resize(start + block * channels);
    mix.Mix(captured.data() + start, block);
    captured.resize(std::min(captured.size(), captureLimit));
    frames -= block;
  }
  mix.Skip(frames);
}
