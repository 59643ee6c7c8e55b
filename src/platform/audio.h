// Sound output: ten mixing channels that play PCM sounds once or looping.
//
// The game hands each channel a SoundSource: samples in the device format (signed 16-bit,
// interleaved, at Rate() frames per second with Channels() channels) that the mixer reads a
// piece at a time while the channel plays, so a source may convert its samples as they are
// needed instead of holding them all. The channel owns its source until it is stopped,
// given a new one, or the device is closed. Each channel has a linear gain (0 silent,
// 1 unchanged) that takes effect at once, also on a sound that is playing.
//
// Both backends mix with the same ChannelMix (the sum of the channels, each scaled by its
// gain, clamped to 16 bits):
//   - OpenAudioDevice: the system's audio device through SDL's audio callback, with a small
//     buffer (1024 frames) so that effects follow clicks without audible lag. Mixing runs
//     in the device's own thread; Advance does nothing.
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

// Samples of one sound in the device format, read a piece at a time. Read may be called
// from the mixing thread while the game runs, so it must not change the source.
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  virtual uint64_t Frames() const = 0;
  // Writes frames [first, first + count), which lie within Frames(), to `out`.
  virtual void Read(uint64_t first, uint32_t count, int16_t* out) const = 0;
};

// A source whose samples are all in memory already.
class SampleBuffer final : public SoundSource {
 public:
  SampleBuffer(std::vector<int16_t> samples, int channels);
  uint64_t Frames() const override { return frames; }
  void Read(uint64_t first, uint32_t count, int16_t* out) const override;

 private:
  std::vector<int16_t> samples;
  int channels;
  uint64_t frames;
};

// The voices of the ten channels and their mix; what both backends play with. Not locked:
// the device backend locks around every call.
class ChannelMix {
 public:
  explicit ChannelMix(int channelCount) : channels(channelCount) {}

  bool Play(int channel, std::unique_ptr<const SoundSource> source, bool loop);
  void Stop(int channel);
  void Pause(int channel);
  void Resume(int channel);
  void SetGain(int channel, float gain);
  bool IsPlaying(int channel) const;
  uint64_t Position(int channel) const;

  // Mixes the next `frames` frames of every playing channel into `out` and moves them on.
  void Mix(int16_t* out, uint64_t frames);
  // Moves every playing channel on by `frames` without reading a sample.
  void Skip(uint64_t frames);

 private:
  struct Voice {
    std::unique_ptr<const SoundSource> source;
    uint64_t frames = 0;
    uint64_t position = 0;
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
  };
  bool Holds(int channel) const;  // a source, playing or paused
  static bool Sounding(const Voice& voice);
  static void MoveOn(Voice* voice, uint64_t frames);

  // Mixing works in blocks of this many frames, through buffers kept here rather than on
  // the stack of SDL's audio thread, which is small.
  static constexpr uint64_t kBlockFrames = 1024;

  int channels;
  Voice voices[kAudioChannelCount];
  int32_t sum[kBlockFrames * 2] = {};
  int16_t piece[kBlockFrames * 2] = {};
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;  // stops every channel and releases the device

  virtual int Rate() const = 0;      // frames per second of the device format
  virtual int Channels() const = 0;  // 1 or 2 samples per frame

  // Starts `source` on `channel` from its first frame, replacing whatever the channel held.
  // The gain of the channel is kept. False (logged) when the source is null or empty; the
  // channel is then free.
  virtual bool Play(int channel, std::unique_ptr<const SoundSource> source, bool loop) = 0;
  // The same for samples already in memory.
  bool Play(int channel, std::vector<int16_t> samples, bool loop);
  // Stops the channel and frees its source.
  virtual void Stop(int channel) = 0;
  // Pause holds the play position; Resume continues from it with the same loop mode.
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  // Linear gain, clamped to 0..1.
  virtual void SetGain(int channel, float gain) = 0;
  // True while the channel is sounding: it holds a source, is not paused, and has not
  // reached the end (a looping channel never does).
  virtual bool IsPlaying(int channel) const = 0;

  // Lets `seconds` of frame time pass. Only the software mixer uses it.
  virtual void Advance(float seconds) = 0;
};

// Opens the system's audio device through SDL: `rate` frames per second, stereo, signed
// 16 bit (SDL converts to what the hardware takes). Null, with the reason logged and in
// `error`, when there is no usable device.
std::unique_ptr<AudioDevice> OpenAudioDevice(int rate, std::string* error);

// The deterministic mixer. Output is mixed in Advance; with capture on, the mixed frames
// are kept (up to kCaptureLimitSeconds, later ones are dropped) until TakeMixed. Without
// capture nothing is mixed at all: positions are moved arithmetically, which keeps headless
// runs free of audio work.
class SoftwareMixer : public AudioDevice {
 public:
  static constexpr int kCaptureLimitSeconds = 60;

  SoftwareMixer(int rate, int channels);
  ~SoftwareMixer() override;

  int Rate() const override { return rate; }
  int Channels() const override { return channels; }
  using AudioDevice::Play;
  bool Play(int channel, std::unique_ptr<const SoundSource> source, bool loop) override;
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
  int rate;
  int channels;
  ChannelMix mix;
  double pendingFrames = 0;  // frame time not yet mixed (fractions of a frame carry over)
  bool capture = false;
  std::vector<int16_t> captured;
};
