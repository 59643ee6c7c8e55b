// HotspotObject: hover tracking, click sounds, key binding and the 'HOTS' extension.
#include "scene/hotspot_object.h"

#include "audio/sound_system.h"
#include "base/globals.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/type_codes.h"
#include "script/event_manager.h"

namespace {

// Runs a hotspot's hover, click and key handling and carries its own fields through copying,
// saving and reading. Update compares the pointer with the hotspot's area and moves `hovering`
// between 0 and 1, starting the linked object and sound on entry and handing the exit to EndHover.
// PressHotspotKey and ResetHotspots walk a scene's list from outside and reach the same OnClick
// and EndHover. Update consults the permission pointer below first; while it is null, hovering is
// not restricted.
const HoverPermission* hoverPermission = nullptr;

// The accessor casts without a check, so a field may only be applied to an object already known to
// be a HotspotObject.
#define FIELD(key, type, capacity, member)                                               \
  RecordField {                                                                          \
    key, 0, FieldType::type, capacity,                                                   \
        [](SceneObject& o) -> void* { return &(static_cast<HotspotObject&>(o).member); } \
  }

// The text capacities repeat the array sizes in the class (256 and 32); change both together.
const RecordField kHotspotFields[] = {
    FIELD("linked_name", kText, 256, linkedName), FIELD("hover_sound", kText, 256, hoverSound),
    FIELD("click_sound", kText, 256, clickSound),
    InRange(FIELD("hover_sound_loop", kInt32, 0, hoverSoundLoop), 0, 1),
    FIELD("key_name", kText, 32, keyName)};

#undef FIELD

const RecordExtension kHotspotExtension{kExtensionHOTS, "hotspot", kHotspotFields};

}  // namespace

void SetHoverPermission(const HoverPermission* permission) { hoverPermission = permission; }
const HoverPermission* CurrentHoverPermission() { return hoverPermission; }

const RecordExtension& HotspotObject::HotspotExtension() { return kHotspotExtension; }

HotspotObject::HotspotObject() {
  typeCode = kTypeSPOT;
  position[0] = 400.0f;
  position[1] = 300.0f;
  position[2] = 5000.0f;
  cursor = 1;
}

// The object is looked up by name on every call, so no pointer is kept that could outlive it or
// its scene.
SceneObject* HotspotObject::LinkedObject() const {
  if (linkedName[0] == 0 || !currentScene) return nullptr;
  return currentScene->FindObject(linkedName, 1, 0);
}

void HotspotObject::Update(float dt) {
  SpriteObject::Update(dt);
  // Leaves a running hover untouched; while hovering is refused, only an outside EndHover, as from
  // ResetHotspots, ends it.
  if (hoverPermission && !hoverPermission->HotspotHoverAllowed()) return;
  const bool over = HitTest(static_cast<int>(mouseX), static_cast<int>(mouseY), 1) != 0;
  if (over && IsClickable()) {
    // Only the entering frame passes here, so the sound is not restarted on each frame.
    if (hovering) return;
    hovering = 1;
    if (SceneObject* linked = LinkedObject()) linked->Show();
    if (hoverSound[0] != 0 && soundSystem)
      soundSystem->PlaySoundFile(hoverSound, hoverSoundLoop, nullptr);
  } else if (hovering) {
    EndHover();
  }
}

void HotspotObject::EndHover() {
  if (!hovering) return;
  hovering = 0;
  if (SceneObject* linked = LinkedObject()) linked->Hide();
  if (hoverSound[0] != 0 && soundSystem) soundSystem->StopSoundFile(hoverSound);
}

// `hovering` stays set, so the stopped hover sound does not start again until the pointer has left
// and returned.
void HotspotObject::OnClick() {
  if (!soundSystem) return;
  if (hoverSound[0] != 0) soundSystem->StopSoundFile(hoverSound);
  if (clickSound[0] != 0) soundSystem->PlaySoundFile(clickSound, 0, nullptr);
}

void HotspotObject::CopyFrom(const SceneObject& other) {
  SpriteObject::CopyFrom(other);
  // Another kind of object supplies only its sprite part; the field accessors would be invalid on
  // it.
  if (dynamic_cast<const HotspotObject*>(&other))
    for (const RecordField& field : kHotspotExtension.fields) CopyField(*this, other, field);
}

void HotspotObject::Save(RecordWriter& out) {
  SpriteObject::Save(out);
  WriteExtension(out, *this, kHotspotExtension);
}

int HotspotObject::ReadRecord(TextFile* stream) {
  int ok = SpriteObject::ReadRecord(stream);
  bool complete = true;
  ReadExtension(stream, *this, kHotspotExtension, &complete);
  if (!complete) ok = 0;
  return ok;
}

bool PressHotspotKey(const Scene* scene, int key) {
  if (!scene || !scene->objects) return false;
  const SceneObjectList& list = *scene->objects;
  for (int i = 0; i < list.Count(); ++i) {
    SceneObject* object = list.At(i);
    auto* hotspot = object->typeCode == kTypeSPOT ? dynamic_cast<HotspotObject*>(object) : nullptr;
    if (!hotspot) continue;
    const bool fires = EqualsNoCase(hotspot->keyName, u"VK_RETURN") ||
                       (key == kKeyEscape && EqualsNoCase(hotspot->keyName, u"VK_ESCAPE"));
    if (!fires) {
      // With Escape and the key names "" then "VK_ESCAPE", the first hotspot turns the key into 0
      // and the second does not fire. Objects of other kinds are skipped above and leave the key
      // alone.
      key = 0;
      continue;
    }
    hotspot->OnClick();
    char16_t command[512];
    if (hotspot->GetClickCommand(command, std::size(command), 0) && command[0] != 0 && eventManager)
      eventManager->RunCommandLine(command, nullptr);
    // The key counts as taken even when no command ran, and the list is not touched again after a
    // command that may have changed it.
    return true;
  }
  return false;
}

void ResetHotspots(const Scene* scene) {
  if (!scene || !scene->objects) return;
  for (int i = 0; i < scene->objects->Count(); ++i) {
    SceneObject* object = scene->objects->At(i);
    if (object->typeCode != kTypeSPOT) continue;
    if (auto* hotspot = dynamic_cast<HotspotObject*>(object)) hotspot->EndHover();
  }
}
