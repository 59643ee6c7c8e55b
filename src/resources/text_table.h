// The one reader of the game's text tables: UTF-16 files of TAB-separated records.
//
// Every table (interface strings, fonts, events, abstracts, items, documents, dialogue, level
// word lists) is read here under the same rules; what differs from table to table is stated
// in its TableRules: how many units a line may hold, whether the first line is a heading, and
// whether a short line ends the table. Each caller then takes the columns it knows.
//
// A row is one line (LF, or CR LF, ends it) split at TAB. A run of tabs is one separator, so
// no field is ever empty and a column cannot be left blank. A field may be enclosed in double
// quotes with doubled quotes inside; UnquoteField removes them. Quotes do not protect a TAB:
// a tab always separates. Fields past kMaxFields are ignored.
//
// Bad input never goes past a buffer and never stops the reading: a longer line is cut to
// the table's line capacity (the rest of that line is skipped; the next row starts on the
// next line), and a field is cut to the caller's buffer. Each of the two kinds of cut is
// logged once per table read, naming the file, the line and the limit. A missing file is a
// table without rows; whether that is worth a diagnostic is the caller's choice.
#pragma once

#include <string>
#include <vector>

#include "resources/wide_buffer.h"

struct TextFile;

// A short-line rule of TableRules::endLength that never ends a table.
constexpr int kNoEndLine = -1;

struct TableRules {
  // Units read per line, the terminator included: a line holds lineCapacity - 1 units.
  int lineCapacity = 1024;
  // The first line is a heading and is skipped.
  bool heading = false;
  // A line (its CR LF removed) of at most this many units ends the table; kNoEndLine: never.
  int endLength = kNoEndLine;
  // The current language's version of the table is laid over it (see above).
  bool layered = false;
};

// What laying a language's table over the base found; each entry names a key and a line.
struct LayerProblems {
  struct Entry {
    std::u16string key;
    int line = 0;  // of the base table for a missing key, else of the language's table
  };
  std::vector<Entry> missing;     // base keys the language lacks
  std::vector<Entry> unknown;     // language keys the base lacks
  std::vector<Entry> extraField;  // a language row with more fields than its base rows
  std::vector<Entry> noText;      // a language row with fewer than two fields
  bool Empty() const {
    return missing.empty() && unknown.empty() && extraField.empty() && noText.empty();
  }
};

class TextTable {
 public:
  static constexpr int kMaxFields = 8;

  // Opens the archive entry `path` as a UTF-16 text file; a missing file gives no rows. A
  // layered table lays the current language's version over it, when the archives hold one.
  TextTable(const char16_t* path, const TableRules& tableRules);
  // Lays the table `layer` over `base` (both read from their current positions and left the
  // caller's) as a layered table does. With `problems` what the layering found goes there
  // instead of to the log. A null `layer` reads `base` alone.
  TextTable(TextFile* base, const char16_t* baseName, TextFile* layer, const char16_t* layerName,
            const TableRules& tableRules, LayerProblems* problems = nullptr);
  // Reads `source` from its current position (its byte-order mark, if any, already consumed).
  // The file stays the caller's; `tableName` names the table in diagnostics.
  TextTable(TextFile* source, const char16_t* tableName, const TableRules& tableRules);
  ~TextTable();
  TextTable(const TextTable&) = delete;
  TextTable& operator=(const TextTable&) = delete;

  bool IsOpen() const { return file != nullptr; }

  // Moves to the next row: true with its fields, false at the end of the file or at a line
  // that ends the table (and on every call after that). A blank line, or one of tabs only, is
  // a row without fields.
  bool NextRow();
  // The table ended at a line of at most TableRules::endLength units (not at the file's end).
  bool EndedAtShortLine() const { return endedAtShortLine; }

  // The line of the file the current row came from, counting from 1 (the heading is line 1).
  int LineNumber() const { return lineNumber; }
  // The current row came from the language's table laid over the base (its LineNumber counts
  // in that file).
  bool RowFromLayer() const { return rowFromLayer; }
  int FieldCount() const { return fieldCount; }
  // Field `index` (from 0) as it stands in the line, or null past the last field.
  const char16_t* Field(int index) const;
  // True when field `index` exists and equals `text` ignoring case.
  bool FieldIs(int index, const char16_t* text) const;

  // Field `index` copied into `out` as it stands, or unquoted. `out` is emptied first; false
  // when the field is missing. A longer field is cut to the buffer.
  bool CopyField(int index, WideBuffer out);
  bool UnquoteField(int index, WideBuffer out);
  // Field `index` unquoted, or field `replacement` instead when that one is longer than one
  // unit: the translation columns of the tables, where a one-character placeholder such as
  // "0" keeps the original.
  bool PickText(int index, int replacement, WideBuffer out);

 private:
  void Start(TextFile* source, const char16_t* name, const TableRules& tableRules);
  bool ReadLine(bool reportCut);
  void Deliver(int index, const char16_t* text, WideBuffer out);
  void Layer(TextFile* base, const char16_t* baseName, TextFile* layer,
             const std::u16string& layerName, LayerProblems* problems);
  bool NextStoredRow();

  // The rows of a layered table, merged at construction; NextRow walks them.
  struct StoredRow {
    std::vector<std::u16string> fields;
    int line = 0;
    bool fromLayer = false;
  };

  TextFile* file = nullptr;
  bool ownsFile = false;
  std::string name;  // UTF-8, for diagnostics
  TableRules rules;
  std::vector<char16_t> line;
  std::vector<char16_t> scratch;
  const char16_t* fields[kMaxFields] = {};
  int fieldCount = 0;
  int lineNumber = 0;
  bool headingDone = false;
  bool ended = false;
  bool endedAtShortLine = false;
  bool reportedLineCut = false;
  bool reportedFieldCut = false;
  bool layeredRows = false;
  std::vector<StoredRow> rows;
  size_t nextStored = 0;
  std::string layerFileName;  // UTF-8, for diagnostics on rows of the language's table
  bool rowFromLayer = false;
};
