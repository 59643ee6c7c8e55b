// Letters beyond the atlas slots: drawn from glyph pages as the face itself renders them,
// measured alike, kept in text pictures alike, bounded, and never drawn as another letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/font_raster.h"
#include "platform/window.h"
#include "text_fixture.h"
#include "ui/text/atlas_font.h"

namespace {

constexpr uint32_t kPageGround = 0xFF000000u;
constexpr int kPenLeft = 20, kPenTop = 30;

// Polish, Czech, Hungarian, Greek, Cyrillic and Latin-1 letters with the euro sign and the
// typographic dash, quotes and ellipsis: atlas and page glyphs side by side.
const char16_t* const kMixedScripts =
    u"\u0141uk\u0105sz \u010Capek \u0150rs \u20AC \u2014 \u201Cok\u201D \u2026 "
    u"\u03A9\u03BC\u03AD\u03B3\u03B1 \u0416\u0438\u0437\u043D\u044C caf\u00E9";

class GlyphPagesDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowConfig config;
    config.headless = true;
    std::string error;
    window_ = Window::Create(config, &error);
    ASSERT_NE(window_, nullptr) << error;
    device = window_->GetRenderer();
  }
  void TearDown() override {
    device = nullptr;
    window_.reset();
  }

  // The frame after drawing `text` with `font` at (kPenLeft, kPenTop) on black.
  std::vector<uint32_t> Drawn(AtlasFont& font, const char16_t* text, uint32_t colour) {
    device->Clear(kPageGround);
    EXPECT_TRUE(font.DrawTextAt(kPenLeft, kPenTop, colour, text));
    device->Present();
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(device->ReadPixels(&pixels));
    return pixels;
  }
  static int InkCount(const std::vector<uint32_t>& pixels) {
    int count = 0;
    for (uint32_t p : pixels) count += p != kPageGround;
    return count;
  }

  std::unique_ptr<Window> window_;
};

// White ink over black: each channel of a drawn pixel is the glyph's coverage there.
::testing::AssertionResult InkMatchesCoverage(const std::vector<uint32_t>& frame, int x0, int y0,
                                              const GlyphImage& glyph) {
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x) {
      const int drawn = static_cast<int>(frame[static_cast<size_t>(y0 + y) * 1024 + x0 + x] & 255);
      const int wanted = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
      if (std::abs(drawn - wanted) > 1)
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << "): drawn " << drawn << ", coverage " << wanted;
    }
  return ::testing::AssertionSuccess();
}

// Each letter of a message of mixed scripts lands where the face's own advances put it and
// shows the face's own coverage, through the glyph-by-glyph draw and the kept picture alike.
TEST_F(GlyphPagesDraw, MixedScriptsDrawEachLetterAsItself) {
  for (int flags : {0, kFontBold}) {
    AtlasFont font(u"DejaVu Sans", 16, flags);
    ASSERT_TRUE(font.Open());
    std::unique_ptr<RasterFont> face =
        OpenRasterFont(u"DejaVu Sans", 16, (flags & kFontBold) != 0, false);
    ASSERT_NE(face, nullptr);
    // Two spaces between letters keep every glyph's ink apart from its neighbours'.
    std::u16string spaced;
    for (const char16_t* p = kMixedScripts; *p; ++p) {
      if (*p == u' ') continue;
      spaced += *p;
      spaced += u"  ";
    }
    const std::vector<uint32_t> frame = Drawn(font, spaced.c_str(), 0xFFFFFFFF);
    EXPECT_GT(font.Pages().PageCount(), 0);
    int pen = kPenLeft;
    for (char16_t c : spaced) {
      GlyphImage glyph;
      ASSERT_TRUE(face->HasGlyph(c)) << static_cast<int>(c);
      ASSERT_TRUE(face->RenderGlyph(c, &glyph));
      if (c != u' ') {
        ASSERT_GT(glyph.width, 0) << static_cast<int>(c);
        EXPECT_TRUE(InkMatchesCoverage(frame, pen + glyph.a, kPenTop, glyph))
            << "U+" << std::hex << static_cast<int>(c);
      }
      pen += glyph.a + glyph.b + glyph.c;
    }
    int width = 0, height = 0;
    ASSERT_TRUE(font.MeasureText(spaced.c_str(), &width, &height));
    EXPECT_EQ(width, pen - kPenLeft);
    // The third draw comes from the kept picture: white at full opacity, the same bytes.
    EXPECT_EQ(Drawn(font, spaced.c_str(), 0xFFFFFFFF), frame);
    EXPECT_EQ(Drawn(font, spaced.c_str(), 0xFFFFFFFF), frame);
    EXPECT_EQ(font.KeptTexts(), 1u);
  }
}

