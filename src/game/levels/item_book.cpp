/*
 * Keeps the list of items in memory and mirrors it in numbered states of the tag store, from which
 * it can be rebuilt. Taking or adding an object writes the next state, finding one stars its
 * state, and restoring reads the numbers from 0 until one is missing. Finding takes two separate
 * steps: CountFound changes the record, MarkFound the saved state. MissCounter stands apart and
 * touches neither. The level name must be set before the first state is written or read.
 */
#include "game/levels/item_book.h"

#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/scene.h"
#include "scene/type_codes.h"
#include "script/tag_store.h"

namespace {

// Level "attic" and index 3 give "attic_item3". A name of 31 units, "_item" and the longest int
// take 47 units, so 64 are enough.
void ItemStateName(char16_t (&out)[64], const char16_t* level, int index) {
  FormatString(out, u"%s_item%d", level, index);
}

bool IsOpen(const ItemRecord& record, int group) {
  return !record.found && record.objects[0] && record.objects[0]->group == group;
}

// Writes the state "<level>_item<index>" for `object` (none without a store or object) and
// counts it.
void WriteItemState(const char16_t* levelName, int16_t* index, const ItemObject* object) {
  if (tagStore && object) {
    char16_t stateName[64];
    char16_t file[256];
    ItemStateName(stateName, levelName, *index);
    FileNameOf(file, object->name);
    tagStore->SetState(stateName, file);
  }
  ++*index;
}

}  // namespace

void ItemBook::SetLevelName(const char16_t* name) { CopyWide(levelName, 32, name ? name : u""); }

ItemRecord& ItemBook::Take(ItemObject* object) {
  auto record = std::make_unique<ItemRecord>();
  record->objects[0] = object;
  record->objectCount = 1;
  records.push_back(std::move(record));
  WriteItemState(levelName, &itemIndex, object);
  // Each record is allocated on its own, so this reference stays valid while the list grows, until
  // the record itself is removed.
  return *records.back();
}

void ItemBook::Restore(Scene& scene, FoundObjects foundObjects) {
  RestoreRecords(scene, false, foundObjects);
}

void ItemBook::MarkFound(const ItemObject& object, bool completed) {
  if (!tagStore) return;
  char16_t file[256];
  FileNameOf(file, object.name);
  for (int i = 0;; ++i) {
    char16_t stateName[64];
    char16_t value[256];
    ItemStateName(stateName, levelName, i);
    if (!tagStore->GetState(stateName, value)) break;
    // A starred value no longer equals the plain file name. When two objects share a file name,
    // the first call stars the first state and the second call passes it and stars the next.
    if (EqualsNoCase(value, file)) {
      char16_t marked[256];
      FormatString(marked, u"%s*", value);
      tagStore->SetState(stateName, marked);
      break;
    }
  }
  if (!completed) return;
  char16_t foundName[64];
  FormatString(foundName, u"%s_found", levelName);
  const int16_t count = tagStore->GetTag(foundName);
  // A count of -1 is taken as no count yet, so the first completed item stores 1.
  tagStore->SetTag(foundName, count == -1 ? 1 : count + 1);
}

// Call it once per found object: with three objects the first two calls return false and the third
// completes the record. A further call would return true again and restart the timer.
bool ItemBook::CountFound(ItemRecord& record) {
  ++record.foundCount;
  if (record.foundCount < record.objectCount) return false;
  record.found = 1;
  record.foundTimer = 0;
  return true;
}

void ItemBook::ForgetProgress() {
  // Without a level name there is no text to narrow the removal, so nothing is removed.
  if (!tagStore || levelName[0] == 0) return;
  tagStore->RemoveTagsContaining(levelName);
  tagStore->RemoveStatesContaining(levelName);
}

void ItemBook::ForgetUnusableProgress() {
  LogMessage("Level %s: progress saved, but no saved item is in the scene; it starts afresh",
             ToUtf8(levelName).c_str());
  if (tagStore && levelName[0] != 0) {
    char16_t name[64];
    FormatString(name, u"%s_item", levelName);
    tagStore->RemoveStatesContaining(name);
    FormatString(name, u"%s_found", levelName);
    tagStore->RemoveTag(name);
  }
  // Clearing also sets itemIndex back to 0, so the next item taken writes "_item0" again.
  Clear();
}

void ItemBook::Clear() {
  records.clear();
  itemIndex = 0;
}

// The test is on the object's own foundStage, not on the record, so one object of a group can be
// refused while its companions still answer.
ItemRecord* ItemBook::OpenRecordFor(const ItemObject* object) {
  if (!object) return nullptr;
  for (auto& record : records)
    for (int i = 0; i < record->objectCount; ++i)
      if (record->objects[i] == object && object->foundStage == 0) return record.get();
  return nullptr;
}

int ItemBook::CountOpen(int group) const {
  int count = 0;
  for (const auto& record : records)
    if (IsOpen(*record, group)) ++count;
  return count;
}

int ItemBook::CountNotFound() const {
  int count = 0;
  for (const auto& record : records)
    if (!record->found) ++count;
  return count;
}

