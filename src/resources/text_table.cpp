// Text tables: lines of a UTF-16 text file split at TAB (see text_table.h).
//
// Lines come from ReadTextLine into a buffer of the table's capacity; whether a line was cut
// is told by how far the file position moved, which counts every unit of the line, stored or
// skipped. Fields are tokens of the line buffer itself, so they live until the next row.
#include "resources/text_table.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "base/log.h"
#include "base/utf.h"
#include "resources/archive.h"
#include "resources/data_language.h"
#include "resources/strings.h"
#include "resources/text_file.h"

namespace {

// "3 keys missing (first 'x')" for a non-empty kind, else nothing.
std::string Count(const std::vector<LayerProblems::Entry>& entries, const char* what) {
  // The quoted key is the earliest offending row in reading order; an empty result lets Layer
  // leave that kind out of its joined message.
  if (entries.empty()) return {};
  return std::to_string(entries.size()) + " " + what + " (first '" + ToUtf8(entries[0].key) +
         "' at line " + std::to_string(entries[0].line) + ")";
}

}  // namespace

// A missing base stays a table without rows, and no language version is then looked for. The
// language file can be closed at once because Layer copies its rows into strings.
TextTable::TextTable(const char16_t* path, const TableRules& tableRules) {
  TextFile* base = OpenTextFile(path);
  Start(base, path, tableRules);
  ownsFile = true;
  if (!base || !tableRules.layered) return;
  const std::u16string local = LanguagePath(path);
  if (local.empty() || !ArchiveFileExists(local.c_str())) return;
  TextFile* layer = OpenTextFile(local.c_str());
  Layer(base, path, layer, local, nullptr);
  CloseTextFile(layer);
}

// ownsFile stays false here, so the destructor leaves `source` open for the caller.
TextTable::TextTable(TextFile* source, const char16_t* tableName, const TableRules& tableRules) {
  Start(source, tableName, tableRules);
}

TextTable::TextTable(TextFile* base, const char16_t* baseName, TextFile* layer,
                     const char16_t* layerName, const TableRules& tableRules,
                     LayerProblems* problems) {
  Start(base, baseName, tableRules);
  // Without a layer nothing is merged: NextRow then reads `base` line by line and `problems` is
  // left untouched.
  if (base && layer) Layer(base, baseName, layer, layerName ? layerName : u"", problems);
}

// Reads both files to their end through two plain tables, sorts the language's rows by folded key,
// then walks the base rows in order and decides for each key whose rows go into `rows`.
void TextTable::Layer(TextFile* base, const char16_t* baseName, TextFile* layer,
                      const std::u16string& layerName, LayerProblems* problems) {
  TableRules plain = rules;
  plain.layered = false;
  auto readAll = [](TextTable& table, bool fromLayer) {
    std::vector<StoredRow> out;
    while (table.NextRow()) {
      StoredRow row;
      row.line = table.LineNumber();
      row.fromLayer = fromLayer;
      // Copied, since the field pointers lead into the line buffer that the next NextRow
      // overwrites.
      for (int i = 0; i < table.FieldCount(); ++i) row.fields.emplace_back(table.Field(i));
      out.push_back(std::move(row));
    }
    return out;
  };
  TextTable baseTable(base, baseName, plain);
  const std::vector<StoredRow> baseRows = readAll(baseTable, false);
  // Taken over here because NextRow on stored rows returns before it reaches the short-line test.
  endedAtShortLine = baseTable.EndedAtShortLine();
  TextTable layerTable(layer, layerName.c_str(), plain);
  const std::vector<StoredRow> layerRows = readAll(layerTable, true);
  layerFileName = ToUtf8(layerName);
  layeredRows = true;

  // Duplicate keys share the largest count: base rows of 2 and 3 fields under one key allow the
  // language 3.
  std::map<std::u16string, size_t> widest;  // the most fields of a base row, by folded key
  for (const StoredRow& row : baseRows)
    if (!row.fields.empty()) {
      size_t& most = widest[FoldedText(row.fields[0])];
      most = std::max(most, row.fields.size());
    }
  // The pointers lead into layerRows, which stays unchanged until the merge is done.
  struct Group {
    std::vector<const StoredRow*> rows;
    bool bad = false;
  };
  std::map<std::u16string, Group> groups;  // the language's rows, by folded key
  LayerProblems found;
  for (const StoredRow& row : layerRows) {
    if (row.fields.empty()) continue;
    const std::u16string key = FoldedText(row.fields[0]);
    Group& group = groups[key];
    group.rows.push_back(&row);
    const auto most = widest.find(key);
    const LayerProblems::Entry entry{row.fields[0], row.line};
    if (most == widest.end()) {
      // An unknown key is noted at its first row only. Its group is never placed, as the loop
      // below looks up base keys alone.
      if (group.rows.size() == 1) found.unknown.push_back(entry);
    } else if (row.fields.size() < 2) {
      // One bad row rejects the whole group, so a key never mixes rows of both languages.
      group.bad = true;
      found.noText.push_back(entry);
    } else if (row.fields.size() > most->second) {
      group.bad = true;
      found.extraField.push_back(entry);
    }
  }
  std::set<std::u16string> placed;
  for (const StoredRow& row : baseRows) {
    if (row.fields.empty()) {
      rows.push_back(row);
      continue;
    }
    const std::u16string key = FoldedText(row.fields[0]);
    const auto group = groups.find(key);
    const bool first = placed.insert(key).second;
    if (group == groups.end() || group->second.bad) {
      if (first && group == groups.end()) found.missing.push_back({row.fields[0], row.line});
      rows.push_back(row);
    } else if (first) {
      // All the language's rows for a key go where its first base row stood, and later base rows
      // of that key are dropped. Base A, B, A with three language rows for A gives A, A, A, B.
      for (const StoredRow* own : group->second.rows) rows.push_back(*own);
    }
  }
  if (problems) {
    *problems = found;
    return;
  }
  if (found.Empty()) return;
  std::string counts;
  for (const std::string& part :
       {Count(found.missing, "keys missing"), Count(found.extraField, "rows with an extra field"),
        Count(found.noText, "rows without a text"), Count(found.unknown, "keys the base lacks")})
    if (!part.empty()) counts += (counts.empty() ? "" : ", ") + part;
  LogMessage("%s: %s; the base texts are shown for them", layerFileName.c_str(), counts.c_str());
}

