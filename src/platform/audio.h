// Sound output: ten mixing channels that play PCM samples once or looping.
//
// The game hands each channel a block of samples already converted to the device format
// (signed 16-bit, interleaved, at Rate() frames per second with Channels() channels); the
// channel owns them until it is stopped, given new samples, or the device is closed. Each
// channel has a linear gain (0 silent, 1 unchanged) that takes effect at once, also on a
// sound that is playing.
//
// Two backends share this interface:
//   - OpenAudioDevice: the system's audio device through SDL2_mixer, with a small buffer
//     (1024 frames) so that effects follow clicks without audible lag. Mixing runs in the
//     device's own thread; Advance does nothing.
//   - SoftwareMixer: no device at all. Time passes only when the frame loop calls
//     Advance(dt), so a one-second sound ends after one second of frame time whatever the
//     wall clock does. Used headless and in tests; its output can be captured and read back.
//
// All calls come from the game's thread. A channel number outside 0..kAudioChannelCount-1
// is ignored (or answered false).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kAudioChannelCount = 10;
constexpr int kAudioBufferFrames = 1024;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;  // stops every channel and releases the device

  virtual int Rate() const = 0;      // frames per second of the device format
  virtual int Channels() const = 0;  // 1 or 2 samples per frame

  // Starts `samples` (device format, whole frames) on `channel` from its first frame,
  // replacing whatever the channel held. The gain of the channel is kept. False (logged)
  // when the samples are empty or the channel cannot start; the channel is then free.
  virtual bool Play(int channel, std::vector<int16_t> samples, bool loop) = 0;
  // Stops the channel and frees its samples.
  virtual void Stop(int channel) = 0;
  // Pause holds the play position; Resume continues from it with the same loop mode.
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  // Linear gain, clamped to 0..1.
  virtual void SetGain(int channel, float gain) = 0;
  // True while the channel is sounding: it holds samples, is not paused, and has not
  // reached the end (a looping channel never does).
  virtual bool IsPlaying(int channel) const = 0;

  // Lets `seconds` of frame time pass. Only the software mixer uses it.
  virtual void Advance(float seconds) = 0;
};

// Opens the system's audio device through SDL2_mixer: `rate` frames per second, stereo,
// signed 16 bit, exactly kAudioChannelCount channels. Null, with the reason logged and in
// `error`, when there is no usable device.
std::unique_ptr<AudioDevice> OpenAudioDevice(int rate, std::string* error);

// The deterministic mixer. Output is mixed in Advance; with capture on, the mixed frames
// are kept (up to kCaptureLimitSeconds, later ones are dropped) until TakeMixed.
class SoftwareMixer : public AudioDevice {
 public:
  static constexpr int kCaptureLimitSeconds = 60;

  SoftwareMixer(int rate, int channels);
  ~SoftwareMixer() override;

  int Rate() const override { return rate; }
  int Channels() const override { return channels; }
  bool Play(int channel, std::vector<int16_t> samples, bool loop) override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void SetGain(int channel, float gain) override;
  bool IsPlaying(int channel) const override;
  void Advance(float seconds) override;

  void SetCapture(bool enabled);
  // Moves the captured samples (interleaved, device format) into `out`, emptying the capture.
  void TakeMixed(std::vector<int16_t>* out);
  // The play position of a channel in frames (0 for a free channel).
  uint64_t Position(int channel) const;

 private:
  struct Voice {
    std::vector<int16_t> samples;
    uint64_t frames = 0;
    uint64_t position = 0;
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
  };
  void Mix(uint64_t frameCount);

  int rate;
  int channels;
  Voice voices[kAudioChannelCount];
  double pendingFrames = 0;  // frame time not yet mixed (fractions of a frame carry over)
  bool capture = false;
  std::vector<int16_t> captured;
  std::vector<int32_t> mixBuffer;
};
