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
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/strings.h"
#include "scene/effects/particle_system.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "script/command_arguments.h"
#include "script/script_bindings.h"
#include "tools/commands.h"
#include "tools/lint_data.h"
#include "tools/lint_fit.h"
#include "tools/lint_languages.h"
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

// A part of a command line as the event manager queues it: the parts are separated by commas,
// and a part holding "(" opens a condition that runs to the first ")", across later parts if
// need be. `unclosed` is set when the last condition never closes (the rest never runs).
struct LinePart {
  bool isCondition;
  std::u16string text;  // a condition without its parentheses, or a trimmed command
};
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
    FollowGame();
    const LintReport report = [this](const std::string& file, const std::string& place,
                                     const std::string& what) { Report(file, place, what); };
    CheckTextsFit(data, messageKeys, report);
    for (const std::u16string& language : LintLanguages(data)) {
      CheckLanguageTables(data, language, report);
      CheckTextsFit(data, messageKeys, report, language);
    }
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
    std::vector<std::u16string> dialogue;
    hasDialogueTable = Table(u"text\\dialogue.txt", &dialogue);
    for (size_t i = 0; i < dialogue.size(); ++i) {
      const auto fields = Fields(dialogue[i]);
      if (!fields.empty()) dialogueLines.emplace(Folded(fields[0]), Named{fields[0], i + 1});
    }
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
    const CommandArguments& arguments = *FindCommandArguments(keyword.c_str());
    for (size_t i = 0; i < kCommandArgumentCount; ++i)
      CheckArgument(arguments[i], word(i + 1), word(i), file, place);
  }

  // One argument of a command, by what the command table says it names; `before` is the word
  // in front of it (a box's text depends on the box type).
  void CheckArgument(CommandArgument kind, const std::u16string& value,
                     const std::u16string& before, const std::string& file,
                     const std::string& place) {
    switch (kind) {
      case CommandArgument::kScene:
        if (!value.empty() && !IsLookedUpScene(value))
          CheckExists(u"scenes\\" + value + u".mm1", file, place, "scene");
        return;
      case CommandArgument::kSound:
        if (!value.empty()) {
          char16_t path[256];
          SoundCommandPath(value.c_str(), path);
          CheckExists(path, file, place, "sound");
        }
        return;
      case CommandArgument::kMusic:
        if (!value.empty()) CheckExists(u"sound\\music\\" + value + u".mp3", file, place, "music");
        return;
      case CommandArgument::kScript:
        CheckExists(u"text\\scripts\\" + value + u".txt", file, place, "script");
        return;
      case CommandArgument::kBoxText:
        CheckBoxText(ParseInteger(before.c_str()), value, file, place);
        return;
      case CommandArgument::kClue:
        if (!items.count(Folded(value)))
          Report(file, place, "item '" + ToUtf8(value) + "' is not in text\\items.txt");
        CheckExists(u"scenes\\special\\" + value + u".png", file, place, "clue picture");
        return;
      case CommandArgument::kLetter:
        CheckExists(u"scenes\\special\\" + value + u".png", file, place, "letter picture");
        return;
      case CommandArgument::kAbstract:
        if (!abstracts.count(Folded(value)))
          Report(file, place, "abstract '" + ToUtf8(value) + "' is not in text\\abstract.txt");
        return;
      case CommandArgument::kDialogue:
        if (!eventRows.count(Folded(value)))
          Report(file, place, "dialogue '" + ToUtf8(value) + "' has no row in text\\events.txt");
        if (hasDialogueTable && !dialogueLines.count(Folded(value)))
          Report(file, place,
                 "dialogue '" + ToUtf8(value) + "' has no lines in text\\dialogue.txt");
        return;
      case CommandArgument::kPuzzleName:
        if (!value.empty() && !eventRows.count(Folded(value)))
          Report(file, place,
                 "puzzle '" + ToUtf8(value) +
                     "' has no row in text\\events.txt: nothing runs when it ends");
        return;
      case CommandArgument::kInterface:
        if (!interfaceKeys.count(Folded(value)))
          Report(file, place,
                 "interface key '" + ToUtf8(value) + "' is not in text\\interface.txt");
        return;
      case CommandArgument::kSeconds:
        if (ParseNumber(value.c_str()) <= 0)
          Report(file, place, "wait needs a number of seconds above 0");
        return;
      case CommandArgument::kNone:
      case CommandArgument::kWord:
      case CommandArgument::kPuzzleKind:
      case CommandArgument::kBoxType:
      case CommandArgument::kTag:
      case CommandArgument::kState:
      case CommandArgument::kObject:
        return;
    }
  }

  // "scene last_location1" and "scene map" name no file: the game looks the scene up.
  static bool IsLookedUpScene(const std::u16string& name) {
    return ContainsNoCase(name.c_str(), u"last_location") || Folded(name) == u"map";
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
    for (const LinePart& part : PartsOf(line, &open)) {
      if (part.isCondition)
        CheckCondition(part.text, file, place);
      else
        CheckCommand(part.text, file, place);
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
    if (!Folded(scene.name).ends_with(u".mm1"))
      Report(file, "name",
             "'" + ToUtf8(scene.name) +
                 "' does not end in \".mm1\": the scene is read again on every visit");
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

  // --- Whole-game reachability ---------------------------------------------------------------
  //
  // From the first scene the game shows, every command line that can run is followed: scene
  // entry events, object clicks and their variants, the rows of text\events.txt of the
  // dialogues and puzzles started, scripts, and the lines the game's own code queues
  // (kEngineLines). Which argument of a command names a scene, dialogue, puzzle, script, tag or
  // state is the command table's (FindCommandArguments). Conditions are not evaluated: any
  // command of a line may run. Scenes named "test_*" are started by tests with --scene only
  // and count as roots. A content folder without its first scene (a part of a game) is not
  // followed.

  struct Named {
    std::u16string name;  // as written
    size_t line;          // 1-based line of its first row
  };

  // What makes the game's own code queue a command line.
  enum class Trigger {
    kFirstScene,   // the first line of a run: the first row whose file exists (or has none)
    kAlways,       // can run from any scene
    kStoryScreen,  // a scene whose puzzle word is `word` hands over
    kBoxType,      // the button box of type `word` was opened
    kPuzzleKind,   // a puzzle of kind `word` runs; "%d" is the case number its name starts with
  };
  struct EngineLine {
    Trigger trigger;
    const char16_t* word;
    const char16_t* line;
  };
  static constexpr EngineLine kEngineLines[] = {
      // app/shell.cpp: the splash logos when they are there, else the main menu.
      {Trigger::kFirstScene, u"logo1.jpg", u"scene splash, wait 1.5, fade in"},
      {Trigger::kFirstScene, u"", u"scene mainmenu, wait 1.5, action player, fade in"},
      // ui/boxes/pause_menu_box.cpp: the pause menu's quit.
      {Trigger::kAlways, u"", u"fade out, killbox, scene mainmenu, fade in"},
      // game/story/: the hand-overs of the opening (the intro's is its scene's "skip" event)
      // and the skip keys.
      {Trigger::kStoryScreen, u"splash", u"fade out, scene intro, fade in"},
      {Trigger::kStoryScreen, u"intro", u""},
      {Trigger::kStoryScreen, u"heartbeat", u"sounda level, fade color 1, fade out, scene cast"},
      {Trigger::kStoryScreen, u"heartbeat", u"fade out, scene mainmenu, action player, fade in"},
      {Trigger::kStoryScreen, u"cast", u"fade out, scene mainmenu, action player, fade in"},
      {Trigger::kStoryScreen, u"mainmenu", u""},
      // ui/boxes/button_box.cpp: the start boxes of the cases, and the box that offers the map.
      {Trigger::kBoxType, u"16", u"fade out, scene map, fade in"},
      {Trigger::kBoxType, u"18", u"fade out, tag current_case 1, scene case1_intro, fade in"},
      {Trigger::kBoxType, u"19", u"fade out, tag current_case 2, scene case2_intro, fade in"},
      {Trigger::kBoxType, u"20", u"fade out, tag current_case 3, scene case3_intro, fade in"},
      // game/minigames/: the talks of the mini-games.
      {Trigger::kPuzzleKind, u"mri", u"dialogue case%d_mri_wrong"},
      {Trigger::kPuzzleKind, u"swab",
       u"dialogue case%d_swab_win, dialogue case%d_swab_contaminated, dialogue case%d_swab_dead"},
      {Trigger::kPuzzleKind, u"typing",
       u"dialogue case%d_typing_noblood, dialogue case%d_typing_reaction, "
       u"dialogue case%d_typing_noreaction, dialogue case%d_typing_nosubmit, "
       u"dialogue case%d_typing_wrong"},
  };

  // The commands of a command line (conditions left out), each split into its words.
  static std::vector<std::vector<std::u16string>> CommandsOf(const std::u16string& line) {
    std::vector<std::vector<std::u16string>> commands;
    bool open = false;
    for (const LinePart& part : PartsOf(line, &open)) {
      if (part.isCondition) continue;
      auto words = SplitAt(part.text, u" ");
      if (!words.empty()) commands.push_back(std::move(words));
    }
    return commands;
  }

  void FollowGame() {
    std::map<std::u16string, std::u16string> sceneFiles;  // folded scene name -> data path
    for (const std::u16string& path : data.List(u"scenes")) {
      const std::u16string folded = Folded(path);
      if (folded.ends_with(u".mm1"))
        sceneFiles[folded.substr(7, folded.size() - 11)] = path;  // "scenes\" NAME ".mm1"
    }
    std::u16string firstLine;
    for (const EngineLine& row : kEngineLines)
      if (row.trigger == Trigger::kFirstScene && (!row.word[0] || data.Exists(row.word))) {
        firstLine = row.line;
        break;
      }
    const auto first = CommandsOf(firstLine);
    if (first.empty() || first[0].size() < 2 || !sceneFiles.count(Folded(first[0][1]))) return;

    ReadEventColumns();
    Follow(firstLine);
    for (const EngineLine& row : kEngineLines)
      if (row.trigger == Trigger::kAlways) Follow(row.line);
    for (const auto& [name, path] : sceneFiles)
      if (name.starts_with(u"test_")) ReachScene(name);

    while (!pendingScenes.empty()) {
      const std::u16string name = pendingScenes.back();
      pendingScenes.pop_back();
      const auto it = sceneFiles.find(name);
      if (it != sceneFiles.end()) FollowScene(it->second);
    }

    for (const auto& [name, path] : sceneFiles)
      if (!reachedScenes.count(name))
        Report(data.FileOf(path), "file",
               "scene '" + ToUtf8(name) + "' is never reached from the first scene");
    for (const auto& [name, entry] : dialogueLines)
      if (!reachedDialogues.count(name))
        Report(data.FileOf(u"text\\dialogue.txt"), "line " + std::to_string(entry.line),
               "dialogue '" + ToUtf8(entry.name) + "' is never started");
    for (const auto& [name, row] : eventColumns)
      if (!reachedEvents.count(name))
        Report(data.FileOf(u"text\\events.txt"), "line " + std::to_string(row.line),
               "event '" + ToUtf8(row.name) +
                   "' never runs: no dialogue, level or puzzle of that name is reached");
    CheckDocumentsShow();
  }

  struct EventEntry : Named {
    std::vector<std::u16string> lines;  // its command lines
  };

  void ReadEventColumns() {
    std::vector<std::u16string> lines;
    if (!data.ReadLines(u"text\\events.txt", &lines)) return;
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto fields = Fields(lines[i]);
      if (fields.empty() || eventColumns.count(Folded(fields[0]))) continue;  // first row wins
      EventEntry entry;
      entry.name = fields[0];
      entry.line = i + 1;
      for (size_t column = 1; column < fields.size() && column < 4; ++column)
        if (fields[column].size() > 1) entry.lines.push_back(fields[column]);
      eventColumns.emplace(Folded(fields[0]), std::move(entry));
    }
  }

  void ReachScene(const std::u16string& name) {
    if (reachedScenes.insert(Folded(name)).second) pendingScenes.push_back(Folded(name));
  }

  // The event row `name` runs (a dialogue's or a puzzle's): its command lines are followed.
  void ReachEvent(const std::u16string& name) {
    if (!reachedEvents.insert(Folded(name)).second) return;
    const auto it = eventColumns.find(Folded(name));
    if (it == eventColumns.end()) return;
    for (const std::u16string& line : it->second.lines) Follow(line);
  }

  void ReachPuzzle(const std::u16string& kind, const std::u16string& name) {
    if (name.empty()) return;
    ReachEvent(name);
    for (const char16_t* suffix : {u"", u"_started", u"_found"})
      settableTags.insert(Folded(name) + suffix);
    const std::u16string folded = Folded(name);
    size_t digits = 4;
    while (digits < folded.size() && folded[digits] >= u'0' && folded[digits] <= u'9') ++digits;
    if (!folded.starts_with(u"case") || digits == 4) return;
    const std::u16string number = folded.substr(4, digits - 4);
    for (const EngineLine& row : kEngineLines) {
      if (row.trigger != Trigger::kPuzzleKind || Folded(row.word) != Folded(kind)) continue;
      std::u16string line = row.line;
      for (size_t at = line.find(u"%d"); at != std::u16string::npos; at = line.find(u"%d", at))
        line.replace(at, 2, number);
      Follow(line);
    }
  }

  void Follow(const std::u16string& line) {
    for (const auto& words : CommandsOf(line)) {
      if (!IsKnownCommandKeyword(words[0].c_str())) continue;
      const CommandArguments& arguments = *FindCommandArguments(words[0].c_str());
      auto word = [&](size_t i) { return i < words.size() ? words[i] : std::u16string(); };
      for (size_t i = 0; i < kCommandArgumentCount; ++i) {
        const std::u16string value = word(i + 1);
        switch (arguments[i]) {
          case CommandArgument::kScene:
            if (!value.empty() && !IsLookedUpScene(value)) ReachScene(value);
            break;
          case CommandArgument::kDialogue:
            if (reachedDialogues.insert(Folded(value)).second) {
              settableTags.insert(Folded(value));
              ReachEvent(value);
            }
            break;
          case CommandArgument::kPuzzleName:
            ReachPuzzle(word(i), value);
            break;
          case CommandArgument::kScript:
            FollowScript(value);
            break;
          case CommandArgument::kBoxType:
            for (const EngineLine& row : kEngineLines)
              if (row.trigger == Trigger::kBoxType && value == row.word) Follow(row.line);
            break;
          case CommandArgument::kTag:
            if (EqualsNoCase(words[0].c_str(), u"tag")) settableTags.insert(Folded(value));
            break;
          case CommandArgument::kState:
            if (EqualsNoCase(words[0].c_str(), u"state")) settableStates.insert(Folded(value));
            break;
          default:
            break;
        }
      }
    }
  }

  void FollowScript(const std::u16string& name) {
    if (!followedScripts.insert(Folded(name)).second) return;
    std::vector<std::u16string> lines;
    if (!data.ReadLines(u"text\\scripts\\" + name + u".txt", &lines)) return;
    for (const std::u16string& line : lines) {
      std::u16string command = Trimmed(line);
      // One command a line: commas are no separators there.
      for (char16_t& c : command)
        if (c == u',') c = u' ';
      Follow(command);
    }
  }

  void FollowScene(const std::u16string& path) {
    Scene scene;
    std::vector<std::string> ignored;
    if (!data.ReadScene(path, &scene, &ignored)) return;
    for (const SceneEvent& event : scene.events) Follow(event.commandLine);
    const auto words = SplitAt(scene.puzzle, u" ");
    bool story = false;
    for (const EngineLine& row : kEngineLines)
      if (row.trigger == Trigger::kStoryScreen && !words.empty() &&
          EqualsNoCase(row.word, words[0].c_str())) {
        story = true;
        Follow(row.line);
      }
    // A level named by the scene itself ("std case1_diff 7") starts as the "puzzle" command's.
    if (!story && words.size() >= 2) ReachPuzzle(words[0], words[1]);
    if (!scene.objects) return;
    for (int i = 0; i < scene.objects->Count(); ++i) {
      const SceneObject* object = scene.objects->At(i);
      Follow(object->clickCommand);
      for (const ConditionalText& variant : object->commandVariants) Follow(variant.text);
    }
  }

  // A document whose condition needs a tag or state that no command sets never shows.
  void CheckDocumentsShow() {
    const std::u16string path = u"text\\docs.txt";
    std::vector<std::u16string> lines;
    if (!data.ReadLines(path, &lines)) return;
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto fields = Fields(lines[i]);
      if (fields.size() < 2) continue;
      std::string why;
      bool possible = false;
      for (const std::u16string& alternative : SplitAt(fields[1], u"|")) {
        std::string missing;
        for (std::u16string term : SplitAt(alternative, u",()")) {
          term = Trimmed(term);
          if (term.empty() || term[0] == u'!') continue;
          const auto words = SplitAt(term, u" ");
          const std::u16string keyword = Folded(words[0]);
          const std::u16string name = words.size() > 1 ? Folded(words[1]) : u"";
          if (keyword == u"0")
            missing = "its condition is never true";
          else if (keyword == u"tag" && !settableTags.count(name))
            missing = "no command sets the tag '" + ToUtf8(words[1]) + "'";
          else if (keyword == u"state" && !settableStates.count(name) &&
                   !ContainsNoCase(name.c_str(), u"last_location"))
            missing = "no command sets the state '" + ToUtf8(words[1]) + "'";
          if (!missing.empty()) break;
        }
        if (missing.empty())
          possible = true;
        else if (why.empty())
          why = missing;
      }
      if (!possible)
        Report(data.FileOf(path), "line " + std::to_string(i + 1),
               "document '" + ToUtf8(fields[0]) + "' never shows: " + why);
    }
  }

  std::map<std::u16string, Named> dialogueLines;  // by folded id
  bool hasDialogueTable = false;
  std::map<std::u16string, EventEntry> eventColumns;  // by folded name
  std::set<std::u16string> reachedScenes, reachedDialogues, reachedEvents, followedScripts;
  std::set<std::u16string> settableTags, settableStates;
  std::vector<std::u16string> pendingScenes;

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
