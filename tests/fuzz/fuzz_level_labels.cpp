// Fuzzes the reader of a list level's word file (scenes\NAME.txt). The bytes are the file,
// after an optional byte-order mark. Every label line must keep the reader's promises:
// caption, label and plural terminated within their buffers; applying the lines to records
// gives every record terminated labels, and plurals only to records of shared items.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/utf.h"
#include "game/levels/item_book.h"
#include "game/levels/level_labels.h"
#include "resources/text_file.h"
#include "resources/text_table.h"
#include "scene/item_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextFile* file = OpenMemoryFile(data, size);
  if (!file) return 0;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    uint8_t mark[2];
    ReadBytes(mark, 1, 2, file);
  }
  std::vector<LevelLabel> lines;
  {
    TextTable table(file, u"fuzz.txt", kLevelLabelRules);
    lines = ReadLevelLabels(table);
  }
  CloseTextFile(file);
  if (lines.size() > size / 2 + 1) abort();
  for (const LevelLabel& line : lines) {
    if (WideLength(line.caption) > 255 || WideLength(line.label) > 63 ||
        WideLength(line.pluralLabel) > 63)
      abort();
    if (line.caption[0] == 0 || line.label[0] == 0) abort();
  }
  // Records named after the first lines' captions, alternately shared and single.
  ItemObject objects[4];
  std::vector<std::unique_ptr<ItemRecord>> records;
  for (size_t i = 0; i < 4; ++i) {
    if (i < lines.size()) CopyWide(objects[i].caption, 256, lines[i].caption);
    objects[i].sharesCaption = static_cast<int16_t>(i % 2);
    records.push_back(std::make_unique<ItemRecord>());
    records.back()->objects[0] = &objects[i];
    records.back()->objectCount = 1;
  }
  ApplyLevelLabels(lines, records);
  for (size_t i = 0; i < records.size(); ++i) {
    const ItemRecord& record = *records[i];
    if (WideLength(record.label) > 63 || WideLength(record.pluralLabel) > 63) abort();
    if (!objects[i].sharesCaption && record.pluralLabel[0] != 0) abort();
  }
  return 0;
}
