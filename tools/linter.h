// The checker behind larkspur-tool lint (see lint_commands.cpp for what it checks).
//
// One Linter runs over one data set (lint_data.h) and prints each problem as a line
// "file: place: what". Its work is split by subject across three sources:
//   - lint_commands.cpp: the run, the tables, command lines and their arguments;
//   - lint_scenes.cpp: the kinds of screen a scene or "puzzle" names, the objects commands
//     name, scenes, particle systems, events rows, scripts and documents;
//   - lint_reach.cpp: following the whole game from its first scene.
// Only lint_commands.cpp makes a Linter; the class is shared by the three and by nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/kinds.h"
#include "script/command_arguments.h"
#include "tools/lint_letters.h"

class LintData;
class SceneObject;

namespace lint {

constexpr size_t kMaxTableLine = 1023;
constexpr size_t kMaxCommandLine = 511;
constexpr size_t kMaxScriptLine = 255;  // the event manager reads a script line into 256 units

std::u16string Trimmed(const std::u16string& text);
// Fields of a table line as the game's tokenizer sees them: runs of TABs are one separator.
std::vector<std::u16string> Fields(const std::u16string& line);
std::vector<std::u16string> SplitAt(const std::u16string& text, const std::u16string& delimiters);

// A part of a command line as the event manager queues it: the parts are separated by commas,
// and a part holding "(" opens a condition that runs to the first ")", across later parts if
// need be. `unclosed` is set when the last condition never closes (the rest never runs).
struct LinePart {
  bool isCondition;
  std::u16string text;  // a condition without its parentheses, or a trimmed command
};
std::vector<LinePart> PartsOf(const std::u16string& line, bool* unclosed);

class Linter {
 public:
  Linter(LintData& lintData, std::u16string start)
      : data(lintData), startScene(std::move(start)), letters(lintData) {}

  int Run();

  int problems = 0;

 private:
  void Report(const std::string& file, const std::string& place, const std::string& what);

  // Reads a table's lines, reporting over-long ones and the first character of a line that the
  // fonts cannot draw as itself; false when the table is absent.
  bool Table(const std::u16string& path, std::vector<std::u16string>* lines);

  // An empty field (a TAB first, or two in a row, before more text) is no column: a run of
  // TABs is one separator, so every field after it moves one column left.
  void ReportEmptyField(const std::u16string& line, const std::string& file,
                        const std::string& place);

  // What is wrong with the first letter of `text` a font of the data cannot draw as itself
  // (lint_letters.h), or "" when the fonts draw them all.
  std::string FirstLetterWithoutGlyph(const std::u16string& text) {
    return letters.FirstMissingLetter(text);
  }

  // A field that opens a quote and never closes it keeps its quote mark as text.
  void ReportQuotes(const std::u16string& line, const std::string& file, const std::string& place);

  // Field `column` (1-based, after unquoting) longer than `limit`: the game cuts it.
  void CheckFieldLength(const std::vector<std::u16string>& fields, size_t column, size_t limit,
                        const std::string& what, const std::string& file, const std::string& place);

  // The first field of every line, folded, as the set of names a table answers to.
  std::set<std::u16string> Names(const std::u16string& path);

  void ReadTables();

  // The interface strings the game formats with a value of its own, and that value.
  struct FormattedKey {
    const char16_t* key;
    bool number;  // a number (%d), else a text (%s)
  };
  static constexpr FormattedKey kFormattedKeys[] = {
      {u"diff", true}, {u"audio", true}, {u"welcome", false}, {u"welcome_new", false}};

  // A conversion that does not fit the value the game gives shows as written, and a careless
  // one could read what was never given: each is reported.
  void CheckConversions(const std::vector<std::u16string>& fields, const std::string& file,
                        const std::string& place);

  // Rows of text\events.txt: the end command line, the one a level or puzzle of the row's name
  // runs when it ends, is column 4; a row with fewer columns ends that level with nothing.
  void CheckEventRowColumns(const std::u16string& name, const std::string& file,
                            const std::string& place, const char* what);

  // A story box's key needs its paragraph column (4); every line of an abstract needs column 2.
  void CheckStoryParagraphs();

  // Items: a name and a description (the third column replaces it when longer than one
  // character), which the clue box holds up to 255 characters of.
  void CheckItemColumns();

  void CheckExists(const std::u16string& path, const std::string& file, const std::string& place,
                   const char* what);

  void CheckCondition(const std::u16string& condition, const std::string& file,
                      const std::string& place);

  // One command, as "KEYWORD P1 P2 P3 P4...". `fromScript` commands are not split at commas.
  void CheckCommand(const std::u16string& command, const std::string& file,
                    const std::string& place);

