// Fuzzes the text-table reader. The first two bytes choose the table's rules (byte 0: the
// line capacity from a list that spans the callers' and the edge values; byte 1: bit 0 a
// heading, bits 1-3 the short-line rule, 0 for none); the rest is the file, after an optional
// byte-order mark. Every row must keep the reader's promises: at most kMaxFields fields, each
// non-empty, without TAB or LF and within the line capacity; fields copied, unquoted and
// picked into small buffers never pass them; line numbers only grow; the end is final.
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "base/utf.h"
#include "resources/text_file.h"
#include "resources/text_table.h"

namespace {

constexpr int kCapacities[] = {1, 2, 5, 8, 64, 256, 512, 1024, 1025};

void CheckBuffer(const char16_t* buffer, size_t capacity, char16_t guard) {
  if (WideLength(buffer) >= capacity) abort();
  if (buffer[capacity] != guard) abort();  // the unit after the buffer is untouched
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  TableRules rules;
  rules.lineCapacity = kCapacities[data[0] % std::size(kCapacities)];
  rules.heading = (data[1] & 1) != 0;
  const int shortLine = (data[1] >> 1) & 7;
  rules.endLength = shortLine == 0 ? kNoEndLine : shortLine - 1;
  data += 2;
  size -= 2;

  TextFile* file = OpenMemoryFile(data, size);
  if (!file) return 0;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    uint8_t mark[2];
    ReadBytes(mark, 1, 2, file);
  }
  {
    TextTable table(file, u"fuzz.txt", rules);
    int lastLine = 0;
    size_t rows = 0;
    while (table.NextRow()) {
      if (table.LineNumber() <= lastLine) abort();
      lastLine = table.LineNumber();
      if (++rows > size / 2 + 1) abort();  // a row is at least one line
      const int count = table.FieldCount();
      if (count < 0 || count > TextTable::kMaxFields) abort();
      if (table.Field(count) || table.Field(-1)) abort();
      for (int i = 0; i < count; ++i) {
        const char16_t* field = table.Field(i);
        if (!field) abort();
        const size_t length = WideLength(field);
        if (length == 0 || length > static_cast<size_t>(rules.lineCapacity) - 1) abort();
        for (const char16_t* p = field; *p; ++p)
          if (*p == u'\t' || *p == u'\n') abort();

        char16_t small[4 + 1];
        small[4] = u'#';
        if (!table.CopyField(i, WideBuffer(small, 4))) abort();
        CheckBuffer(small, 4, u'#');
        if (!table.UnquoteField(i, WideBuffer(small, 4))) abort();
        CheckBuffer(small, 4, u'#');
        char16_t one[1 + 1];
        one[1] = u'#';
        table.PickText(i, i + 1, WideBuffer(one, 1));
        CheckBuffer(one, 1, u'#');
        if (!table.FieldIs(i, field)) abort();
      }
      char16_t out[8];
      if (table.UnquoteField(count, out) || out[0] != 0) abort();
    }
    if (table.NextRow() || table.FieldCount() != 0) abort();
  }
  CloseTextFile(file);
  return 0;
}
