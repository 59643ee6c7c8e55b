// Scene: reading its file and forwarding the per-frame services to its object list.
#include "scene/scene.h"

#include "base/log.h"
#include "base/utf.h"
#include "resources/text_file.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"

// Manages the life of a scene's object list and passes the frame, pointer and device calls on to
// it. ReadSceneFile creates the list and hands the scene to ReadSceneData to be filled; until then
// the forwarders do nothing or return null.
Scene* currentScene = nullptr;

// Clears the global pointer when it names this scene, so that it does not outlive the scene. The
// objects are deleted before that, while currentScene may still point here.
Scene::~Scene() {
  delete objects;
  objects = nullptr;
  if (currentScene == this) currentScene = nullptr;
}

int Scene::ReadSceneFile(const char16_t* path) {
  delete objects;
  // The old objects are gone before the path is checked, so a file that fails to open leaves an
  // empty list and not the previous scene.
  objects = new SceneObjectList;
  if (!path) return 1;
  TextFile* file = OpenDataFile(path);
  if (!file) return 0;
  const SceneReadResult result = ReadSceneData(this, file, SceneReadMode::kGame);
  if (!result.done) LogMessage("scene \"%s\" ends without DONE", ToUtf8(path).c_str());
  CloseTextFile(file);
  return 1;
}

void Scene::AddMusic(const char16_t* condition, const char16_t* file) {
  MusicEntry entry;
  CopyWide(entry.condition, std::size(entry.condition), condition ? condition : u"");
  CopyWide(entry.file, std::size(entry.file), file ? file : u"");
  music.push_back(entry);
}

// Entries keep the order in which they are added, and that matters: RunEntryEvent runs only the
// first one whose condition holds.
void Scene::AddEvent(const char16_t* condition, const char16_t* commandLine) {
  SceneEvent entry;
  CopyWide(entry.condition, std::size(entry.condition), condition ? condition : u"");
  CopyWide(entry.commandLine, std::size(entry.commandLine), commandLine ? commandLine : u"");
  events.push_back(entry);
}

SceneObject* Scene::FindObject(const char16_t* text, int n, uint32_t typeCode) const {
  return objects ? objects->FindObject(text, n, typeCode) : nullptr;
}
SceneObject* Scene::FindObjectOfType(int n, uint32_t typeCode) const {
  return objects ? objects->FindObjectOfType(n, typeCode) : nullptr;
}
void Scene::UpdateScene(float dt) {
  if (objects) objects->UpdateObjects(dt);
}
void Scene::RefreshObjects() {
  if (objects) objects->RefreshObjects();
}
void Scene::DrawScene() {
  if (objects) objects->DrawObjects();
}
SceneObject* Scene::ObjectAt(int x, int y, int n, int usePixels) {
  return objects ? objects->ObjectAt(x, y, n, usePixels) : nullptr;
}
SceneObject* Scene::ItemAt(int x, int y) { return objects ? objects->ItemAt(x, y) : nullptr; }
void Scene::ReleaseDeviceObjects() {
  if (objects) objects->ReleaseDeviceObjects();
}
void Scene::RestoreDeviceObjects() {
  if (objects) objects->RestoreDeviceObjects();
}
