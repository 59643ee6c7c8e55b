// larkspur-tool lint DATA: checks that every reference in a data set resolves.
//
// It reads the tables (interface strings, items, documents, abstracts, events), every scene and
// every script, and follows what they refer to: scenes, pictures, sounds, music, scripts,
// interface keys, items, documents, abstracts, event rows and the textures of particle systems
// must exist; command and condition keywords must be ones the interpreter knows; words, lines
// and object counts must keep their limits; particle systems must have parameters the game
// takes as they are; texts must fit where the game shows them (lint_fit.h). Each problem is one
// line "file: place: what" on stdout; the exit code is 1 when there was any.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/strings.h"
#include "scene/effects/particle_system.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "script/script_bindings.h"
#include "tools/commands.h"
#include "tools/lint_data.h"
#include "tools/lint_fit.h"
#include "ui/text/atlas_font.h"

namespace {

constexpr size_t kMaxTableLine = 1023;
constexpr size_t kMaxCommandLine = 511;

std::u16string Folded(std::u16string text) {
  for (char16_t& c : text) c = FoldCase(c);
  return text;
}

std::u16string Trimmed(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return u"";
  const size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

// Fields of a table line as the game's tokenizer sees them: runs of TABs are one separator.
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

class Linter {
 public:
  explicit Linter(LintData& lintData) : data(lintData) {}

  int Run() {
    ReadTables();
    for (const std::u16string& path : data.List(u"scenes"))
      if (Folded(path).ends_with(u".mm1")) CheckScene(path);
    CheckEvents();
    for (const std::u16string& path : data.List(u"text"))
      if (Folded(path).rfind(u"text\\scripts\\", 0) == 0) CheckScript(path);
    CheckDocuments();
    CheckTextsFit(data, messageKeys,
                  [this](const std::string& file, const std::string& place,
                         const std::string& what) { Report(file, place, what); });
    return problems == 0 ? 0 : 1;
  }

  int problems = 0;

 private:
  void Report(const std::string& file, const std::string& place, const std::string& what) {
    std::printf("%s: %s: %s\n", file.c_str(), place.c_str(), what.c_str());
    ++problems;
  }

  // Reads a table's lines, reporting over-long ones and the first character of a line that the
  // fonts cannot draw as itself; false when the table is absent.
  bool Table(const std::u16string& path, std::vector<std::u16string>* lines) {
    if (!data.ReadLines(path, lines)) return false;
    for (size_t i = 0; i < lines->size(); ++i) {
      const std::u16string& line = (*lines)[i];
      const std::string place = "line " + std::to_string(i + 1);
      if (line.size() > kMaxTableLine)
        Report(data.FileOf(path), place,
               "longer than " + std::to_string(kMaxTableLine) +
                   " characters (the rest is never read)");
      const std::string missing = FirstLetterWithoutGlyph(line);
      if (!missing.empty()) Report(data.FileOf(path), place, missing);
      ReportQuotes(line, data.FileOf(path), place);
    }
    return true;
  }

  // "character U+XXXX has no glyph ..." for the first letter of `text` the fonts cannot draw
  // as itself (a pair of surrogates is one letter), or "" when they can draw them all.
  static std::string FirstLetterWithoutGlyph(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c < 32 || HasOwnGlyph(c)) continue;  // controls are never drawn
      unsigned code = c;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF)
        code = 0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
      char shown[12];
      std::snprintf(shown, sizeof shown, "U+%04X", code);
      return std::string("character ") + shown +
             " has no glyph of its own (the fonts hold U+0020 to U+00FF and U+03E8 to U+04E7)";
    }
    return "";
  }

  // A field that opens a quote and never closes it keeps its quote mark as text.
  void ReportQuotes(const std::u16string& line, const std::string& file, const std::string& place) {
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
  void CheckFieldLength(const std::vector<std::u16string>& fields, size_t column, size_t limit,
                        const std::string& what, const std::string& file,
                        const std::string& place) {
    if (column > fields.size() || fields[column - 1].size() <= limit) return;
    Report(file, place,
           what + " is " + std::to_string(fields[column - 1].size()) + " characters; only " +
               std::to_string(limit) + " are kept");
  }

  // The first field of every line, folded, as the set of names a table answers to.
  std::set<std::u16string> Names(const std::u16string& path) {
    std::set<std::u16string> names;
    std::vector<std::u16string> lines;
    if (!Table(path, &lines)) return names;
    for (const std::u16string& line : lines) {
      const auto fields = Fields(line);
      if (!fields.empty()) names.insert(Folded(fields[0]));
    }
    return names;
  }

  void ReadTables() {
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
        if (!fields.empty()) interfaceKeys.insert(Folded(fields[0]));
        const std::string file = data.FileOf(interface);
        const std::string place = "line " + std::to_string(i + 1);
        if (fields.size() < 2) Report(file, place, "no text column: the key shows nothing");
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
  }

  // Items: a name and a description (the third column replaces it when longer than one
  // character), which the clue box holds up to 255 characters of.
  void CheckItemColumns() {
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

  void CheckExists(const std::u16string& path, const std::string& file, const std::string& place,
                   const char* what) {
    if (!data.Exists(path))
      Report(file, place, std::string(what) + " '" + ToUtf8(path) + "' does not exist");
  }

  void CheckCondition(const std::u16string& condition, const std::string& file,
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
  void CheckCommand(const std::u16string& command, const std::string& file,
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
    const std::u16string k = Folded(keyword);
    const std::u16string p1 = word(1);
    if (k == u"scene" && !p1.empty() && !ContainsNoCase(p1.c_str(), u"last_location") &&
        Folded(p1) != u"map") {
      CheckExists(u"scenes\\" + p1 + u".mm1", file, place, "scene");
    } else if ((k == u"sound" || k == u"sounda") && !p1.empty()) {
      char16_t path[256];
      SoundCommandPath(p1.c_str(), path);
      CheckExists(path, file, place, "sound");
    } else if (k == u"musica" && !p1.empty()) {
      CheckExists(u"sound\\music\\" + p1 + u".mp3", file, place, "music");
    } else if (k == u"script") {
      const std::u16string path = u"text\\scripts\\" + p1 + u".txt";
      CheckExists(path, file, place, "script");
    } else if (k == u"buttonbox") {
      CheckBoxText(ParseInteger(p1.c_str()), word(2), file, place);
    } else if (k == u"cluebox") {
      if (!items.count(Folded(p1)))
        Report(file, place, "item '" + ToUtf8(p1) + "' is not in text\\items.txt");
      CheckExists(u"scenes\\special\\" + p1 + u".png", file, place, "clue picture");
    } else if (k == u"letterbox") {
      CheckExists(u"scenes\\special\\" + p1 + u".png", file, place, "letter picture");
    } else if (k == u"storybox") {
      if (!abstracts.count(Folded(p1)))
        Report(file, place, "abstract '" + ToUtf8(p1) + "' is not in text\\abstract.txt");
    } else if (k == u"dialogue") {
      if (!eventRows.count(Folded(p1)))
        Report(file, place, "dialogue '" + ToUtf8(p1) + "' has no row in text\\events.txt");
    } else if (k == u"wait") {
      if (ParseNumber(p1.c_str()) <= 0)
        Report(file, place, "wait needs a number of seconds above 0");
    }
  }

  // What the text of a box of `type` names: nothing for the menu boxes, an item, an abstract
  // or a picture for the clue, story and letter boxes, an interface key for the others.
  void CheckBoxText(int type, const std::u16string& text, const std::string& file,
                    const std::string& place) {
    switch (type) {
      case 1:
      case 2:
      case 3:
      case 5:
      case 6:
      case 7:
      case 17:
        return;
      case 8:
        CheckCommand(u"cluebox " + text, file, place);
        return;
      case 14:
        CheckCommand(u"storybox " + text, file, place);
        return;
      case 15:
        CheckCommand(u"letterbox " + text, file, place);
        return;
      default:
        if (text.empty())
          Report(file, place, "buttonbox " + std::to_string(type) + " needs an interface key");
        else if (!interfaceKeys.count(Folded(text)))
          Report(file, place, "interface key '" + ToUtf8(text) + "' is not in text\\interface.txt");
        else
          messageKeys.insert(Folded(text));
    }
  }

  // A command line: commands separated by commas, each condition an item of its own.
  void CheckCommandLine(const std::u16string& line, const std::string& file,
                        const std::string& place) {
    if (line.size() > kMaxCommandLine)
      Report(file, place,
             "command line longer than " + std::to_string(kMaxCommandLine) + " characters");
    bool open = false;
    std::u16string condition;
    for (const std::u16string& item : SplitAt(line, u",")) {
      if (open) {
        condition += u"," + item;
        if (item.find(u')') != std::u16string::npos) {
          CheckCondition(condition.substr(0, condition.find(u')')), file, place);
          open = false;
        }
        continue;
      }
      const size_t paren = item.find(u'(');
      if (paren != std::u16string::npos) {
        condition = item.substr(paren + 1);
        if (condition.find(u')') != std::u16string::npos)
          CheckCondition(condition.substr(0, condition.find(u')')), file, place);
        else
          open = true;
        continue;
      }
      CheckCommand(Trimmed(item), file, place);
    }
    if (open) Report(file, place, "a '(' is never closed: the rest of the line never runs");
  }

  void CheckScene(const std::u16string& path) {
    Scene scene;
    std::vector<std::string> sceneProblems;
    const std::string file = data.FileOf(path);
    if (!data.ReadScene(path, &scene, &sceneProblems)) {
      Report(file, "file", "cannot be read");
      return;
    }
    for (const std::string& problem : sceneProblems) Report(file, "file", problem);
    for (size_t i = 0; i < scene.music.size(); ++i) {
      const std::string place = "music " + std::to_string(i + 1);
      CheckCondition(scene.music[i].condition, file, place);
      CheckExists(scene.music[i].file, file, place, "music");
    }
    for (size_t i = 0; i < scene.events.size(); ++i) {
      const std::string place = "event " + std::to_string(i + 1);
      // "skip" marks the line the story screens run when the player skips; it is no condition.
      if (!EqualsNoCase(scene.events[i].condition, u"skip"))
        CheckCondition(scene.events[i].condition, file, place);
      CheckCommandLine(scene.events[i].commandLine, file, place);
    }
    if (!scene.objects) return;
    for (int number = 1; number <= scene.objects->Count(); ++number) {
      const SceneObject* object = scene.objects->At(number - 1);
      const std::string place =
          "object " + std::to_string(number) + " '" + ToUtf8(object->name) + "'";
      CheckCondition(object->visibleCondition, file, place);
      CheckCommandLine(object->clickCommand, file, place);
      std::vector<std::u16string> captions = {object->caption};
      for (const ConditionalText& variant : object->captionVariants)
        captions.emplace_back(variant.text);
      for (const std::u16string& caption : captions) {
        const std::string missing = FirstLetterWithoutGlyph(caption);
        if (!missing.empty()) Report(file, place, "caption: " + missing);
      }
      for (const auto* variants :
           {&object->captionVariants, &object->commandVariants, &object->cursorVariants})
        for (const ConditionalText& variant : *variants)
          CheckCondition(variant.condition, file, place);
      for (const ConditionalText& variant : object->commandVariants)
        CheckCommandLine(variant.text, file, place);
      if (object->soundFile[0]) CheckExists(object->soundFile, file, place, "sound");
      if ((object->typeCode == kType2DOB || object->typeCode == kTypeITEM) && object->name[0])
        CheckExists(object->name, file, place, "picture");
      if (object->typeCode == kTypePART)
        CheckParticleSystem(*scene.objects->At(number - 1), file, place);
    }
  }

  // A particle system's name is its texture; its parameters must make sense to the game.
  void CheckParticleSystem(SceneObject& object, const std::string& file, const std::string& place) {
    if (object.name[0] == 0)
      Report(file, place, "particle system has no texture (its name): it never draws");
    else
      CheckExists(object.name, file, place, "texture");
    auto* system = dynamic_cast<ParticleSystem*>(&object);
    if (!system) return;
    const std::string notes = system->CheckParameters();
    if (!notes.empty()) Report(file, place, "particle system: " + notes);
  }

  void CheckEvents() {
    const std::u16string path = u"text\\events.txt";
    std::vector<std::u16string> lines;
    if (!data.ReadLines(path, &lines)) return;
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto fields = Fields(lines[i]);
      for (size_t column = 1; column < fields.size() && column < 4; ++column) {
        if (fields[column].size() <= 1) continue;  // a placeholder: no command line
        CheckCommandLine(fields[column], data.FileOf(path),
                         "line " + std::to_string(i + 1) + " column " + std::to_string(column + 1));
      }
    }
  }

  void CheckScript(const std::u16string& path) {
    std::vector<std::u16string> lines;
    if (!Table(path, &lines)) return;
    for (size_t i = 0; i < lines.size(); ++i)
      CheckCommand(Trimmed(lines[i]), data.FileOf(path), "line " + std::to_string(i + 1));
  }

  void CheckDocuments() {
    const std::u16string path = u"text\\docs.txt";
    std::vector<std::u16string> lines;
    if (!data.ReadLines(path, &lines)) return;
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto fields = Fields(lines[i]);
      if (fields.empty()) continue;
      const std::string place = "line " + std::to_string(i + 1);
      if (fields[0].size() > 31)
        Report(data.FileOf(path), place, "document name longer than 31 characters");
      CheckExists(u"scenes\\special\\" + fields[0] + u"_icon.png", data.FileOf(path), place,
                  "document icon");
      CheckExists(u"scenes\\special\\" + fields[0] + u".png", data.FileOf(path), place,
                  "document picture");
      if (fields.size() > 1) CheckCondition(fields[1], data.FileOf(path), place);
    }
  }

  LintData& data;
  std::set<std::u16string> interfaceKeys, items, abstracts, eventRows;
  std::set<std::u16string> messageKeys;  // interface keys shown as button box messages
};

}  // namespace

int RunLint(int argc, char** argv) {
  if (argc != 1) return kUsageError;
  auto data = OpenLintData(argv[0]);
  if (!data) return 1;
  Linter linter(*data);
  const int result = linter.Run();
  if (linter.problems > 0)
    std::fprintf(stderr, "larkspur-tool: lint: %d problem%s\n", linter.problems,
                 linter.problems == 1 ? "" : "s");
  return result;
}
