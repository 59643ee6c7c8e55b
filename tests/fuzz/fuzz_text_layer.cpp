// Fuzzes laying a language's table over a base table. Byte 0 chooses the line capacity, byte 1
// the rules (bit 0 a heading, bits 1-3 the short-line rule, 0 for none; bit 4 reports the
// problems to the caller instead of the log), byte 2 where the rest splits: the base table
// before, the language's after (UTF-16 without a mark). Every row must keep the reader's
// promises (fields non-empty, without TAB or LF, within the capacity); a language row's key is
// one of the base's; there are never more rows than both tables hold; the end is final; each
// problem names a key.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>

#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "resources/text_table.h"

namespace {

constexpr int kCapacities[] = {1, 2, 5, 8, 64, 256, 512, 1024};

std::u16string Folded(const char16_t* text) {
  std::u16string folded = text;
  for (char16_t& c : folded) c = FoldCase(c);
  return folded;
}

// The folded keys of `file`'s rows under `rules`, and how many rows it has.
std::set<std::u16string> Keys(TextFile* file, const TableRules& rules, size_t* rows) {
  std::set<std::u16string> keys;
  TextTable table(file, u"keys.txt", rules);
  *rows = 0;
  while (table.NextRow()) {
    ++*rows;
    if (table.FieldCount() > 0) keys.insert(Folded(table.Field(0)));
  }
  file->position = 0;
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  TableRules rules;
  rules.lineCapacity = kCapacities[data[0] % std::size(kCapacities)];
  rules.heading = (data[1] & 1) != 0;
  const int shortLine = (data[1] >> 1) & 7;
  rules.endLength = shortLine == 0 ? kNoEndLine : shortLine - 1;
  rules.layered = true;
  const bool toCaller = (data[1] & 16) != 0;
  size_t split = (size - 3) * data[2] / 255;
  split -= split % 2;
  data += 3;
  size -= 3;

  TextFile* base = OpenMemoryFile(data, split);
  TextFile* layer = OpenMemoryFile(data + split, size - split);
  if (!base || !layer) {
    CloseTextFile(base);
    CloseTextFile(layer);
    return 0;
  }
  size_t baseRows = 0, layerRows = 0;
  const std::set<std::u16string> baseKeys = Keys(base, rules, &baseRows);
  Keys(layer, rules, &layerRows);
  {
    LayerProblems problems;
    TextTable table(base, u"base.txt", layer, u"de\\base.txt", rules,
                    toCaller ? &problems : nullptr);
    size_t rows = 0;
    while (table.NextRow()) {
      if (++rows > baseRows + layerRows) abort();
      const int count = table.FieldCount();
      if (count < 0 || count > TextTable::kMaxFields || table.Field(count)) abort();
      for (int i = 0; i < count; ++i) {
        const char16_t* field = table.Field(i);
        if (!field) abort();
        const size_t length = WideLength(field);
        if (length == 0 || length > static_cast<size_t>(rules.lineCapacity) - 1) abort();
        for (const char16_t* p = field; *p; ++p)
          if (*p == u'\t' || *p == u'\n') abort();
        char16_t small[4 + 1];
        small[4] = u'#';
        table.UnquoteField(i, WideBuffer(small, 4));
        if (WideLength(small) >= 4 || small[4] != u'#') abort();
      }
      if (table.RowFromLayer() && (count == 0 || !baseKeys.count(Folded(table.Field(0))))) abort();
    }
    if (table.NextRow() || table.FieldCount() != 0) abort();
    for (const auto* kind :
         {&problems.missing, &problems.unknown, &problems.extraField, &problems.noText})
      for (const auto& entry : *kind)
        if (entry.key.empty()) abort();
  }
  CloseTextFile(layer);
  CloseTextFile(base);
  return 0;
}
