// The font list: text\font.txt rules, archived font installation and building the fonts.
#include <gtest/gtest.h>

#include "platform/font_raster.h"
#include "resources/text_file.h"
#include "text_fixture.h"
#include "ui/text/font_list.h"

namespace {

FontListData Parse(const std::u16string& text) {
  std::vector<uint8_t> bytes = Utf16File(text);
  TextFile* file = OpenMemoryFile(bytes.data() + 2, bytes.size() - 2);  // after the mark
  FontListData data;
  ReadFontList(file, &data);
  CloseTextFile(file);
  return data;
}

struct ExpectedFont {
  std::u16string face;
  int32_t size;
  int32_t flags;
};

struct ListCase {
  const char* name;
  std::u16string text;
  std::vector<ExpectedFont> fonts;
  std::vector<uint32_t> colours;
};

std::u16string Repeat(const std::u16string& line, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

TEST(FontListFile, RulesTable) {
  const std::u16string head = u"face\tsize\tstyle\teffects\n";
  const ListCase cases[] = {
      {"heading only", head, {}, {}},
      {"colour and font lines",
       head + u"255\t0\t0\t0\nDejaVu Sans\t12\tbold\tshadow\n128\t255\t16\t1\n",
       {{u"DejaVu Sans", 12, kFontBold | kFontShadow}},
       {0xFF000000u, 0x80FF1001u}},
      {"words ignore case, CR LF lines",
       head + u"Face One\t20\tBOLD Italic\tStroke\r\nFace Two\t9\tregular\tnone\r\n",
       {{u"Face One", 20, kFontBold | kFontItalic | kFontStroke}, {u"Face Two", 9, 0}},
       {}},
      {"alpha 0 is no colour line: a font named 0",
       head + u"0\t255\t255\t255\n",
       {{u"0", 255, 0}},
       {}},
      {"a first column that is not a whole number is a font line",
       head + u"12abc\t14\n",
       {{u"12abc", 14, 0}},
       {}},
      {"out of range values keep their low 8 bits",
       head + u"255\t256\t-1\t511\n",
       {},
       {0xFF00FFFFu}},
      {"missing colour columns are 0", head + u"200\t7\n", {}, {0xC8070000u}},
      {"missing font columns", head + u"Lonely Face\n", {{u"Lonely Face", 0, 0}}, {}},
      {"empty columns collapse", head + u"Face\t\t14\t\tbold\n", {{u"Face", 14, kFontBold}}, {}},
      {"a short line ends the list",
       head + u"Face A\t10\nabc\nFace B\t11\n",
       {{u"Face A", 10, 0}},
       {}},
      {"a tenth colour line ends the list even before font lines",
       head + Repeat(u"255\t1\t2\t3\n", 9) + u"255\t9\t9\t9\nFace After\t10\n",
       {},
       std::vector<uint32_t>(9, 0xFF010203u)},
      {"fonts after the eleventh are ignored, colours still read",
       head + Repeat(u"Many Face\t10\n", 12) + u"255\t1\t1\t1\n",
       std::vector<ExpectedFont>(11, ExpectedFont{u"Many Face", 10, 0}),
       {0xFF010101u}},
      {"a long face name is cut to 79 units",
       head + std::u16string(100, u'F') + u"\t10\n",
       {{std::u16string(79, u'F'), 10, 0}},
       {}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FontListData data = Parse(c.text);
    ASSERT_EQ(data.fontCount, static_cast<int>(c.fonts.size()));
    for (size_t i = 0; i < c.fonts.size(); ++i) {
      EXPECT_EQ(std::u16string(data.fonts[i].faceName), c.fonts[i].face);
      EXPECT_EQ(data.fonts[i].pointSize, c.fonts[i].size);
      EXPECT_EQ(data.fonts[i].fontFlags, c.fonts[i].flags);
    }
    ASSERT_EQ(data.colourCount, static_cast<int>(c.colours.size()));
    for (size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(data.colours[i], c.colours[i]) << i;
  }
}

// A component outside 0..255 keeps its low 8 bits, fonts after the eleventh are left out and a
// tenth colour line ends the list; each fault is one line of the log.
TEST(FontListFile, BadInputIsLoggedAndLeftOut) {
  LogCapture log;
  const FontListData data =
      Parse(u"head\n255\t300\t0\t0\n" + Repeat(u"Face\t10\n", 12) + Repeat(u"1\t1\t1\t1\n", 10));
  ASSERT_EQ(data.colourCount, kColourSlots);
  EXPECT_EQ(data.colours[0], 0xFF2C0000u);  // 300 is 0x12C
  EXPECT_EQ(data.colours[kColourSlots - 1], 0x01010101u);
  EXPECT_EQ(data.fontCount, kFontSlots);
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(FontListLoad, MissingFileLeavesEverySlotEmpty) {
  TextDataSet set(nullptr, {});
  FontList list;
  list.LoadFonts();
  for (int i = 0; i < kFontSlots; ++i) EXPECT_EQ(list.Font(i), nullptr);
  EXPECT_EQ(list.Colour(0), 0u);
  EXPECT_EQ(list.Font(-1), nullptr);
  EXPECT_EQ(list.Font(kFontSlots), nullptr);
  EXPECT_EQ(list.Colour(kColourSlots), 0u);
}

// Archived fonts are registered by their family name; a broken font file is skipped; a size
// no font can have leaves its slot empty; an unknown face still gets a font; the rest builds.
TEST(FontListLoad, BuildsWhatCanBeBuilt) {
  ClearRegisteredFonts();
  const std::u16string list =
      u"face\tsize\tstyle\teffects\n"
      u"DejaVu Serif\t14\tbold\tshadow\n"
      u"255\t10\t20\t30\n"
      u"DejaVu Serif\t0\tnormal\tnone\n"
      u"No Such Face Anywhere\t12\tnormal\tnone\n"
      u"DejaVu Serif\t100000\tnormal\tnone\n";
  std::vector<uint8_t> garbage(4000, 0x5A);
  TextDataSet set(&list, {{u"interface\\fonts\\serif.ttf", ReadWholeFile(kDejaVuSerif)},
                          {u"interface\\fonts\\broken.ttf", garbage},
                          {u"interface\\fonts\\readme.txt", garbage}});
  LogCapture log;
  FontList fonts;
  fonts.LoadFonts();
  ASSERT_NE(fonts.Font(0), nullptr);
  EXPECT_EQ(RegisteredFontCount(), 1u);  // serif.ttf; broken.ttf skipped, and named
  EXPECT_TRUE(log.Contains("broken.ttf"));
  EXPECT_EQ(fonts.Font(0)->fontFlags, kFontBold | kFontShadow);
  EXPECT_TRUE(fonts.Font(0)->HasAtlas());
  EXPECT_EQ(fonts.Font(1), nullptr);
  ASSERT_NE(fonts.Font(2), nullptr);  // the system's own choice of face
  EXPECT_GT(fonts.Font(2)->LineHeight(), 0);
  EXPECT_EQ(fonts.Font(3), nullptr);
  EXPECT_EQ(fonts.Colour(0), 0xFF0A141Eu);
  ClearRegisteredFonts();
}

// Reading the list opens no face and reads no archived font: the first ask for a font
// installs the archived fonts and opens that face alone, and the font measures and rasterises
// exactly as one opened at once. An empty slot asked for twice is logged once.
TEST(FontListLoad, FacesOpenAtFirstUse) {
  ClearRegisteredFonts();
  const std::u16string list =
      u"face\tsize\tstyle\teffects\n"
      u"DejaVu Serif\t14\tbold\tshadow\n"
      u"DejaVu Serif\t11\tnormal\tnone\n"
      u"DejaVu Serif\t100000\tnormal\tnone\n";
  std::vector<uint8_t> garbage(4000, 0x5A);
  TextDataSet set(&list, {{u"interface\\fonts\\serif.ttf", ReadWholeFile(kDejaVuSerif)},
                          {u"interface\\fonts\\broken.ttf", garbage}});
  LogCapture log;
  FontList fonts;
  fonts.LoadFonts();
  for (int i = 0; i < kFontSlots; ++i) EXPECT_FALSE(fonts.IsOpened(i)) << i;
  EXPECT_EQ(RegisteredFontCount(), 0u);  // no archived font read yet

  AtlasFont* font = fonts.Font(1);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(RegisteredFontCount(), 1u);  // serif.ttf; broken.ttf skipped
  EXPECT_TRUE(fonts.IsOpened(1));
  EXPECT_FALSE(fonts.IsOpened(0));
  EXPECT_EQ(fonts.Font(1), font);  // opened once

  AtlasFont eager(u"DejaVu Serif", 11, 0);
  ASSERT_TRUE(eager.Open());
  EXPECT_EQ(font->LineHeight(), eager.LineHeight());
  int w = 0, h = 0, eagerW = 0, eagerH = 0;
  ASSERT_TRUE(font->MeasureText(u"Ward 3, bed 12\nDr \u0416", &w, &h));
  ASSERT_TRUE(eager.MeasureText(u"Ward 3, bed 12\nDr \u0416", &eagerW, &eagerH));
  EXPECT_EQ(w, eagerW);
  EXPECT_EQ(h, eagerH);
  EXPECT_EQ(font->AtlasPixels(), eager.AtlasPixels());

  // A smaller size of a font not asked for yet opens its base first.
  AtlasFont* smaller = fonts.SizedFont(0, 10);
  ASSERT_NE(smaller, nullptr);
  EXPECT_TRUE(fonts.IsOpened(0));
  EXPECT_EQ(smaller->fontFlags, kFontBold | kFontShadow);

  log.lines.clear();
  EXPECT_EQ(fonts.Font(2), nullptr);
  const size_t reported = log.lines.size();
  EXPECT_GE(reported, 1u);  // the empty slot is reported
  EXPECT_EQ(fonts.Font(2), nullptr);
  EXPECT_FALSE(fonts.IsOpened(2));
  EXPECT_EQ(log.lines.size(), reported);  // once
  ClearRegisteredFonts();
}

TEST(FontRaster, RegistersByFamilyAndRefusesGarbage) {
  ClearRegisteredFonts();
  const std::vector<uint8_t> serif = ReadWholeFile(kDejaVuSerif);
  ASSERT_FALSE(serif.empty());
  std::u16string family;
  EXPECT_TRUE(RegisterFontFromMemory(serif.data(), serif.size(), &family));
  EXPECT_EQ(family, u"DejaVu Serif");
  const uint8_t junk[64] = {1, 2, 3};
  EXPECT_FALSE(RegisterFontFromMemory(junk, sizeof junk, &family));
  EXPECT_FALSE(RegisterFontFromMemory(nullptr, 0, &family));

  auto font = OpenRasterFont(u"dejavu serif", 12, false, false);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FamilyName(), u"DejaVu Serif");
  // Bold asked of a family with a bold face installed: that face, not a synthesised one.
  auto bold = OpenRasterFont(u"DejaVu Sans", 12, true, false);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold->StyleName().find(u"Bold"), std::u16string::npos);
  // A face name with pattern syntax is only a name.
  auto odd = OpenRasterFont(u"Sans:weight=0:slant=100", 12, false, false);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(OpenRasterFont(u"DejaVu Sans", 0, false, false), nullptr);
  ClearRegisteredFonts();
}

// A face name that no archived or installed font provides gets fontconfig's stand-in, and
// the log says which; a face that is there is not reported.
TEST(FontRaster, AStandInForAMissingFaceIsLogged) {
  LogCapture log;
  auto there = OpenRasterFont(u"DejaVu Sans", 12, false, false);
  ASSERT_NE(there, nullptr);
  EXPECT_TRUE(log.lines.empty());
  auto missing = OpenRasterFont(u"Larkspur No Such Face", 12, false, false);
  ASSERT_NE(missing, nullptr);
  EXPECT_NE(missing->FamilyName(), u"Larkspur No Such Face");  // another face stands in
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("\"Larkspur No Such Face\""));  // named in the one report
}

TEST(FontRaster, GlyphBitmapsHoldTheInk) {
  auto font = OpenRasterFont(u"DejaVu Sans", 16, false, true);
  ASSERT_NE(font, nullptr);
  for (char32_t c : {U'A', U'j', U'f', U'W', U'_', U'\u0416'}) {
    GlyphImage glyph;
    ASSERT_TRUE(font->RenderGlyph(c, &glyph));
    EXPECT_GT(glyph.b, 0);
    EXPECT_EQ(glyph.width, glyph.b);
    EXPECT_EQ(glyph.height, font->Height());
    ASSERT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width) * glyph.height);
    // Ink reaches the first and the last column of the box: nothing is cut away.
    bool left = false, right = false;
    for (int y = 0; y < glyph.height; ++y) {
      left |= glyph.coverage[static_cast<size_t>(y) * glyph.width] != 0;
      right |= glyph.coverage[static_cast<size_t>(y) * glyph.width + glyph.width - 1] != 0;
    }
    EXPECT_TRUE(left && right) << static_cast<int>(c);
  }
  GlyphImage space;
  ASSERT_TRUE(font->RenderGlyph(U' ', &space));
  EXPECT_EQ(space.b, 0);
  EXPECT_GT(space.a + space.b + space.c, 0);
}

}  // namespace
