// The texts that cannot fit where the game shows them (see lint_fit.h).
#include "tools/lint_fit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "base/utf.h"
#include "hud/dialogue_lines.h"
#include "hud/dialogue_system.h"
#include "resources/data_language.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "resources/text_table.h"
#include "tools/lint_data.h"
#include "ui/boxes/box.h"
#include "ui/boxes/button_box.h"
#include "ui/boxes/clue_box.h"
#include "ui/boxes/story_box.h"
#include "ui/interface_manager.h"
#include "ui/interface_table.h"
#include "ui/text/font_list.h"
#include "ui/text/text_fit.h"

namespace {

// The pause text is measured in this font against the whole screen, not against a box.
constexpr int kPauseFont = 4;
// The boxes the game opens by itself, with the keys of their messages.
const char16_t* const kGameMessageKeys[] = {u"miss", u"timeout", u"confirmdel"};

std::string Place(int line) { return "line " + std::to_string(line); }

// One of the data's text tables, read by the game's table reader under the game's rules; with a
// `language`, a layered table has that language's version laid over it as the game lays it.
class SourceTable {
 public:
  // Members are initialised in the order they are declared, and `layer` is opened from
  // `layerPath`, so `layerPath` must stay declared before it. An empty `layerPath`, as for a table
  // whose rules are not layered, means no layer is opened.
  SourceTable(LintData& data, const std::u16string& path, const TableRules& rules,
              const std::u16string& language)
      : file(OpenLintTable(data, path)),
        layerPath(rules.layered ? LanguagePathFor(path.c_str(), language) : u""),
        layer(layerPath.empty() ? nullptr : OpenLintTable(data, layerPath)),
        baseFile(data.FileOf(path)),
        layerFile(data.FileOf(layerPath)),
        checkingLanguage(!language.empty()) {
    table =
        std::make_unique<TextTable>(file, path.c_str(), layer, layerPath.c_str(), rules, &ignored);
  }
  ~SourceTable() {
    // The table was built on both files, so it must go before they are closed.
    table.reset();
    CloseTextFile(layer);
    CloseTextFile(file);
  }
  // The file the current row came from.
  const std::string& File() const { return table->RowFromLayer() ? layerFile : baseFile; }
  // The row was checked already: a base row while a language is checked.
  bool Checked() const { return checkingLanguage && !table->RowFromLayer(); }
  // A copy would close the same two files a second time.
  SourceTable(const SourceTable&) = delete;
  SourceTable& operator=(const SourceTable&) = delete;

  // With this, `table->NextRow()` reaches the TextTable, while `table.File()` and
  // `table.Checked()` are this class's own.
  TextTable* operator->() { return table.get(); }
  TextTable& operator*() { return *table; }

 private:
  TextFile* file = nullptr;
  std::u16string layerPath;
  TextFile* layer = nullptr;
  std::string baseFile, layerFile;
  bool checkingLanguage = false;
  // The table is given this object's address, so it is declared before `table` and outlives it.
  LayerProblems ignored;  // the language check reports these (lint_languages.h)
  std::unique_ptr<TextTable> table;
};

// Holds the fonts and interface strings that the checks share. LoadFonts must succeed first, and
// ReadInterfaceStrings must run before CheckBoxMessages and CheckDialogue, which look texts up in
// its map. `data` and `report` are references, so both must outlive this object.
class FitCheck {
 public:
  FitCheck(LintData& lintData, const LintReport& lintReport, const std::u16string& checkedLanguage)
      : data(lintData), report(lintReport), language(checkedLanguage) {}

  // Reads the font table into `fonts`; false without one.
  bool LoadFonts() { return LoadLintFonts(data, &fonts); }

  void ReadInterfaceStrings() {
    SourceTable table(data, kInterfaceTablePath, kInterfaceTableRules, language);
    while (table->NextRow()) {
      char16_t text[512];
      const char16_t* key = ReadInterfaceRow(*table, text);
      if (!key) continue;
      // emplace keeps the first row of a key and ignores later ones. Rows already checked are
      // stored too, with their flag, because CheckDialogue needs speaker names from them.
      interfaceStrings.emplace(
          FoldedText(key), InterfaceRow{text, table->LineNumber(), table.File(), table.Checked()});
    }
  }

