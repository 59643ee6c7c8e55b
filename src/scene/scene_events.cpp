// Scene music, entry events, the skip command and key-bound hotspots.
#include "scene/scene_events.h"

#include "audio/sound_system.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "script/event_manager.h"

// Acts on a scene's music and event entries, testing their conditions at the time of the call.
// Music is stopped before it is started, and a file that is already playing is not started again,
// so a track shared by two scenes can carry on. For events the first match wins.
void StartSceneMusic(Scene& scene) {
  if (!soundSystem) return;
  soundSystem->StopUnlistedLoops(
      [&scene](const char16_t* path) { return SceneWantsMusic(scene, path) != 0; });
  for (const MusicEntry& entry : scene.music) {
    if (!ConditionHolds(entry.condition)) continue;
    if (!soundSystem->IsSoundPlaying(entry.file))
      soundSystem->PlaySoundFile(entry.file, 1, nullptr);
  }
}

int SceneWantsMusic(const Scene& scene, const char16_t* file) {
  for (const MusicEntry& entry : scene.music)
    if (ConditionHolds(entry.condition) && EqualsNoCase(entry.file, file)) return 1;
  return 0;
}

void RunEntryEvent(Scene& scene) {
  for (const SceneEvent& event : scene.events) {
    if (!ConditionHolds(event.condition)) continue;
    if (eventManager) eventManager->RunCommandLine(event.commandLine, nullptr);
    return;
  }
}

// Here "skip" is compared as a plain word and not evaluated as a condition. The output is emptied
// first, so a scene without such an entry gives an empty command.
void GetSkipCommand(const Scene& scene, WideBuffer out) {
  if (!out) return;
  out.data[0] = 0;
  for (const SceneEvent& event : scene.events) {
    if (!EqualsNoCase(event.condition, u"skip")) continue;
    CopyWide(out.data, out.capacity, event.commandLine);
    return;
  }
}

int HandleSceneKey(Scene& scene, int key) { return PressHotspotKey(&scene, key) ? 1 : 0; }
