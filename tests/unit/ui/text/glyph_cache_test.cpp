// The glyph atlas as a cache: glyphs are rasterised when text first uses them, never twice,
// and what is drawn is what a font built whole at once draws, through atlas growth and a
// device reset. Letters beyond the atlas slots: drawn from glyph pages as the face itself
// renders them, measured alike, kept in text pictures alike, bounded, and never drawn as
// another letter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/font_raster.h"
#include "platform/window.h"
#include "text_fixture.h"
#include "ui/text/atlas_font.h"

namespace {

constexpr uint32_t kGround = 0xFF000000u;
constexpr int kDrawnX = 20, kDrawnY = 30;  // where Drawn puts a text

// Latin, accented and Cyrillic letters, digits and punctuation: glyphs of many widths.
const char16_t* const kMixedText = u"Dr Clara Trace, 64: fever \u00E9t\u00E9 \u0416\u0436 (W_j)!";

TEST(GlyphCacheMeasure, FirstUseRasterisesEachGlyphOnce) {
  AtlasFont font(u"DejaVu Sans", 12, 0);
  ASSERT_TRUE(font.Open());
  EXPECT_EQ(font.RasterisedGlyphs(), 0);
  EXPECT_TRUE(font.HasAtlas());
  EXPECT_GT(font.LineHeight(), 0);

  const struct {
    const char16_t* text;
    int rasterised;  // in total, after measuring the text
  } steps[] = {
      {u"abc", 3},          {u"abc", 3},  // nothing new
      {u"cab\nba", 3},                    // the line feed is no glyph
      {u"abd\t\x01", 4},                  // other controls neither
      {u"\u012C", 4},                     // 256..999: no slot, a glyph page's letter
      {u"\u0414", 5},                     // a Cyrillic letter has its own
      {u"\u4E00\u04E8", 5},               // no slot either
      {u"  ", 6},                         // the space is a glyph without ink
  };
  int w = 0, h = 0;
  for (const auto& step : steps) {
    ASSERT_TRUE(font.MeasureText(step.text, &w, &h));
    EXPECT_EQ(font.RasterisedGlyphs(), step.rasterised) << ToUtf8(step.text);
  }
}

// Measuring on first use gives exactly the widths of a font built whole.
TEST(GlyphCacheMeasure, WidthsMatchAFontBuiltWhole) {
  AtlasFont lazy(u"DejaVu Serif", 17, kFontBold);
  AtlasFont whole(u"DejaVu Serif", 17, kFontBold);
  ASSERT_TRUE(lazy.Open());
  ASSERT_TRUE(whole.BuildAtlas());
  EXPECT_EQ(whole.RasterisedGlyphs(), kGlyphSlotCount - kFirstGlyphSlot);
  EXPECT_EQ(lazy.LineHeight(), whole.LineHeight());
  for (const char16_t* text : {kMixedText, u"i", u"WWW\nw", u"\u0410\u0411\u0412"}) {
    int lw = 0, lh = 0, ww = 0, wh = 0;
    lazy.MeasureText(text, &lw, &lh);
    whole.MeasureText(text, &ww, &wh);
    EXPECT_EQ(lw, ww) << ToUtf8(text);
    EXPECT_EQ(lh, wh) << ToUtf8(text);
  }
}

class GlyphCacheDraw : public ::testing::Test {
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

  // The frame after drawing `text` with `font` alone at (kDrawnX, kDrawnY) on black.
  std::vector<uint32_t> Drawn(AtlasFont& font, const char16_t* text, uint32_t colour) {
    device->Clear(kGround);
    EXPECT_TRUE(font.DrawTextAt(kDrawnX, kDrawnY, colour, text));
    device->Present();
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(device->ReadPixels(&pixels));
    return pixels;
  }
  static int InkCount(const std::vector<uint32_t>& pixels) {
    int count = 0;
    for (uint32_t p : pixels) count += p != kGround;
    return count;
  }

  std::unique_ptr<Window> window_;
};

TEST_F(GlyphCacheDraw, DrawsWhatAFontBuiltWholeDraws) {
  struct Face {
    const char16_t* name;
    int points;
    int flags;
  };
  for (const Face& face :
       {Face{u"DejaVu Sans", 8, 0}, Face{u"DejaVu Sans", 13, kFontBold},
        Face{u"DejaVu Serif", 24, kFontBold}, Face{u"DejaVu Sans", 11, kFontItalic}}) {
    AtlasFont lazy(face.name, face.points, face.flags);
    AtlasFont whole(face.name, face.points, face.flags);
    ASSERT_TRUE(lazy.Open());
    ASSERT_TRUE(whole.BuildAtlas());
    const std::vector<uint32_t> expected = Drawn(whole, kMixedText, 0xFFFFD68C);
    ASSERT_GT(InkCount(expected), 200);
    EXPECT_EQ(Drawn(lazy, kMixedText, 0xFFFFD68C), expected) << ToUtf8(face.name) << face.points;
    // Every other glyph added afterwards grows the atlas; the first text still draws the same.
    std::u16string all;
    for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot)
      all += static_cast<char16_t>(slot < 256 ? slot : slot + 744);
    int w = 0, h = 0;
    lazy.MeasureText(all.c_str(), &w, &h);
    EXPECT_EQ(lazy.RasterisedGlyphs(), kGlyphSlotCount - kFirstGlyphSlot);
    EXPECT_EQ(Drawn(lazy, kMixedText, 0xFFFFD68C), expected) << ToUtf8(face.name) << face.points;
  }
}