// The pages are made again after a device reset without rasterising, and a page that grows
// while letters come keeps drawing the letters placed before.
TEST_F(GlyphPagesDraw, PagesSurviveGrowthAndADeviceReset) {
  AtlasFont font(u"DejaVu Serif", 20, 0);
  ASSERT_TRUE(font.Open());
  const std::vector<uint32_t> before = Drawn(font, kMixedScripts, 0xFFFFD68C);
  ASSERT_GT(InkCount(before), 300);
  const int firstHeight = font.Pages().PageHeight(0);
  std::u16string greek;
  for (char16_t c = 0x0391; c <= 0x03C9; ++c) greek += c;
  for (char16_t c = 0x0100; c <= 0x017F; ++c) greek += c;
  int w = 0, h = 0;
  font.MeasureText(greek.c_str(), &w, &h);
  EXPECT_GT(font.Pages().PageHeight(0), firstHeight);
  EXPECT_EQ(Drawn(font, kMixedScripts, 0xFFFFD68C), before);

  const size_t letters = font.Pages().Letters();
  window_->SimulateDeviceReset();
  InputEvent event;
  while (window_->PollEvent(&event)) {
  }
  font.ReleaseDrawResources();
  EXPECT_EQ(font.Pages().PageTexture(0), nullptr);
  ASSERT_TRUE(font.CreateDrawResources());
  EXPECT_NE(font.Pages().PageTexture(0), nullptr);
  EXPECT_EQ(Drawn(font, kMixedScripts, 0xFFFFD68C), before);
  EXPECT_EQ(font.Pages().Letters(), letters);
}

// A letter the face lacks (private use, a CJK ideograph) and one beyond the pages' limit
// measure as nothing and draw nothing, each logged once; the letters before still draw.
TEST_F(GlyphPagesDraw, LettersWithoutAGlyphOrRoomDrawNothing) {
  LogCapture log;
  AtlasFont font(u"DejaVu Sans", 40, 0);
  ASSERT_TRUE(font.Open());
  EXPECT_FALSE(font.HasLetter(u'\uE000'));
  EXPECT_FALSE(log.Contains("illegal char"));  // asking is no drawing
  const std::vector<uint32_t> plain = Drawn(font, u"A\u0141B", 0xFFFFFFFF);
  for (const char16_t* text : {u"A\u0141\uE000B", u"A\u4E00\u0141B\uE001"})
    EXPECT_EQ(Drawn(font, text, 0xFFFFFFFF), plain) << ToUtf8(text);
  EXPECT_EQ(log.Count("illegal char"), 1);

  // Ten thousand distinct letters, measured and drawn twice: the pages stop at their limit.
  std::u16string many;
  for (char16_t c = 0x0100; many.size() < 10000; ++c) many += c;
  for (int pass = 0; pass < 2; ++pass) {
    int w = 0, h = 0;
    ASSERT_TRUE(font.MeasureText(many.c_str(), &w, &h));
    Drawn(font, many.c_str(), 0xFFFFFFFF);
  }
  const GlyphPages& pages = font.Pages();
  EXPECT_EQ(pages.PageCount(), GlyphPages::kMaxGlyphPages);
  EXPECT_LE(pages.Letters(), GlyphPages::kMaxPageLetters);
  const size_t pageBytes = static_cast<size_t>(pages.PageWidth()) * pages.PageWidth() * 4;
  EXPECT_LE(pages.PixelBytes(), GlyphPages::kMaxGlyphPages * pageBytes);
  EXPECT_EQ(log.Count("glyph pages are full"), 1);
  // A letter the font has but that came after the limit is not drawn; "Ł" still is.
  int w = 0, h = 0;
  font.MeasureText(u"\u2026", &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(font.HasLetter(u'\u2026'));
  EXPECT_EQ(Drawn(font, u"A\u0141B\u2026", 0xFFFFFFFF), plain);
  EXPECT_EQ(log.Count("glyph pages are full"), 1);
}

}  // namespace