  // Reports `text` of `file` line `line` when it cannot fit `rect` in font `fontIndex` or any
  // smaller size of it; `where` names the rectangle.
  void CheckFits(int fontIndex, const TextRect& rect, const char16_t* text, uint32_t flags,
                 const std::string& file, int line, const std::string& where) {
    const AtlasFont* font = fonts.Font(fontIndex);
    // An unknown font or an empty text leaves nothing to measure, so nothing is reported.
    if (!font || !text || !text[0]) return;
    const TextLayout layout = FitTextInRect(fonts, fontIndex, rect, text, flags);
    if (layout.fits) return;
    // The message gives the size the layout ended at as well as the font's own size, to show how
    // far the text was shrunk.
    report(file, Place(line),
           "the text cannot fit " + where + " (" + std::to_string(rect.right - rect.left) + " x " +
               std::to_string(rect.bottom - rect.top) + " pixels) even at " +
               std::to_string(layout.pointSize) + " points (font " + std::to_string(fontIndex) +
               " is " + std::to_string(font->pointSize) + "); the game cuts it: shorten it");
  }

  void CheckItems() {
    int width = 0, height = 0;
    // The description's area is worked out from the picture's width, so without that picture no
    // item is checked.
    if (!data.PictureSize(u"interface\\cluebox.png", &width, &height)) return;
    SourceTable table(data, kItemTablePath, kItemTableRules, language);
    while (table->NextRow()) {
      char16_t description[256];
      if (table.Checked() || !table->PickText(1, 2, description)) continue;
      CheckFits(kClueDescriptionFont, ClueDescriptionArea(width), description,
                kTextCentre | kTextMiddle, table.File(), table->LineNumber(),
                "the clue box's description");
    }
  }

  // Neighbouring rows with the same folded key make one abstract. Rows are gathered until the key
  // changes, and `finish` then judges the group. For rows a, a, b, a it judges a with two
  // paragraphs, then b, and passes over the last a because its key was seen.
  void CheckAbstracts() {
    SourceTable table(data, kAbstractTablePath, kAbstractTableRules, language);
    std::set<std::u16string> seen;
    std::u16string key;
    int firstLine = 0;
    bool checked = false;
    std::string file;
    std::u16string title;
    std::vector<std::u16string> texts;
    auto finish = [&]() {
      // The empty key is the state before the first group. The key enters `seen` before `checked`
      // is tested, so a group skipped as already checked still claims its key, and a later group
      // with that key is not judged either.
      if (key.empty() || !seen.insert(key).second || checked) return;  // later: never shown
      // These pointers lead into `texts`, which must not change until the layout is done.
      std::vector<const char16_t*> paragraphs;
      for (const std::u16string& text : texts) paragraphs.push_back(text.c_str());
      const StoryLayout story = LayOutStory(fonts, title.c_str(), paragraphs);
      if (story.fits) return;
      // The story layout says only that something did not fit. Measuring the heading alone tells
      // which part to name: if it fits, the paragraphs are to blame.
      const TextRect titleRect = StoryTitleRect(story.frame, 0, 0);
      const bool headingFits =
          FitTextInRect(fonts, 4, titleRect, title.c_str(), kTextCentre | kTextMiddle).fits;
      report(
          file, Place(firstLine),
          "abstract '" + ToUtf8(key) + "': " +
              (headingFits ? "its paragraphs cannot fit the story box's largest frame even at " +
                                 std::to_string(story.paragraphSize) + " points"
                           : std::string("its heading cannot fit the story box's heading line")) +
              "; the game cuts it: shorten it");
    };
    while (table->NextRow()) {
      const char16_t* field = table->Field(0);
      // A row without a first field is skipped and does not end the group.
      if (!field) continue;
      const std::u16string rowKey = FoldedText(field);
      if (rowKey != key) {
        finish();
        // The group takes its line, file and checked state from its first row, so that is the row
        // a report points to.
        key = rowKey;
        firstLine = table->LineNumber();
        checked = table.Checked();
        file = table.File();
        texts.clear();
      }
      // The results of PickText are not looked at here, so both buffers start out empty and a text
      // it does not fill in counts as "".
      char16_t heading[256] = {};
      char16_t text[1024] = {};
      table->PickText(1, 2, heading);
      table->PickText(3, 4, text);
      // Every row overwrites the title, so the heading of the group's last row is the one
      // measured.
      title = heading;
      texts.emplace_back(text);
    }
    // No change of key follows the last group, so it is judged here. For an empty table the key is
    // still empty and nothing happens.
    finish();
  }

