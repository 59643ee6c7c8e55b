// The words of spoken clues in the list, for a player who cannot hear them.
#include "game/levels/clue_words.h"

#include <algorithm>
#include <string>

#include "base/player_options.h"
#include "base/utf.h"
#include "game/levels/item_book.h"
#include "resources/strings.h"
#include "scene/item_object.h"

namespace {

constexpr int kStripLeft = 220;
constexpr int kStripRight = 880;
constexpr size_t kOneColumn = 5;

// The words of the clue of `record`'s first object; false when it has none.
bool WordsOf(const ItemRecord& record, const InterfaceLookup& lookup, char16_t (&out)[256]) {
  const ItemObject* first = record.objects[0];
  if (!first || !lookup) return false;
  const std::u16string key = u"spoken_" + std::u16string(first->caption);
  // A string that is found but empty counts as no words.
  return lookup(key.c_str(), out) && out[0] != 0;
}

}  // namespace

void ClueWords::Heard(const ItemObject* object) {
  // Each object is kept once, and null is never stored, so WasHeard(null) is false.
  if (object && !WasHeard(object)) heard_.push_back(object);
}

bool ClueWords::WasHeard(const ItemObject* object) const {
  return std::find(heard_.begin(), heard_.end(), object) != heard_.end();
}

// Works in two passes: the first marks the entries whose words may show, and only if there is one
// does the second widen, extend and measure the list. The entries must already hold their usual
// text, as the words are appended to it.
void ClueWords::Apply(std::vector<ListEntry>& entries, bool soundOpen, const ListMeasure& measure,
                      const InterfaceLookup& lookup) const {
  if (!showClueText) return;
  std::vector<bool> shows(entries.size(), false);
  bool any = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    const ItemRecord* record = entries[i].record;
    // An entry without a record is never marked, so the second pass may dereference the record of
    // a marked one.
    shows[i] = record && (!soundOpen || WasHeard(record->objects[0]));
    any = any || shows[i];
  }
  if (!any) return;
  // Widening covers unmarked entries too, so the column keeps one width.
  const bool widen = entries.size() <= kOneColumn;
  for (size_t i = 0; i < entries.size(); ++i) {
    ListEntry& entry = entries[i];
    if (widen) {
      entry.cell.left = kStripLeft;
      entry.cell.right = kStripRight;
    }
    char16_t words[256];
    if (shows[i] && WordsOf(*entry.record, lookup, words)) {
      // Built apart because the entry's own text is part of the source; CopyWide then cuts it to
      // the field.
      const std::u16string text = std::u16string(entry.text) + u": " + words;
      CopyWide(entry.text, std::size(entry.text), text.c_str());
    }
    // The text or cell may have changed, so an earlier measurement no longer holds.
    MeasureEntry(entry, measure);
  }
}
