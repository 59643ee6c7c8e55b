// Fuzzes the reader of text\dialogue.txt. Byte 0 picks the id looked for (from a short list,
// so matches are common); the rest is the file, after an optional byte-order mark. Every line
// read must fit its buffers, and composing it with any display name must too.
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "base/utf.h"
#include "hud/dialogue_lines.h"
#include "resources/text_file.h"

namespace {

const char16_t* const kIds[] = {u"a", u"talk", u"TALK", u"", u"x\"y"};
const char16_t* const kNames[] = {u"", u"Nurse", u"A name far longer than twenty-nine characters"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char16_t* id = kIds[data[0] % std::size(kIds)];
  ++data;
  --size;
  TextFile* file = OpenMemoryFile(data, size);
  if (!file) return 0;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    uint8_t mark[2];
    ReadBytes(mark, 1, 2, file);
  }
  {
    TextTable table(file, u"dialogue.txt", kDialogueTableRules);
    size_t n = 0;
    for (const DialogueEntry& entry : ReadDialogueBlock(table, id)) {
      if (WideLength(entry.speakerKey) >= kSpeakerKeyCapacity) abort();
      if (WideLength(entry.spoken) >= kDialogueTextCapacity) abort();
      const DialogueLine line = MakeDialogueLine(entry, kNames[n++ % std::size(kNames)]);
      if (WideLength(line.prefix) > kDisplayNameLength + 2) abort();
      if (WideLength(line.text) >= kDialogueTextCapacity) abort();
      if (WideLength(line.text) < WideLength(line.prefix)) abort();
    }
  }
  CloseTextFile(file);
  return 0;
}
