// The scene cache: which scene is current, and the switch from one scene to the next.
//
// One instance, created at start-up after the interface manager; its constructor sets
// `sceneCache`. It owns every loaded scene (oldest first); after a switch normally only the
// current one is left. A switch (LoadScene) runs in this order:
//   1. remember the current scene's name as `previousName`;
//   2. find the scene in the cache (its name contains "<name>.mm1", ignoring case), or read
//      scenes\<name>.mm1 (0 and nothing changed when the file does not exist); before
//      reading, the current scene's textures are released (it is deleted in step 5), so two
//      scenes' pictures are never held at once;
//   3. leave the current scene: its objects are deactivated, a running dialogue stops, the
//      sidebar drops its tool, the current screen is deleted, `currentScene` is cleared;
//   4. make the scene current and enter it: objects activated, music started (music the new
//      scene also wants plays on), the first entry event whose condition holds runs, and the
//      screen its puzzle words name is made (screens/screen_factory.h);
//   5. delete the previous scene, unless it is the one just entered.
// So the old scene is deleted only after the new one is entered, and its objects never
// update again.
//
// It lives in the screens layer because leaving deletes the current screen and entering
// creates one. The dialogue and the sidebar are reached through their places in the in-level
// interface (hud/dialogue_control.h, hud/sidebar_control.h), and the shell's frame clock is
// restarted after a scene file was read (base/frame_clock.h), so the reading time does not
// count as frame time; each step is skipped when its owner does not exist.
#pragma once

#include <vector>

class Scene;

class SceneCache {
 public:
  SceneCache();           // sets sceneCache
  virtual ~SceneCache();  // deletes every cached scene; clears sceneCache
  SceneCache(const SceneCache&) = delete;
  SceneCache& operator=(const SceneCache&) = delete;

  // The switch above; 1 on success, 0 when no such scene file exists.
  int LoadScene(const char16_t* name);
  void LeaveScene();
  // Deletes the first cached scene (oldest first) whose name contains `text` ignoring case.
  void RemoveScene(const char16_t* text);
  // Leaves the current scene and deletes every cached one, so the next LoadScene reads its
  // file again (the data was reloaded).
  void ForgetScenes();

  // Device loss and reset for the cached scenes other than the current one.
  void NotifyOtherScenesLost();
  void NotifyOtherScenesReset();

  std::vector<Scene*> scenes;  // owned
  char16_t previousName[256] = {};

 private:
  Scene* FindCached(const char16_t* text) const;
  void DeleteScene(Scene* scene);
};

extern SceneCache* sceneCache;
// The scene whose file is being read, null otherwise.
extern Scene* loadingScene;

// Activates the scene's objects, starts its music, runs its entry event and makes its screen.
void EnterScene(Scene& scene);
