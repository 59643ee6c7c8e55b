// The game's memory of progress: named 16-bit tags and named text states.
//
// Scripts set and test them, levels and boxes record progress in them, and a save slot holds
// both lists. Names compare ignoring case (A-Z folded) and are unique within each list.
// Both lists keep insertion order; SetState moves a state to the end. Names are cut to 63
// units and state texts to 255 where they enter, so nothing can overflow; a name looked up is
// cut the same way, so a longer name still finds the one record it made.
#pragma once

#include <cstdint>
#include <vector>

struct TagRecord {
  char16_t name[64];
  int16_t value;
};

struct StateRecord {
  char16_t name[64];
  char16_t text[256];
};

class TagStore {
 public:
  TagStore();           // sets the program-wide tagStore pointer
  virtual ~TagStore();  // clears it

  void SetTag(const char16_t* name, int value);  // value truncated to 16 bits
  int16_t GetTag(const char16_t* name) const;    // -1 when absent
  void RemoveTag(const char16_t* name);
  void RemoveTagsContaining(const char16_t* part);

  void SetState(const char16_t* name, const char16_t* text);
  // Copies the text into `out` (256 units; may be null) and returns true, or empties `out`
  // and returns false.
  bool GetState(const char16_t* name, char16_t* out) const;
  bool HasState(const char16_t* name) const;
  void RemoveState(const char16_t* name);
  void RemoveStatesContaining(const char16_t* part);

  // Removes every tag and state, then tells the registered watcher (the sidebar rebuilds its
  // document list from the progress).
  void ClearAll();

  const std::vector<TagRecord>& Tags() const { return tags; }
  const std::vector<StateRecord>& States() const { return states; }

  // Counts the changes to the contents: it moves whenever a tag or state is added, changed,
  // moved or removed, and only then. Whoever keeps the progress on disk compares it with the
  // value it last saved.
  uint64_t Revision() const { return revision; }

 private:
  std::vector<TagRecord> tags;
  std::vector<StateRecord> states;
  uint64_t revision = 0;
};

extern TagStore* tagStore;

// Told when a tag store has been emptied by ClearAll. Implemented by a piece above this layer
// (the sidebar, whose documents follow the progress); the application registers it.
class TagStoreWatcher {
 public:
  virtual void OnTagsCleared() = 0;

 protected:
  ~TagStoreWatcher() = default;
};
// Registration, by the application at start-up; null clears it (nobody is told).
void SetTagStoreWatcher(TagStoreWatcher* watcher);
