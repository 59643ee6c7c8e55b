// Fuzzes the UTF-16 line readers and the string helpers on the lines they give: every line
// of the input at several capacities goes through the tokenizers, the word splitter, quote
// removal, the case-blind search, the number parsers and the formatter.
#include <cstdint>

#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"

namespace {

void Exercise(char16_t* line, int capacity) {
  char16_t copy[1024];
  char16_t w1[8], w2[16], w3[32], w4[4], w5[12], out[24];
  SplitWords(line, u" ", w1, w2, w3, w4, w5);
  SplitWords(line, u",|", w1, w2);
  Unquote(out, line);
  Unquote(WideBuffer(w4, 1), line);
  ContainsNoCase(line, w1);
  ContainsNoCase(w3, line);
  CompareNoCase(line, w2);
  ParseNumber(line);
  ParseInteger(line);
  FileNameOf(out, line);
  FormatString(out, u"%s|%d|%c|%%|%5s|%-3d", line, capacity, line[0], w1, ParseInteger(w2));

  // Table fields, then the words of each field with the program-wide tokenizer.
  CopyWide(copy, 1024, line);
  char16_t* state = nullptr;
  for (char16_t* field = NextTokenR(copy, u"\t\n", &state); field;
       field = NextTokenR(nullptr, u"\t\n", &state)) {
    for (char16_t* word = NextToken(field, u" ,"); word; word = NextToken(nullptr, u" ,")) {
      ParseInteger(word);
      ContainsNoCase(word, u"sound");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int capacity : {1, 2, 7, 256, 1024}) {
    TextFile* file = OpenMemoryFile(data, size);
    if (!file) return 0;
    uint8_t mark[2];
    ReadBytes(mark, 1, 2, file);
    char16_t line[1024];
    bool raw = capacity == 7;
    while (raw ? ReadRawLine(line, capacity, file) : ReadTextLine(line, capacity, file))
      Exercise(line, capacity);
    // The byte-stream side: odd positions and sizes.
    uint32_t position = 0;
    GetFilePosition(file, &position);
    SetFilePosition(file, size > 3 ? data[0] % size : 1);
    uint8_t bytes[16];
    ReadBytes(bytes, 1 + (size % 3), 5, file);
    ReadRawLine(line, 3, file);
    CloseTextFile(file);
  }
  return 0;
}
