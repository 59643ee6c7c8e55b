// Text tables: lines of a UTF-16 text file split at TAB (see text_table.h).
//
// Lines come from ReadTextLine into a buffer of the table's capacity; whether a line was cut
// is told by how far the file position moved, which counts every unit of the line, stored or
// skipped. Fields are tokens of the line buffer itself, so they live until the next row.
#include "resources/text_table.h"

#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"

TextTable::TextTable(const char16_t* path, const TableRules& tableRules) {
  Start(OpenTextFile(path), path, tableRules);
  ownsFile = true;
}

TextTable::TextTable(TextFile* source, const char16_t* tableName, const TableRules& tableRules) {
  Start(source, tableName, tableRules);
}

TextTable::~TextTable() {
  if (ownsFile) CloseTextFile(file);
}

void TextTable::Start(TextFile* source, const char16_t* tableName, const TableRules& tableRules) {
  file = source;
  name = ToUtf8(tableName);
  rules = tableRules;
  rules.lineCapacity = std::max(rules.lineCapacity, 1);
  line.assign(static_cast<size_t>(rules.lineCapacity), 0);
  scratch.assign(static_cast<size_t>(rules.lineCapacity), 0);
}

bool TextTable::ReadLine(bool reportCut) {
  const uint32_t start = file->position;
  if (!ReadTextLine(line.data(), rules.lineCapacity, file)) return false;
  ++lineNumber;
  // The units the line holds in the file, its LF and a CR before that not counted.
  size_t units = (file->position - start) / 2;
  auto unitBack = [this](size_t back) {
    const uint8_t* p = file->data + file->position - 2 * back;
    return static_cast<char16_t>(p[0] | p[1] << 8);
  };
  if (units > 0 && unitBack(1) == u'\n') {
    --units;
    if (units > 0 && unitBack(2) == u'\r') --units;
  }
  const size_t limit = static_cast<size_t>(rules.lineCapacity) - 1;
  if (reportCut && units > limit && !reportedLineCut) {
    reportedLineCut = true;
    LogMessage(
        "%s line %d is longer than %zu characters; cut (later long lines of this file are "
        "not reported)",
        name.c_str(), lineNumber, limit);
  }
  return true;
}

bool TextTable::NextRow() {
  fieldCount = 0;
  if (!file || ended) return false;
  if (rules.heading && !headingDone) {
    headingDone = true;
    if (!ReadLine(false)) ended = true;
  }
  if (ended || !ReadLine(true)) {
    ended = true;
    return false;
  }
  if (rules.endLength >= 0 && WideLength(line.data()) <= static_cast<size_t>(rules.endLength)) {
    ended = true;
    endedAtShortLine = true;
    return false;
  }
  char16_t* state = nullptr;
  while (fieldCount < kMaxFields) {
    char16_t* field = NextTokenR(fieldCount == 0 ? line.data() : nullptr, u"\t", &state);
    if (!field) break;
    fields[fieldCount++] = field;
  }
  return true;
}

const char16_t* TextTable::Field(int index) const {
  return index >= 0 && index < fieldCount ? fields[index] : nullptr;
}

bool TextTable::FieldIs(int index, const char16_t* text) const {
  const char16_t* field = Field(index);
  return field && EqualsNoCase(field, text ? text : u"");
}

void TextTable::Deliver(int index, const char16_t* text, WideBuffer out) {
  const size_t length = WideLength(text);
  if (length >= out.capacity && !reportedFieldCut) {
    reportedFieldCut = true;
    LogMessage(
        "%s line %d: field %d is longer than %zu characters; cut to %zu (later cuts in "
        "this file are not reported)",
        name.c_str(), lineNumber, index + 1, out.capacity - 1, out.capacity - 1);
  }
  CopyWide(out.data, out.capacity, text);
}

bool TextTable::CopyField(int index, WideBuffer out) {
  if (out) out.data[0] = 0;
  const char16_t* field = Field(index);
  if (!field) return false;
  if (out) Deliver(index, field, out);
  return true;
}

bool TextTable::UnquoteField(int index, WideBuffer out) {
  if (out) out.data[0] = 0;
  const char16_t* field = Field(index);
  if (!field) return false;
  if (!out) return true;
  // A field is part of a line, and unquoting never lengthens it: the scratch line holds it.
  Unquote(WideBuffer(scratch.data(), scratch.size()), field);
  Deliver(index, scratch.data(), out);
  return true;
}

bool TextTable::PickText(int index, int replacement, WideBuffer out) {
  const char16_t* other = Field(replacement);
  const bool replaced = other && WideLength(other) > 1;
  return UnquoteField(replaced ? replacement : index, out);
}
