// Glyph slots, atlas packing, measuring and wrapping with a real font (no device needed).
#include <gtest/gtest.h>

#include "platform/font_raster.h"
#include "text_fixture.h"
#include "ui/text/atlas_font.h"
#include "ui/text/text_draw.h"

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts_ = new FontList;
    fonts_->Load(SansFontData());
    ASSERT_NE(fonts_->Font(0), nullptr);
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }

  static int W(const char16_t* text) {
    int w = 0, h = 0;
    MeasureText(*fonts_, 0, text, &w, &h);
    return w;
  }
  static int LineHeight() { return fonts_->Font(0)->LineHeight(); }
  // A rectangle at the origin `width` wide.
  static TextRect Rect(int width) { return TextRect{0, 0, width, 400}; }

  static FontList* fonts_;
};
FontList* TextLayoutTest::fonts_ = nullptr;

// Every drawable glyph has a texture rectangle of its ink width inside the atlas, and no two
// rectangles share a texel.
void ExpectPackedAtlas(const AtlasFont& font) {
  ASSERT_TRUE(font.HasAtlas());
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
    const GlyphRect& r = font.texCoords[slot];
    const Box box{static_cast<int>(r.left * font.texWidth + 0.5f),
                  static_cast<int>(r.top * font.texHeight + 0.5f),
                  static_cast<int>(r.right * font.texWidth + 0.5f),
                  static_cast<int>(r.bottom * font.texHeight + 0.5f)};
    ASSERT_GE(box.x0, 0);
    ASSERT_LE(box.x1, static_cast<int>(font.texWidth));
    ASSERT_LE(box.y1, static_cast<int>(font.texHeight));
    ASSERT_EQ(box.x1 - box.x0, font.glyphWidths[slot].b) << slot;
    ASSERT_EQ(box.y1 - box.y0, font.LineHeight()) << slot;
    if (box.x1 > box.x0) boxes.push_back(box);
  }
  EXPECT_GT(boxes.size(), 400u);
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      ASSERT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << i << " " << j;
    }
}

TEST_F(TextLayoutTest, GlyphSlotsMapCharacters) {
  const struct {
    char16_t c;
    int slot;
  } slots[] = {
      {u' ', 32},
      {u'\u00FF', 255},
      {u'\u0100', kNoGlyph},
      {u'\u012C', kNoGlyph},
      {u'\u03E7', kNoGlyph},
      {u'\u03E8', 256},
      {u'\u0416', 302},
      {u'\u04E7', 511},
      {u'\u04E8', kNoGlyph},
      {u'\u4E00', kNoGlyph},
      {u'\x1F', kNoGlyph},
  };
  for (const auto& s : slots) EXPECT_EQ(GlyphIndex(s.c), s.slot) << static_cast<int>(s.c);
  EXPECT_EQ(W(u"A\u4E00\uE000B"), W(u"AB"));  // letters DejaVu Sans lacks
}

// Every character around and beyond the atlas's two ranges is drawn as itself or not at all:
// its slot holds that very character, or it is off the slots and measures what the face
// itself gives it (nothing when the face lacks it). "Ł" and "ł" (between Latin-1 and the
// Cyrillic block) are not "Щ" and "Ъ".
TEST_F(TextLayoutTest, EveryCharacterIsItselfOrNothing) {
  std::unique_ptr<RasterFont> face = OpenRasterFont(u"DejaVu Sans", 12, false, false);
  ASSERT_NE(face, nullptr);
  auto check = [&](int code) {
    const auto c = static_cast<char16_t>(code);
    const char16_t text[] = {c, 0};
    const int slot = GlyphIndex(c);
    if (slot != kNoGlyph) {
      EXPECT_GE(slot, kFirstGlyphSlot) << code;
      EXPECT_LT(slot, kGlyphSlotCount) << code;
      EXPECT_EQ(GlyphCharacter(slot), c) << code;
      return;
    }
    GlyphImage glyph;
    if (code >= 32 && face->HasGlyph(c)) face->RenderGlyph(c, &glyph);
    EXPECT_EQ(W(text), glyph.a + glyph.b + glyph.c) << code;
  };
  for (int code = 0; code <= 0x0600; ++code) check(code);
  for (int code = 0x2000; code <= 0x206F; ++code) check(code);  // dashes, quotes, ellipsis
  for (int code : {0x20AC, 0x2122, 0xE000, 0xFFFD, 0xD800, 0xDC00}) check(code);
  EXPECT_EQ(W(u"\u0141\u0142"), W(u"\u0141") + W(u"\u0142"));
  EXPECT_NE(W(u"\u0141"), W(u"\u0429"));
  EXPECT_GT(W(u"\u2014\u201C\u2026"), 0);
}

TEST_F(TextLayoutTest, AtlasHoldsEveryGlyph) {
  // Glyphs join the atlas when text first uses them: use every slot, then look.
  std::u16string every;
  for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) every += GlyphCharacter(slot);
  W(every.c_str());
  ExpectPackedAtlas(*fonts_->Font(0));
}

