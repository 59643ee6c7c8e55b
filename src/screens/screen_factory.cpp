// The two screen tables and their makers.
#include "screens/screen_factory.h"

#include <span>

#include "base/utf.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "screens/screen.h"

namespace {

struct MakerRow {
  const char16_t* word;
  ScreenMaker maker;
};

MakerRow sceneRows[] = {
    {u"splash", nullptr},   {u"ho", nullptr},        {u"std", nullptr},  {u"putback", nullptr},
    {u"mainmenu", nullptr}, {u"heartbeat", nullptr}, {u"cast", nullptr}, {u"intro", nullptr},
};

MakerRow puzzleRows[] = {
    {u"ho", nullptr},      {u"sil", nullptr}, {u"ac", nullptr},   {u"std", nullptr},
    {u"putback", nullptr}, {u"mri", nullptr}, {u"swab", nullptr}, {u"typing", nullptr},
};

std::span<MakerRow> Rows(ScreenTable table) {
  if (table == ScreenTable::Scene) return sceneRows;
  return puzzleRows;
}

MakerRow* FindRow(ScreenTable table, const char16_t* word) {
  for (MakerRow& row : Rows(table))
    if (EqualsNoCase(row.word, word)) return &row;
  return nullptr;
}

}  // namespace

bool BindScreenMaker(ScreenTable table, const char16_t* word, ScreenMaker maker) {
  MakerRow* row = FindRow(table, word);
  if (!row) return false;
  row->maker = maker;
  return true;
}

void ResetScreenMakers() {
  for (MakerRow& row : sceneRows) row.maker = nullptr;
  for (MakerRow& row : puzzleRows) row.maker = nullptr;
}

ScreenWords SplitScreenWords(const char16_t* text) {
  ScreenWords words;
  SplitWords(text ? text : u"", u" ", words.word[0], words.word[1], words.word[2], words.word[3]);
  return words;
}

void CreateScreenForScene(Scene& scene) {
  const ScreenWords words = SplitScreenWords(scene.puzzle);
  if (currentScreen || words.word[0][0] == 0) return;
  const MakerRow* row = FindRow(ScreenTable::Scene, words.word[0]);
  if (row && row->maker) row->maker(words);
}

void CreatePuzzleScreen(const ScreenWords& words) {
  DeleteCurrentScreen();
  const MakerRow* row = FindRow(ScreenTable::Puzzle, words.word[0]);
  if (row && row->maker) row->maker(words);
}