  // --- Kinds of screen -------------------------------------------------------------------------
  //
  // The words a scene's puzzle text (`inScene`) or a "puzzle" command may start with are the
  // game's kinds list (game/kinds.h). A hidden-object level needs its name and a count of
  // items; a level or mini-game needs the row of text\events.txt its end runs; an intro its
  // abstract.

  static const ScreenKindRow* FindKind(const std::u16string& word, bool inScene);

  static std::string KindWords(bool inScene);

  // `words`: for a scene, its puzzle text's words; for a command, the command's (the kind is
  // then the second).
  void CheckKindWords(const std::vector<std::u16string>& words, bool inScene,
                      const std::string& file, const std::string& place);

  // --- Objects named by commands ---------------------------------------------------------------

  struct ObjectInfo {
    std::u16string name;
    uint32_t typeCode;
    bool fades;  // carries a fade to its end (and reports it)
  };

  // Every scene's objects, for the commands that name one.
  void ReadSceneObjects();

  // The first object of `objects` whose name holds `part` and whose type is `typeCode` (0: any).
  static const ObjectInfo* FindIn(const std::vector<ObjectInfo>& objects,
                                  const std::u16string& part, uint32_t typeCode);

  // "hide", "show", "fade" and "play" act on the current scene's object whose name holds their
  // argument: one that no scene holds does nothing. A "fade" of an object that cannot fade (a
  // particle system) only switches it; in its own scene that is known at once.
  void CheckObjectTarget(const std::vector<std::u16string>& words, const std::string& file,
                         const std::string& place);

  // One argument of a command, by what the command table says it names; `before` is the word
  // in front of it (a box's text depends on the box type).
  void CheckArgument(CommandArgument kind, const std::u16string& value,
                     const std::u16string& before, const std::string& file,
                     const std::string& place);

  // "scene last_location1" and "scene map" name no file: the game looks the scene up.
  static bool IsLookedUpScene(const std::u16string& name);

  // What the text of a box of `type` names: nothing for the menu boxes, an item, an abstract
  // or a picture for the clue, story and letter boxes, an interface key for the others.
  void CheckBoxText(int type, const std::u16string& text, const std::string& file,
                    const std::string& place);

  // A command line: commands separated by commas, each condition an item of its own.
  void CheckCommandLine(const std::u16string& line, const std::string& file,
                        const std::string& place);

  void CheckScene(const std::u16string& path);

  // A particle system's name is its texture; its parameters must make sense to the game.
  void CheckParticleSystem(SceneObject& object, const std::string& file, const std::string& place);

  void CheckEvents();

  void CheckScript(const std::u16string& path);

  void CheckDocuments();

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
  static std::vector<std::vector<std::u16string>> CommandsOf(const std::u16string& line);

  void FollowGame();

  struct EventEntry : Named {
    std::vector<std::u16string> lines;  // its command lines
    size_t columns = 0;                 // how many fields the row has
  };

  void ReadEventColumns();

  void ReachScene(const std::u16string& name);

  // The event row `name` runs (a dialogue's or a puzzle's): its command lines are followed.
  void ReachEvent(const std::u16string& name);

  void ReachPuzzle(const std::u16string& kind, const std::u16string& name);

  void Follow(const std::u16string& line);

  void FollowScript(const std::u16string& name);

  void FollowScene(const std::u16string& path);

  // A document whose condition needs a tag or state that no command sets never shows.
  void CheckDocumentsShow();

  std::map<std::u16string, Named> dialogueLines;  // by folded id
  bool hasDialogueTable = false;
  std::map<std::u16string, EventEntry> eventColumns;  // by folded name
  std::set<std::u16string> reachedScenes, reachedDialogues, reachedEvents, followedScripts;
  std::set<std::u16string> settableTags, settableStates;
  std::vector<std::u16string> pendingScenes;

  LintData& data;
  const std::u16string startScene;  // --start; empty: the game's own first scene
  LetterCheck letters;              // the fonts' coverage of the texts' letters
  std::map<std::u16string, std::vector<ObjectInfo>> sceneObjects;  // by folded data path
  const std::vector<ObjectInfo>* currentObjects = nullptr;         // of the scene being checked
  std::set<std::u16string> shortRowsReported;  // events rows reported for a level (folded)
  std::set<std::u16string> storyKeys;          // abstracts opened in a story box (folded)
  std::set<std::u16string> interfaceKeys, items, abstracts, eventRows;
  std::set<std::u16string> messageKeys;  // interface keys shown as button box messages
};

}  // namespace lint
