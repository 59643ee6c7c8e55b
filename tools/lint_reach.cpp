// Following the whole game from its first scene (see linter.h).
#include <cstdio>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "script/script_bindings.h"
#include "tools/lint_data.h"
#include "tools/linter.h"

namespace lint {

// The commands of a command line (conditions left out), each split into its words.
std::vector<std::vector<std::u16string>> Linter::CommandsOf(const std::u16string& line) {
  std::vector<std::vector<std::u16string>> commands;
  // PartsOf needs somewhere to say that a '(' stays open. The answer is not used here;
  // CheckCommandLine reports it.
  bool open = false;
  for (const LinePart& part : PartsOf(line, &open)) {
    if (part.isCondition) continue;
    auto words = SplitAt(part.text, u" ");
    // Empty commands are dropped, so callers may read the first word of each command without a
    // test.
    if (!words.empty()) commands.push_back(std::move(words));
  }
  return commands;
}

// Marks what can be reached, then reports the rest. Follow marks scenes, dialogues and events and
// queues scenes; the loop reads queued scenes and follows their lines, which may queue more. The
// reports must wait until the queue is empty, and the event rows and dialogue lines must have been
// read beforehand, since the last two reports walk those maps.
void Linter::FollowGame() {
  std::map<std::u16string, std::u16string> sceneFiles;  // folded scene name -> data path
  for (const std::u16string& path : data.List(u"scenes")) {
    const std::u16string folded = FoldedText(path);
    // The 11 characters taken off are "scenes\" (7) and ".mm1" (4): "scenes\case1.mm1" has 16, so
    // 5 are kept from position 7, "case1".
    if (folded.ends_with(u".mm1"))
      sceneFiles[folded.substr(7, folded.size() - 11)] = path;  // "scenes\" NAME ".mm1"
  }
  std::u16string firstLine;
  if (!startScene.empty()) {
    if (!sceneFiles.count(FoldedText(startScene))) {
      Report(data.FileOf(u"scenes\\" + startScene + u".mm1"), "--start",
             "scene '" + ToUtf8(startScene) +
                 "' does not exist: no scene is followed and reachability is not checked");
      return;
    }
    firstLine = u"scene " + startScene;
  } else {
    // The game's first scene: the splash when its logo is there, else the main menu.
    for (const EngineLine& row : kEngineLines)
      if (row.trigger == Trigger::kFirstScene && (!row.word[0] || data.Exists(row.word))) {
        // Reads the scene's name as the second word of the first command, so a first-scene row
        // must begin with a "scene" command.
        const auto first = CommandsOf(row.line);
        if (sceneFiles.count(FoldedText(first[0][1]))) firstLine = row.line;
        // The first row whose condition holds decides, even if its scene has no file. Later rows
        // are not tried then, and `firstLine` stays empty.
        break;
      }
    if (firstLine.empty()) {
      std::fprintf(stderr,
                   "larkspur-tool: lint: no first scene (splash with logo1.jpg, or mainmenu): "
                   "reachability is not checked; name one with --start SCENE\n");
      return;
    }
  }
  std::fprintf(stderr, "larkspur-tool: lint: following the game from scene '%s'\n",
               ToUtf8(CommandsOf(firstLine)[0][1]).c_str());
  Follow(firstLine);
  for (const EngineLine& row : kEngineLines)
    if (row.trigger == Trigger::kAlways) Follow(row.line);
  // Test scenes count as reached although no command need lead to them. Neither they nor what they
  // start is reported as unreachable.
  for (const auto& [name, path] : sceneFiles)
    if (name.starts_with(u"test_")) ReachScene(name);

  // ReachScene queues a name once, so scenes that lead back to each other still let this loop end.
  // Taking the last name first is fine because the marks only grow and the order does not change
  // the result.
  while (!pendingScenes.empty()) {
    const std::u16string name = pendingScenes.back();
    pendingScenes.pop_back();
    const auto it = sceneFiles.find(name);
    // A name without a file is dropped silently here; CheckArgument reports it at the command that
    // names it.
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
  // Has to come last: it reads the tags and states gathered while following, and before the queue
  // is empty some would still be lacking.
  CheckDocumentsShow();
}

void Linter::ReadEventColumns() {
  std::vector<std::u16string> lines;
  if (!data.ReadLines(u"text\\events.txt", &lines)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto fields = Fields(lines[i]);
    if (fields.empty() || eventColumns.count(FoldedText(fields[0]))) continue;  // first row wins
    EventEntry entry;
    entry.name = fields[0];
    entry.line = i + 1;
    entry.columns = fields.size();
    // Columns 2 to 4 hold command lines. A field of one character, such as ".", is a placeholder
    // and is not kept, so `lines` can be shorter than `columns` suggests.
    for (size_t column = 1; column < fields.size() && column < 4; ++column)
      if (fields[column].size() > 1) entry.lines.push_back(fields[column]);
    eventColumns.emplace(FoldedText(fields[0]), std::move(entry));
  }
}

// insert tells whether the name is new, which keeps a scene from being queued twice. The name is
// folded to match the keys of the scene map.
void Linter::ReachScene(const std::u16string& name) {
  if (reachedScenes.insert(FoldedText(name)).second) pendingScenes.push_back(FoldedText(name));
}

// The event row `name` runs (a dialogue's or a puzzle's): its command lines are followed.
void Linter::ReachEvent(const std::u16string& name) {
  // The mark is set before the lines are followed. An event whose lines start the same event
  // again, directly or through others, stops here instead of recursing without end.
  if (!reachedEvents.insert(FoldedText(name)).second) return;
  const auto it = eventColumns.find(FoldedText(name));
  if (it == eventColumns.end()) return;
  for (const std::u16string& line : it->second.lines) Follow(line);
}

void Linter::ReachPuzzle(const std::u16string& kind, const std::u16string& name) {
  if (name.empty()) return;
  ReachEvent(name);
  // Reaching a puzzle makes three tags count as settable without a "tag" command: for "case1" they
  // are "case1", "case1_started" and "case1_found". Without them, documents waiting for one would
  // be reported.
  for (const char16_t* suffix : {u"", u"_started", u"_found"})
    settableTags.insert(FoldedText(name) + suffix);
  const std::u16string folded = FoldedText(name);
  size_t digits = 4;
  while (digits < folded.size() && folded[digits] >= u'0' && folded[digits] <= u'9') ++digits;
  // The scan began after the four letters of "case". "case12_diff" ends it at 6 and gives the
  // number "12"; "case_x" leaves it at 4, has no number and runs no engine line.
  if (!folded.starts_with(u"case") || digits == 4) return;
  const std::u16string number = folded.substr(4, digits - 4);
  for (const EngineLine& row : kEngineLines) {
    if (row.trigger != Trigger::kPuzzleKind || FoldedText(row.word) != FoldedText(kind)) continue;
    std::u16string line = row.line;
    // The search resumes where the number was put in. That number is digits only, so it cannot
    // form a new "%d" and the loop ends.
    for (size_t at = line.find(u"%d"); at != std::u16string::npos; at = line.find(u"%d", at))
      line.replace(at, 2, number);
    Follow(line);
  }
}

// Turns each command's arguments into marks by the kind the command table gives them. Conditions
// are ignored, so whatever might run counts as reached. Events, puzzles and scripts are followed
// at once by recursion, while scenes are queued for FollowGame.
void Linter::Follow(const std::u16string& line) {
  for (const auto& words : CommandsOf(line)) {
    // This test must precede the lookup below, whose result is dereferenced without a check.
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
          // A dialogue's name becomes a settable tag as well, and its event row is followed. The
          // insert limits this to the first time the dialogue is met.
          if (reachedDialogues.insert(FoldedText(value)).second) {
            settableTags.insert(FoldedText(value));
            ReachEvent(value);
          }
          break;
        case CommandArgument::kPuzzleName:
          // word(i) is the word in front of the name, the puzzle's kind: in "puzzle std case1 7"
          // the name is word 2 and the kind word 1.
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
          if (EqualsNoCase(words[0].c_str(), u"tag")) settableTags.insert(FoldedText(value));
          break;
        case CommandArgument::kState:
          if (EqualsNoCase(words[0].c_str(), u"state")) settableStates.insert(FoldedText(value));
          break;
        default:
          break;
      }
    }
  }
}

