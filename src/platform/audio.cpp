// The SDL2_mixer backend of AudioDevice.
//
// The device is opened in exactly the format the game converts to (no changes allowed, SDL
// converts to the hardware itself), so the samples can be handed to the mixer as they are
// with Mix_QuickLoad_RAW. Such a chunk only points at our memory: each channel keeps its
// sample vector and its chunk together, and both are freed only after Mix_HaltChannel has
// returned, when the mixing thread can no longer touch them.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/log.h"
#include "platform/audio.h"

namespace {

bool ValidChannel(int channel) { return channel >= 0 && channel < kAudioChannelCount; }

class MixerDevice : public AudioDevice {
 public:
  explicit MixerDevice(int sampleRate) : rate(sampleRate) {}

  ~MixerDevice() override {
    for (int channel = 0; channel < kAudioChannelCount; ++channel) Stop(channel);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Rate() const override { return rate; }
  int Channels() const override { return 2; }

  bool Play(int channel, std::vector<int16_t> samples, bool loop) override {
    if (!ValidChannel(channel)) return false;
    Stop(channel);
    size_t bytes = (samples.size() / 2) * 2 * sizeof(int16_t);
    if (bytes == 0 || bytes > 0xFFFFFFFFu) {
      LogMessage("audio: channel %d given no playable samples", channel);
      return false;
    }
    Slot& slot = slots[channel];
    slot.samples = std::move(samples);
    slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.samples.data()),
                                   static_cast<Uint32>(bytes));
    if (!slot.chunk) {
      LogMessage("audio: cannot make a chunk: %s", Mix_GetError());
      slot.samples = std::vector<int16_t>();
      return false;
    }
    Mix_Volume(channel, GainToVolume(slot.gain));
    if (Mix_PlayChannel(channel, slot.chunk, loop ? -1 : 0) < 0) {
      LogMessage("audio: cannot play on channel %d: %s", channel, Mix_GetError());
      Stop(channel);
      return false;
    }
    return true;
  }

  void Stop(int channel) override {
    if (!ValidChannel(channel)) return;
    Slot& slot = slots[channel];
    Mix_HaltChannel(channel);
    if (slot.chunk) Mix_FreeChunk(slot.chunk);  // frees the chunk only, not our samples
    slot.chunk = nullptr;
    slot.samples = std::vector<int16_t>();
    slot.paused = false;
  }

  // The pause state is kept here: Mix_Paused reads a tick stamp that is 0 (not paused) when
  // the pause falls into the first millisecond after the audio start.
  void Pause(int channel) override {
    if (!ValidChannel(channel) || !slots[channel].chunk) return;
    Mix_Pause(channel);
    slots[channel].paused = true;
  }

  void Resume(int channel) override {
    if (!ValidChannel(channel) || !slots[channel].chunk) return;
    Mix_Resume(channel);
    slots[channel].paused = false;
  }

  void SetGain(int channel, float gain) override {
    if (!ValidChannel(channel)) return;
    if (!(gain > 0.0f)) gain = 0.0f;
    slots[channel].gain = std::min(gain, 1.0f);
    Mix_Volume(channel, GainToVolume(slots[channel].gain));
  }

  bool IsPlaying(int channel) const override {
    if (!ValidChannel(channel) || !slots[channel].chunk) return false;
    return !slots[channel].paused && Mix_Playing(channel) != 0;
  }

  void Advance(float) override {}

 private:
  struct Slot {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    float gain = 1.0f;
    bool paused = false;
  };

  static int GainToVolume(float gain) {
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
  }

  int rate;
  Slot slots[kAudioChannelCount];
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(int rate, std::string* error) {
  auto fail = [error](const char* what) {
    std::string reason = std::string(what) + ": " + SDL_GetError();
    LogMessage("audio: %s", reason.c_str());
    if (error) *error = reason;
    return std::unique_ptr<AudioDevice>();
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio subsystem");
  if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, kAudioBufferFrames, nullptr, 0) != 0) {
    std::unique_ptr<AudioDevice> none = fail("cannot open the audio device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return none;
  }
  if (Mix_AllocateChannels(kAudioChannelCount) != kAudioChannelCount) {
    std::unique_ptr<AudioDevice> none = fail("cannot allocate the mixing channels");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return none;
  }
  return std::make_unique<MixerDevice>(rate);
}
