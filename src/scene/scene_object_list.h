// SceneObjectList: the objects of one scene, their factory, and the per-frame searches.
//
// The list owns its objects in creation (file) order and holds at most kMaxObjects. Objects
// are made by type code through one table of kinds (scene_object_list.cpp): a new kind is one
// row there. Drawing and the hit searches look at the objects that are active and shown,
// sorted by DepthKey with a stable sort (equal keys keep list order); later objects draw over
// earlier ones and the searches walk from the top down. The sort works in fixed arrays, so
// nothing is allocated per frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class SceneObject;
struct RecordExtension;

// A new object of the kind `typeCode` with its defaults, or null for a code no class has.
// Not added to any list (the scene tool uses it directly).
SceneObject* MakeSceneObject(uint32_t typeCode);
// Whether MakeSceneObject knows `typeCode`.
bool IsKnownObjectKind(uint32_t typeCode);
// The record extensions a kind writes after its base record, in file order (empty for an
// unknown kind). The scene tool describes records with them.
std::span<const RecordExtension* const> ObjectKindExtensions(uint32_t typeCode);

class SceneObjectList {
 public:
  static constexpr int kMaxObjects = 1000;

  SceneObjectList() = default;
  virtual ~SceneObjectList();  // deletes every object
  SceneObjectList(const SceneObjectList&) = delete;
  SceneObjectList& operator=(const SceneObjectList&) = delete;

  // Makes an object of the kind, appends it and returns it; null for an unknown kind or when
  // the list is full (logged once per list).
  SceneObject* CreateObject(uint32_t typeCode);
  // Appends an object made elsewhere (owned from now on); false (and deleted) when full.
  bool AddObject(SceneObject* object);
  // Deletes every object, front first; the event manager forgets a "this" object among them.
  void ClearObjects();

  int Count() const { return static_cast<int>(objects.size()); }
  SceneObject* At(int index) const;

  // The n-th object (from 1, list order) whose name contains `name` ignoring case and, when
  // typeCode is not 0, whose type code equals it; null when n < 1 or there is none.
  SceneObject* FindObject(const char16_t* name, int n, uint32_t typeCode) const;
  SceneObject* FindObjectOfType(int n, uint32_t typeCode) const;
  // Whether `object` is one of this list's (compares the address only; never dereferenced).
  bool Holds(const SceneObject* object) const;

  void UpdateObjects(float dt);  // every object, active or not, in list order
  void RefreshObjects();
  void DrawObjects();  // DrawBefore, Draw, DrawAfter over the sorted visible objects
  // The n-th (from 0) non-item object under the point, priority hits first.
  SceneObject* ObjectAt(int x, int y, int n, int usePixels);
  // The item under the point, unless an opaque still picture covers it.
  SceneObject* ItemAt(int x, int y);
  void ReleaseDeviceObjects();
  void RestoreDeviceObjects();

 private:
  // The visible objects (not items when `skipItems`) into `sorted`, depth-sorted; the count.
  int CollectSorted(bool skipItems);

  std::vector<std::unique_ptr<SceneObject>> objects;
  std::array<SceneObject*, kMaxObjects> sorted{};
  bool fullLogged = false;
};
