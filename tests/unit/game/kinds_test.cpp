// The game's kinds list as the screen factory reads it: every row's maker makes a screen of the
// row's kind, each word answers in its own tables only, and the mini-games name their help
// pages.
#include "game/kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf.h"
#include "screens/screen.h"
#include "unit/game/levels/level_fixture.h"

namespace {

class KindsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    UseScreenKinds(GameKinds());
  }
  void TearDown() override {
    UseScreenKinds({});
    LevelTest::TearDown();
  }
  // The kind of the screen `text` makes in `table`; -1 when it makes none.
  int Made(ScreenTable table, const std::u16string& text) {
    DeleteCurrentScreen();
    const ScreenWords words = SplitScreenWords(text.c_str());
    if (table == ScreenTable::Puzzle) {
      CreatePuzzleScreen(words);
    } else {
      CopyWide(scene.puzzle, 32, text.c_str());
      CreateScreenForScene(scene);
    }
    const int kind = currentScreen ? currentScreen->kind : -1;
    DeleteCurrentScreen();
    return kind;
  }
};

TEST_F(KindsTest, EveryRowMakesAScreenOfItsKindInItsTablesOnly) {
  for (const ScreenKindRow& row : GameKinds()) {
    const std::u16string text = std::u16string(row.word) + u" probe 1";
    const bool inScene = row.tables != KindWordIn::Puzzle;
    const bool inPuzzle = row.tables != KindWordIn::Scene;
    EXPECT_EQ(Made(ScreenTable::Scene, text), inScene ? row.kind : -1) << ToUtf8(row.word);
    EXPECT_EQ(Made(ScreenTable::Puzzle, text), inPuzzle ? row.kind : -1) << ToUtf8(row.word);
  }
  EXPECT_EQ(Made(ScreenTable::Scene, u"bingo 1"), -1);
  EXPECT_EQ(Made(ScreenTable::Puzzle, u"bingo 1"), -1);
}

TEST_F(KindsTest, TheFactoryKnowsTheDesignsWords) {
  const char16_t* sceneWords[] = {u"splash",   u"ho",        u"std",  u"putback",
                                  u"mainmenu", u"heartbeat", u"cast", u"intro"};
  const char16_t* puzzleWords[] = {u"ho",      u"sil", u"ac",   u"std",
                                   u"putback", u"mri", u"swab", u"typing"};
  for (const char16_t* word : sceneWords)
    EXPECT_NE(Made(ScreenTable::Scene, std::u16string(word) + u" probe 1"), -1) << ToUtf8(word);
  for (const char16_t* word : puzzleWords)
    EXPECT_NE(Made(ScreenTable::Puzzle, std::u16string(word) + u" probe 1"), -1) << ToUtf8(word);
  EXPECT_EQ(Made(ScreenTable::Puzzle, u"MRI probe"), 2);  // words ignore case
}

TEST_F(KindsTest, TheMiniGamesNameTheirHelpPages) {
  EXPECT_EQ(std::u16string(HelpPictureForKind(2)), u"interface\\help_back3.jpg");
  EXPECT_EQ(std::u16string(HelpPictureForKind(3)), u"interface\\help_back4.jpg");
  EXPECT_EQ(std::u16string(HelpPictureForKind(4)), u"interface\\help_back2.jpg");
  for (int kind : {0, 1, 7}) EXPECT_EQ(HelpPictureForKind(kind), nullptr);
}

}  // namespace
