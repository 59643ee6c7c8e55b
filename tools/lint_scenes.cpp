// The kinds of screen, the objects commands name, scenes, events rows, scripts and documents
// (see linter.h).
#include <cstdio>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/strings.h"
#include "scene/effects/particle_system.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "screens/screen.h"
#include "script/script_bindings.h"
#include "tools/commands.h"
#include "tools/lint_data.h"
#include "tools/linter.h"

namespace lint {

// The same word can belong to a scene's puzzle text, to the "puzzle" command or to both, so
// `inScene` decides which rows count. The first matching row is returned, null when there is none;
// callers must test for that before reading the kind.
const ScreenKindRow* Linter::FindKind(const std::u16string& word, bool inScene) {
  for (const ScreenKindRow& row : GameKinds()) {
    const bool listed = row.tables == KindWordIn::Both ||
                        row.tables == (inScene ? KindWordIn::Scene : KindWordIn::Puzzle);
    if (listed && EqualsNoCase(row.word, word.c_str())) return &row;
  }
  return nullptr;
}

// Uses the same filter as FindKind, so the message lists the words that would have been accepted
// in that place.
std::string Linter::KindWords(bool inScene) {
  std::string list;
  for (const ScreenKindRow& row : GameKinds())
    if (row.tables == KindWordIn::Both ||
        row.tables == (inScene ? KindWordIn::Scene : KindWordIn::Puzzle))
      list += (list.empty() ? "" : ", ") + ToUtf8(row.word);
  return list;
}

// `words`: for a scene, its puzzle text's words; for a command, the command's (the kind is
// then the second).
void Linter::CheckKindWords(const std::vector<std::u16string>& words, bool inScene,
                            const std::string& file, const std::string& place) {
  // Shifts past the command word so that both forms read alike: "std case1 7" in a scene and
  // "puzzle std case1 7" in a command both give word(0) "std", word(1) "case1" and word(2) "7".
  // Words that are absent read as empty.
  const size_t first = inScene ? 0 : 1;
  if (words.size() <= first) return;
  auto word = [&](size_t i) { return first + i < words.size() ? words[first + i] : u""; };
  const ScreenKindRow* kind = FindKind(word(0), inScene);
  const std::string where = inScene ? "the scene's puzzle word" : "puzzle kind";
  if (!kind) {
    Report(file, place,
           where + " '" + ToUtf8(word(0)) + "' is no kind the game knows (" + KindWords(inScene) +
               "): " + (inScene ? "the scene is a plain picture" : "no screen starts"));
    return;
  }
  // Plain kinds leave here: the name, count and event row checks below do not apply to them. Of
  // these, "intro" alone has a second word to check.
  if (kind->kind == kScreenPlain) {
    if (EqualsNoCase(kind->word, u"intro")) {
      if (word(1).empty())
        Report(file, place, "an intro needs the key of its lines in text\\abstract.txt");
      else if (!abstracts.count(FoldedText(word(1))))
        Report(file, place,
               "the intro's abstract '" + ToUtf8(word(1)) +
                   "' is not in text\\abstract.txt: the intro types nothing");
    }
    return;
  }
  if (word(1).empty()) {
    Report(file, place,
           "a " + ToUtf8(kind->word) + " needs a name: its end runs that row of " +
               "text\\events.txt");
    return;
  }
  if (kind->kind == kScreenHiddenObject) {
    const std::u16string count = word(2);
    // Tested before the number is parsed, so "7x" and "-3" are reported as they stand. "0" passes
    // the digits and is refused by the range test.
    const bool digits =
        !count.empty() && count.find_first_not_of(u"0123456789") == std::u16string::npos;
    if (!digits || ParseInteger(count.c_str()) < 1)
      Report(file, place,
             "the count of '" + ToUtf8(word(1)) + "' is '" + ToUtf8(count) +
                 "': a level asks for a whole number of items above 0");
  }
  // Limited to scenes because a command's missing row is already reported by CheckArgument, at its
  // puzzle name; without the limit it could be reported twice.
  if (inScene && !eventRows.count(FoldedText(word(1))))
    Report(file, place,
           "level '" + ToUtf8(word(1)) +
               "' has no row in text\\events.txt: nothing runs when it ends");
  CheckEventRowColumns(word(1), file, place, inScene ? "level" : "puzzle");
}

// Every scene's objects, for the commands that name one.
void Linter::ReadSceneObjects() {
  for (const std::u16string& path : data.List(u"scenes")) {
    if (!FoldedText(path).ends_with(u".mm1")) continue;
    Scene scene;
    std::vector<std::string> ignored;
    // Unreadable scenes are skipped without a report and their problems dropped, because
    // CheckScene reads each scene it is given again and reports them there.
    if (!data.ReadScene(path, &scene, &ignored, nullptr) || !scene.objects) continue;
    // The key is the folded path, the same one CheckScene looks up.
    auto& objects = sceneObjects[FoldedText(path)];
    for (int i = 0; i < scene.objects->Count(); ++i) {
      SceneObject* object = scene.objects->At(i);
      // Copies what later checks need, since the scene and its objects are gone at the end of this
      // pass.
      objects.push_back({object->name, object->typeCode, object->RunsFades()});
    }
  }
}

// The first object of `objects` whose name holds `part` and whose type is `typeCode` (0: any).
const Linter::ObjectInfo* Linter::FindIn(const std::vector<ObjectInfo>& objects,
                                         const std::u16string& part, uint32_t typeCode) {
  for (const ObjectInfo& object : objects)
    if ((typeCode == 0 || object.typeCode == typeCode) &&
        ContainsNoCase(object.name.c_str(), part.c_str()))
      return &object;
  return nullptr;
}

// "hide", "show", "fade" and "play" act on the current scene's object whose name holds their
// argument: one that no scene holds does nothing. A "fade" of an object that cannot fade (a
// particle system) only switches it; in its own scene that is known at once.
void Linter::CheckObjectTarget(const std::vector<std::u16string>& words, const std::string& file,
                               const std::string& place) {
  // Finds which word names the target, looks for it in every scene, then, for a fade, tests the
  // object of the current scene. Which word it is depends on the command: "hide door" has it
  // second, "fade in door" third.
  const std::u16string keyword = FoldedText(words[0]);
  std::u16string target;
  uint32_t typeCode = 0;
  if (keyword == u"hide" || keyword == u"show") {
    target = words[1];
  } else if (keyword == u"fade" || keyword == u"fadea") {
    // "fade color" acts on no named object, so there is nothing to look up.
    if (words.size() < 3 || FoldedText(words[1]) == u"color") return;
    target = words[2];
  } else if (keyword == u"play" || keyword == u"playa") {
    if (words.size() < 2) return;
    target = words[1];
    // Only an object of this type counts for "play"; one of another type whose name matches does
    // not satisfy the command.
    typeCode = kType2DAN;
  } else {
    return;
  }
  // "this" is not part of a name, so searching the scenes for it would give a false report.
  if (FoldedText(target) == u"this") return;
  bool anywhere = false;
  // Every scene is searched because a line in the events table or in a script does not say which
  // scene will be current when it runs. One match anywhere is enough.
  for (const auto& [path, objects] : sceneObjects)
    if (FindIn(objects, target, typeCode)) anywhere = true;
  if (!anywhere) {
    Report(file, place,
           "'" + ToUtf8(words[0]) + " ... " + ToUtf8(target) + "': no " +
               (typeCode ? "animation" : "object") + " of any scene has '" + ToUtf8(target) +
               "' in its name: the command does nothing");
    return;
  }
  // `currentObjects` is set only while CheckScene goes through a scene. For lines from events or
  // scripts it is null, and whether the object can fade is left open.
  if (!currentObjects || (keyword != u"fade" && keyword != u"fadea")) return;
  const ObjectInfo* found = FindIn(*currentObjects, target, 0);
  if (found && !found->fades)
    Report(file, place,
           "'" + ToUtf8(words[0]) + " " + ToUtf8(words[1]) + " " + ToUtf8(target) + "': '" +
               ToUtf8(found->name) + "' is a " + FourCCText(found->typeCode) +
               " object, which does not fade: it is only " +
               (FoldedText(words[1]) == u"in" ? "shown" : "hidden"));
}

// One argument of a command, by what the command table says it names; `before` is the word
// in front of it (a box's text depends on the box type).
void Linter::CheckArgument(CommandArgument kind, const std::u16string& value,
                           const std::u16string& before, const std::string& file,
                           const std::string& place) {
  switch (kind) {
    case CommandArgument::kScene:
      // An empty name and names the game resolves itself have no file to look for.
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
      // `before` is the box type: in "buttonbox 8 knife" it is "8", and the type decides what
      // "knife" must name.
      CheckBoxText(ParseInteger(before.c_str()), value, file, place);
      return;
    case CommandArgument::kClue:
      // A clue needs both an item row and a picture. The two are tested independently, so one
      // command can give two problems.
      if (!items.count(FoldedText(value)))
        Report(file, place, "item '" + ToUtf8(value) + "' is not in text\\items.txt");
      CheckExists(u"scenes\\special\\" + value + u".png", file, place, "clue picture");
      return;
    case CommandArgument::kLetter:
      CheckExists(u"scenes\\special\\" + value + u".png", file, place, "letter picture");
      return;
    case CommandArgument::kAbstract:
      // Recorded before the test, so the key is kept as a story box's even when the abstract does
      // not exist.
      storyKeys.insert(FoldedText(value));
      if (!abstracts.count(FoldedText(value)))
        Report(file, place, "abstract '" + ToUtf8(value) + "' is not in text\\abstract.txt");
      return;
    case CommandArgument::kDialogue:
      if (!eventRows.count(FoldedText(value)))
        Report(file, place, "dialogue '" + ToUtf8(value) + "' has no row in text\\events.txt");
      // Tested only when the data has a dialogue table; otherwise every dialogue named by a
      // command would be reported.
      if (hasDialogueTable && !dialogueLines.count(FoldedText(value)))
        Report(file, place, "dialogue '" + ToUtf8(value) + "' has no lines in text\\dialogue.txt");
      return;
    case CommandArgument::kPuzzleName:
      // The row is asked for only when the kind is known and not plain. An unknown kind is
      // reported by CheckKindWords, and a plain one needs no row. The null test must stay in front
      // of the read of the kind.
      if (!value.empty() && !eventRows.count(FoldedText(value)) && FindKind(before, false) &&
          FindKind(before, false)->kind != kScreenPlain)
        Report(file, place,
               "puzzle '" + ToUtf8(value) +
                   "' has no row in text\\events.txt: nothing runs when it ends");
      return;
    case CommandArgument::kInterface:
      if (!interfaceKeys.count(FoldedText(value)))
        Report(file, place, "interface key '" + ToUtf8(value) + "' is not in text\\interface.txt");
      return;
    case CommandArgument::kSeconds:
      if (ParseNumber(value.c_str()) <= 0)
        Report(file, place, "wait needs a number of seconds above 0");
      return;
    // Kinds with nothing to look up at this point. They are listed rather than left to a default,
    // which lets a compiler warn when a new kind is not handled.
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
bool Linter::IsLookedUpScene(const std::u16string& name) {
  // "last_location" may stand anywhere in the name, so numbered forms match as well, while "map"
  // has to be the whole name: "map2" is an ordinary scene and needs its file.
  return ContainsNoCase(name.c_str(), u"last_location") || FoldedText(name) == u"map";
}

// What the text of a box of `type` names: nothing for the menu boxes, an item, an abstract
// or a picture for the clue, story and letter boxes, an interface key for the others.
void Linter::CheckBoxText(int type, const std::u16string& text, const std::string& file,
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
      // Rewritten as the command that opens the same box, so type 8 with "knife" is checked as
      // "cluebox knife" and gets the same messages. Types 14 and 15 work likewise.
      CheckCommand(u"cluebox " + text, file, place);
      return;
    case 14:
      CheckCommand(u"storybox " + text, file, place);
      return;
    case 15:
      CheckCommand(u"letterbox " + text, file, place);
      return;
    // Every type not listed above shows an interface text. A key that exists is added to
    // `messageKeys`, the set of texts to be laid out in the button box; an unknown one has no text
    // to measure.
    default:
      if (text.empty())
        Report(file, place, "buttonbox " + std::to_string(type) + " needs an interface key");
      else if (!interfaceKeys.count(FoldedText(text)))
        Report(file, place, "interface key '" + ToUtf8(text) + "' is not in text\\interface.txt");
      else
        messageKeys.insert(FoldedText(text));
  }
}

// A command line: commands separated by commas, each condition an item of its own.
void Linter::CheckCommandLine(const std::u16string& line, const std::string& file,
                              const std::string& place) {
  // A line that is too long is reported and still checked to its end, so its other problems appear
  // in the same run.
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

// Reads the scene afresh and checks its puzzle word, music, events and objects in turn.
// ReadSceneObjects must have run before, or fades cannot be judged against the scene's own
// objects. The early return for an unreadable scene comes before `currentObjects` is set, so it
// has nothing to reset.
void Linter::CheckScene(const std::u16string& path) {
  Scene scene;
  std::vector<std::string> sceneProblems;
  SceneSourceLines lines;
  const std::string file = data.FileOf(path);
  if (!data.ReadScene(path, &scene, &sceneProblems, &lines)) {
    Report(file, "file", "cannot be read");
    return;
  }
  for (const std::string& problem : sceneProblems) Report(file, "file", problem);
  // A source names the line of each table; built data, which has none, its number.
  auto placeOf = [](const std::vector<unsigned>& at, size_t index, const std::string& what) {
    return index < at.size() ? "line " + std::to_string(at[index]) + " (" + what + ")" : what;
  };
  const auto objects = sceneObjects.find(FoldedText(path));
  // Points into `sceneObjects`, so that map must not lose this entry while the scene is being
  // checked. Null stands for a scene that has no entry.
  currentObjects = objects == sceneObjects.end() ? nullptr : &objects->second;
  CheckKindWords(SplitAt(scene.puzzle, u" "), true, file, "puzzle");
  if (!FoldedText(scene.name).ends_with(u".mm1"))
    Report(file, "name",
           "'" + ToUtf8(scene.name) +
               "' does not end in \".mm1\": the scene is read again on every visit");
  for (size_t i = 0; i < scene.music.size(); ++i) {
    const std::string place = placeOf(lines.music, i, "music " + std::to_string(i + 1));
    CheckCondition(scene.music[i].condition, file, place);
    CheckExists(scene.music[i].file, file, place, "music");
  }
  for (size_t i = 0; i < scene.events.size(); ++i) {
    const std::string place = placeOf(lines.events, i, "event " + std::to_string(i + 1));
    // "skip" marks the line the story screens run when the player skips; it is no condition.
    if (!EqualsNoCase(scene.events[i].condition, u"skip"))
      CheckCondition(scene.events[i].condition, file, place);
    // Runs for "skip" events too: the word is no condition, but its command line is checked like
    // any other.
    CheckCommandLine(scene.events[i].commandLine, file, place);
  }
  if (!scene.objects) {
    // This return needs its own reset, since it bypasses the one at the end.
    currentObjects = nullptr;
    return;
  }
  for (int number = 1; number <= scene.objects->Count(); ++number) {
    const SceneObject* object = scene.objects->At(number - 1);
    const std::string place =
        placeOf(lines.objects, static_cast<size_t>(number - 1),
                "object " + std::to_string(number) + " '" + ToUtf8(object->name) + "'");
    CheckCondition(object->visibleCondition, file, place);
    CheckCommandLine(object->clickCommand, file, place);
    // The plain caption and its variants are checked together, because a letter that cannot be
    // drawn matters in whichever of them is shown.
    std::vector<std::u16string> captions = {object->caption};
    for (const ConditionalText& variant : object->captionVariants)
      captions.emplace_back(variant.text);
    for (const std::u16string& caption : captions) {
      const std::string missing = FirstLetterWithoutGlyph(caption);
      if (!missing.empty()) Report(file, place, "caption: " + missing);
    }
    // The conditions of the three lists get the same check. Their texts do not: captions were
    // checked for letters above, commands are checked as command lines below, and of the cursors
    // just the condition is looked at.
    for (const auto* variants :
         {&object->captionVariants, &object->commandVariants, &object->cursorVariants})
      for (const ConditionalText& variant : *variants)
        CheckCondition(variant.condition, file, place);
    for (const ConditionalText& variant : object->commandVariants)
      CheckCommandLine(variant.text, file, place);
    if (object->soundFile[0]) CheckExists(object->soundFile, file, place, "sound");
    // For these two types the object's name is the picture's path. Other types may have names that
    // are no file, so they are not looked up here.
    if ((object->typeCode == kType2DOB || object->typeCode == kTypeITEM) && object->name[0])
      CheckExists(object->name, file, place, "picture");
    // The object is fetched again because `object` points to a const one and CheckParticleSystem
    // takes a reference it may change.
    if (object->typeCode == kTypePART)
      CheckParticleSystem(*scene.objects->At(number - 1), file, place);
  }
  // Lines checked after this scene must not be judged against its objects: a fade in an event row
  // would otherwise be tested in a scene it may never run in.
  currentObjects = nullptr;
}

// A particle system's name is its texture; its parameters must make sense to the game.
void Linter::CheckParticleSystem(SceneObject& object, const std::string& file,
                                 const std::string& place) {
  if (object.name[0] == 0)
    Report(file, place, "particle system has no texture (its name): it never draws");
  else
    CheckExists(object.name, file, place, "texture");
  // The object arrives as the general type and its parameters belong to the derived one. If the
  // cast fails, the texture check above is all that is done.
  auto* system = dynamic_cast<ParticleSystem*>(&object);
  if (!system) return;
  const std::string notes = system->CheckParameters();
  if (!notes.empty()) Report(file, place, "particle system: " + notes);
}

// Checks the command lines of each row. Rows named in `shortRowsReported` are not reported for
// their length again, so the checks that fill that set have to run before this one.
void Linter::CheckEvents() {
  const std::u16string path = u"text\\events.txt";
  std::vector<std::u16string> lines;
  if (!data.ReadLines(path, &lines)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto fields = Fields(lines[i]);
    // A row of a name and fewer than three command lines: whoever wrote it meant one of them
    // for the end, which is column 4 (a level's row is reported where the level is named).
    if (fields.size() > 1 && fields.size() < 4 && !shortRowsReported.count(FoldedText(fields[0])))
      Report(data.FileOf(path), "line " + std::to_string(i + 1),
             "event '" + ToUtf8(fields[0]) + "' has " + std::to_string(fields.size()) +
                 " columns: the start, after-lines and end command lines are columns 2, 3 and "
                 "4 (write '.' for one not used)");
    // Fields 1 to 3 are columns 2 to 4, hence the `column + 1` in the place. Later columns are not
    // read as command lines, the same range ReadEventColumns follows.
    for (size_t column = 1; column < fields.size() && column < 4; ++column) {
      if (fields[column].size() <= 1) continue;  // a placeholder: no command line
      CheckCommandLine(fields[column], data.FileOf(path),
                       "line " + std::to_string(i + 1) + " column " + std::to_string(column + 1));
    }
  }
}

void Linter::CheckScript(const std::u16string& path) {
  std::vector<std::u16string> lines;
  if (!Table(path, &lines)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string place = "line " + std::to_string(i + 1);
    // The length is taken before trimming, so leading spaces count towards it. The whole line is
    // still checked below, including what lies past the limit.
    if (lines[i].size() > kMaxScriptLine)
      Report(data.FileOf(path), place,
             "longer than " + std::to_string(kMaxScriptLine) +
                 " characters: a script line is cut there");
    // Passed as a single command, not as a command line: commas do not separate commands in a
    // script, and splitting at them would report pieces that are no commands.
    CheckCommand(Trimmed(lines[i]), data.FileOf(path), place);
  }
}

void Linter::CheckDocuments() {
  const std::u16string path = u"text\\docs.txt";
  std::vector<std::u16string> lines;
  if (!data.ReadLines(path, &lines)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto fields = Fields(lines[i]);
    if (fields.empty()) continue;
    const std::string place = "line " + std::to_string(i + 1);
    if (fields[0].size() > 31)
      Report(data.FileOf(path), place, "document name longer than 31 characters");
    // A document needs two pictures named after it: "letter" needs "letter_icon.png" and
    // "letter.png", both in scenes\special. Each is reported by itself.
    CheckExists(u"scenes\\special\\" + fields[0] + u"_icon.png", data.FileOf(path), place,
                "document icon");
    CheckExists(u"scenes\\special\\" + fields[0] + u".png", data.FileOf(path), place,
                "document picture");
    // The condition is optional. Whether it can ever come true is a separate question, answered by
    // CheckDocumentsShow once the game has been followed.
    if (fields.size() > 1) CheckCondition(fields[1], data.FileOf(path), place);
  }
}

}  // namespace lint