void Linter::FollowScript(const std::u16string& name) {
  // Marked before reading, so a script that runs itself ends the recursion here.
  if (!followedScripts.insert(FoldedText(name)).second) return;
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

void Linter::FollowScene(const std::u16string& path) {
  Scene scene;
  std::vector<std::string> ignored;
  if (!data.ReadScene(path, &scene, &ignored, nullptr)) return;
  // The event's own condition is not looked at: a line that can run under some condition counts as
  // reachable.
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
  // Comes after the events and the puzzle word, which a scene without objects can still have.
  if (!scene.objects) return;
  for (int i = 0; i < scene.objects->Count(); ++i) {
    const SceneObject* object = scene.objects->At(i);
    Follow(object->clickCommand);
    for (const ConditionalText& variant : object->commandVariants) Follow(variant.text);
  }
}

// A document whose condition needs a tag or state that no command sets never shows.
void Linter::CheckDocumentsShow() {
  const std::u16string path = u"text\\docs.txt";
  std::vector<std::u16string> lines;
  if (!data.ReadLines(path, &lines)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto fields = Fields(lines[i]);
    // A row without a second field has no condition that could keep the document hidden.
    if (fields.size() < 2) continue;
    std::string why;
    bool possible = false;
    for (const std::u16string& alternative : SplitAt(fields[1], u"|")) {
      std::string missing;
      for (std::u16string term : SplitAt(alternative, u",()")) {
        term = Trimmed(term);
        // A negated term is taken as possible and not examined further.
        if (term.empty() || term[0] == u'!') continue;
        const auto words = SplitAt(term, u" ");
        const std::u16string keyword = FoldedText(words[0]);
        const std::u16string name = words.size() > 1 ? FoldedText(words[1]) : u"";
        if (keyword == u"0")
          missing = "its condition is never true";
        else if (keyword == u"tag" && !settableTags.count(name))
          missing = "no command sets the tag '" + ToUtf8(words[1]) + "'";
        else if (keyword == u"state" && !settableStates.count(name) &&
                 !ContainsNoCase(name.c_str(), u"last_location"))
          missing = "no command sets the state '" + ToUtf8(words[1]) + "'";
        if (!missing.empty()) break;
      }
      // One alternative that can hold is enough. With "tag a|tag b" and only b settable nothing is
      // reported; with neither settable the reason given is the one for a, the first that failed.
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

}  // namespace lint
