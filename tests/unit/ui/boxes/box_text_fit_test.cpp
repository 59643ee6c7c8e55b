// Every box keeps its texts in its own rectangle, however long they are, and dims what lies
// behind it. The drawn text is what the renderer receives: the glyph quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "info_fixture.h"
#include "platform/user_dirs.h"
#include "ui/boxes/button_box.h"
#include "ui/boxes/clue_box.h"
#include "ui/boxes/players_box.h"
#include "ui/boxes/story_box.h"
#include "ui/text/text_fit.h"

namespace {

// The fonts of the demo's font list that the boxes draw with: 0 (messages, paragraphs), 2
// (names, shadowed) and 4 (descriptions and headings, a shadowed serif), and two colours.
FontListData BoxFonts() {
  FontListData data;
  struct Slot {
    int index;
    const char16_t* face;
    int size;
    int32_t flags;
  } slots[] = {{0, u"DejaVu Sans", 11, 0},
               {2, u"DejaVu Sans", 13, kFontBold | kFontShadow},
               {4, u"DejaVu Serif", 17, kFontBold | kFontShadow},
               {5, u"DejaVu Sans", 10, 0}};
  for (const Slot& slot : slots) {
    CopyWide(data.fonts[slot.index].faceName, 80, slot.face);
    data.fonts[slot.index].pointSize = slot.size;
    data.fonts[slot.index].fontFlags = slot.flags;
  }
  // The count is the highest index plus one; slots 1 and 3 fall inside it although nothing sets
  // them here.
  data.fontCount = 6;
  for (int i = 0; i < 6; ++i) data.colours[i] = 0xFFFFFFFFu;
  data.colourCount = 6;
  return data;
}

// Cycles through six words with single spaces between them and none at the ends. One cycle takes
// 41 characters with its spaces, so Words(60) has 409.
std::u16string Words(int count) {
  std::u16string text;
  const char16_t* words[] = {u"fever", u"evening", u"orchid", u"chart", u"postcard", u"ward"};
  for (int i = 0; i < count; ++i) text += std::u16string(i ? u" " : u"") + words[i % 6];
  return text;
}

class BoxTextFitTest : public InfoTest {
 protected:
  // The base SetUp comes first because the lines after it use its interface manager and root
  // folder.
  void SetUp() override {
    InfoTest::SetUp();
    interface->fontList.Load(BoxFonts());
    UseArchive("interface", {{u"interface\\menubox.png", Picture(420, 330)},
                             {u"interface\\cluebox.png", Picture(560, 480)},
                             {u"interface\\letterbox.png", Picture(650, 580)},
                             {u"interface\\buttonbox.png", Picture(520, 260)},
                             {u"interface\\playersbox.png", Picture(650, 460)},
                             {u"interface\\ok.png", Picture(150, 44)}});
    SetUserDirOverride((root / "user").string());  // the players box reads the save slots
  }
  void TearDown() override {
    // The override outlives the fixture object, so it is cleared before the next test can pick it
    // up.
    SetUserDirOverride("");
    InfoTest::TearDown();
  }
  // Tests that measure glyphs skip when one of these is absent. Slot 5 is not checked.
  bool HaveFonts() const {
    return interface->fontList.Font(0) && interface->fontList.Font(2) &&
           interface->fontList.Font(4);
  }
  // Both tables are tab-separated. An abstract row holds key, heading, 0, paragraph, 0; an item
  // row holds key, description, 0.
  void UseText(const std::u16string& abstract, const std::u16string& items) {
    UseArchive("text", {{u"text\\abstract.txt", Utf16Table(abstract)},
                        {u"text\\items.txt", Utf16Table(items)}});
  }
  void AddString(const char16_t* key, const std::u16string& text) {
    InterfaceString entry;
    CopyWide(entry.key, 32, key);
    CopyWide(entry.text, 512, text.c_str());
    interface->interfaceStrings.push_back(entry);
  }
  // The rectangle the glyph quads of one Draw cover (empty when none).
  TextRect DrawnText(const std::function<void()>& draw) {
    // Clearing first limits the result to this one draw. The batches stay in the renderer
    // afterwards, and the centring test reads them again. An edge at 99.5 is returned as 100.
    renderer.triangleDraws.clear();
    draw();
    // The bounds start inside out, so the first vertex replaces all four; if none arrives, left
    // stays greater than right.
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const auto& batch : renderer.triangleDraws)
      for (const Vertex& v : batch.vertices) {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
      }
    if (left > right) return {};
    // Quads sit half a pixel up and left of the pixels they cover.
    return {static_cast<int>(left + 0.5f), static_cast<int>(top + 0.5f),
            static_cast<int>(right + 0.5f), static_cast<int>(bottom + 0.5f)};
  }
};