TEST_F(TextLayoutTest, LargeFontGrowsTheAtlasInsteadOfClipping) {
  AtlasFont big(u"DejaVu Sans", 120, 0);
  ASSERT_TRUE(big.BuildAtlas());
  EXPECT_GT(static_cast<uint64_t>(big.texWidth) * big.texHeight, 1024u * 1024u);
  ExpectPackedAtlas(big);
}

TEST_F(TextLayoutTest, MeasureTextFollowsTheAdvances) {
  EXPECT_GT(W(u"WWW"), W(u"iii"));
  EXPECT_EQ(W(u"ab"), W(u"a") + W(u"b"));
  EXPECT_EQ(W(u"a\tb\x01"), W(u"ab"));  // controls other than the line feed are ignored
  EXPECT_GT(W(u" "), 0);
  int w = 0, h = 0;
  MeasureText(*fonts_, 0, u"short\na much longer line", &w, &h);
  EXPECT_EQ(w, W(u"a much longer line"));
  EXPECT_EQ(h, 2 * LineHeight());
  EXPECT_FALSE(fonts_->Font(0)->MeasureText(nullptr, &w, &h));
  MeasureText(*fonts_, 7, u"empty slot", &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(TextLayoutTest, WrappingKeepsLinesWithinTheWidth) {
  const char16_t* text = u"the patient came in with a fever and a cough that would not go away";
  int w = 0, h = 0;
  const int full = W(text);
  EXPECT_EQ(MeasureWrapped(*fonts_, 0, Rect(full), text, &w, &h, 0), 1);
  EXPECT_EQ(w, full);
  EXPECT_EQ(h, LineHeight());
  for (int width : {80, 150, 260}) {
    for (uint32_t flags : {0u, kTextCentre, kTextRight | kTextBottom, kTextMiddle}) {
      const int lines = MeasureWrapped(*fonts_, 0, Rect(width), text, &w, &h, flags);
      EXPECT_GT(lines, 1);
      EXPECT_LE(w, width);
      EXPECT_GT(w, width / 2);
      EXPECT_EQ(h, lines * LineHeight());
    }
  }
}

TEST_F(TextLayoutTest, TightLinesAreThreeQuartersApart) {
  const int width = W(u"aaaa aaaa") + 1;
  int w = 0, h = 0;
  EXPECT_EQ(MeasureWrapped(*fonts_, 0, Rect(width), u"aaaa aaaa aaaa aaaa aaaa aaaa", &w, &h,
                           kTextTightLines),
            3);
  EXPECT_EQ(h, static_cast<int>(2.5f * LineHeight()));
  EXPECT_EQ(MeasureWrapped(*fonts_, 0, Rect(width), u"aaaa aaaa aaaa aaaa aaaa aaaa", &w, &h, 0),
            3);
  EXPECT_EQ(h, 3 * LineHeight());
}

TEST_F(TextLayoutTest, EveryLineCountsTowardsTheBlock) {
  int w = 0, h = 0;
  // The last line is the widest: the block is as wide as it.
  const char16_t* text = u"a bbbbbbbbbbbb";
  EXPECT_EQ(MeasureWrapped(*fonts_, 0, Rect(W(u"bbbbbbbbbbbb") + 2), text, &w, &h, 0), 2);
  EXPECT_EQ(w, W(u"bbbbbbbbbbbb"));
  // A first word that fits the width but not after a space starts the first line: no blank.
  const int width = W(u"WWWW") + 1;
  EXPECT_EQ(MeasureWrapped(*fonts_, 0, Rect(width), u"WWWW ii", &w, &h, 0), 2);
  EXPECT_EQ(h, 2 * LineHeight());
  // A word wider than the rectangle takes a line of its own and overruns.
  EXPECT_EQ(MeasureWrapped(*fonts_, 0, Rect(40), u"ab extraordinarily cd", &w, &h, 0), 3);
  EXPECT_EQ(w, W(u"extraordinarily"));
}

TEST_F(TextLayoutTest, OverlongTextIsCutAndLogged) {
  LogCapture log;
  const std::u16string longText(5000, u'a');
  const std::u16string limit(kMaxTextLength, u'a');
  EXPECT_EQ(W(longText.c_str()), W(limit.c_str()));
  EXPECT_TRUE(log.Contains("cut"));
  int w = 0, h = 0;
  std::u16string words;
  for (int i = 0; i < 2000; ++i) words += u"word ";
  EXPECT_GT(MeasureWrapped(*fonts_, 0, Rect(300), words.c_str(), &w, &h, 0), 10);
  EXPECT_LE(w, 300);
  EXPECT_EQ(MeasureWrapped(*fonts_, 9, Rect(300), words.c_str(), &w, &h, 0), 0);
}

}  // namespace
