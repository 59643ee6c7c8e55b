// Fuzzes the reader of text\docs.txt, the documents the sidebar offers. The input is the whole
// file: its first two bytes are consumed as the byte-order mark whatever they hold, as the game
// opens it, and the rest is read under the game's table rules. Every entry must keep the
// reader's promises: a name of 1 to 31 units, a condition of at most 255, both terminated and
// cut from the field as written (unquoted, then cut); no picture yet. The entries must be
// exactly the rows with a non-empty name, in file order, which a second reading of the same
// bytes through the table alone tells.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "base/utf.h"
#include "hud/sidebar.h"
#include "resources/text_file.h"
#include "resources/text_table.h"

namespace {

// The rules Sidebar::LoadDocs reads the file with.
const TableRules kDocsRules{.lineCapacity = 1024};

// A fresh table over the bytes, after the two bytes of the mark.
TextFile* OpenDocs(const uint8_t* data, size_t size) {
  TextFile* file = OpenMemoryFile(data, size);
  if (!file) return nullptr;
  uint8_t mark[2];
  ReadBytes(mark, 1, 2, file);
  return file;
}

// `got` (a fixed array of `capacity` units) is `field` cut to capacity - 1 units.
void CheckCut(const char16_t* got, size_t capacity, const char16_t* field) {
  const size_t length = WideLength(got);
  if (length >= capacity) abort();
  const size_t whole = WideLength(field);
  if (length != (whole < capacity - 1 ? whole : capacity - 1)) abort();
  for (size_t i = 0; i < length; ++i)
    if (got[i] != field[i]) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<DocEntry> entries;
  {
    TextFile* file = OpenDocs(data, size);
    if (!file) return 0;
    TextTable table(file, u"text\\docs.txt", kDocsRules);
    entries = ReadDocEntries(table);
    CloseTextFile(file);
  }

  TextFile* file = OpenDocs(data, size);
  if (!file) abort();
  {
    TextTable table(file, u"text\\docs.txt", kDocsRules);
    size_t next = 0;
    // A field never outgrows the line, so these hold every field whole.
    char16_t name[1024];
    char16_t condition[1024];
    while (table.NextRow()) {
      if (!table.UnquoteField(0, name) || name[0] == 0) continue;
      table.UnquoteField(1, condition);     // empty when missing
      if (next >= entries.size()) abort();  // a named row was skipped
      const DocEntry& entry = entries[next++];
      if (entry.name[0] == 0) abort();
      CheckCut(entry.name, std::size(entry.name), name);
      CheckCut(entry.condition, std::size(entry.condition), condition);
      if (entry.icon) abort();
    }
    if (next != entries.size()) abort();  // an entry came from nowhere
  }
  CloseTextFile(file);
  return 0;
}
