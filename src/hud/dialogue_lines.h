// The lines of a dialogue, as text\dialogue.txt gives them.
//
// text\dialogue.txt is a text table (resources/text_table.h) without heading, lines of up to
// 1023 units: field 1 the dialogue id (ignoring case, at most 64 units), field 2 the speaker
// key (at most 31 units), field 3 the spoken text (unquoted). A dialogue is the first block of
// consecutive rows with its id, in speaking order; further fields are ignored. The speaker
// key names the speaker's display name among the interface strings and the portrait
// "scenes\characters\KEY.png".
//
// Bad rows never stop the reading: a row with the id but fewer than three fields is skipped
// (it neither adds a line nor ends the block), an empty spoken text gives a line with the name
// only; each is logged once per read. Longer fields are cut to their buffers by the table.
#pragma once

#include <vector>

#include "resources/text_table.h"

constexpr char16_t kDialogueTablePath[] = u"text\\dialogue.txt";
constexpr TableRules kDialogueTableRules{1024, false, kNoEndLine, true};

constexpr int kDialogueIdCapacity = 64;
constexpr int kSpeakerKeyCapacity = 32;
constexpr int kDisplayNameLength = 29;  // the longest display name shown
constexpr int kDialogueTextCapacity = 1024;

// One row of a dialogue as read.
struct DialogueEntry {
  char16_t speakerKey[kSpeakerKeyCapacity] = {};
  char16_t spoken[kDialogueTextCapacity] = {};
};

// One line as shown: `text` is `prefix` followed by the spoken text.
struct DialogueLine {
  char16_t text[kDialogueTextCapacity] = {};
  char16_t prefix[kSpeakerKeyCapacity] = {};  // the display name and ": "
  char16_t speakerKey[kSpeakerKeyCapacity] = {};
};

// The first block of rows of `table` (from its current position) whose first field is `id`.
std::vector<DialogueEntry> ReadDialogueBlock(TextTable& table, const char16_t* id);

// The shown line of `entry` spoken by `displayName` (cut to kDisplayNameLength units); the
// whole text is cut to 1023 units.
DialogueLine MakeDialogueLine(const DialogueEntry& entry, const char16_t* displayName);
