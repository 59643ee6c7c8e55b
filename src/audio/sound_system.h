// The sound system: every sound effect and every piece of music of the game.
//
// A request names a data path in the resource archives. The whole file is read and its WAVE
// chunks are located and checked (audio/wave.h); the channel then holds the file's bytes and
// converts its samples to the audio device's format as they are mixed (audio/wave_source.h),
// so music of many minutes costs its file size, not four times that. Ten sounds play at the same
// time, one per channel; an eleventh is dropped. Music is not special except for its volume: a path
// containing "music" (ignoring case) uses musicVolume, every other path soundVolume
// (base/globals.h).
//
// A sound may carry a notify target, told CommandDone(u"sound") in the first Update after
// the sound has stopped by itself, or after it failed to load; that is how the command
// "sound" blocks a command line. A looping sound never ends by itself. Stopping a sound
// with StopSoundFile tells nobody.
//
// There is one instance, reached through `soundSystem`. When the audio device cannot be
// opened the owner deletes it again and the game runs silent: callers test the pointer.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/notify.h"
#include "platform/audio.h"

struct SoundRequest {
  char16_t path[256] = {};
  CommandListener* notify = nullptr;  // not owned; null reports nothing
  int loop = 0;
};

// A channel is free (no request), playing, paused, or ended (request held, not playing)
// until the next Update reports and frees it.
struct SoundChannel {
  std::vector<std::unique_ptr<SoundRequest>> requests;  // the one request while in use
  int hasBuffer = 0;  // the device channel holds this sound's samples
  int paused = 0;     // stopped by PauseAllSounds, to be resumed
  int isMusic = 0;    // the music volume applies
};

enum class AudioBackend {
  Device,    // the system's audio device (SDL2_mixer)
  Software,  // the frame-time mixer, for headless runs and tests
};

// Volume levels 0 to 10 (out-of-range levels are clamped): 10 is 0 hundredths of a decibel
// (full), 0 is -10000 (silent, yet the sound keeps playing), any other level v is
// 250 * v - 2500. The gain is 10^(mB / 2000), and exactly 0 for level 0.
int VolumeToMillibels(int level);
float VolumeToGain(int level);

class SoundSystem {
 public:
  static constexpr int kDeviceRate = 44100;

  SoundSystem();           // sets soundSystem
  virtual ~SoundSystem();  // frees every channel, closes the device, clears soundSystem
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Opens the audio device (stereo, kDeviceRate). 0 on success, -1 (logged) when there is
  // no usable device. The second form takes a device opened by the caller.
  int InitDirectSound(AudioBackend backend);
  int InitDirectSound(std::unique_ptr<AudioDevice> openedDevice);

  // Plays the sound at `path` once or looping. 1 when a channel was taken (even if the file
  // then fails to load: the channel is freed, with its report, in the next Update); 0 when
  // the path is not in the archives, is longer than 255 units, there is no device, or all
  // ten channels are in use.
  int PlaySoundFile(const char16_t* path, int loop, CommandListener* notify);
  // Frees the first playing channel (in channel order) whose path contains `part`, ignoring
  // case. Others keep playing; nobody is told.
  void StopSoundFile(const char16_t* part);
  // Whether a playing channel's path contains `part`, ignoring case.
  bool IsSoundPlaying(const char16_t* part) const;
  // Stops each playing looping sound whose path `sceneWantsMusic` refuses (the current
  // scene's music list). An empty function (no current scene) stops nothing.
  void StopUnlistedLoops(const std::function<bool(const char16_t* path)>& sceneWantsMusic);

  // Once per frame: lets dt pass in the software mixer, then reports and frees every channel
  // that holds a request, is not playing and is not paused.
  void Update(float dt);

  // Window deactivation and activation: pause keeps each position, resume continues from it.
  void PauseAllSounds();
  void ResumeAllSounds();
  // Sets every loaded channel's gain from musicVolume and soundVolume, at once.
  void ApplyVolumes();

  AudioDevice* Device() const { return device.get(); }
  const SoundChannel& Channel(int index) const { return channels[index]; }

 private:
  void LoadChannel(int index, const char16_t* path, bool loop);
  void ApplyVolume(int index);
  bool IsChannelPlaying(int index) const;
  void ReleaseChannel(int index);

  std::unique_ptr<AudioDevice> device;
  SoundChannel channels[kAudioChannelCount];
};

extern SoundSystem* soundSystem;
