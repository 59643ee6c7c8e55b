// Scene switching: reading or finding a scene, leaving the old one, entering the new one.
#include "screens/scene_cache.h"

#include <algorithm>
#include <string_view>

#include "base/frame_clock.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/dialogue_control.h"
#include "hud/sidebar_control.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "screens/screen.h"
#include "screens/screen_factory.h"

SceneCache* sceneCache = nullptr;
Scene* loadingScene = nullptr;

namespace {

// Longest scene name accepted: the path "scenes\<name>.mm1" must fit 256 units.
constexpr size_t kMaxSceneName = 200;

}  // namespace

SceneCache::SceneCache() { sceneCache = this; }

SceneCache::~SceneCache() {
  for (Scene* scene : scenes) {
    if (currentScene == scene) currentScene = nullptr;
    delete scene;
  }
  scenes.clear();
  if (sceneCache == this) sceneCache = nullptr;
}

Scene* SceneCache::FindCached(const char16_t* text) const {
  for (Scene* scene : scenes)
    if (ContainsNoCase(scene->name, text)) return scene;
  return nullptr;
}

void SceneCache::DeleteScene(Scene* scene) {
  std::erase(scenes, scene);
  if (currentScene == scene) currentScene = nullptr;
  delete scene;
}

int SceneCache::LoadScene(const char16_t* name) {
  if (!name) return 0;
  if (WideLength(name) > kMaxSceneName) {
    LogMessage("Scene name longer than %d units: %s", static_cast<int>(kMaxSceneName),
               ToUtf8(name).c_str());
    return 0;
  }
  previousName[0] = 0;
  if (currentScene) CopyWide(previousName, 256, currentScene->name);

  char16_t fileName[256];
  CopyWide(fileName, 256, name);
  if (std::u16string_view(fileName).find(u".mm1") == std::u16string_view::npos) {
    const size_t length = WideLength(fileName);
    CopyWide(fileName + length, 256 - length, u".mm1");
  }

  Scene* scene = FindCached(fileName);
  if (!scene) {
    char16_t path[256];
    FormatString(path, u"scenes\\%s.mm1", name);
    if (!ArchiveFileExists(path)) {
      LogMessage("No scene file %s", ToUtf8(path).c_str());
      return 0;
    }
    // The scene being left is deleted once the new one is entered (step 5); its pictures go
    // now, so that the two scenes' pictures are never held at the same time.
    if (currentScene) currentScene->ReleaseDeviceObjects();
    scene = new Scene();
    loadingScene = scene;
    if (!scene->ReadSceneFile(path)) LogMessage("Scene %s could not be read", ToUtf8(path).c_str());
    RestartFrameClock();
    scenes.push_back(scene);
    loadingScene = nullptr;
  }

  LeaveScene();
  currentScene = scene;
  EnterScene(*scene);

  if (previousName[0] != 0) {
    Scene* previous = FindCached(previousName);
    if (previous && previous != scene) DeleteScene(previous);
  }
  return 1;
}

void SceneCache::LeaveScene() {
  // A hotspot left while hovered would keep its linked object lit and its hover sound (perhaps
  // a loop) playing into the next scene, and show them again on the way back.
  ResetHotspots(currentScene);
  if (currentScene && currentScene->objects) {
    SceneObjectList& list = *currentScene->objects;
    for (int i = 0; i < list.Count(); ++i)
      if (SceneObject* object = list.At(i)) object->SetActive(0);
  }
  if (dialogueSystem) dialogueSystem->StopDialogue();
  if (sidebar) sidebar->DropTool();
  DeleteCurrentScreen();
  currentScene = nullptr;
}

void SceneCache::RemoveScene(const char16_t* text) {
  if (Scene* scene = FindCached(text ? text : u"")) DeleteScene(scene);
}

void SceneCache::ForgetScenes() {
  LeaveScene();
  while (!scenes.empty()) DeleteScene(scenes.back());
  previousName[0] = 0;
}

void SceneCache::NotifyOtherScenesLost() {
  for (Scene* scene : scenes)
    if (scene != currentScene) scene->ReleaseDeviceObjects();
}

void SceneCache::NotifyOtherScenesReset() {
  for (Scene* scene : scenes)
    if (scene != currentScene) scene->RestoreDeviceObjects();
}

void EnterScene(Scene& scene) {
  if (scene.objects) {
    SceneObjectList& list = *scene.objects;
    for (int i = 0; i < list.Count(); ++i)
      if (SceneObject* object = list.At(i)) object->SetActive(1);
  }
  StartSceneMusic(scene);
  RunEntryEvent(scene);
  CreateScreenForScene(scene);
}
