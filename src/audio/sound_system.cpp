// The sound system's channel bookkeeping (see sound_system.h).
//
// The device does the mixing; this module decides which channel a sound takes, turns the
// volume settings into gains, and notices in Update when a sound has ended. A channel whose
// sound failed to load holds its request without samples: it counts as stopped, so the
// failure reaches the notify target exactly like a sound that ended.
#include "audio/sound_system.h"

#include <cmath>
#include <string>
#include <utility>

#include "audio/wave_source.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "resources/archive.h"
#include "resources/data_language.h"
#include "resources/strings.h"

SoundSystem* soundSystem = nullptr;

int VolumeToMillibels(int level) {
  if (level >= 10) return 0;
  if (level <= 0) return -10000;
  return 250 * level - 2500;
}

// Level 0 is handled apart because -10000 would still give a gain of 0.00001. Level 5 is -1250, a
// gain of about 0.24.
float VolumeToGain(int level) {
  if (level <= 0) return 0.0f;
  return static_cast<float>(std::pow(10.0, VolumeToMillibels(level) / 2000.0));
}

SoundSystem::SoundSystem() { soundSystem = this; }

// Channels are released while the device still exists, because ReleaseChannel stops them on it;
// waiting listeners are not told. The global is cleared only if it still points here, so a newer
// instance stays reachable.
SoundSystem::~SoundSystem() {
  for (int i = 0; i < kAudioChannelCount; ++i) ReleaseChannel(i);
  device.reset();
  if (soundSystem == this) soundSystem = nullptr;
}

int SoundSystem::InitDirectSound(AudioBackend backend) {
  if (backend == AudioBackend::Software) {
    return InitDirectSound(std::make_unique<SoftwareMixer>(kDeviceRate, 2));
  }
  std::string error;
  return InitDirectSound(OpenAudioDevice(kDeviceRate, &error));
}

// A null device returns before anything is touched, so a device already in use keeps playing.
// Otherwise the channels are released first, against the old device, since their hasBuffer flags
// describe that one.
int SoundSystem::InitDirectSound(std::unique_ptr<AudioDevice> openedDevice) {
  if (!openedDevice) {
    LogMessage("SoundSystem: no audio device, the game runs without sound");
    return -1;
  }
  for (int i = 0; i < kAudioChannelCount; ++i) ReleaseChannel(i);
  device = std::move(openedDevice);
  return 0;
}

int SoundSystem::PlaySoundFile(const char16_t* path, int loop, CommandListener* notify) {
  if (!device || !path) return 0;
  if (WideLength(path) >= 256) {
    LogMessage("PlaySoundFile: path longer than 255 characters: %s", ToUtf8(path).c_str());
    return 0;
  }
  // A spoken sound may have a version in the current language.
  const std::u16string localPath = LocalizedDataPath(path);
  path = localPath.c_str();
  if (!ArchiveFileExists(path)) {
    LogMessage("PlaySoundFile: %s is not in the archives", ToUtf8(path).c_str());
    return 0;
  }
  int index = 0;
  // A held request keeps its channel taken even when the sound has ended or failed to load;
  // reusing the channel before Update frees it would mix up the two reports.
  while (index < kAudioChannelCount &&
         (IsChannelPlaying(index) || !channels[index].requests.empty())) {
    ++index;
  }
  if (index == kAudioChannelCount) {
    LogMessage("PlaySoundFile: all channels busy, %s dropped", ToUtf8(path).c_str());
    return 0;
  }

  SoundChannel& channel = channels[index];
  auto request = std::make_unique<SoundRequest>();
  CopyWide(request->path, 256, path);
  request->notify = notify;
  request->loop = loop ? 1 : 0;
  channel.requests.push_back(std::move(request));
  // Must be set before LoadChannel, whose ApplyVolume call reads it to choose between the two
  // volumes.
  channel.isMusic = ContainsNoCase(path, u"music") ? 1 : 0;
  LoadChannel(index, path, loop != 0);
  return 1;
}

// Expects the request to be stored already. Each early return leaves hasBuffer at 0 with the
// request held, which Update takes for an ended sound and reports.
void SoundSystem::LoadChannel(int index, const char16_t* path, bool loop) {
  SoundChannel& channel = channels[index];
  device->Stop(index);
  channel.hasBuffer = 0;

  uint32_t size = 0;
  WaveSource::Bytes fileData(ReadArchiveFile(path, &size));
  if (!fileData) {
    LogMessage("PlaySoundFile: cannot read %s", ToUtf8(path).c_str());
    return;
  }
  const char* reason = "";
  std::unique_ptr<WaveSource> source =
      WaveSource::Open(std::move(fileData), size, device->Rate(), device->Channels(), &reason);
  if (!source) {
    LogMessage("PlaySoundFile: %s not played: %s", ToUtf8(path).c_str(), reason);
    return;
  }
  // The gain is set before playback starts, so the sound does not begin at the level of the
  // channel's previous one.
  ApplyVolume(index);
  channel.hasBuffer = device->Play(index, std::move(source), loop) ? 1 : 0;
}

