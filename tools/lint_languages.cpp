// The languages of a data set: every layered table in every language, key for key.
#include "tools/lint_languages.h"

#include <set>

#include "base/utf.h"
#include "game/levels/level_labels.h"
#include "hud/dialogue_lines.h"
#include "resources/data_language.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "resources/text_table.h"
#include "tools/lint_data.h"
#include "ui/boxes/clue_box.h"
#include "ui/boxes/story_box.h"
#include "ui/interface_table.h"

namespace {

// A base table's path with the rules its keys are compared by. LayeredTables builds the list of
// them, and the key check, the path list and the search for stray files all work from that list,
// so a table added there is covered by each of them.
struct LayeredTable {
  std::u16string path;
  TableRules rules;
};

// compare clips the count to the text's length, so a text shorter than `start` is simply unequal.
// Case counts here: callers pass folded text.
bool StartsWith(const std::u16string& text, const std::u16string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::u16string& text, const std::u16string& end) {
  // The size test has to come first: for a shorter text the subtraction would wrap around and
  // compare would throw on the position.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The tables the game lays a language over: the four word tables of text\ and each list
// level's word file (scenes\NAME.txt, directly in the folder).
std::vector<LayeredTable> LayeredTables(LintData& data) {
  std::vector<LayeredTable> tables = {{kInterfaceTablePath, kInterfaceTableRules},
                                      {kItemTablePath, kItemTableRules},
                                      {kAbstractTablePath, kAbstractTableRules},
                                      {kDialogueTablePath, kDialogueTableRules}};
  for (const std::u16string& path : data.List(u"scenes")) {
    const std::u16string folded = FoldedText(path);
    // The search starts at 7, just past "scenes\". "scenes\case1.txt" has no further backslash and
    // is taken; "scenes\de\case1.txt" has one and is left out, so a language's own version is not
    // listed as a base table.
    if (EndsWith(folded, u".txt") && folded.find(u'\\', 7) == std::u16string::npos)
      tables.push_back({path, kLevelLabelRules});
  }
  return tables;
}

std::string KeyPlace(const LayerProblems::Entry& entry) {
  return "line " + std::to_string(entry.line);
}

void CheckTable(LintData& data, const LayeredTable& table, const std::u16string& language,
                const LintReport& report) {
  const std::u16string layerPath = LanguagePathFor(table.path.c_str(), language);
  const std::string layerFile = data.FileOf(layerPath);
  const std::string baseFile = data.FileOf(table.path);
  TextFile* base = OpenLintTable(data, table.path);
  // The layer is opened only over a base that opened. Without a base both pointers stay null and
  // the table gives no report at all.
  TextFile* layer = base ? OpenLintTable(data, layerPath) : nullptr;
  if (base && !layer)
    report(layerFile, "file", "missing: every text of " + baseFile + " shows in the base language");
  if (base && layer) {
    LayerProblems problems;
    // The merged table itself is not read: it is built because merging fills `problems`. It goes
    // out of scope before the two files are closed below.
    TextTable merged(base, table.path.c_str(), layer, layerPath.c_str(), table.rules, &problems);
    // A missing key has no line in the layer, so the place is "file" and the base's line goes into
    // the message. The other three lists carry lines of the layer.
    for (const auto& entry : problems.missing)
      report(layerFile, "file",
             "has no key '" + ToUtf8(entry.key) + "' (" + baseFile + " line " +
                 std::to_string(entry.line) + "): the base text shows");
    for (const auto& entry : problems.unknown)
      report(layerFile, KeyPlace(entry),
             "key '" + ToUtf8(entry.key) + "' is not in " + baseFile + ": it never shows");
    for (const auto& entry : problems.extraField)
      report(layerFile, KeyPlace(entry),
             "key '" + ToUtf8(entry.key) + "' has more columns than in " + baseFile +
                 ": the base text shows");
    for (const auto& entry : problems.noText)
      report(layerFile, KeyPlace(entry),
             "key '" + ToUtf8(entry.key) + "' has no text column: the base text shows");
  }
  CloseTextFile(layer);
  CloseTextFile(base);
}

}  // namespace

std::vector<std::u16string> LintLanguages(LintData& data) {
  // The set drops repeated codes and sorts them, which gives the same order on every run.
  std::set<std::u16string> codes;
  const std::u16string tail = u"\\interface.txt";
  for (const std::u16string& path : data.List(u"text")) {
    const std::u16string folded = FoldedText(path);
    // "text\" has 5 characters and the tail 14. The base table "text\interface.txt" has 18 and
    // fails the size test; "text\de\interface.txt" has 21, which leaves 2 for the code "de".
    if (folded.size() <= 5 + tail.size() || !StartsWith(folded, u"text\\") ||
        !EndsWith(folded, tail))
      continue;
    const std::u16string code = folded.substr(5, folded.size() - 5 - tail.size());
    // A code is a single folder name: "text\a\b\interface.txt" would give "a\b" and is passed
    // over.
    if (!code.empty() && code.find(u'\\') == std::u16string::npos) codes.insert(code);
  }
  return {codes.begin(), codes.end()};
}

std::vector<std::u16string> LanguageTablePaths(LintData& data, const std::u16string& language) {
  std::vector<std::u16string> paths;
  for (const LayeredTable& table : LayeredTables(data))
    paths.push_back(LanguagePathFor(table.path.c_str(), language));
  return paths;
}

void CheckLanguageTables(LintData& data, const std::u16string& language, const LintReport& report) {
  const std::vector<LayeredTable> tables = LayeredTables(data);
  for (const LayeredTable& table : tables) CheckTable(data, table, language, report);
  // A table in the language's folders that no base table has is never read.
  const std::u16string folder = u"\\" + FoldedText(language) + u"\\";
  for (const char16_t* root : {u"text", u"scenes"})
    for (const std::u16string& path : data.List(root)) {
      const std::u16string folded = FoldedText(path);
      const size_t at = folded.find(folder);
      if (at == std::u16string::npos || !EndsWith(folded, u".txt")) continue;
      // Cuts the language folder out but keeps one backslash: in "text\de\items.txt" `at` is 4 and
      // the rest is taken from 7, giving "text\items.txt". The position was found in the folded
      // path and is used on the original, so folding must not change a text's length.
      const std::u16string basePath = path.substr(0, at) + path.substr(at + folder.size() - 1);
      bool known = false;
      for (const LayeredTable& table : tables)
        known = known || FoldedText(table.path) == FoldedText(basePath);
      if (!known)
        report(data.FileOf(path), "file",
               "stands for no table the game lays a language over (" + ToUtf8(basePath) +
                   "): it is never read");
    }
}
