/*
 * Keeps progress in two vectors, one of tags and one of states, each searched from the front.
 * Calls that take a whole name cut it as a record would and compare ignoring case, while the two
 * "containing" removals look for the given part uncut. Mutators raise the revision only when the
 * contents really change. The store constructed last is the one that tagStore points to.
 */
#include "script/tag_store.h"

#include <algorithm>
#include <string_view>

#include "base/utf.h"
#include "resources/strings.h"

namespace {

// A name as the store keeps it: cut to 63 units. Lookups compare the cut name, so that a name
// longer than a record holds still finds the record it made.
struct NameKey {
  explicit NameKey(const char16_t* name) { CopyWide(text, 64, name ? name : u""); }
  char16_t text[64];
};

TagStoreWatcher* watcher = nullptr;

}  // namespace

TagStore* tagStore = nullptr;

void SetTagStoreWatcher(TagStoreWatcher* newWatcher) { watcher = newWatcher; }

TagStore::TagStore() { tagStore = this; }

TagStore::~TagStore() {
  // A store built later may have taken the pointer over, so only the store it still names clears
  // it.
  if (tagStore == this) tagStore = nullptr;
}

void TagStore::SetTag(const char16_t* name, int value) {
  // Out-of-range values wrap: 70000 is stored as 4464 and 65535 as -1, which GetTag's caller
  // cannot tell from an absent tag.
  const auto stored = static_cast<int16_t>(static_cast<uint16_t>(value));
  const NameKey key(name);
  for (TagRecord& tag : tags) {
    if (EqualsNoCase(tag.name, key.text)) {
      // Compares the wrapped value, so setting 65536 on a tag that holds 0 is no change.
      if (tag.value != stored) ++revision;
      tag.value = stored;
      return;
    }
  }
  TagRecord record{};
  CopyWide(record.name, 64, key.text);
  record.value = stored;
  tags.push_back(record);
  ++revision;
}

int16_t TagStore::GetTag(const char16_t* name) const {
  const NameKey key(name);
  for (const TagRecord& tag : tags)
    if (EqualsNoCase(tag.name, key.text)) return tag.value;
  return -1;
}

void TagStore::RemoveTag(const char16_t* name) {
  const NameKey key(name);
  auto it = std::find_if(tags.begin(), tags.end(),
                         [&](const TagRecord& t) { return EqualsNoCase(t.name, key.text); });
  if (it == tags.end()) return;
  tags.erase(it);
  ++revision;
}

void TagStore::RemoveTagsContaining(const char16_t* part) {
  // However many records go, the revision rises once; it stays put when none matched.
  if (std::erase_if(tags, [&](const TagRecord& t) { return ContainsNoCase(t.name, part); }) > 0)
    ++revision;
}

void TagStore::SetState(const char16_t* name, const char16_t* text) {
  StateRecord record{};
  CopyWide(record.name, 64, name);
  CopyWide(record.text, 256, text);
  // Setting the last state again to the text it holds changes nothing, not even the order.
  if (!states.empty() && EqualsNoCase(states.back().name, record.name) &&
      std::u16string_view(states.back().text) == std::u16string_view(record.text))
    return;
  // Both arguments are already copied into the record, so a text that points into the old entry
  // survives its erasure. Replacing a state raises the revision twice, here and below, so compare
  // revisions for equality instead of counting changes by them.
  RemoveState(name);
  states.push_back(record);
  ++revision;
}

bool TagStore::GetState(const char16_t* name, char16_t* out) const {
  const NameKey key(name);
  for (const StateRecord& state : states) {
    if (EqualsNoCase(state.name, key.text)) {
      if (out) CopyWide(out, 256, state.text);
      return true;
    }
  }
  if (out) out[0] = 0;
  return false;
}

bool TagStore::HasState(const char16_t* name) const { return GetState(name, nullptr); }

void TagStore::RemoveState(const char16_t* name) {
  const NameKey key(name);
  auto it = std::find_if(states.begin(), states.end(),
                         [&](const StateRecord& s) { return EqualsNoCase(s.name, key.text); });
  if (it == states.end()) return;
  states.erase(it);
  ++revision;
}

void TagStore::RemoveStatesContaining(const char16_t* part) {
  if (std::erase_if(states, [&](const StateRecord& s) { return ContainsNoCase(s.name, part); }) > 0)
    ++revision;
}

void TagStore::ClearAll() {
  // Must be tested before the lists are emptied. The watcher below is told even when there was
  // nothing to clear.
  if (!tags.empty() || !states.empty()) ++revision;
  tags.clear();
  states.clear();
  if (watcher) watcher->OnTagsCleared();
}
