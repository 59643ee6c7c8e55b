// larkspur-tool lint DATA: checks that every reference in a data set resolves.
//
// It reads the tables (interface strings, items, documents, abstracts, events), every scene and
// every script, and follows what they refer to: scenes, pictures, sounds, music, scripts,
// interface keys, items, documents, abstracts, event rows and the textures of particle systems
// must exist; command and condition keywords must be ones the interpreter knows; words, lines
// and object counts must keep their limits; particle systems must have parameters the game
// takes as they are; texts must fit where the game shows them (lint_fit.h). What the game reads
// is checked as it reads it: table columns (an empty field moves the rest), the kinds of screen
// a scene or "puzzle" names (game/kinds.h) with their counts and end rows, the arguments each
// command's row requires, the objects commands name, the conversions of formatted interface
// strings; pictures, sounds and fonts go through the game's decoders (lint_media.h). The game
// is followed from its first scene, or from `--start SCENE`. Each problem is one line
// "file: place: what" on stdout (a TOML source's place is the line of its table); the exit code
// is 1 when there was any.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/strings.h"
#include "script/script_bindings.h"
#include "tools/commands.h"
#include "tools/lint_data.h"
#include "tools/lint_fit.h"
#include "tools/lint_languages.h"
#include "tools/lint_media.h"
#include "tools/linter.h"