TEST_F(GlyphCacheDraw, RepeatedDrawsReuseTheGlyphsAndTheTexture) {
  AtlasFont font(u"DejaVu Sans", 12, 0);
  ASSERT_TRUE(font.Open());
  ASSERT_NE(font.texture, nullptr);  // an empty atlas is ready to draw from the start
  const std::vector<uint32_t> first = Drawn(font, u"hello", 0xFFFFFFFF);
  EXPECT_EQ(font.RasterisedGlyphs(), 4);
  Texture* texture = font.texture;
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Drawn(font, u"hello", 0xFFFFFFFF), first);
    EXPECT_EQ(font.RasterisedGlyphs(), 4);
    EXPECT_EQ(font.texture, texture);
  }
}

TEST_F(GlyphCacheDraw, DeviceResetMakesTheTextureAgainWithoutRasterising) {
  AtlasFont font(u"DejaVu Sans", 16, 0);
  AtlasFont whole(u"DejaVu Sans", 16, 0);
  ASSERT_TRUE(font.Open());
  ASSERT_TRUE(whole.BuildAtlas());
  Drawn(font, u"ward", 0xFFFFFFFF);
  const int rasterised = font.RasterisedGlyphs();
  const std::vector<uint32_t> pixels = font.AtlasPixels();

  window_->SimulateDeviceReset();
  InputEvent event;
  while (window_->PollEvent(&event)) {
  }
  font.ReleaseDrawResources();
  whole.ReleaseDrawResources();
  EXPECT_EQ(font.texture, nullptr);
  EXPECT_EQ(font.AtlasPixels(), pixels);
  // Text measured while the device is away still joins the atlas.
  int w = 0, h = 0;
  font.MeasureText(u" orchid", &w, &h);
  const int withOrchid = font.RasterisedGlyphs();
  EXPECT_GT(withOrchid, rasterised);

  ASSERT_TRUE(font.CreateDrawResources());
  ASSERT_NE(font.texture, nullptr);
  ASSERT_TRUE(whole.CreateDrawResources());
  EXPECT_EQ(Drawn(font, u"ward orchid", 0xFFFFFFFF), Drawn(whole, u"ward orchid", 0xFFFFFFFF));
  EXPECT_EQ(font.RasterisedGlyphs(), withOrchid);
}

// Polish, Czech, Hungarian, Greek, Cyrillic and Latin-1 letters with the euro sign and the
// typographic dash, quotes and ellipsis: atlas and page glyphs side by side.
const char16_t* const kMixedScripts =
    u"\u0141uk\u0105sz \u010Capek \u0150rs \u20AC \u2014 \u201Cok\u201D \u2026 "
    u"\u03A9\u03BC\u03AD\u03B3\u03B1 \u0416\u0438\u0437\u043D\u044C caf\u00E9";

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
TEST_F(GlyphCacheDraw, MixedScriptsDrawEachLetterAsItself) {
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
    int pen = kDrawnX;
    for (char16_t c : spaced) {
      GlyphImage glyph;
      ASSERT_TRUE(face->HasGlyph(c)) << static_cast<int>(c);
      ASSERT_TRUE(face->RenderGlyph(c, &glyph));
      if (c != u' ') {
        ASSERT_GT(glyph.width, 0) << static_cast<int>(c);
        EXPECT_TRUE(InkMatchesCoverage(frame, pen + glyph.a, kDrawnY, glyph))
            << "U+" << std::hex << static_cast<int>(c);
      }
      pen += glyph.a + glyph.b + glyph.c;
    }
    int width = 0, height = 0;
    ASSERT_TRUE(font.MeasureText(spaced.c_str(), &width, &height));
    EXPECT_EQ(width, pen - kDrawnX);
    // The third draw comes from the kept picture: white at full opacity, the same bytes.
    EXPECT_EQ(Drawn(font, spaced.c_str(), 0xFFFFFFFF), frame);
    EXPECT_EQ(Drawn(font, spaced.c_str(), 0xFFFFFFFF), frame);
    EXPECT_EQ(font.KeptTexts(), 1u);
  }
}

