// The kinds table, the object list's ownership and its depth-sorted searches.
#include "scene/scene_object_list.h"

#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "scene/animation_object.h"
#include "scene/effects/particle_system.h"
#include "scene/hotspot_object.h"
#include "scene/item_object.h"
#include "scene/scene_object.h"
#include "scene/sprite_object.h"
#include "scene/tool_selection.h"
#include "scene/type_codes.h"
#include "script/event_manager.h"

namespace {

// Creates, owns, searches and draws the objects of a scene. One table ties each type code to a
// factory and to the record extensions of its class, and both object creation and the scene
// reader's check for known kinds use it. `objects` owns the instances in list order, while
// CollectSorted fills `sorted` with borrowed pointers to the visible ones. Drawing walks that
// array from the lowest depth key up, and mouse searches walk it backwards, so what is drawn last
// is tested first.
template <typename T>
SceneObject* Make() {
  return new T;
}

struct ObjectKind {
  uint32_t typeCode;
  SceneObject* (*make)();
  std::span<const RecordExtension* const> extensions;  // in the order the record holds them
};

// Only the address is kept, so the extension returned by reference has to live as long as these
// tables.
const RecordExtension* const kSpriteExtensions[] = {&SpriteObject::SpriteExtension()};
const RecordExtension* const kAnimationExtensions[] = {&SpriteObject::SpriteExtension(),
                                                       &AnimationObject::AnimationExtension()};
const RecordExtension* const kItemExtensions[] = {&SpriteObject::SpriteExtension(),
                                                  &ItemObject::ItemExtension()};
const RecordExtension* const kHotspotExtensions[] = {&SpriteObject::SpriteExtension(),
                                                     &HotspotObject::HotspotExtension()};
const RecordExtension* const kParticleExtensions[] = {&ParticleSystem::SystemExtension()};

// One row per kind that scene files may hold.
const ObjectKind kKinds[] = {
    {kType2DAN, &Make<AnimationObject>, kAnimationExtensions},
    {kType2DOB, &Make<SpriteObject>, kSpriteExtensions},
    {kTypeITEM, &Make<ItemObject>, kItemExtensions},
    {kTypePART, &Make<ParticleSystem>, kParticleExtensions},
    {kTypeSPOT, &Make<HotspotObject>, kHotspotExtensions},
};

}  // namespace

// The caller owns the result. CreateObject hands it to the list at once.
SceneObject* MakeSceneObject(uint32_t typeCode) {
  for (const ObjectKind& kind : kKinds)
    if (kind.typeCode == typeCode) return kind.make();
  return nullptr;
}

bool IsKnownObjectKind(uint32_t typeCode) {
  for (const ObjectKind& kind : kKinds)
    if (kind.typeCode == typeCode) return true;
  return false;
}

std::span<const RecordExtension* const> ObjectKindExtensions(uint32_t typeCode) {
  for (const ObjectKind& kind : kKinds)
    if (kind.typeCode == typeCode) return kind.extensions;
  return {};
}

// Goes through ClearObjects so that the event manager forgets "this" before the objects are
// destroyed.
SceneObjectList::~SceneObjectList() { ClearObjects(); }

SceneObject* SceneObjectList::CreateObject(uint32_t typeCode) {
  if (Count() >= kMaxObjects) {
    // AddObject shares this flag, so a full list is logged once, however many objects are refused
    // and by whichever method.
    if (!fullLogged)
      LogMessage("CRITICAL ERROR - Max objects per scene exceeded (%d)", kMaxObjects);
    fullLogged = true;
    return nullptr;
  }
  SceneObject* object = MakeSceneObject(typeCode);
  if (object) objects.emplace_back(object);
  return object;
}

// Takes ownership even when it fails: an object refused by a full list is deleted, so the caller
// must not use the pointer after false.
bool SceneObjectList::AddObject(SceneObject* object) {
  if (!object) return false;
  if (Count() >= kMaxObjects) {
    delete object;
    if (!fullLogged)
      LogMessage("CRITICAL ERROR - Max objects per scene exceeded (%d)", kMaxObjects);
    fullLogged = true;
    return false;
  }
  objects.emplace_back(object);
  return true;
}

void SceneObjectList::ClearObjects() {
  // Front first, as the objects were made; "this" must not outlive its object.
  for (auto& object : objects) {
    if (eventManager && eventManager->ThisObject() == object.get())
      eventManager->RunCommandLine(nullptr, nullptr);  // forgets "this", queues nothing
    object.reset();
  }
  objects.clear();
}

SceneObject* SceneObjectList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return objects[index].get();
}

// `n` counts matches from 1, and a type code of 0 accepts every kind. The name only has to contain
// the text: with "door_left", "lamp" and "Door_right", searching "door" with n = 2 returns
// "Door_right".
SceneObject* SceneObjectList::FindObject(const char16_t* name, int n, uint32_t typeCode) const {
  if (n < 1) return nullptr;
  for (const auto& object : objects) {
    if (typeCode != 0 && object->typeCode != typeCode) continue;
    if (!ContainsNoCase(object->name, name ? name : u"")) continue;
    if (--n == 0) return object.get();
  }
  return nullptr;
}

