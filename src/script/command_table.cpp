// The command table: one row per keyword the interpreter knows, and the engine's own commands.
//
// Rows of other subsystems hold NotBound until that subsystem binds its handler; such a
// command completes at once without effect. Keywords compare ignoring case and whole: "fadea"
// is its own row, not a "fade".
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "base/globals.h"
#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "script/command_arguments.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"

namespace {

// The services registered by the application (script/script_bindings.h).
ScreenFader* screenFader = nullptr;
// Stays null until the application registers a fader. Fade then completes an object fade at once
// instead of waiting for a report that nobody would send.
ObjectFader* objectFader = nullptr;
const DialogueState* dialogueState = nullptr;

}  // namespace

// The three setters store a bare pointer and delete nothing, so the caller keeps ownership and
// must pass null before the service is destroyed.
void SetScreenFader(ScreenFader* fader) { screenFader = fader; }
void SetObjectFader(ObjectFader* fader) { objectFader = fader; }
void SetDialogueState(const DialogueState* state) { dialogueState = state; }
ScreenFader* CurrentScreenFader() { return screenFader; }
ObjectFader* CurrentObjectFader() { return objectFader; }
// With no state registered this answers false, the same as a dialogue that has ended.
bool DialogueIsActive() { return dialogueState && dialogueState->IsDialogueActive(); }

// The commands that change the event manager itself, and the other engine commands.
struct EngineCommands {
  // Returns kDone because a blocking command needs some subsystem to call CommandDone with its
  // keyword; with none bound, kBlocks would hold up the queue.
  static CommandResult NotBound(EventManager&, const CommandRecord&) {
    return CommandResult::kDone;
  }
  // Sets the flag only. IsInputBlocked combines it with whether a line runs, so the flag alone
  // does not stop the mouse.
  static CommandResult Lock(EventManager& events, const CommandRecord&) {
    events.locked = true;
    return CommandResult::kDone;
  }
  static CommandResult Unlock(EventManager& events, const CommandRecord&) {
    events.locked = false;
    return CommandResult::kDone;
  }
  static CommandResult Quit(EventManager&, const CommandRecord&) {
    QuitGame();
    return CommandResult::kDone;
  }

