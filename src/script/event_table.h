// The event table text\events.txt: named story events and their command lines.
//
// One record per line, no header, fields separated by TAB (a run of tabs is one separator, so
// no column can be left empty): event name, start command line, after-lines command line,
// end command line. A field may be enclosed in double quotes with doubled quotes inside. Names
// match ignoring case and the first matching row wins. The dialogue system runs the three
// command lines of a dialogue's row; the screens run column 4 of a level or puzzle. Nothing
// here runs them: callers pass them to RunCommandLine.
#pragma once

#include "resources/wide_buffer.h"

struct EventRow {
  char16_t startCommands[256];     // column 2
  char16_t lastLineCommands[256];  // column 3
  char16_t endCommands[256];       // column 4
};

// The two lookups read lines of different lengths: a dialogue's row in lines of up to 1023
// units, the screens' end command line in lines of up to 1024.
constexpr int kEventRowLineCapacity = 1024;
constexpr int kEventEndLineCapacity = 1025;

// Finds the first row named `name`, reading lines in `lineCapacity` units (see TableRules), and
// copies its columns 2, 3 and 4 unquoted into `start`, `lastLine` and `end` (each emptied
// first; a null buffer is not wanted; a longer field is cut to its buffer, logged). False
// when the file or the row is missing; missing columns stay empty.
bool LookUpEventColumns(const char16_t* name, int lineCapacity, WideBuffer start,
                        WideBuffer lastLine, WideBuffer end);

// The dialogue's lookup: fills `row` from the first row named `name`; false (every field
// empty) when the file or the row is missing. Fields are cut to 255 units.
bool LookUpEventRow(const char16_t* name, EventRow* row);

// The screens' lookup: column 4 of the row named `name` into `out` (cut to its capacity), or
// the empty text. True when the row exists.
bool LookUpEventEnd(const char16_t* name, WideBuffer out);
