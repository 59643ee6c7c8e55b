// The SDL backend of AudioDevice: SDL's audio callback runs the channel mix.
//
// The device is opened in exactly the format the game converts to (no changes allowed, so
// SDL converts to the hardware itself), and the callback mixes straight into SDL's buffer.
// The callback runs in SDL's audio thread while SDL holds the device lock; every call from
// the game locks the device around its change, so a source is never freed or replaced while
// the callback reads it.
#include <SDL.h>

#include <string>
#include <utility>

#include "base/log.h"
#include "platform/audio.h"

namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice(int sampleRate, int channelCount) : rate(sampleRate), mix(channelCount) {}

  ~SdlAudioDevice() override {
    if (id != 0) SDL_CloseAudioDevice(id);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string* reason) {
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kAudioBufferFrames;
    wanted.callback = &SdlAudioDevice::Fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
      *reason = std::string("cannot open the audio device: ") + SDL_GetError();
      return false;
    }
    SDL_PauseAudioDevice(id, 0);
    return true;
  }

  int Rate() const override { return rate; }
  int Channels() const override { return 2; }

  using AudioDevice::Play;
  bool Play(int channel, std::unique_ptr<const SoundSource> source, bool loop) override {
    Locked lock(id);
    return mix.Play(channel, std::move(source), loop);
  }

  void Stop(int channel) override {
    Locked lock(id);
    mix.Stop(channel);
  }

  void Pause(int channel) override {
    Locked lock(id);
    mix.Pause(channel);
  }

  void Resume(int channel) override {
    Locked lock(id);
    mix.Resume(channel);
  }

  void SetGain(int channel, float gain) override {
    Locked lock(id);
    mix.SetGain(channel, gain);
  }

  bool IsPlaying(int channel) const override {
    Locked lock(id);
    return mix.IsPlaying(channel);
  }

  void Advance(float) override {}

 private:
  struct Locked {
    explicit Locked(SDL_AudioDeviceID device) : id(device) { SDL_LockAudioDevice(id); }
    ~Locked() { SDL_UnlockAudioDevice(id); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    SDL_AudioDeviceID id;
  };

  static void SDLCALL Fill(void* userdata, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(userdata);
    device->mix.Mix(reinterpret_cast<int16_t*>(stream),
                    static_cast<uint64_t>(length) / (2 * sizeof(int16_t)));
  }

  int rate;
  SDL_AudioDeviceID id = 0;
  ChannelMix mix;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(int rate, std::string* error) {
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = std::string("no audio subsystem: ") + SDL_GetError();
  } else {
    auto device = std::make_unique<SdlAudioDevice>(rate, 2);
    if (device->Open(&reason)) return device;
  }
  LogMessage("audio: %s", reason.c_str());
  if (error) *error = reason;
  return nullptr;
}
