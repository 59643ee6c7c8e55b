// Reading a dialogue's block of text\dialogue.txt and composing its shown lines.
#include "hud/dialogue_lines.h"

#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"

std::vector<DialogueEntry> ReadDialogueBlock(TextTable& table, const char16_t* id) {
  std::vector<DialogueEntry> block;
  bool inBlock = false;
  bool reportedShort = false;
  bool reportedEmpty = false;
  while (table.NextRow()) {
    if (!table.FieldIs(0, id)) {
      if (inBlock) break;  // only the first block counts
      continue;
    }
    // Set before the fields are counted, so a short row can open the block; if a row with another
    // id follows directly, the result is empty.
    inBlock = true;
    if (table.FieldCount() < 3) {
      if (!reportedShort)
        LogMessage(
            "text\\dialogue.txt line %d: dialogue %s has a line without speaker and text;"
            " skipped",
            table.LineNumber(), ToUtf8(id).c_str());
      reportedShort = true;
      continue;
    }
    DialogueEntry entry;
    table.UnquoteField(1, entry.speakerKey);
    table.UnquoteField(2, entry.spoken);
    if (entry.spoken[0] == 0 && !reportedEmpty) {
      LogMessage("text\\dialogue.txt line %d: dialogue %s has an empty line", table.LineNumber(),
                 ToUtf8(id).c_str());
      reportedEmpty = true;
    }
    block.push_back(entry);
  }
  return block;
}

DialogueLine MakeDialogueLine(const DialogueEntry& entry, const char16_t* displayName) {
  DialogueLine line;
  CopyWide(line.speakerKey, kSpeakerKeyCapacity, entry.speakerKey);
  // The name is cut to 29 units so that with ": " it makes 31, which with the terminator exactly
  // fills the 32 units of the prefix.
  char16_t name[kDisplayNameLength + 1];
  CopyWide(name, kDisplayNameLength + 1, displayName ? displayName : u"");
  FormatString(line.prefix, u"%s: ", name);
  // The name takes its share of the line's 1023 units: a prefix of 31 leaves 992 for the spoken
  // text. Starting with the prefix also lets the typing and the wrapping count positions in one
  // string.
  FormatString(line.text, u"%s%s", line.prefix, entry.spoken);
  return line;
}
