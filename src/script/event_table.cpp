/*
 * Scans the event table from the top for a named row and copies out its command lines; both
 * narrower lookups go through LookUpEventColumns, differing in line capacity and wanted columns.
 */
#include "script/event_table.h"

#include "resources/text_table.h"

bool LookUpEventColumns(const char16_t* name, int lineCapacity, WideBuffer start,
                        WideBuffer lastLine, WideBuffer end) {
  WideBuffer columns[3] = {start, lastLine, end};
  // Done before reading, so a failed lookup leaves no old text behind.
  for (WideBuffer& column : columns)
    if (column) column.data[0] = 0;
  TextTable table(u"text\\events.txt", TableRules{lineCapacity, false, kNoEndLine});
  while (table.NextRow()) {
    if (!table.FieldIs(0, name)) continue;
    // Field 0 is the name, so columns[0] takes field 1.
    for (int i = 0; i < 3; ++i) table.UnquoteField(i + 1, columns[i]);
    return true;
  }
  return false;
}

bool LookUpEventRow(const char16_t* name, EventRow* row) {
  if (!row) return false;
  *row = EventRow{};
  return LookUpEventColumns(name, kEventRowLineCapacity, row->startCommands, row->lastLineCommands,
                            row->endCommands);
}

bool LookUpEventEnd(const char16_t* name, WideBuffer out) {
  return LookUpEventColumns(name, kEventEndLineCapacity, nullptr, nullptr, out);
}
