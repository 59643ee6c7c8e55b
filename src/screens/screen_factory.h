// The screen factory: the screen a scene's puzzle words name, and the screens of the
// "puzzle" command.
//
// A scene's `puzzle` text is split at spaces into up to four words (31 units each). The first
// word is looked up in the scene table ("splash", "ho", "std", "putback", "mainmenu",
// "heartbeat", "cast", "intro"), the "puzzle" command's first word in the puzzle table ("ho",
// "sil", "ac", "std", "putback", "mri", "swab", "typing"), ignoring case. Both tables are one
// list of kinds that the game hands the factory (game/kinds.cpp): a row gives its word, the
// tables the word is in, the kind of screen it makes, that kind's help page and its maker,
// which creates the screen (the screen makes itself current) and starts it with the other
// words. A word no row has, in that table, makes no screen: the game then runs without a
// screen object, and the scene still draws and takes clicks; so does every word until the
// game has handed its kinds over.
#pragma once

#include <cstdint>
#include <span>

class Scene;

struct ScreenWords {
  char16_t word[4][32] = {};
};

using ScreenMaker = void (*)(const ScreenWords& words);

enum class ScreenTable { Scene, Puzzle };

// The tables a kind's word is looked up in.
enum class KindWordIn { Scene, Puzzle, Both };

// One row of the kinds list.
struct ScreenKindRow {
  const char16_t* word;         // the design's word, matched ignoring case
  KindWordIn tables;            // where the word is looked up
  int16_t kind;                 // the Screen::kind of the screens the maker makes
  const char16_t* helpPicture;  // the help box's page over such a screen; null: the common one
  ScreenMaker maker;
};

// The kinds the factory makes from now on (an empty list: none). The rows stay the caller's
// and must outlive their use.
void UseScreenKinds(std::span<const ScreenKindRow> rows);
std::span<const ScreenKindRow> ScreenKinds();

// The help page of screens of `kind`: the first row of that kind that names one; null when
// none does (the help box then shows its common page).
const char16_t* HelpPictureForKind(int kind);

// Splits `text` into the four words.
ScreenWords SplitScreenWords(const char16_t* text);

// Makes the screen the scene's puzzle words name; nothing when a screen is current already,
// the first word is empty, or no row of the scene table has it.
void CreateScreenForScene(Scene& scene);
// The "puzzle" command: deletes the current screen, then makes the one `words` names.
void CreatePuzzleScreen(const ScreenWords& words);
