// The screen factory over the kinds list the game hands it.
#include "screens/screen_factory.h"

#include "resources/strings.h"
#include "scene/scene.h"
#include "screens/screen.h"

namespace {

// Finds the row for a word in the list given to UseScreenKinds and lets that row's maker create
// the screen. The span only refers to the caller's rows, and a later call replaces the whole list.
std::span<const ScreenKindRow> kinds;

bool InTable(const ScreenKindRow& row, ScreenTable table) {
  if (row.tables == KindWordIn::Both) return true;
  // Equal when both sides say Scene or neither does: a Puzzle row in the Puzzle table gives false
  // == false, a match.
  return (row.tables == KindWordIn::Scene) == (table == ScreenTable::Scene);
}

const ScreenKindRow* FindRow(ScreenTable table, const char16_t* word) {
  // The first matching row wins, so the order of the list decides between duplicates.
  for (const ScreenKindRow& row : kinds)
    if (InTable(row, table) && EqualsNoCase(row.word, word)) return &row;
  return nullptr;
}

void Make(ScreenTable table, const ScreenWords& words) {
  const ScreenKindRow* row = FindRow(table, words.word[0]);
  if (row && row->maker) row->maker(words);
}

}  // namespace

void UseScreenKinds(std::span<const ScreenKindRow> rows) { kinds = rows; }

std::span<const ScreenKindRow> ScreenKinds() { return kinds; }

const char16_t* HelpPictureForKind(int kind) {
  for (const ScreenKindRow& row : kinds)
    if (row.kind == kind && row.helpPicture) return row.helpPicture;
  return nullptr;
}

ScreenWords SplitScreenWords(const char16_t* text) {
  ScreenWords words;
  SplitWords(text ? text : u"", u" ", words.word[0], words.word[1], words.word[2], words.word[3]);
  return words;
}

void CreateScreenForScene(Scene& scene) {
  const ScreenWords words = SplitScreenWords(scene.puzzle);
  if (currentScreen || words.word[0][0] == 0) return;
  Make(ScreenTable::Scene, words);
}

void CreatePuzzleScreen(const ScreenWords& words) {
  // Deleted first so that its statistics are in the tag store before the new screen's constructor
  // reads them. An unknown word therefore leaves no screen.
  DeleteCurrentScreen();
  Make(ScreenTable::Puzzle, words);
}
