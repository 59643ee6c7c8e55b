// Fitting a text to its rectangle: its own font when it fits, a smaller size of the same face
// when not, and cut to the rectangle when even the smallest size cannot hold it.
#include <gtest/gtest.h>

#include <string>

#include "text_fixture.h"
#include "ui/text/atlas_font.h"
#include "ui/text/text_draw.h"
#include "ui/text/text_fit.h"

namespace {

// Each test loads a fresh list, so a smaller size made by one test is not found by the next. Slot
// 0 is plain at 12 points; slots 1 and 2 are 16 points with a shadow and a stroke, so a case picks
// its margin by its slot.
class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts.Load(SansFontData());
    // Skipping here keeps the test body from running, so the tests use the fonts without checking
    // the machine again.
    if (!fonts.Font(0)) GTEST_SKIP() << "no DejaVu Sans on this machine";
  }
  FontList fonts;
};

const char16_t kParagraph[] =
    u"Mr Hale has had a fever every evening since Monday. By morning he feels well again, and "
    u"his tests so far show nothing at all. Talk to the staff and read his chart.";

// Every line of `layout` lies inside `rect`, and so does the block.
void ExpectInside(const TextLayout& layout, const TextRect& rect, const std::string& what) {
  // A line's y is its top. Lines may touch the right and bottom edges but not pass them.
  for (const TextLayoutLine& line : layout.lines) {
    EXPECT_GE(line.x, rect.left) << what;
    EXPECT_LE(line.x + line.width, rect.right) << what;
    EXPECT_GE(line.y, rect.top) << what;
    EXPECT_LE(line.y + layout.lineHeight, rect.bottom) << what;
  }
  EXPECT_GE(layout.bounds.left, rect.left) << what;
  EXPECT_LE(layout.bounds.right, rect.right) << what;
  EXPECT_GE(layout.bounds.top, rect.top) << what;
  EXPECT_LE(layout.bounds.bottom, rect.bottom) << what;
}

TEST_F(TextFit, OwnFontSmallerSizeOrCut) {
  struct Case {
    const char* what;
    int font;
    TextRect rect;
    std::u16string text;
    bool fits;
    bool smaller;
  } cases[] = {
      {"one short line", 0, {100, 50, 400, 100}, u"A short line.", true, false},
      {"wrapped, still fits", 0, {100, 50, 400, 250}, kParagraph, true, false},
      {"too tall for its own size", 1, {100, 50, 400, 150}, kParagraph, true, true},
      {"a word too wide for its own size", 1, {0, 0, 100, 60}, u"Thermometer", true, true},
      {"too long even at the smallest size", 0, {100, 50, 250, 80}, kParagraph, false, true},
      {"a word too wide even at the smallest size",
       2,
       {10, 10, 70, 200},
       u"Pneumonoultramicroscopicsilicovolcanoconiosis",
       false,
       true},
  };
  for (const Case& c : cases) {
    const TextLayout layout =
        FitTextInRect(fonts, c.font, c.rect, c.text.c_str(), kTextCentre | kTextMiddle);
    // Fatal, since the font is read below. A text that has to be cut still comes back with a font
    // and at least one line.
    ASSERT_NE(layout.font, nullptr) << c.what;
    EXPECT_EQ(layout.fits, c.fits) << c.what;
    EXPECT_EQ(layout.smaller, c.smaller) << c.what;
    EXPECT_FALSE(layout.lines.empty()) << c.what;
    // Smaller sizes keep the face and style; the smallest is kSmallestFitPointSize.
    EXPECT_EQ(layout.font->fontFlags, fonts.Font(c.font)->fontFlags) << c.what;
    if (c.smaller) {
      EXPECT_LT(layout.pointSize, fonts.Font(c.font)->pointSize) << c.what;
    }
    if (!c.fits) {
      // Cutting is the last resort: the size must have gone all the way down before any words are
      // lost.
      EXPECT_EQ(layout.pointSize, kSmallestFitPointSize) << c.what;
    }
    // A stroke takes a pixel on every side, a shadow one right and below.
    TextRect room = c.rect;
    // Smaller sizes keep these flags, so the own font's margin holds at any size. The shadowed
    // {100, 50, 400, 150} leaves {100, 50, 399, 149}; the stroked {10, 10, 70, 200} leaves {11,
    // 11, 69, 199}.
    if (fonts.Font(c.font)->fontFlags & kFontStroke)
      room = {c.rect.left + 1, c.rect.top + 1, c.rect.right - 1, c.rect.bottom - 1};
    else if (fonts.Font(c.font)->fontFlags & kFontShadow)
      room = {c.rect.left, c.rect.top, c.rect.right - 1, c.rect.bottom - 1};
    ExpectInside(layout, room, c.what);
  }
}