namespace lint {

std::u16string Trimmed(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return u"";
  const size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

std::vector<std::u16string> Fields(const std::u16string& line) {
  std::vector<std::u16string> fields;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(u'\t', start);
    if (end == std::u16string::npos) end = line.size();
    if (end > start) {
      char16_t unquoted[1024];
      Unquote(unquoted, line.substr(start, end - start).c_str());
      fields.emplace_back(unquoted);
    }
    start = end + 1;
  }
  return fields;
}

std::vector<std::u16string> SplitAt(const std::u16string& text, const std::u16string& delimiters) {
  std::vector<std::u16string> parts;
  std::u16string current;
  for (char16_t c : text) {
    if (delimiters.find(c) != std::u16string::npos) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::vector<LinePart> PartsOf(const std::u16string& line, bool* unclosed) {
  std::vector<LinePart> parts;
  bool open = false;
  std::u16string condition;
  for (const std::u16string& item : SplitAt(line, u",")) {
    if (open) {
      condition += u"," + item;
      if (item.find(u')') != std::u16string::npos) {
        parts.push_back({true, condition.substr(0, condition.find(u')'))});
        open = false;
      }
      continue;
    }
    const size_t paren = item.find(u'(');
    if (paren != std::u16string::npos) {
      condition = item.substr(paren + 1);
      if (condition.find(u')') != std::u16string::npos)
        parts.push_back({true, condition.substr(0, condition.find(u')'))});
      else
        open = true;
      continue;
    }
    parts.push_back({false, Trimmed(item)});
  }
  *unclosed = open;
  return parts;
}

int Linter::Run() {
  ReadTables();
  ReadSceneObjects();
  for (const std::u16string& path : data.List(u"scenes"))
    if (FoldedText(path).ends_with(u".mm1")) CheckScene(path);
  CheckEvents();
  CheckStoryParagraphs();
  for (const std::u16string& path : data.List(u"text"))
    if (FoldedText(path).rfind(u"text\\scripts\\", 0) == 0) CheckScript(path);
  CheckDocuments();
  FollowGame();
  const LintReport report = [this](const std::string& file, const std::string& place,
                                   const std::string& what) { Report(file, place, what); };
  CheckTextsFit(data, messageKeys, report);
  for (const std::u16string& language : LintLanguages(data)) {
    CheckLanguageTables(data, language, report);
    std::vector<std::u16string> lines;
    for (const std::u16string& path : LanguageTablePaths(data, language)) Table(path, &lines);
    CheckTextsFit(data, messageKeys, report, language);
  }
  CheckMedia(data, report);
  return problems == 0 ? 0 : 1;
}

void Linter::Report(const std::string& file, const std::string& place, const std::string& what) {
  std::printf("%s: %s: %s\n", file.c_str(), place.c_str(), what.c_str());
  ++problems;
}

// Reads a table's lines, reporting over-long ones and the first character of a line that the
// fonts cannot draw as itself; false when the table is absent.
bool Linter::Table(const std::u16string& path, std::vector<std::u16string>* lines) {
  if (!data.ReadLines(path, lines)) return false;
  for (size_t i = 0; i < lines->size(); ++i) {
    const std::u16string& line = (*lines)[i];
    const std::string place = "line " + std::to_string(i + 1);
    if (line.size() > kMaxTableLine)
      Report(
          data.FileOf(path), place,
          "longer than " + std::to_string(kMaxTableLine) + " characters (the rest is never read)");
    const std::string missing = FirstLetterWithoutGlyph(line);
    if (!missing.empty()) Report(data.FileOf(path), place, missing);
    ReportQuotes(line, data.FileOf(path), place);
    ReportEmptyField(line, data.FileOf(path), place);
  }
  return true;
}

// An empty field (a TAB first, or two in a row, before more text) is no column: a run of
// TABs is one separator, so every field after it moves one column left.
void Linter::ReportEmptyField(const std::u16string& line, const std::string& file,
                              const std::string& place) {
  const size_t text = line.find_first_not_of(u'\t');
  if (text == std::u16string::npos) return;  // blank, or TABs only: a row without fields
  size_t column = 1;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != u'\t') continue;
    const bool empty = i == 0 || line[i - 1] == u'\t';
    if (empty && line.find_first_not_of(u'\t', i) != std::u16string::npos) {
      Report(file, place,
             "column " + std::to_string(column) +
                 " is empty: TABs in a row are one separator, so the fields after it move "
                 "one column left (write a placeholder such as '.')");
      return;
    }
    ++column;
  }
}

// A field that opens a quote and never closes it keeps its quote mark as text.
void Linter::ReportQuotes(const std::u16string& line, const std::string& file,
                          const std::string& place) {
  size_t column = 0;
  for (const std::u16string& field : SplitAt(line, u"\t")) {
    ++column;
    if (field.front() == u'"' && (field.size() == 1 || field.back() != u'"')) {
      Report(file, place,
             "column " + std::to_string(column) +
                 ": a quote is opened and never closed (the quote mark shows as text)");
      return;
    }
  }
}

// Field `column` (1-based, after unquoting) longer than `limit`: the game cuts it.
void Linter::CheckFieldLength(const std::vector<std::u16string>& fields, size_t column,
                              size_t limit, const std::string& what, const std::string& file,
                              const std::string& place) {
  if (column > fields.size() || fields[column - 1].size() <= limit) return;
  Report(file, place,
         what + " is " + std::to_string(fields[column - 1].size()) + " characters; only " +
             std::to_string(limit) + " are kept");
}

// The first field of every line, folded, as the set of names a table answers to.
std::set<std::u16string> Linter::Names(const std::u16string& path) {
  std::set<std::u16string> names;
  std::vector<std::u16string> lines;
  if (!Table(path, &lines)) return names;
  for (const std::u16string& line : lines) {
    const auto fields = Fields(line);
    if (!fields.empty()) names.insert(FoldedText(fields[0]));
  }
  return names;
}

void Linter::ReadTables() {
  std::vector<std::u16string> lines;
  const std::u16string interface = u"text\\interface.txt";
  if (!Table(interface, &lines)) {
    Report(data.FileOf(interface), "file", "missing: the game has no interface strings");
  } else {
    // A header row, then keys up to the first line of four characters or fewer.
    size_t end = lines.size();
    for (size_t i = 1; i < lines.size(); ++i) {
      if (lines[i].size() <= 4) {
        end = i;
        break;
      }
      const auto fields = Fields(lines[i]);
      if (!fields.empty()) interfaceKeys.insert(FoldedText(fields[0]));
      const std::string file = data.FileOf(interface);
      const std::string place = "line " + std::to_string(i + 1);
      if (fields.size() < 2)
        Report(file, place, "no text column: the key shows nothing");
      else
        CheckConversions(fields, file, place);
      CheckFieldLength(fields, 1, 31, "the key", file, place);
      CheckFieldLength(fields, 2, 511, "the text", file, place);
    }
    for (size_t i = end + 1; i < lines.size(); ++i) {
      if (lines[i].size() > 4) {
        Report(data.FileOf(interface), "line " + std::to_string(i + 1),
               "follows the short line " + std::to_string(end + 1) +
                   ", which ends the table: this key is never found");
        break;
      }
    }
  }
  items = Names(u"text\\items.txt");
  CheckItemColumns();
  abstracts = Names(u"text\\abstract.txt");
  eventRows = Names(u"text\\events.txt");
  ReadEventColumns();
  std::vector<std::u16string> dialogue;
  hasDialogueTable = Table(u"text\\dialogue.txt", &dialogue);
  for (size_t i = 0; i < dialogue.size(); ++i) {
    const auto fields = Fields(dialogue[i]);
    if (!fields.empty()) dialogueLines.emplace(FoldedText(fields[0]), Named{fields[0], i + 1});
    if (!fields.empty() && fields.size() < 3)
      Report(data.FileOf(u"text\\dialogue.txt"), "line " + std::to_string(i + 1),
             "dialogue '" + ToUtf8(fields[0]) +
                 "' has a line without speaker and text (3 columns: id, speaker, text): the "
                 "game skips it");
  }
}

// A conversion that does not fit the value the game gives shows as written, and a careless
// one could read what was never given: each is reported.
void Linter::CheckConversions(const std::vector<std::u16string>& fields, const std::string& file,
                              const std::string& place) {
  for (const FormattedKey& formatted : kFormattedKeys) {
    if (!EqualsNoCase(fields[0].c_str(), formatted.key)) continue;
    const size_t used = fields.size() > 2 && fields[2].size() > 1 ? 2 : 1;
    const FormatArgument value =
        formatted.number ? FormatArgument(1) : FormatArgument(static_cast<const char16_t*>(u"x"));
    const std::string misfits =
        FormatMisfits(fields[used].c_str(), std::span<const FormatArgument>(&value, 1));
    if (!misfits.empty())
      Report(file, place,
             "'" + ToUtf8(fields[0]) + "' is shown with " +
                 (formatted.number ? "a number (%d)" : "a text (%s)") + ": " + misfits +
                 " (write %% for a percent sign)");
  }
}

// Rows of text\events.txt: the end command line, the one a level or puzzle of the row's name
// runs when it ends, is column 4; a row with fewer columns ends that level with nothing.
void Linter::CheckEventRowColumns(const std::u16string& name, const std::string& file,
                                  const std::string& place, const char* what) {
  const auto it = eventColumns.find(FoldedText(name));
  if (it == eventColumns.end() || it->second.columns >= 4) return;
  shortRowsReported.insert(FoldedText(name));
  Report(file, place,
         std::string(what) + " '" + ToUtf8(name) +
             "' ends with nothing run: its row in text\\events.txt (line " +
             std::to_string(it->second.line) + ") has " + std::to_string(it->second.columns) +
             " columns and the end command line is column 4 (write '.' in unused columns)");
}

// A story box's key needs its paragraph column (4); every line of an abstract needs column 2.
void Linter::CheckStoryParagraphs() {
  const std::u16string path = u"text\\abstract.txt";
  std::vector<std::u16string> lines;
  if (!data.ReadLines(path, &lines)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto fields = Fields(lines[i]);
    if (fields.empty()) continue;
    const std::string place = "line " + std::to_string(i + 1);
    if (fields.size() < 2)
      Report(data.FileOf(path), place, "no heading column: the line shows nothing");
    else if (fields.size() < 4 && storyKeys.count(FoldedText(fields[0])))
      Report(data.FileOf(path), place,
             "'" + ToUtf8(fields[0]) +
                 "' is opened in a story box, which shows column 4 as the paragraph: this line "
                 "has " +
                 std::to_string(fields.size()) + " columns");
  }
}

// Items: a name and a description (the third column replaces it when longer than one
// character), which the clue box holds up to 255 characters of.
void Linter::CheckItemColumns() {
  const std::u16string path = u"text\\items.txt";
  std::vector<std::u16string> lines;
  if (!data.ReadLines(path, &lines)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto fields = Fields(lines[i]);
    if (fields.empty()) continue;
    const std::string place = "line " + std::to_string(i + 1);
    if (fields.size() < 2) {
      Report(data.FileOf(path), place, "no description column: the clue box shows no text");
      continue;
    }
    CheckFieldLength(fields, 1, 255, "the item name", data.FileOf(path), place);
    const size_t used = fields.size() > 2 && fields[2].size() > 1 ? 3 : 2;
    CheckFieldLength(fields, used, 255, "the description", data.FileOf(path), place);
  }
}

void Linter::CheckExists(const std::u16string& path, const std::string& file,
                         const std::string& place, const char* what) {
  if (data.Exists(path)) return;
  std::string message = std::string(what) + " '" + ToUtf8(path) + "' does not exist";
  if (path.find(u'/') != std::u16string::npos) {
    std::u16string fixed = path;
    for (char16_t& c : fixed)
      if (c == u'/') c = u'\\';
    message += ": data paths use backslashes ('" + ToUtf8(fixed) + "')";
  }
  Report(file, place, message);
}

void Linter::CheckCondition(const std::u16string& condition, const std::string& file,
                            const std::string& place) {
  for (std::u16string term : SplitAt(condition, u",|()")) {
    term = Trimmed(term);
    if (!term.empty() && term[0] == u'!') term = Trimmed(term.substr(1));
    if (term.empty()) continue;
    const std::u16string keyword = SplitAt(term, u" ").front();
    if (!IsKnownConditionKeyword(keyword.c_str()))
      Report(file, place, "unknown condition keyword '" + ToUtf8(keyword) + "'");
  }
}

// One command, as "KEYWORD P1 P2 P3 P4...". `fromScript` commands are not split at commas.
void Linter::CheckCommand(const std::u16string& command, const std::string& file,
                          const std::string& place) {
  const auto words = SplitAt(command, u" ");
  if (words.empty()) return;
  const std::u16string& keyword = words[0];
  auto word = [&](size_t i) { return i < words.size() ? words[i] : std::u16string(); };
  if (!IsKnownCommandKeyword(keyword.c_str())) {
    Report(file, place, "unknown command '" + ToUtf8(keyword) + "'");
    return;
  }
  const size_t limits[] = {63, 255, 63, 63};
  for (size_t i = 0; i < 4 && i < words.size(); ++i)
    if (words[i].size() > limits[i])
      Report(file, place,
             "word '" + ToUtf8(words[i]) + "' is longer than " + std::to_string(limits[i]) +
                 " characters");
  const size_t required = RequiredCommandArguments(keyword.c_str());
  if (words.size() - 1 < required) {
    Report(file, place,
           "'" + ToUtf8(command) + "' lacks " + (required == 1 ? "its argument" : "arguments") +
               ": " + ToUtf8(keyword) + " needs " + std::to_string(required));
    return;
  }
  const CommandArguments& arguments = *FindCommandArguments(keyword.c_str());
  for (size_t i = 0; i < kCommandArgumentCount; ++i)
    CheckArgument(arguments[i], word(i + 1), word(i), file, place);
  if (EqualsNoCase(keyword.c_str(), u"puzzle")) CheckKindWords(words, false, file, place);
  CheckObjectTarget(words, file, place);
}

}  // namespace lint

using lint::Linter;

int RunLint(int argc, char** argv) {
  const char* dir = nullptr;
  std::u16string start;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--start" && i + 1 < argc && argv[i + 1][0])
      start = ToUtf16(argv[++i]);
    else if (!dir && argv[i][0] != '-')
      dir = argv[i];
    else
      return kUsageError;
  }
  if (!dir) return kUsageError;
  auto data = OpenLintData(dir);
  if (!data) return 1;
  Linter linter(*data, start);
  const int result = linter.Run();
  if (linter.problems > 0)
    std::fprintf(stderr, "larkspur-tool: lint: %d problem%s\n", linter.problems,
                 linter.problems == 1 ? "" : "s");
  return result;
}
