// The word file of a list level: scenes\NAME.txt, the labels its list shows.
//
// A UTF-16 text table whose first line is a heading. Every further line names an item caption
// and the text the list shows for it: "caption TAB label", and for items several objects
// share, "caption TAB label TAB plural label" (the plural is shown with the count of objects
// left, "3 pills"). The caption compares with the caption of each record's first object,
// ignoring case; a later line for the same caption wins. Reading stops at the end of the file
// or at the first line of 4 characters or fewer (a blank line ends the list). Lines hold at
// most 255 characters and labels 63; longer ones are cut. A record no line names keeps empty
// labels, and the list shows its caption instead.
//
// Diagnostics, once per load: a missing file, a line cut, a label cut, a line without a label,
// a short line that ends the reading.
#pragma once

#include <memory>
#include <vector>

#include "resources/text_table.h"

struct ItemRecord;

struct LevelLabel {
  char16_t caption[256] = {};
  char16_t label[64] = {};
  char16_t pluralLabel[64] = {};  // empty when the line has no third field
};

// The rules of the word file: lines of 255 units, a heading, a short line of 4 ends it.
inline constexpr TableRules kLevelLabelRules{256, true, 4, true};

// The label lines of `table` (opened with kLevelLabelRules), in file order. Lines with a
// caption only give no label line.
std::vector<LevelLabel> ReadLevelLabels(TextTable& table);

// Empties every record's labels, then gives each record the labels of the lines naming its
// first object's caption (the plural only when that object shares its caption).
void ApplyLevelLabels(const std::vector<LevelLabel>& lines,
                      const std::vector<std::unique_ptr<ItemRecord>>& records);

// Reads scenes\<levelName>.txt and applies it to `records`; a missing file leaves the labels
// empty (logged).
void LoadLevelLabels(const char16_t* levelName,
                     const std::vector<std::unique_ptr<ItemRecord>>& records);
