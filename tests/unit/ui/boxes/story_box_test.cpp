// The story box: reading an abstract block and choosing the smallest frame that holds it.
#include <gtest/gtest.h>

#include <string>

#include "info_fixture.h"
#include "ui/boxes/story_box.h"

namespace {

// `count` lines of key "k" with one short paragraph each, under `title`.
std::u16string Block(int count, const std::u16string& title) {
  std::u16string text;
  // The tab-separated fields are key, heading, its replacement, paragraph and its replacement; a
  // "0" as replacement keeps the original.
  for (int i = 0; i < count; ++i) text += u"k\t" + title + u"\t0\tShort line.\t0\n";
  return text;
}

class StoryBoxTest : public InfoTest {
 protected:
  StoryBox* Open(const std::u16string& abstract, const char16_t* key = u"k") {
    // The data must be in place before the box opens, because the box reads its block and picks
    // its frame while opening.
    UseData(abstract, u"");
    boxes->OpenBox(kBoxStory, key, 1);
    return dynamic_cast<StoryBox*>(boxes->current);
  }
  // The measured height of one short paragraph.
  int LineHeight() const {
    int height = 0;
    MeasureText(interface->fontList, 0, u"Short line.", nullptr, &height);
    return height;
  }
  int TitleWidth(const std::u16string& title) const {
    int width = 0;
    // Headings are measured in font 4, paragraphs in font 0; mixing them up would move the limits
    // the frame test relies on.
    MeasureText(interface->fontList, 4, title.c_str(), &width, nullptr);
    return width;
  }
  // The most one-line paragraphs that fit `height` with the gaps between them.
  int MostRows(int height) const {
    // n rows have n - 1 gaps, so one gap is added to the height before dividing. With rows of 20,
    // gaps of 10 and a height of 140, 150 / 30 gives 5 rows: 5 x 20 + 4 x 10 = 140.
    return (height + kStoryParagraphGap) / (LineHeight() + kStoryParagraphGap);
  }
};

TEST_F(StoryBoxTest, ReadsTheFirstBlockWithReplacementsAndTheLastHeading) {
  UseData(
      u"other\tNot this\t0\tNo.\t0\n"
      u"CASE1\tFirst heading\t0\tOne.\t0\n"
      u"case1\tOld\tSecond heading\tTwo.\tTwo replaced.\n"
      u"case1\tThird heading\t0\n"
      u"other\tBreak\t0\tNo.\t0\n"
      u"case1\tLater block\t0\tNot read.\t0\n",
      u"");
  const auto block = ReadAbstractBlock(u"case1");
  // The key matches without regard to case, and the block ends at the first line with another key,
  // so "Later block" is left out although its key fits.
  ASSERT_EQ(block.size(), 3u);
  EXPECT_EQ(std::u16string(block[0].text), u"One.");
  EXPECT_EQ(std::u16string(block[1].heading), u"Second heading");
  EXPECT_EQ(std::u16string(block[1].text), u"Two replaced.");
  EXPECT_EQ(std::u16string(block[2].text), u"");  // no paragraph field
  EXPECT_TRUE(ReadAbstractBlock(u"absent").empty());

  boxes->OpenBox(kBoxStory, u"case1", 0);
  auto* box = dynamic_cast<StoryBox*>(boxes->current);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(std::u16string(box->title), u"Third heading");  // the block's last line
  EXPECT_EQ(box->paragraphs.size(), 3u);
  // The text lives in the paragraphs, so the ordinary message of the box stays empty.
  EXPECT_EQ(box->message[0], 0);
}

TEST_F(StoryBoxTest, SmallestFrameThatHoldsTheTextAndTheHeading) {
  if (!HaveFonts()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  // Rows are counted from the real font, so the cases land exactly on the limits, whatever its
  // line height is: 140 for the first frame and 300 for the second.
  const int fitsFirst = MostRows(240 - 100);
  const int fitsSecond = MostRows(400 - 100);
  ASSERT_LT(fitsFirst, fitsSecond);
  std::u16string wideTitle = u"Case";
  while (TitleWidth(wideTitle) <= 185) wideTitle += u" word";
  // The loop stops at the first width above 185; this makes sure that the last word did not also
  // carry the title past 320, where the third frame would be chosen.
  ASSERT_LE(TitleWidth(wideTitle), 320);
  std::u16string widerTitle = wideTitle;
  while (TitleWidth(widerTitle) <= 320) widerTitle += u" word";

  // Each case crosses one limit at a time, by rows or by heading width, so a failure names the
  // rule that broke.
  struct Case {
    const char* what;
    int rows;
    std::u16string title;
    int16_t frame;
  } cases[] = {
      {"fits the menu box", fitsFirst, u"Case 1", 0},
      {"one row too many", fitsFirst + 1, u"Case 1", 1},
      {"heading too wide for the menu box", 1, wideTitle, 1},
      {"fits the clue box exactly", fitsSecond, u"Case 1", 1},
      {"too tall for the clue box", fitsSecond + 1, u"Case 1", 2},
      {"heading too wide for the clue box", 1, widerTitle, 2},
      {"far too tall: the letter box anyway", fitsSecond * 3, u"Case 1", 2},
  };
  const char16_t* pictures[] = {u"interface\\menubox.png", u"interface\\cluebox.png",
                                u"interface\\letterbox.png"};
  const int widths[] = {420, 560, 650};
  const int heights[] = {330, 480, 580};
  for (const Case& c : cases) {
    StoryBox* box = Open(Block(c.rows, c.title));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frame, c.frame) << c.what;
    EXPECT_EQ(std::u16string(box->background.name), pictures[c.frame]) << c.what;
    // Centred on the screen; the text area is relative to that corner.
    const int x = (1024 - widths[c.frame]) / 2;
    // For the first frame the corner is x = (1024 - 420) / 2 = 302 and y = (768 - 330) / 2 = 219.
    const int y = (768 - heights[c.frame]) / 2;
    EXPECT_EQ(box->BoxX(), x) << c.what;
    const TextRect& area = kStoryFrames[c.frame].textArea;
    EXPECT_EQ(box->messageRect.left, x + area.left) << c.what;
    EXPECT_EQ(box->messageRect.bottom, y + area.bottom) << c.what;
    EXPECT_EQ(box->buttonRects[0].top, y + heights[c.frame] - 70) << c.what;
    // Rows too tall for the letter box take a smaller size of the font until they fit.
    const AtlasFont* font = interface->fontList.SizedFont(0, box->paragraphSize);
    ASSERT_NE(font, nullptr) << c.what;
    // Both sides are yes-or-no values: the font must shrink exactly when the case has more than
    // twice fitsSecond rows. That holds for the tripled case alone; one row too many for the
    // second frame still keeps the full size in the third.
    EXPECT_EQ(box->paragraphSize<interface->fontList.Font(0)->pointSize, c.rows> fitsSecond * 2)
        << c.what;
    for (const TextRow& row : box->paragraphs) EXPECT_EQ(row.height, font->LineHeight()) << c.what;
  }
}

TEST_F(StoryBoxTest, MissingAbstractGivesAnEmptyFirstFrameThatOkCloses) {
  // The key matches no line, so there is neither text nor heading to hold and the smallest frame
  // is enough.
  StoryBox* box = Open(u"", u"case9");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->frame, 0);
  EXPECT_TRUE(box->paragraphs.empty());
  EXPECT_EQ(box->title[0], 0);
  ASSERT_EQ(box->buttonCount, 1);
  FadeIn();
  boxes->MouseDown(box->buttonRects[0].left + 1, box->buttonRects[0].top + 1);
  EXPECT_EQ(boxes->closing, 1);
  box->Draw();  // nothing to draw but the frame: no crash
}

}  // namespace