SceneObject* SceneObjectList::FindObjectOfType(int n, uint32_t typeCode) const {
  if (n < 1) return nullptr;
  for (const auto& object : objects)
    if (object->typeCode == typeCode && --n == 0) return object.get();
  return nullptr;
}

bool SceneObjectList::Holds(const SceneObject* object) const {
  if (!object) return false;
  for (const auto& held : objects)
    if (held.get() == object) return true;
  return false;
}

void SceneObjectList::UpdateObjects(float dt) {
  // An Update must not add objects or clear the list, as that would invalidate this loop's
  // iterators.
  for (auto& object : objects) object->Update(dt);
}

void SceneObjectList::RefreshObjects() {
  for (auto& object : objects) object->RefreshVisibility();
}

int SceneObjectList::CollectSorted(bool skipItems) {
  int count = 0;
  for (const auto& object : objects) {
    if (!object->active || !object->shown) continue;
    if (skipItems && object->typeCode == kTypeITEM) continue;
    if (count == kMaxObjects) break;
    // Insertion sort: an object moves below only those with a strictly larger key, so equal
    // keys keep list order (stable) and a nearly sorted scene costs one pass.
    const float key = object->DepthKey();
    int at = count++;
    // Keys 5, 2, 5 show the effect: 2 moves below the first 5, and the second 5 stops above it,
    // giving 2, 5, 5 with both fives in list order.
    while (at > 0 && key < sorted[at - 1]->DepthKey()) {
      sorted[at] = sorted[at - 1];
      --at;
    }
    sorted[at] = object.get();
  }
  return count;
}

void SceneObjectList::DrawObjects() {
  const int count = CollectSorted(false);
  // Three separate passes, so each DrawBefore has finished before the first Draw, and each Draw
  // before the first DrawAfter. Nothing called here may refill `sorted`, for example through
  // ObjectAt.
  for (int i = 0; i < count; ++i) sorted[i]->DrawBefore();
  for (int i = 0; i < count; ++i) sorted[i]->Draw();
  for (int i = 0; i < count; ++i) sorted[i]->DrawAfter();
}

SceneObject* SceneObjectList::ObjectAt(int x, int y, int n, int usePixels) {
  const int count = CollectSorted(true);
  int matches = 0;
  // Objects marked priorityHit are tried first, whatever their depth. `n` counts from 0 here,
  // unlike in FindObject, so 0 asks for the topmost match.
  for (int i = count - 1; i >= 0; --i) {
    SceneObject* object = sorted[i];
    if (!object->HasHitArea() || !object->priorityHit) continue;
    if (object->HitTest(x, y, 1) && matches++ == n) return object;
  }
  // The count restarts and the second walk covers priority objects as well. With a single priority
  // hit, n = 1 therefore returns the second match from the top of the full walk.
  matches = 0;
  for (int i = count - 1; i >= 0; --i) {
    SceneObject* object = sorted[i];
    const int hit = usePixels ? object->HitTestPixel(x, y, 1, 1) : object->HitTest(x, y, 1);
    if (hit && matches++ == n) return object;
  }
  return nullptr;
}

SceneObject* SceneObjectList::ItemAt(int x, int y) {
  const int count = CollectSorted(false);
  // With a sidebar tool selected, an item under the point is found even when a picture covers it.
  // If none is hit, the normal walk below still runs.
  if (SidebarToolSelected()) {
    for (int i = count - 1; i >= 0; --i)
      if (sorted[i]->typeCode == kTypeITEM && sorted[i]->HitTest(x, y, 1)) return sorted[i];
  }
  for (int i = count - 1; i >= 0; --i) {
    SceneObject* object = sorted[i];
    if (!object->HitTestPixel(x, y, 1, 1) && !object->HitTest(x, y, 1)) continue;
    if (object->typeCode == kTypeITEM) return object;
    if (object->typeCode == kType2DOB) {
      const auto* sprite = dynamic_cast<const SpriteObject*>(object);
      // Such a sprite covers whatever lies beneath it, so the search ends without an item. Other
      // kinds, and sprites that scroll or pass clicks through, are looked past.
      if (sprite && sprite->scrollMode == 0 && sprite->passThrough == 0) return nullptr;
    }
  }
  return nullptr;
}

// Walks `objects` and not `sorted`, so hidden and inactive objects are included; the same holds
// for RestoreDeviceObjects.
void SceneObjectList::ReleaseDeviceObjects() {
  for (auto& object : objects) object->ReleaseDeviceObjects();
}

void SceneObjectList::RestoreDeviceObjects() {
  for (auto& object : objects) object->RestoreDeviceObjects();
}
