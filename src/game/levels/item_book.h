// The item bookkeeping the hidden-object levels share.
//
// A level keeps the items the player must find as a list of ItemRecords, in the order they
// were chosen. Progress lives in the tag store so that leaving a level and coming back finds
// the same list: the i-th chosen item is the state "<level>_item<i>" holding the file-name
// part of its object's name, with a trailing "*" once found, and the tag "<level>_found"
// counts the completed items. ItemBook owns the records and writes those states; the levels
// decide which objects to take and what a click means.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ItemObject;
class Scene;
class SceneObject;

struct ItemRecord {
  static constexpr int kMaxObjects = 11;

  ItemObject* objects[kMaxObjects] = {};  // the scene objects that count as this item
  int16_t found = 0;                      // every object of the item has been found
  int16_t foundCount = 0;
  int16_t objectCount = 0;  // entries of `objects` in use
  float foundTimer = 0.0f;  // seconds since completion, held at kFoundTimerEnd
  char16_t label[64] = {};
  char16_t pluralLabel[64] = {};
  // The put-back level's icon of the item ("item_CAPTION.png"), a plain reference into the
  // scene; null when the scene has none.
  SceneObject* icon = nullptr;

  static constexpr float kFoundTimerEnd = 1.5f;
};

class ItemBook {
 public:
  // The level's name (at most 31 units) forms the tag and state names.
  void SetLevelName(const char16_t* levelName);
  const char16_t* LevelName() const { return levelName; }

  // Appends a record for one object and writes its "<level>_item<i>" state.
  ItemRecord& Take(ItemObject* object);
  // What restoring does to the objects of found items: a search hides them (found means
  // gone), the put-back level shows them (found means back in place).
  enum class FoundObjects { Hide, Show };
  // Rebuilds the records from the "<level>_item<i>" states: found ones are hidden (or shown)
  // at once. Restoring stops at the first state whose object the scene no longer has (logged).
  void Restore(Scene& scene, FoundObjects foundObjects = FoundObjects::Hide);
  // Marks the object's state found ("*"); a completed item also counts in "<level>_found".
  void MarkFound(const ItemObject& object, bool completed);
  // Counts one more found object of `record`; true when that completes the item.
  bool CountFound(ItemRecord& record);
  // Removes every tag and state whose name contains the level's name.
  void ForgetProgress();
  // For a level whose "<level>_started" tag is set but whose restore found no usable item
  // (no states, or none naming an object of the scene): logs it, removes the level's item
  // states and "<level>_found" and empties the book, so the level chooses afresh. Every other
  // tag and state stays.
  void ForgetUnusableProgress();
  void Clear();

  // The record with an entry equal to `object` that is not already being found, or null.
  ItemRecord* OpenRecordFor(const ItemObject* object);
  // Records not found whose first object belongs to `group`.
  int CountOpen(int group) const;
  int CountNotFound() const;
  // Advances the found timers of completed records.
  void UpdateTimers(float dt);
  // The hint target: from a random open record of `group` on, the first visible object
  // of an open record of that group; null when there is none.
  ItemObject* ChooseHintTarget(int group) const;

  const std::vector<std::unique_ptr<ItemRecord>>& Records() const { return records; }
  int16_t ItemIndex() const { return itemIndex; }

  // --- Records of several objects (the list level) ---
  // Adds `object` to `record` (at most ItemRecord::kMaxObjects; false when full) and writes
  // its "<level>_item<i>" state.
  bool AddObject(ItemRecord& record, ItemObject* object);
  // Restore, except that with `joinShared` an object that shares its caption joins the first
  // record whose first object is another one sharing the same caption (while it has room).
  void RestoreJoined(Scene& scene, bool joinShared);
  // Removes the records whose first object belongs to `group`.
  void RemoveRecordsOfGroup(int group);
  // ChooseHintTarget among the first `limit` open records of `group` only.
  ItemObject* ChooseHintTargetAmong(int group, int limit) const;

 private:
  char16_t levelName[32] = {};
  std::vector<std::unique_ptr<ItemRecord>> records;
  // Restore and RestoreJoined: the records from the states.
  void RestoreRecords(Scene& scene, bool joinShared, FoundObjects foundObjects);
  ItemRecord* SharedRecordFor(const ItemObject& object);

  int16_t itemIndex = 0;  // states written so far: the next "<level>_item<i>"
};

// Misses in a row since the last find. In timed mode the third in a row costs a penalty
// (and the count starts again); in relaxed mode misses cost nothing.
class MissCounter {
 public:
  enum class Outcome { SoundOnly, Penalty };
  Outcome Miss(bool timedMode);
  void Reset() { count = 0; }
  int Count() const { return count; }

  static constexpr int kMissesForPenalty = 3;

 private:
  int count = 0;
};