  void CheckBoxMessages(const std::set<std::u16string>& messageKeys) {
    // The keys are looked up unchanged in a map of folded keys, so `messageKeys` must hold folded
    // keys. A key that is also in kGameMessageKeys is checked once, since this is a set.
    std::set<std::u16string> keys = messageKeys;
    for (const char16_t* key : kGameMessageKeys) keys.insert(key);
    int width = 0, height = 0;
    // Without the picture only the button box messages are skipped; the pause text below needs no
    // picture.
    if (data.PictureSize(u"interface\\buttonbox.png", &width, &height)) {
      for (const std::u16string& key : keys) {
        const auto it = interfaceStrings.find(key);
        // A key with no interface string is passed over without a report.
        if (it == interfaceStrings.end() || it->second.checked) continue;
        CheckFits(kBoxMessageFont, ButtonMessageArea(width), it->second.text.c_str(),
                  kTextCentre | kTextMiddle, it->second.file, it->second.line,
                  "the button box's message");
      }
    }
    const auto pause = interfaceStrings.find(u"pause");
    if (pause != interfaceStrings.end() && !pause->second.checked)
      CheckFits(kPauseFont, TextRect{0, 0, 1024, 768}, pause->second.text.c_str(),
                kTextCentre | kTextMiddle, pause->second.file, pause->second.line, "the screen");
  }

  // Dialogue lines keep the bar's font: a line needs no more rows than the bar holds.
  void CheckDialogue() {
    AtlasFont* font = fonts.Font(kDialogueFont);
    if (!font) return;
    SourceTable table(data, kDialogueTablePath, kDialogueTableRules, language);
    const TextRect area = kDialogueTextArea;
    // Whole rows only: an area 100 pixels high with 30-pixel lines holds 3. The lower bound of 1
    // prevents a division by zero. The number serves the message; whether a line fits is decided
    // by the layout.
    const int rows = (area.bottom - area.top) / std::max(1, font->LineHeight());
    while (table->NextRow()) {
      // Fields 1 and 2 are read below, so a row needs at least three.
      if (table->FieldCount() < 3 || table.Checked()) continue;
      DialogueEntry entry;
      table->UnquoteField(1, entry.speakerKey);
      table->UnquoteField(2, entry.spoken);
      // The speaker's name goes into the line that is measured. A key without an interface string
      // is replaced by kInterfaceTextNotFound, so the spoken text is still checked.
      const auto name = interfaceStrings.find(FoldedText(entry.speakerKey));
      const DialogueLine line =
          MakeDialogueLine(entry, name == interfaceStrings.end() ? kInterfaceTextNotFound
                                                                 : name->second.text.c_str());
      if (LayOutTextIn(*font, area, line.text, 0).fits) continue;
      // The same width with 1,048,576 pixels of height breaks the rows alike but has room for them
      // all, so their count is what the line really needs. With 30-pixel lines that is room for
      // 34,952 rows.
      const TextRect tall{area.left, area.top, area.right, area.top + (1 << 20)};
      const size_t needed = LayOutTextIn(*font, tall, line.text, 0).lines.size();
      report(table.File(), Place(table->LineNumber()),
             "the line needs " + std::to_string(needed) +
                 " rows of the dialogue bar, which holds " + std::to_string(rows) + " of " +
                 std::to_string(area.right - area.left) + " pixels in font " +
                 std::to_string(kDialogueFont) +
                 "; the rest never shows: shorten it or make it two lines");
    }
  }

 private:
  struct InterfaceRow {
    std::u16string text;
    int line = 0;
    std::string file;
    bool checked = false;  // a base row while a language is checked
  };

  LintData& data;
  const LintReport& report;
  std::u16string language;  // empty: the base tables
  FontList fonts;
  std::map<std::u16string, InterfaceRow> interfaceStrings;  // by folded key, the first row
};

}  // namespace

bool LoadLintFonts(LintData& data, FontList* fonts) {
  TextFile* file = OpenLintTable(data, u"text\\font.txt");
  // Without the table this returns before any font is installed, and `fonts` stays as it was.
  if (!file) return false;
  FontListData list;
  ReadFontList(file, &list);
  CloseTextFile(file);
  InstallArchivedFonts();
  fonts->Load(list);
  return true;
}

void CheckTextsFit(LintData& data, const std::set<std::u16string>& messageKeys,
                   const LintReport& report, const std::u16string& language) {
  FitCheck check(data, report, language);
  // Nothing can be measured without fonts, so the run ends here without a report.
  if (!check.LoadFonts()) return;
  // This must come before the box and dialogue checks. With an empty map the box messages and the
  // pause text would be passed over in silence, and dialogue would be measured without the
  // speakers' names.
  check.ReadInterfaceStrings();
  check.CheckItems();
  check.CheckAbstracts();
  check.CheckBoxMessages(messageKeys);
  check.CheckDialogue();
}