void ItemBook::UpdateTimers(float dt) {
  for (auto& record : records) {
    // Timers run only for completed records and stop exactly at 1.5, the value from which
    // IconStrip::RecordAt no longer treats the gap as closing.
    if (!record->found || record->foundTimer >= ItemRecord::kFoundTimerEnd) continue;
    record->foundTimer += dt;
    if (record->foundTimer > ItemRecord::kFoundTimerEnd)
      record->foundTimer = ItemRecord::kFoundTimerEnd;
  }
}

ItemObject* ItemBook::ChooseHintTarget(int group) const {
  const int open = CountOpen(group);
  if (open == 0) return nullptr;
  // With 4 open records and a random 6, start is 2: the first two open records are passed over and
  // the search runs from the third to the end, without wrapping. The return above also keeps the
  // modulo from dividing by zero.
  const int start = Random() % open;
  int seen = 0;
  for (const auto& record : records) {
    if (!IsOpen(*record, group)) continue;
    if (seen++ < start) continue;
    for (int i = 0; i < record->objectCount; ++i)
      if (record->objects[i] && record->objects[i]->IsVisible()) return record->objects[i];
  }
  return nullptr;
}

bool ItemBook::AddObject(ItemRecord& record, ItemObject* object) {
  if (record.objectCount >= ItemRecord::kMaxObjects) return false;
  record.objects[record.objectCount++] = object;
  // Every object uses up a number, not every record: three objects in one record take items 0 to
  // 2, and the next record begins at 3.
  WriteItemState(levelName, &itemIndex, object);
  return true;
}

void ItemBook::RestoreJoined(Scene& scene, bool joinShared) {
  RestoreRecords(scene, joinShared, FoundObjects::Hide);
}

// The first record whose first object is another one sharing `object`'s caption, while it has
// room; null when there is none.
ItemRecord* ItemBook::SharedRecordFor(const ItemObject& object) {
  if (!object.sharesCaption) return nullptr;
  for (auto& candidate : records) {
    const ItemObject* first = candidate->objects[0];
    // The room check here matters because RestoreRecords appends to the returned record without
    // checking again.
    if (first && first != &object && first->sharesCaption &&
        EqualsNoCase(first->caption, object.caption) &&
        candidate->objectCount < ItemRecord::kMaxObjects)
      return candidate.get();
  }
  return nullptr;
}

void ItemBook::RestoreRecords(Scene& scene, bool joinShared, FoundObjects foundObjects) {
  // Only the numbering restarts; records already in the book stay and the restored ones are added
  // after them, so a fresh list needs Clear first.
  itemIndex = 0;
  if (!tagStore) return;
  for (int i = 0;; ++i) {
    char16_t stateName[64];
    char16_t value[256];
    ItemStateName(stateName, levelName, i);
    if (!tagStore->GetState(stateName, value)) break;
    ++itemIndex;
    const int length = WideLength(value);
    const bool wasFound = length > 0 && value[length - 1] == u'*';
    // The star is cut off because the scene is searched by the plain file name.
    if (wasFound) value[length - 1] = 0;
    auto* object = static_cast<ItemObject*>(scene.FindObject(value, 1, kTypeITEM));
    if (!object) {
      LogMessage("Level %s: the saved item '%s' is not in the scene; the list ends there",
                 ToUtf8(levelName).c_str(), ToUtf8(value).c_str());
      break;
    }
    ItemRecord* record = joinShared ? SharedRecordFor(*object) : nullptr;
    if (!record) {
      records.push_back(std::make_unique<ItemRecord>());
      record = records.back().get();
    }
    record->objects[record->objectCount++] = object;
    if (wasFound) {
      ++record->foundCount;
      if (foundObjects == FoundObjects::Show)
        object->Show();
      else
        object->Hide();
    }
  }
  // Completion can be judged only after all states are read, since later objects may still join a
  // record. Two found out of three leaves it open; three out of three closes it with the timer
  // already at its end, so no fade plays on return.
  for (auto& record : records) {
    if (record->foundCount == record->objectCount) {
      record->found = 1;
      record->foundTimer = ItemRecord::kFoundTimerEnd;
    }
  }
}

// Saved states and itemIndex are left alone, so items taken afterwards continue the numbering.
// Pointers to the removed records become invalid.
void ItemBook::RemoveRecordsOfGroup(int group) {
  std::erase_if(records, [group](const std::unique_ptr<ItemRecord>& record) {
    return record->objects[0] && record->objects[0]->group == group;
  });
}

ItemObject* ItemBook::ChooseHintTargetAmong(int group, int limit) const {
  int open = CountOpen(group);
  // With 9 open records and a limit of 6, start falls between 0 and 5 and the walk stops after the
  // sixth open record.
  if (open > limit) open = limit;
  if (open <= 0) return nullptr;
  const int start = Random() % open;
  int seen = 0;
  for (const auto& record : records) {
    if (!IsOpen(*record, group)) continue;
    if (seen >= open) break;
    if (seen++ < start) continue;
    for (int i = 0; i < record->objectCount; ++i)
      if (record->objects[i] && record->objects[i]->IsVisible()) return record->objects[i];
  }
  return nullptr;
}

MissCounter::Outcome MissCounter::Miss(bool timedMode) {
  if (!timedMode) return Outcome::SoundOnly;
  if (++count < kMissesForPenalty) return Outcome::SoundOnly;
  // Restarting here means three more misses are needed for the next penalty. Relaxed mode returns
  // earlier and leaves the count as it was.
  count = 0;
  return Outcome::Penalty;
}
