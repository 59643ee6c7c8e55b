// The screen factory: the screen a scene's puzzle words name, and the screens of the
// "puzzle" command.
//
// A scene's `puzzle` text is split at spaces into up to four words (31 units each). The first
// word picks a row of the scene table ("splash", "ho", "std", "putback", "mainmenu",
// "heartbeat", "cast", "intro"); the "puzzle" command has its own table ("ho", "sil", "ac",
// "std", "putback", "mri", "swab", "typing"). Each row has a maker that creates the screen
// (which makes itself current) and starts it with the other words. A row whose screen is not
// built yet has no maker: the game then runs without a screen object, the scene still draws
// and takes clicks. Makers are bound with BindScreenMaker as the screens arrive.
#pragma once

class Scene;

struct ScreenWords {
  char16_t word[4][32] = {};
};

using ScreenMaker = void (*)(const ScreenWords& words);

enum class ScreenTable { Scene, Puzzle };

// Binds the maker of a row (null unbinds). False for a word the table does not have.
bool BindScreenMaker(ScreenTable table, const char16_t* word, ScreenMaker maker);
void ResetScreenMakers();

// Splits `text` into the four words.
ScreenWords SplitScreenWords(const char16_t* text);

// Makes the screen the scene's puzzle words name; nothing when a screen is current already,
// the first word is empty or unknown, or the row has no maker yet.
void CreateScreenForScene(Scene& scene);
// The "puzzle" command: deletes the current screen, then makes the one `words` names.
void CreatePuzzleScreen(const ScreenWords& words);