TEST_F(TextFit, ACutTextEndsInAMarkAndAWideWordBreaksBetweenLetters) {
  const TextLayout cut = FitTextInRect(fonts, 0, {0, 0, 150, 40}, kParagraph, 0);
  ASSERT_FALSE(cut.fits);
  ASSERT_FALSE(cut.lines.empty());
  const std::u16string& last = cut.lines.back().text;
  // The mark is three full stops, not the single ellipsis character.
  EXPECT_EQ(last.substr(last.size() - 3), u"...");

  const std::u16string word = u"Pneumonoultramicroscopicsilicovolcanoconiosis";
  const TextLayout broken = FitTextInRect(fonts, 0, {0, 0, 60, 400}, word.c_str(), 0);
  // With a single line the join below would pass without any break having been made.
  ASSERT_GT(broken.lines.size(), 1u);
  std::u16string joined;
  for (const TextLayoutLine& line : broken.lines) joined += line.text;
  // Equality also shows that no hyphen or mark is put in at the breaks.
  EXPECT_EQ(joined, word);  // every letter is kept, in order
}

// A text that fits is laid out as DrawTextInRect lays it out: same lines, same block.
TEST_F(TextFit, AFittingTextKeepsTheRectangleLayout) {
  const TextRect rect{100, 50, 400, 250};
  for (uint32_t flags :
       {0u, kTextCentre | kTextMiddle, kTextRight | kTextBottom | kTextTightLines}) {
    int width = 0, height = 0;
    const int lines = MeasureWrapped(fonts, 0, rect, kParagraph, &width, &height, flags);
    const TextLayout layout = FitTextInRect(fonts, 0, rect, kParagraph, flags);
    ASSERT_TRUE(layout.fits);
    EXPECT_EQ(static_cast<int>(layout.lines.size()), lines) << flags;
    EXPECT_EQ(layout.bounds.bottom - layout.bounds.top, height) << flags;
    // The height must match exactly, but the block may be wider than the measured width.
    EXPECT_EQ(layout.bounds.right - layout.bounds.left >= width, true) << flags;
    // The block starts at the top unless a flag moves it. At a height of 60 the bottom case gives
    // 250 - 60 = 190 and the middle one 50 + (200 - 60) / 2 = 120.
    int y = rect.top;
    if (flags & kTextBottom) y = rect.bottom - height;
    if (flags & kTextMiddle) y = rect.top + (rect.bottom - rect.top - height) / 2;
    EXPECT_EQ(layout.lines.front().y, y) << flags;
  }
  const TextLayout one = FitTextInRect(fonts, 0, rect, u"Fever", kTextCentre);
  int w = 0, h = 0;
  MeasureText(fonts, 0, u"Fever", &w, &h);
  ASSERT_EQ(one.lines.size(), 1u);
  // 300 is the rectangle's width. A word 41 wide starts at 100 + 259 / 2 = 229, the odd pixel
  // going to the right.
  EXPECT_EQ(one.lines[0].x, rect.left + (300 - w) / 2);
}

TEST_F(TextFit, SmallerSizesAreMadeOnceAndKeepTheFace) {
  AtlasFont* own = fonts.Font(1);
  EXPECT_EQ(fonts.SizedFont(1, own->pointSize), own);
  AtlasFont* ten = fonts.SizedFont(1, 10);
  ASSERT_NE(ten, nullptr);
  // The same pointer shows that the size was kept from the first request, not built again.
  EXPECT_EQ(fonts.SizedFont(1, 10), ten);
  EXPECT_EQ(ten->fontFlags, own->fontFlags);
  EXPECT_EQ(std::u16string(ten->faceName), std::u16string(own->faceName));
  EXPECT_LT(ten->LineHeight(), own->LineHeight());
  EXPECT_EQ(fonts.SizedFont(1, own->pointSize + 1), nullptr);  // only smaller sizes
  EXPECT_EQ(fonts.SizedFont(7, 10), nullptr);                  // an empty slot
  // An empty slot is reported by a null font in the layout, not by falling back to another slot.
  EXPECT_EQ(FitTextInRect(fonts, 7, {0, 0, 10, 10}, u"x", 0).font, nullptr);
}

}  // namespace
