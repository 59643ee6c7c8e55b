// What each argument of a script command names, as the command table (command_table.cpp) gives
// it in the command's row. The content linter follows and checks command lines by these, so a
// new command is described once, in its row, and no other code parses its arguments again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class CommandArgument : uint8_t {
  kNone,        // not used
  kWord,        // a word the command reads itself (an action, a value, "in", "loop", ...)
  kScene,       // a scene file scenes\NAME.mm1 ("last_location..." and "map" are looked up)
  kDialogue,    // a dialogue of text\dialogue.txt; its row of text\events.txt runs with it
  kPuzzleKind,  // the kind of screen of the "puzzle" command
  kPuzzleName,  // a level's or mini-game's name: its row of text\events.txt runs at its end
  kClue,        // an item of text\items.txt and its picture scenes\special\NAME.png
  kLetter,      // a picture scenes\special\NAME.png
  kAbstract,    // a block of text\abstract.txt
  kScript,      // a script text\scripts\NAME.txt
  kSound,       // a sound of sounds\ (see SoundCommandPath)
  kMusic,       // a tune sound\music\NAME.mp3
  kBoxType,     // a box type number (docs/commands.md)
  kBoxText,     // what the box of the type before it shows: an interface key, item, ...
  kSeconds,     // a number of seconds above 0
  kTag,         // a tag the command sets or removes
  kState,       // a state the command sets or removes
  kObject,      // (part of) the name of an object of the current scene, or "this"
  kInterface,   // a key of text\interface.txt
};
constexpr size_t kCommandArgumentCount = 4;
using CommandArguments = std::array<CommandArgument, kCommandArgumentCount>;

// The arguments of `keyword` ("script" included, ignoring case), or null for a keyword the
// table does not have.
const CommandArguments* FindCommandArguments(const char16_t* keyword);
// How many leading arguments `keyword` needs to do what it says (0 for an unknown keyword).
size_t RequiredCommandArguments(const char16_t* keyword);