void SoundSystem::ApplyVolume(int index) {
  if (!device) return;
  device->SetGain(index, VolumeToGain(channels[index].isMusic ? musicVolume : soundVolume));
}

bool SoundSystem::IsChannelPlaying(int index) const {
  return device && channels[index].hasBuffer && device->IsPlaying(index);
}

// Destroys the request, so anything needed from it, such as its path or notify target, must be
// copied out beforehand. Clearing `paused` matters too: Update would skip the channel's next sound
// if the flag stayed set.
void SoundSystem::ReleaseChannel(int index) {
  SoundChannel& channel = channels[index];
  channel.requests.clear();
  if (device && channel.hasBuffer) device->Stop(index);
  channel.hasBuffer = 0;
  channel.paused = 0;
}

void SoundSystem::StopSoundFile(const char16_t* part) {
  if (!part) return;
  for (int i = 0; i < kAudioChannelCount; ++i) {
    const SoundChannel& channel = channels[i];
    if (channel.requests.empty() || !IsChannelPlaying(i)) continue;
    if (ContainsNoCase(channel.requests.front()->path, part)) {
      ReleaseChannel(i);
      return;
    }
  }
}

bool SoundSystem::IsSoundPlaying(const char16_t* part) const {
  if (!part) return false;
  for (int i = 0; i < kAudioChannelCount; ++i) {
    const SoundChannel& channel = channels[i];
    if (channel.requests.empty() || !IsChannelPlaying(i)) continue;
    if (ContainsNoCase(channel.requests.front()->path, part)) return true;
  }
  return false;
}

void SoundSystem::StopUnlistedLoops(
    const std::function<bool(const char16_t* path)>& sceneWantsMusic) {
  if (!sceneWantsMusic) return;
  for (int i = 0; i < kAudioChannelCount; ++i) {
    const SoundChannel& channel = channels[i];
    if (channel.requests.empty() || !channel.requests.front()->loop || !IsChannelPlaying(i)) {
      continue;
    }
    // A copy, because StopSoundFile frees the request that holds the original text.
    char16_t path[256];
    CopyWide(path, 256, channel.requests.front()->path);
    if (!sceneWantsMusic(path)) StopSoundFile(path);
  }
}

// Time advances first, so a software-mixed sound that runs out within this dt is reported in the
// same call. Paused channels are skipped, as they could otherwise be taken for ended ones.
void SoundSystem::Update(float dt) {
  if (device) device->Advance(dt);
  for (int i = 0; i < kAudioChannelCount; ++i) {
    SoundChannel& channel = channels[i];
    if (channel.requests.empty() || channel.paused || IsChannelPlaying(i)) continue;
    // Free the channel before telling anyone, so that a listener that plays or stops
    // sounds from inside CommandDone sees it free.
    CommandListener* notify = channel.requests.front()->notify;
    ReleaseChannel(i);
    if (notify) notify->CommandDone(u"sound");
  }
}

// No device check is needed: hasBuffer is set only after a Play on the device, and channels are
// released before the device is replaced. A sound that has ended but is not yet reported is marked
// paused as well, so its report waits for ResumeAllSounds. A failed load has no buffer and is
// still reported by Update.
void SoundSystem::PauseAllSounds() {
  for (int i = 0; i < kAudioChannelCount; ++i) {
    if (!channels[i].hasBuffer) continue;
    device->Pause(i);
    channels[i].paused = 1;
  }
}

void SoundSystem::ResumeAllSounds() {
  for (int i = 0; i < kAudioChannelCount; ++i) {
    SoundChannel& channel = channels[i];
    if (channel.requests.empty() || !channel.hasBuffer) continue;
    device->Resume(i);
    channel.paused = 0;
  }
}

// Channels without a buffer are skipped, since LoadChannel sets the gain when they next play.
void SoundSystem::ApplyVolumes() {
  for (int i = 0; i < kAudioChannelCount; ++i) {
    if (channels[i].hasBuffer) ApplyVolume(i);
  }
}
