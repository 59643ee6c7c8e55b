// Reading a list level's word file.
#include "game/levels/level_labels.h"

#include "base/log.h"
#include "base/utf.h"
#include "game/levels/item_book.h"
#include "resources/strings.h"
#include "scene/item_object.h"

// Collects the usable rows first, so that ApplyLevelLabels can work without the file. Rows with
// fewer than two fields are skipped, and the flag limits the log to the first caption without a
// label.
std::vector<LevelLabel> ReadLevelLabels(TextTable& table) {
  std::vector<LevelLabel> lines;
  bool reportedBare = false;
  while (table.NextRow()) {
    if (table.FieldCount() < 2) {
      if (!reportedBare && table.FieldCount() == 1) {
        reportedBare = true;
        LogMessage(
            "Level labels line %d: '%s' has no label; its caption is shown (later such "
            "lines are not reported)",
            table.LineNumber(), ToUtf8(table.Field(0)).c_str());
      }
      continue;
    }
    LevelLabel line;
    table.CopyField(0, line.caption);
    table.CopyField(1, line.label);
    table.CopyField(2, line.pluralLabel);
    lines.push_back(line);
  }
  if (table.EndedAtShortLine())
    LogMessage(
        "Level labels line %d: a line of 4 characters or fewer ends the labels; the lines "
        "after it are not read",
        table.LineNumber());
  return lines;
}

void ApplyLevelLabels(const std::vector<LevelLabel>& lines,
                      const std::vector<std::unique_ptr<ItemRecord>>& records) {
  // Emptying first keeps labels of an earlier load from surviving on records that no line names
  // now.
  for (const auto& record : records) {
    record->label[0] = 0;
    record->pluralLabel[0] = 0;
  }
  for (const LevelLabel& line : lines)
    for (const auto& record : records) {
      // There is no stop at the first match, so several records with one caption all get the
      // label, and a later line overwrites an earlier one: "pill" as "Pill" and then as "Tablet"
      // ends as "Tablet".
      const ItemObject* first = record->objects[0];
      if (!first || !EqualsNoCase(first->caption, line.caption)) continue;
      CopyWide(record->label, 64, line.label);
      if (first->sharesCaption) CopyWide(record->pluralLabel, 64, line.pluralLabel);
    }
}

void LoadLevelLabels(const char16_t* levelName,
                     const std::vector<std::unique_ptr<ItemRecord>>& records) {
  char16_t path[64];
  FormatString(path, u"scenes\\%s.txt", levelName ? levelName : u"");
  TextTable table(path, kLevelLabelRules);
  if (!table.IsOpen()) {
    LogMessage("Level %s: %s is missing; the list shows the items' captions",
               ToUtf8(levelName ? levelName : u"").c_str(), ToUtf8(path).c_str());
    // An empty list of lines makes this call do nothing but clear the labels.
    ApplyLevelLabels({}, records);
    return;
  }
  ApplyLevelLabels(ReadLevelLabels(table), records);
}
