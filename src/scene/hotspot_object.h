// HotspotObject ('SPOT'): an invisible clickable area of a scene.
//
// A hotspot has no picture (Create loads nothing and returns 0; it draws nothing and has no
// pixel hits): it is hit through its `hitRect` or `hitPolygon`. While the pointer is over it
// and it is clickable (it has a click command), it shows its linked object (the first object
// of the current scene whose name contains `linkedName`) and plays `hoverSound`; when the
// pointer leaves, or a box opens (ResetHotspots), the linked object is hidden and the sound
// stopped. A click stops the hover sound and plays `clickSound` once. A hotspot may also be
// bound to the Return or Escape key (`keyName` "VK_RETURN" / "VK_ESCAPE"): the interface gives
// every key press to PressHotspotKey before the current screen sees it.
//
// It sorts above everything (`position` z 5000) and shows cursor 1 by default.
//
// Whether the pointer may hover at all (the interface takes input and no box is open) is asked
// of the registered HoverPermission, which the interface manager implements.
//
// Record: the sprite record, then the optional 'HOTS' extension (linked name, hover sound,
// click sound, hover sound loop flag, key name).
#pragma once

#include "scene/sprite_object.h"

class Scene;

// Key codes that PressHotspotKey tells apart (any key fires a "VK_RETURN" hotspot).
constexpr int kKeyEscape = 27;

class HotspotObject : public SpriteObject {
 public:
  HotspotObject();

  void Update(float dt) override;  // sprite update, then hover tracking
  void OnClick() override;         // stops the hover sound, plays clickSound once
  void CopyFrom(const SceneObject& other) override;
  void Save(RecordWriter& out) override;
  int ReadRecord(TextFile* stream) override;
  int LoadImage(const char16_t*) override { return 0; }  // no picture

  // Ends a hover: the linked object hidden, the hover sound stopped (only while hovering).
  void EndHover();

  static const RecordExtension& HotspotExtension();

  char16_t linkedName[256] = {};  // object shown while the pointer is over the hotspot
  char16_t hoverSound[256] = {};
  char16_t clickSound[256] = {};
  char16_t keyName[32] = {};  // "VK_RETURN" or "VK_ESCAPE"
  int32_t hoverSoundLoop = 0;
  int32_t hovering = 0;

 private:
  SceneObject* LinkedObject() const;
};

// Whether hovering may start or go on this frame: the interface manager's InputAllowed and no
// box open. Implemented by the interface manager; the application registers it.
class HoverPermission {
 public:
  virtual bool HotspotHoverAllowed() const = 0;

 protected:
  ~HoverPermission() = default;
};
// Registration, by the application at start-up; null clears it (hotspots may always hover).
void SetHoverPermission(const HoverPermission* permission);
const HoverPermission* CurrentHoverPermission();

// Gives a key press to the key-bound hotspots of `scene`, walking its 'SPOT' objects in list
// order: a hotspot fires when its keyName is "VK_RETURN" (any key) or when `key` is kKeyEscape
// and its keyName is "VK_ESCAPE". After the first hotspot that does not fire the key counts as
// 0, so Escape reaches only the first hotspot while "VK_RETURN" hotspots fire wherever they
// stand. The firing hotspot gets OnClick and its click command is run (RunCommandLine, no
// "this"). True when a hotspot took the key, false otherwise (also for a null scene).
// This is the body of the scene's key handling (HandleSceneKey); call it with currentScene.
bool PressHotspotKey(const Scene* scene, int key);

// EndHover on every hotspot of `scene` in list order (when a box opens). Null: nothing.
void ResetHotspots(const Scene* scene);