TEST_F(BoxTextFitTest, OverlongTextsStayInTheirBoxRectangles) {
  if (!HaveFonts()) GTEST_SKIP() << "no DejaVu fonts on this machine";
  // 245 characters, as long as a description may nearly be.
  std::u16string description = Words(60).substr(0, 245);
  // Six cycles of 41 less the last space make 245, so the cut falls just after a whole word.
  ASSERT_EQ(description.size(), 245u);
  std::u16string abstract;
  // Twelve rows share the key k, giving the story box far more text than one heading and
  // paragraph.
  for (int i = 0; i < 12; ++i) abstract += u"k\t" + Words(40) + u"\t0\t" + Words(100) + u"\t0\n";
  UseText(abstract, u"chart\t" + description + u"\t0\n");
  AddString(u"long", Words(120));
  AddString(u"pause", Words(400));

  // The area is a function because its rectangle belongs to the box, which exists only after open
  // has run.
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<TextRect()> area;  // where the box's text must stay
  } cases[] = {
      {"button box message", [&] { boxes->OpenBox(kBoxMiss, u"long", 1); },
       [&] { return boxes->current->messageRect; }},
      {"clue box description", [&] { boxes->OpenBox(kBoxClue, u"chart", 1); },
       [&] { return dynamic_cast<ClueBox*>(boxes->current)->DescriptionRect(); }},
      {"story box heading and paragraphs", [&] { boxes->OpenBox(kBoxStory, u"k", 1); },
       [&] {
         auto* story = dynamic_cast<StoryBox*>(boxes->current);
         // Joins heading and paragraphs into one area: the top comes from the title, the sides
         // from the message, so the heading must also keep to the message's width.
         return TextRect{story->messageRect.left, story->TitleRect().top, story->messageRect.right,
                         story->messageRect.bottom};
       }},
      {"players box names",
       [&] {
         boxes->OpenBox(kBoxPlayers, nullptr, 1);
         auto* players = dynamic_cast<PlayersBox*>(boxes->current);
         // Count and names are set directly in the open box, so the test needs no save slots on
         // disk. Two players fill rows 0 and 1, which the area below spans.
         players->playerCount = 2;
         CopyWide(players->playerNames[0], 32, u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
         CopyWide(players->playerNames[1], 32, u"Ines");
       },
       [&] {
         auto* players = dynamic_cast<PlayersBox*>(boxes->current);
         return TextRect{players->rowRects[0].left, players->rowRects[0].top,
                         players->rowRects[0].right, players->rowRects[1].bottom};
       }},
  };
  for (const Case& c : cases) {
    c.open();
    ASSERT_NE(boxes->current, nullptr) << c.what;
    FadeIn();
    const TextRect area = c.area();
    const TextRect drawn = DrawnText([&] { boxes->current->Draw(); });
    // Reports a box that drew no text as such, before the edge checks could call it misplaced.
    ASSERT_LT(drawn.left, drawn.right) << c.what << ": no text drawn";
    EXPECT_GE(drawn.left, area.left) << c.what;
    EXPECT_GE(drawn.top, area.top) << c.what;
    EXPECT_LE(drawn.right, area.right) << c.what;
    EXPECT_LE(drawn.bottom, area.bottom) << c.what;
    // KillBox drops the opacity to 0 and the following Update removes the box, so the next case
    // starts with none open.
    boxes->KillBox();
    boxes->Update(0.02f);
  }

  // The pause overlay's text keeps to the screen.
  boxes->ShowPause(0);
  // Drawn through the manager, since the overlay is not a box and none is open now. ShowPause(0)
  // shows it at once, so no fade is needed.
  const TextRect drawn = DrawnText([&] { boxes->Draw(); });
  EXPECT_GE(drawn.top, 0);
  EXPECT_LE(drawn.bottom, 768);
}

