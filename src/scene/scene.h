// Scene: one scene file read into memory, with its objects, music and entry events.
//
// A scene is what scenes\<name>.mm1 describes (scene/scene_file.h has the format): a name, a
// puzzle description for the screen that goes with it, conditional music, conditional entry
// command lines and the list of objects. The frame loop updates and draws the current scene;
// the interface asks it for the object or item under the pointer; the interpreter finds
// objects in it by name. Which scene is current and how a switch happens belongs to the scene
// cache; until that exists, `currentScene` is set by whoever owns the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/scene_object_list.h"

struct MusicEntry {
  char16_t condition[256] = {};
  char16_t file[256] = {};
};

struct SceneEvent {
  char16_t condition[256] = {};
  char16_t commandLine[512] = {};
};

class Scene {
 public:
  Scene() = default;
  virtual ~Scene();  // deletes the objects, then the music and event entries
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Replaces the object list with a new one and reads the scene file at `path` (a data path)
  // into the scene. A null path gives an empty scene and 1; a file that cannot be opened 0.
  // A file that ends without 'DONE' keeps what was read and gives 1 (logged).
  int ReadSceneFile(const char16_t* path);

  void AddMusic(const char16_t* condition, const char16_t* file);
  void AddEvent(const char16_t* condition, const char16_t* commandLine);

  // Forwarders to the object list; safe when there is none.
  SceneObject* FindObject(const char16_t* name, int n, uint32_t typeCode) const;
  SceneObject* FindObjectOfType(int n, uint32_t typeCode) const;
  void UpdateScene(float dt);
  void RefreshObjects();
  void DrawScene();
  SceneObject* ObjectAt(int x, int y, int n, int usePixels);
  SceneObject* ItemAt(int x, int y);
  void ReleaseDeviceObjects();
  void RestoreDeviceObjects();

  char16_t name[256] = {};
  char16_t puzzle[32] = {};
  SceneObjectList* objects = nullptr;  // owned
  std::vector<MusicEntry> music;
  std::vector<SceneEvent> events;
  int16_t showValue = 1;
  int16_t outdValue = 0;
  int16_t fakeValue = 0;
  int16_t nvntValue = 0;
};

// The scene being shown, or null between scenes. Not owned here.
extern Scene* currentScene;