  // A wait that can never run out (0, negative, not a number, infinite) would hang the line,
  // so it completes at once instead.
  static CommandResult Wait(EventManager& events, const CommandRecord& command) {
    const float seconds = ParseNumber(command.param1);
    // Written as a negated comparison because every comparison with a NaN is false; "seconds <= 0"
    // would let a NaN through.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
      LogMessage("wait \"%s\" is not a positive number of seconds; completes at once",
                 ToUtf8(command.param1).c_str());
      return CommandResult::kDone;
    }
    // The timer must be set before kBlocks is returned, as Update counts it down and no subsystem
    // reports the end of a wait.
    events.waitTimer = seconds;
    return CommandResult::kBlocks;
  }

  // Ends in Update, once the dialogue is no longer active.
  static CommandResult WaitForTalk(EventManager&, const CommandRecord&) {
    return CommandResult::kBlocks;
  }

  // Reads the tag, changes the value as param2 says and writes it back. With a at 5, "tag a +2"
  // stores 7, "tag a -2" stores 3 and "tag a 2" stores 2.
  static CommandResult Tag(EventManager&, const CommandRecord& command) {
    if (!tagStore) return CommandResult::kDone;
    int64_t value = tagStore->GetTag(command.param1);
    // GetTag's -1 is what TagTest in condition.cpp takes for a missing tag. Counting from 0 makes
    // "tag a +1" on a missing tag store 1, not 0.
    if (value == -1) value = 0;
    const char16_t* how = command.param2;
    if (EqualsNoCase(how, u"rand")) {
      // A range of 0, which a missing third argument can also give, is caught before the remainder
      // below, since dividing by zero is undefined.
      const int32_t range = ParseInteger(command.param3);
      if (range == 0) {
        LogMessage("tag %s rand: the range must be at least 1; set to 0",
                   ToUtf8(command.param1).c_str());
        value = 0;
      } else {
        value = static_cast<int16_t>(Random() % range);
      }
    } else if (how[0] == u'-') {
      // A leading minus means subtract, so "tag a -3" cannot set a to minus three. The 64-bit
      // value keeps the sum from overflowing before it is cut to 16 bits.
      value -= ParseInteger(how + 1);
    } else if (how[0] == u'+') {
      value += ParseInteger(how + 1);
    } else {
      value = ParseInteger(how);
    }
    // SetTag keeps the low 16 bits, as a two's complement int would.
    tagStore->SetTag(command.param1, static_cast<int>(static_cast<uint32_t>(value & 0xFFFF)));
    return CommandResult::kDone;
  }
  // Like the two removals below, this completes without effect when there is no tag store, so a
  // line goes on to its next command.
  static CommandResult State(EventManager&, const CommandRecord& command) {
    if (tagStore) tagStore->SetState(command.param1, command.param2);
    return CommandResult::kDone;
  }
  static CommandResult RemoveTag(EventManager&, const CommandRecord& command) {
    if (tagStore) tagStore->RemoveTag(command.param1);
    return CommandResult::kDone;
  }
  static CommandResult RemoveState(EventManager&, const CommandRecord& command) {
    if (tagStore) tagStore->RemoveState(command.param1);
    return CommandResult::kDone;
  }

  // "fade" blocks until the fade reports "fade"; "fadea" starts the same and goes on at once.
  static CommandResult Fade(EventManager& events, const CommandRecord& command) {
    // Both rows share this handler, so the keyword itself decides whether the command waits.
    const bool blocking = EqualsNoCase(command.keyword, u"fade");
    const CommandResult started = blocking ? CommandResult::kBlocks : CommandResult::kDone;
    ScreenFader* fader = CurrentScreenFader();
    if (EqualsNoCase(command.param1, u"color")) {
      if (fader) fader->SetFadeColour(static_cast<int16_t>(ParseInteger(command.param2)));
      // Setting the colour starts no fade and so brings no report; even "fade color" has to
      // complete at once.
      return CommandResult::kDone;
    }
    // Any first word other than "in" or "color" fades out, a misspelt one included.
    const bool fadeIn = EqualsNoCase(command.param1, u"in");
    // A second argument names an object to fade; without one the whole screen fades.
    if (command.param2[0] != 0) {
      ObjectFader* objects = CurrentObjectFader();
      if (!objects) return CommandResult::kDone;
      // "this" is the object the command line was run for. If that is null, the target stays null
      // and the word "this" is looked up as an ordinary name.
      SceneObject* target = EqualsNoCase(command.param2, u"this") ? events.ThisObject() : nullptr;
      const bool found = objects->StartObjectFade(target, target ? nullptr : command.param2, fadeIn,
                                                  blocking ? &events : nullptr);
      // When no object was found no fade runs and none will report, so blocking here would stall
      // the queue.
      return found ? started : CommandResult::kDone;
    }
    if (!fader) return CommandResult::kDone;
    if (fadeIn) {
      // In mode 0 there is nothing to fade in from, so no fade starts and the command must not
      // block.
      if (fader->FadeMode() == 0) return CommandResult::kDone;
      fader->StartScreenFade(2, &events, 8, 0.01f);
    } else {
      // The screen is already fully faded out (alpha 255 in a mode other than 0), so a second
      // "fade out" completes at once.
      if (fader->FadeMode() != 0 && fader->FadeAlpha() == 255) return CommandResult::kDone;
      fader->StartScreenFade(1, &events, 8, 0.01f);
    }
    return started;
  }
};

