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

// Fills `row` from the first row named `name`; returns false (every field empty) when the
// file or the row is missing. Missing columns are empty; fields are cut to 255 units.
bool LookUpEventRow(const char16_t* name, EventRow* row);

// Column 4 of the row named `name` into `out`, or the empty text. True when the row exists.
bool LookUpEventEnd(const char16_t* name, WideBuffer out);