TEST_F(BoxTextFitTest, TheStoryBoxAndItsHeadingAreCentred) {
  if (!HaveFonts()) GTEST_SKIP() << "no DejaVu fonts on this machine";
  UseText(u"k\tCase 1: The Ward\t0\tShort line.\t0\n", u"");
  boxes->OpenBox(kBoxStory, u"k", 1);
  auto* story = dynamic_cast<StoryBox*>(boxes->current);
  ASSERT_NE(story, nullptr);
  FadeIn();
  ASSERT_GT(story->BoxWidth(), 0);
  // The screen is 1024 by 768: a box of 650 by 580 would sit at 187, 94.
  EXPECT_EQ(story->BoxX(), (1024 - story->BoxWidth()) / 2);
  EXPECT_EQ(story->BoxY(), (768 - story->BoxHeight()) / 2);
  const int boxCentre = story->BoxX() + story->BoxWidth() / 2;
  // Halving integers can lose half a pixel on either side, hence the tolerance of 1.
  EXPECT_LE(std::abs((story->messageRect.left + story->messageRect.right) / 2 - boxCentre), 1);
  // Only the heading is drawn above the text area.
  DrawnText([&] { story->Draw(); });
  float left = 1e9f, right = -1e9f;
  for (const auto& batch : renderer.triangleDraws)
    for (const Vertex& v : batch.vertices)
      if (v.y < static_cast<float>(story->messageRect.top)) {
        // Reuses the batches left by DrawnText, keeping just the vertices above the message area.
        left = std::min(left, v.x);
        right = std::max(right, v.x);
      }
  ASSERT_LT(left, right);
  EXPECT_LE(std::abs(static_cast<int>((left + right) / 2) - boxCentre), 2);
}

// Needs no font check, because only the renderer's fills are examined, not its glyphs.
TEST_F(BoxTextFitTest, AModalBoxDimsTheSceneBehindItAsItFadesIn) {
  UseText(u"", u"chart\tA chart.\t0\n");
  struct Case {
    const char* what;
    int16_t type;
    const char16_t* text;
    // The ceiling of the dim: it equals the box's opacity until it reaches this value, then stays
    // there.
    uint32_t fullAlpha;
  } cases[] = {{"clue box", kBoxClue, u"chart", kBoxDim},
               {"button box", kBoxMiss, u"long", kBoxDim},
               {"letter box", kBoxLetter, u"chart", kBoxDim},
               {"pause menu", kBoxPauseMenu, nullptr, kPauseMenuDim}};
  for (const Case& c : cases) {
    boxes->OpenBox(c.type, c.text, 1);
    // For a type 9 box, 0.1 seconds gives an opacity of 100, so the fill would be 0x64000000.
    boxes->Update(0.1f);  // part of the way in: the dim follows the box's opacity
    const uint32_t partAlpha = static_cast<uint32_t>(boxes->current->alpha);
    // Keeps the two passes below distinct; with equal values the first pass would already fade the
    // box in.
    ASSERT_LT(partAlpha, c.fullAlpha) << c.what;
    for (uint32_t expected : {partAlpha, c.fullAlpha}) {
      if (expected == c.fullAlpha) FadeIn();
      // Drops the previous pass's fills, so the count of 1 proves that a single Draw dims the
      // screen exactly once.
      renderer.fills.clear();
      boxes->Draw();
      ASSERT_EQ(renderer.fills.size(), 1u) << c.what;
      const auto& fill = renderer.fills[0];
      // The shift puts the opacity in the top byte and leaves the three colour bytes at zero.
      EXPECT_EQ(fill.argb, expected << 24) << c.what;  // black
      EXPECT_EQ(fill.rect.x, 0.0f) << c.what;
      EXPECT_EQ(fill.rect.y, 0.0f) << c.what;
      EXPECT_EQ(fill.rect.w, 1024.0f) << c.what;
      EXPECT_EQ(fill.rect.h, 768.0f) << c.what;
    }
    boxes->KillBox();
    boxes->Update(0.02f);
  }
}

}  // namespace