namespace {

// A row pairs a fixed built-in handler with a replaceable one. While bound is null the built-in
// runs, so clearing bound is enough to undo a binding.
struct CommandRow {
  const char16_t* keyword;
  CommandHandler builtIn;
  CommandHandler bound;
  CommandArguments arguments;
  // How many leading arguments the command cannot do without: with fewer it does nothing, or
  // something else than it says ("tag a" sets a to 0).
  uint8_t required = 0;
};

using E = EngineCommands;
using A = CommandArgument;
constexpr CommandArguments kNoArguments{};
// Not const, because BindCommand writes to the rows. A keyword should appear once, as FindRow
// stops at the first match; the alphabetical order is not relied on.
CommandRow commandRows[] = {
    {u"action", &E::NotBound, nullptr, {A::kWord, A::kWord, A::kWord}, 1},
    {u"buttonbox", &E::NotBound, nullptr, {A::kBoxType, A::kBoxText}, 1},
    {u"cluebox", &E::NotBound, nullptr, {A::kClue}, 1},
    {u"dialogue", &E::NotBound, nullptr, {A::kDialogue}, 1},
    {u"fade", &E::Fade, nullptr, {A::kWord, A::kObject}, 1},
    {u"fadea", &E::Fade, nullptr, {A::kWord, A::kObject}, 1},
    {u"hide", &E::NotBound, nullptr, {A::kObject, A::kWord}, 1},
    {u"killbox", &E::NotBound, nullptr, kNoArguments},
    {u"letterbox", &E::NotBound, nullptr, {A::kLetter}, 1},
    {u"lock", &E::Lock, nullptr, kNoArguments},
    {u"musica", &E::NotBound, nullptr, {A::kMusic}, 1},
    {u"noflash", &E::NotBound, nullptr, kNoArguments},
    {u"nomatch", &E::NotBound, nullptr, kNoArguments},
    {u"note", &E::NotBound, nullptr, {A::kInterface}, 1},
    {u"play", &E::NotBound, nullptr, {A::kObject}},
    {u"playa", &E::NotBound, nullptr, {A::kObject}},
    {u"puzzle", &E::NotBound, nullptr, {A::kPuzzleKind, A::kPuzzleName, A::kWord, A::kWord}, 2},
    {u"quit", &E::Quit, nullptr, kNoArguments},
    {u"removestate", &E::RemoveState, nullptr, {A::kState}, 1},
    {u"removetag", &E::RemoveTag, nullptr, {A::kTag}, 1},
    {u"scene", &E::NotBound, nullptr, {A::kScene}, 1},
    {u"show", &E::NotBound, nullptr, {A::kObject, A::kWord}, 1},
    {u"sound", &E::NotBound, nullptr, {A::kSound, A::kWord}, 1},
    {u"sounda", &E::NotBound, nullptr, {A::kSound, A::kWord}, 1},
    {u"state", &E::State, nullptr, {A::kState, A::kWord}, 2},
    {u"stop", &E::NotBound, nullptr, {A::kWord}, 1},
    {u"storybox", &E::NotBound, nullptr, {A::kAbstract}, 1},
    {u"tag", &E::Tag, nullptr, {A::kTag, A::kWord, A::kWord}, 2},
    {u"unlock", &E::Unlock, nullptr, kNoArguments},
    {u"update", &E::NotBound, nullptr, kNoArguments},
    {u"updatemusic", &E::NotBound, nullptr, kNoArguments},
    {u"wait", &E::Wait, nullptr, {A::kSeconds}, 1},
    {u"waitfortalk", &E::WaitForTalk, nullptr, kNoArguments},
};

// "script" never reaches the interpreter (it is expanded while the line is queued), so it has
// no row; its argument is described here.
constexpr CommandArguments kScriptArguments{A::kScript};

// The pointer leads into the static table and stays valid for the whole run. Null means an unknown
// keyword, and "script" counts as one here.
CommandRow* FindRow(const char16_t* keyword) {
  for (CommandRow& row : commandRows)
    if (EqualsNoCase(row.keyword, keyword)) return &row;
  return nullptr;
}

}  // namespace