// The pages are made again after a device reset without rasterising, and a page that grows
// while letters come keeps drawing the letters placed before.
TEST_F(GlyphCacheDraw, PagesSurviveGrowthAndADeviceReset) {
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
TEST_F(GlyphCacheDraw, LettersWithoutAGlyphOrRoomDrawNothing) {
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

// Channel by channel within `tolerance` steps, or the first pixel that is not.
::testing::AssertionResult NearPixels(const std::vector<uint32_t>& actual,
                                      const std::vector<uint32_t>& expected, int tolerance) {
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < actual.size(); ++i)
    for (int shift : {16, 8, 0}) {
      const int a = (actual[i] >> shift) & 255, e = (expected[i] >> shift) & 255;
      if (std::abs(a - e) > tolerance)
        return ::testing::AssertionFailure()
               << "pixel " << i << ": " << std::hex << actual[i] << " against " << expected[i];
    }
  return ::testing::AssertionSuccess();
}

// A text drawn again and again is drawn from its kept picture: the pixels of its glyphs
// within the rounding of the blend (tinted or faded text blends with the renderer's
// modulating copy one way and its plain copy the other; where italic glyphs overlap, their
// ink is blended twice one way and once the other, a few steps apart when half
// transparent), over a picture, clipped, over several lines. Texts that change every frame are
// never kept, and a device reset lets the pictures go.
TEST_F(GlyphCacheDraw, KeptTextsDrawWhatTheirGlyphsDraw) {
  AtlasFont italic(u"DejaVu Serif", 15, kFontItalic);
  ASSERT_TRUE(italic.Open());
  std::vector<uint32_t> ground(64 * 64);
  for (size_t i = 0; i < ground.size(); ++i)
    ground[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  Texture* under = device->CreateTexture(64, 64, ground.data(), TextureFilter::Point);
  const std::u16string lines = std::u16string(kMixedText) + u"\nfjord fly ffi \u0416\u0436";
  struct Case {
    const char* what;
    uint32_t colour;
    bool clipped;
    int tolerance;
  };
  for (const Case& c :
       {Case{"white", 0xFFFFFFFF, false, 3}, Case{"tinted", 0xFFFFD68C, false, 3},
        Case{"faded", 0x80FF4020, false, 6}, Case{"clipped", 0xFF80C0FF, true, 3}}) {
    auto frame = [&] {
      device->Clear(kGround);
      SpriteDraw draw;
      draw.x = 10;
      draw.y = 20;
      draw.scaleX = 8;
      draw.scaleY = 2;
      device->DrawSprite(under, draw);
      if (c.clipped) device->SetViewport(RectF{60, 25, 200, 30});
      EXPECT_TRUE(italic.DrawTextAt(20, 30, c.colour, lines.c_str()));
      device->ResetViewport();
      device->Present();
      std::vector<uint32_t> pixels;
      EXPECT_TRUE(device->ReadPixels(&pixels));
      return pixels;
    };
    const size_t keptBefore = italic.KeptTexts();
    const std::vector<uint32_t> glyphs = frame();
    ASSERT_GT(InkCount(glyphs), 200) << c.what;
    EXPECT_EQ(frame(), glyphs) << c.what;  // the second draw is still glyph by glyph
    EXPECT_EQ(italic.KeptTexts(), keptBefore) << c.what;
    const std::vector<uint32_t> kept = frame();
    EXPECT_EQ(italic.KeptTexts(), keptBefore + 1) << c.what;
    EXPECT_TRUE(NearPixels(kept, glyphs, c.tolerance)) << c.what;
    EXPECT_EQ(frame(), kept) << c.what;
  }
  device->DestroyTexture(under);

  // A clock that changes every frame, and a text fading in, make no pictures.
  AtlasFont font(u"DejaVu Sans", 12, 0);
  ASSERT_TRUE(font.Open());
  for (int second = 0; second < 30; ++second) {
    Drawn(font, (u"0:" + ToUtf16(std::to_string(10 + second))).c_str(), 0xFFFFFFFF);
    Drawn(font, u"the ward at night", static_cast<uint32_t>(second * 8) << 24 | 0xFFFFFF);
  }
  EXPECT_EQ(font.KeptTexts(), 0u);
  for (int frame = 0; frame < 3; ++frame) Drawn(font, u"the ward at night", 0xFFFFFFFF);
  EXPECT_EQ(font.KeptTexts(), 1u);
  const std::vector<uint32_t> kept = Drawn(font, u"the ward at night", 0xFFFFFFFF);
  window_->SimulateDeviceReset();
  InputEvent event;
  while (window_->PollEvent(&event)) {
  }
  font.ReleaseDrawResources();
  EXPECT_EQ(font.KeptTexts(), 0u);
  EXPECT_EQ(Drawn(font, u"the ward at night", 0xFFFFFFFF), kept);
}