// NextRow has already reset fieldCount. The field pointers stay good between rows because `rows`
// no longer changes after construction.
bool TextTable::NextStoredRow() {
  if (nextStored >= rows.size()) {
    ended = true;
    return false;
  }
  const StoredRow& row = rows[nextStored++];
  lineNumber = row.line;
  rowFromLayer = row.fromLayer;
  for (const std::u16string& field : row.fields) {
    if (fieldCount == kMaxFields) break;
    fields[fieldCount++] = field.c_str();
  }
  return true;
}

TextTable::~TextTable() {
  if (ownsFile) CloseTextFile(file);
}

void TextTable::Start(TextFile* source, const char16_t* tableName, const TableRules& tableRules) {
  file = source;
  name = ToUtf8(tableName);
  rules = tableRules;
  // At least one unit is needed for the terminator; ReadLine also subtracts one from this value as
  // an unsigned number, which would wrap at 0.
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
  // Looks back in the file's bytes, not in the line buffer, because a cut line has lost its ending
  // there.
  auto unitBack = [this](size_t back) {
    const uint8_t* p = file->data + file->position - 2 * back;
    return static_cast<char16_t>(p[0] | p[1] << 8);
  };
  if (units > 0 && unitBack(1) == u'\n') {
    --units;
    if (units > 0 && unitBack(2) == u'\r') --units;
  }
  // With capacity 4 the limit is 3: "abc" with CR LF moves the position 5 units, less 2 is 3, not
  // cut; "abcd" leaves 4 and is reported.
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
  if (layeredRows) return NextStoredRow();
  if (!file || ended) return false;
  if (rules.heading && !headingDone) {
    headingDone = true;
    if (!ReadLine(false)) ended = true;
  }
  if (ended || !ReadLine(true)) {
    ended = true;
    return false;
  }
  // The sign test must come first: -1 cast to size_t would be the largest value and end the table
  // at its first line. With endLength 0 only an empty line ends it.
  if (rules.endLength >= 0 && WideLength(line.data()) <= static_cast<size_t>(rules.endLength)) {
    ended = true;
    endedAtShortLine = true;
    return false;
  }
  // A local state keeps this scan apart from the program-wide one of NextToken.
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

// A missing field equals nothing, not even a null `text`, which otherwise compares as empty.
bool TextTable::FieldIs(int index, const char16_t* text) const {
  const char16_t* field = Field(index);
  return field && EqualsNoCase(field, text ? text : u"");
}

void TextTable::Deliver(int index, const char16_t* text, WideBuffer out) {
  const size_t length = WideLength(text);
  // The capacity includes the terminator, so a field of exactly that many units already loses one.
  if (length >= out.capacity && !reportedFieldCut) {
    reportedFieldCut = true;
    LogMessage(
        "%s line %d: field %d is longer than %zu characters; cut to %zu (later cuts in "
        "this file are not reported)",
        (rowFromLayer ? layerFileName : name).c_str(), lineNumber, index + 1, out.capacity - 1,
        out.capacity - 1);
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
  // Without a buffer the call still tells whether the field exists.
  if (!out) return true;
  // A field is part of a line, and unquoting never lengthens it: the scratch line holds it.
  Unquote(WideBuffer(scratch.data(), scratch.size()), field);
  // Unquoting comes before the length check: a quoted abc is 5 units in the line but fits a buffer
  // of 4.
  Deliver(index, scratch.data(), out);
  return true;
}

// The length is that of the raw field, quotes included: 0 keeps the original, while a quoted 0 has
// 3 units and replaces it. A missing replacement also keeps the original.
bool TextTable::PickText(int index, int replacement, WideBuffer out) {
  const char16_t* other = Field(replacement);
  const bool replaced = other && WideLength(other) > 1;
  return UnquoteField(replaced ? replacement : index, out);
}