// A later call replaces the earlier handler, and a null handler brings the built-in back. False
// means the keyword has no row, and nothing was bound.
bool BindCommand(const char16_t* keyword, CommandHandler handler) {
  CommandRow* row = FindRow(keyword);
  if (!row) return false;
  row->bound = handler;
  return true;
}

// Returns commands, conditions and the three services to their unbound state. The tag store is
// left alone.
void ResetScriptBindings() {
  for (CommandRow& row : commandRows) row.bound = nullptr;
  ResetConditionBindings();
  SetScreenFader(nullptr);
  SetObjectFader(nullptr);
  SetDialogueState(nullptr);
}

// Null only for a keyword without a row; a known command that nobody has bound still yields its
// built-in.
CommandHandler FindCommandHandler(const char16_t* keyword) {
  const CommandRow* row = FindRow(keyword);
  if (!row) return nullptr;
  return row->bound ? row->bound : row->builtIn;
}

std::span<const char16_t* const> KnownCommandKeywords() {
  // "script" never reaches the interpreter: it is expanded while the line is queued.
  static const auto keywords = [] {
    // One slot more than there are rows, for "script" at the end. The list is static because the
    // returned span only points at it, and bindings never change the keywords.
    std::array<const char16_t*, std::size(commandRows) + 1> list{};
    for (size_t i = 0; i < std::size(commandRows); ++i) list[i] = commandRows[i].keyword;
    list.back() = u"script";
    return list;
  }();
  return keywords;
}

// 0 is also the answer for an unknown keyword; IsKnownCommandKeyword tells the two apart.
size_t RequiredCommandArguments(const char16_t* keyword) {
  if (EqualsNoCase(keyword, u"script")) return 1;
  const CommandRow* row = FindRow(keyword);
  return row ? row->required : 0;
}

const CommandArguments* FindCommandArguments(const char16_t* keyword) {
  if (EqualsNoCase(keyword, u"script")) return &kScriptArguments;
  const CommandRow* row = FindRow(keyword);
  return row ? &row->arguments : nullptr;
}

bool IsKnownCommandKeyword(const char16_t* keyword) {
  return FindRow(keyword) != nullptr || EqualsNoCase(keyword, u"script");
}

// Turns a scene argument into a scene name: "last_location" anywhere in it gives the state of that
// name, "map" gives the current node's map, and other text is copied as it is.
void ResolveSceneName(const char16_t* param1, WideBuffer out) {
  if (!out) return;
  if (ContainsNoCase(param1, u"last_location")) {
    char16_t text[256];
    // The buffer is uninitialised, so it is emptied when there is no store or no such state; the
    // result is then an empty name.
    if (!tagStore || !tagStore->GetState(param1, text)) text[0] = 0;
    CopyWide(out.data, out.capacity, text);
  } else if (EqualsNoCase(param1, u"map")) {
    // With current_node at 3 the name is "node3_map"; without a tag store it becomes "node-1_map".
    const int node = tagStore ? tagStore->GetTag(u"current_node") : -1;
    FormatString(out, u"node%d_map", node);
  } else {
    CopyWide(out.data, out.capacity, param1);
  }
}

// "door" becomes "sounds\door.wav", while "theme.mp3" only gains the folder. The extension is
// searched for anywhere in the path, not just at its end.
void SoundCommandPath(const char16_t* param1, WideBuffer out) {
  if (!out) return;
  FormatString(out, u"sounds\\%s", param1 ? param1 : u"");
  if (!ContainsNoCase(out.data, u".wav") && !ContainsNoCase(out.data, u".mp3")) {
    const size_t length = WideLength(out.data);
    // The strict comparison leaves a unit for the terminator: with a capacity of 16, "sounds\door"
    // (11 units) plus 4 makes 15 and fits, but one letter more does not.
    if (length + 4 < out.capacity) {
      CopyWide(out.data + length, out.capacity - length, u".wav");
    } else {
      LogMessage("sound name too long: %s", ToUtf8(param1).c_str());
      // An empty path tells the caller there is no usable name, rather than handing over one
      // without its extension.
      out.data[0] = 0;
    }
  }
}
