// The rules of the interface string table text\interface.txt, shared by the interface manager
// and by the start-up, which reads the same file before any manager exists.
//
// A heading line, then one row per key: key, text (optionally quoted) and an optional
// replacement that is used when it is longer than one character. Lines hold up to 511 units;
// a line of four units or fewer ends the table, so a blank line hides every key after it.
#pragma once

#include "resources/text_table.h"

constexpr char16_t kInterfaceTablePath[] = u"text\\interface.txt";
constexpr TableRules kInterfaceTableRules{512, true, 4, true};

// The current row's text into `text` and its key as the result; null for a row without a key
// and a text, which readers skip.
inline const char16_t* ReadInterfaceRow(TextTable& table, WideBuffer text) {
  if (table.FieldCount() < 2) return nullptr;
  table.PickText(1, 2, text);
  return table.Field(0);
}
