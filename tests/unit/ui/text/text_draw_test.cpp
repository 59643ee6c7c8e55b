// Headless drawing probes of styled text, rectangle layout, lines and overlays.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device.h"
#include "platform/window.h"
#include "text_fixture.h"
#include "ui/text/atlas_font.h"
#include "ui/text/text_draw.h"

namespace {

// Each test draws into a headless window, reads the finished frame back, and judges it by where
// ink lies and what colour it has, not against stored pictures. The fixture takes the renderer
// from the window, loads the fonts and clears to kBlack, so a pixel that differs from kBlack
// counts as ink. Frame() has to run after the drawing and before Pixel, InkIn or AnyInk, which
// look only at the last copy read. Tests that draw several things either clear between them or
// keep them in separate bands of the screen.
constexpr uint32_t kBlack = 0xFF000000u;

// Ink bounds of the pixels that differ from the background inside an area.
struct Ink {
  // The bounds start inside out, so the first accepted pixel sets all four through min and max.
  // Without ink they keep these values, so check Any() before relying on them.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right/bottom inclusive
  int count = 0;
  bool Any() const { return count > 0; }
};

class TextDraw : public ::testing::Test {
 protected:
  // `device` is set before the fonts load, and slot 0 must have its texture by the end of Load. A
  // failed ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    WindowConfig config;
    config.headless = true;
    std::string error;
    window_ = Window::Create(config, &error);
    ASSERT_NE(window_, nullptr) << error;
    device = window_->GetRenderer();
    fonts_.Load(SansFontData());
    ASSERT_NE(fonts_.Font(0), nullptr);
    ASSERT_NE(fonts_.Font(0)->texture, nullptr);
    device->Clear(kBlack);
  }
  // Reverse order of SetUp: the fonts go while the renderer is still there, then the borrowed
  // pointer, then the window it came from.
  void TearDown() override {
    fonts_.Clear();
    device = nullptr;
    window_.reset();
  }

  // The reference is to frame_, which the next call overwrites; copy it to compare two frames.
  const std::vector<uint32_t>& Frame() {
    device->Present();
    EXPECT_TRUE(device->ReadPixels(&frame_));
    return frame_;
  }
  // No range check: x must be 0 to 1023, y 0 to 767, and Frame() must have filled frame_.
  // Pixel(50, 2) reads index 2 * 1024 + 50 = 2098.
  uint32_t Pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * 1024 + x]; }
  // Pixels in [x0, x1) x [y0, y1) that `match` accepts.
  template <typename Match>
  Ink InkIn(int x0, int y0, int x1, int y1, Match match) const {
    Ink ink;
    // Clamping to the 1024 x 768 frame lets callers pass areas that reach past the screen.
    for (int y = std::max(0, y0); y < std::min(768, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(1024, x1); ++x) {
        if (!match(Pixel(x, y))) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        ++ink.count;
      }
    return ink;
  }
  Ink AnyInk(int x0 = 0, int y0 = 0, int x1 = 1024, int y1 = 768) const {
    return InkIn(x0, y0, x1, y1, [](uint32_t p) { return p != kBlack; });
  }
  int Width(const char16_t* text, int font = 0) {
    int w = 0, h = 0;
    MeasureText(fonts_, font, text, &w, &h);
    return w;
  }

  std::unique_ptr<Window> window_;
  FontList fonts_;
  std::vector<uint32_t> frame_;
};

// White and grey have equal red and blue, so they fail the strict comparison; only ink with more
// blue than red passes, which picks out the outline.
bool IsBlueish(uint32_t p) { return (p & 0xFF) > 0 && ((p >> 16) & 0xFF) < (p & 0xFF); }
bool HasRed(uint32_t p) { return ((p >> 16) & 0xFF) > 0; }  // white text ink, even faint

TEST_F(TextDraw, WrappedTextStaysInsideItsRectangle) {
  const TextRect rect{100, 100, 300, 300};
  const char16_t* text = u"the nurse took a swab and sent it to the lab where the culture grew";
  const int16_t lines = DrawTextInRect(fonts_, 0, rect, 0, text, 255, 0);
  EXPECT_GT(lines, 2);
  Frame();
  const Ink all = AnyInk();
  ASSERT_TRUE(all.Any());
  EXPECT_GE(all.left, rect.left);
  // Ink's right and bottom are inclusive while the rectangle's are exclusive, hence LT here and GE
  // on the other side.
  EXPECT_LT(all.right, rect.right);
  EXPECT_GE(all.top, rect.top);
  EXPECT_LT(all.bottom, rect.top + lines * fonts_.Font(0)->LineHeight());
  // Every line holds ink.
  const int lh = fonts_.Font(0)->LineHeight();
  for (int line = 0; line < lines; ++line)
    EXPECT_TRUE(
        AnyInk(rect.left, rect.top + line * lh, rect.right, rect.top + (line + 1) * lh).Any())
        << line;
}

TEST_F(TextDraw, AlignmentFlagsPlaceTheLine) {
  const TextRect rect{100, 100, 500, 300};
  const int lh = fonts_.Font(0)->LineHeight();
  const int w = Width(u"Case");
  // The rectangle is 400 wide and 200 high. With a text 40 wide, right gives x = 460 and centre
  // gives 280. The combined rows fix the precedence: right wins over centre, and bottom over
  // middle.
  const struct {
    uint32_t flags;
    int x, y;  // expected top-left of the line's box
  } cases[] = {
      {0, 100, 100},
      {kTextRight, 500 - w, 100},
      {kTextCentre, 100 + (400 - w) / 2, 100},
      {kTextRight | kTextCentre, 500 - w, 100},
      {kTextBottom, 100, 300 - lh},
      {kTextMiddle, 100, 100 + (200 - lh) / 2},
      {kTextBottom | kTextMiddle | kTextCentre, 100 + (400 - w) / 2, 300 - lh},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // Ink left from the previous case would widen the bounds.
    device->Clear(kBlack);
    EXPECT_EQ(DrawTextInRect(fonts_, 0, rect, 0, u"Case", 255, c.flags), 1);
    Frame();
    const Ink ink = AnyInk();
    ASSERT_TRUE(ink.Any());
    // Three pixels of slack, because a letter's ink need not begin or end exactly at the edges of
    // its measured box.
    EXPECT_NEAR(ink.left, c.x, 3);
    EXPECT_NEAR(ink.right + 1, c.x + w, 3);
    EXPECT_GE(ink.top, c.y);
    EXPECT_LT(ink.bottom, c.y + lh);
  }
}

// A last word of one character on a line of its own is drawn.
TEST_F(TextDraw, LastOneCharacterWordIsDrawn) {
  // One pixel more than the first two words need, so they share a line but a further space and "c"
  // cannot fit.
  const int width = Width(u"aaaa bbbb") + 1;
  const TextRect rect{100, 100, 100 + width, 400};
  EXPECT_EQ(DrawTextInRect(fonts_, 0, rect, 0, u"aaaa bbbb c", 255, 0), 2);
  Frame();
  const int lh = fonts_.Font(0)->LineHeight();
  const Ink second = AnyInk(rect.left, rect.top + lh, rect.right, rect.top + 2 * lh);
  ASSERT_TRUE(second.Any());
  // Ink no wider than "c" shows that "bbbb" did not move down with it.
  EXPECT_LE(second.right - second.left + 1, Width(u"c"));
}

TEST_F(TextDraw, ShadowStrokeAndFade) {
  // Three texts 100 pixels apart share one frame; each area below starts a little above and left
  // of its text to leave room for an outline.
  DrawStyledText(fonts_, 1, 100, 100, 0, u"Shadow", 255);
  DrawStyledText(fonts_, 1, 100, 200, 0, u"Shadow", 128);
  DrawStyledText(fonts_, 2, 100, 300, 0, u"Stroke", 255);
  Frame();
  const int lh = fonts_.Font(1)->LineHeight();
  // Full opacity: the outline colour shows beside the white text, to the right and below.
  const Ink shadow = InkIn(90, 95, 400, 100 + lh + 2, IsBlueish);
  const Ink white = InkIn(90, 95, 400, 100 + lh + 2, HasRed);
  ASSERT_TRUE(shadow.Any() && white.Any());
  EXPECT_EQ(shadow.right, white.right + 1);
  EXPECT_EQ(shadow.bottom, white.bottom + 1);
  // Faded: no outline at all, and no pixel brighter than the faded colour.
  EXPECT_FALSE(InkIn(90, 195, 400, 200 + lh + 2, IsBlueish).Any());
  const Ink faded = AnyInk(90, 195, 400, 200 + lh + 2);
  ASSERT_TRUE(faded.Any());
  // White at opacity 128 over black gives about 128 per channel; 129 allows one step of rounding.
  for (int y = faded.top; y <= faded.bottom; ++y)
    for (int x = faded.left; x <= faded.right; ++x) ASSERT_LE(Pixel(x, y) & 0xFF, 129u);
  // Stroke: the outline reaches one pixel beyond the text on every side.
  const Ink stroke = InkIn(90, 295, 400, 300 + lh + 2, IsBlueish);
  const Ink strokeText = InkIn(90, 295, 400, 300 + lh + 2, HasRed);
  ASSERT_TRUE(stroke.Any() && strokeText.Any());
  EXPECT_EQ(stroke.left, strokeText.left - 1);
  EXPECT_EQ(stroke.top, strokeText.top - 1);
}

TEST_F(TextDraw, StrikeThroughCrossesEachLine) {
  const TextRect rect{100, 100, 600, 300};
  const int lh = fonts_.Font(0)->LineHeight();
  const int w = Width(u"struck");
  EXPECT_EQ(DrawTextInRect(fonts_, 0, rect, 1, u"struck", 255, kTextStrike), 1);
  const TextRect narrow{100, 400, 100 + Width(u"one two") + 1, 600};
  EXPECT_EQ(DrawTextInRect(fonts_, 0, narrow, 1, u"one two six", 255, kTextStrike), 2);
  Frame();
  // Counts pure red pixels along one row, whether or not they touch. The strike is expected lh / 2
  // below the top of each line, so the second line's is at 400 + lh + lh / 2.
  auto redRun = [&](int y, int x0, int x1) {
    int run = 0;
    for (int x = x0; x < x1; ++x) run += Pixel(x, y) == 0xFFFF0000u ? 1 : 0;
    return run;
  };
  EXPECT_GE(redRun(100 + lh / 2, 100, 100 + w), w - 1);
  EXPECT_GE(redRun(400 + lh / 2, narrow.left, narrow.right), Width(u"one two") - 1);
  EXPECT_GE(redRun(400 + lh + lh / 2, narrow.left, narrow.right), Width(u"six") - 1);
}

TEST_F(TextDraw, NothingDrawsForEmptySlotsBadColoursOrSpaces) {
  const TextRect rect{0, 0, 1024, 768};
  EXPECT_EQ(DrawTextInRect(fonts_, 5, rect, 0, u"empty slot", 255, 0), 0);
  EXPECT_EQ(DrawTextInRect(fonts_, -1, rect, 0, u"bad index", 255, 0), 0);
  // Spaces still count as one laid-out line, unlike the missing fonts above, which return 0.
  EXPECT_EQ(DrawTextInRect(fonts_, 0, rect, 0, u"      ", 255, 0), 1);
  DrawStyledText(fonts_, 0, 10, 10, 42, u"bad colour", 255);
  DrawStyledText(fonts_, 0, 10, 10, 0, nullptr, 255);
  Frame();
  EXPECT_FALSE(AnyInk().Any());
}

TEST_F(TextDraw, CharactersTheFaceLacksAreSkipped) {
  LogCapture log;
  AtlasFont* font = fonts_.Font(0);
  EXPECT_TRUE(font->DrawTextAt(100, 100, 0xFFFFFFFF, u"A\u4E00B\uE000"));
  EXPECT_TRUE(font->DrawTextAt(100, 200, 0xFFFFFFFF, u"AB"));
  Frame();
  const Ink mixed = AnyInk(0, 90, 1024, 190);
  const Ink plain = AnyInk(0, 190, 1024, 290);
  // The same ink count and right edge as plain "AB" show that the skipped characters also take no
  // width.
  EXPECT_EQ(mixed.count, plain.count);
  EXPECT_EQ(mixed.right, plain.right);
  EXPECT_TRUE(log.Contains("illegal char"));
}

// A message of "Ł" (no slot in the atlas) draws from a glyph page; a message of a letter the
// face lacks leaves the screen bare, logged once however often it is drawn.
TEST_F(TextDraw, ALetterTheFaceLacksDrawsNothing) {
  LogCapture log;
  AtlasFont* font = fonts_.Font(0);
  EXPECT_TRUE(font->DrawTextAt(100, 100, 0xFFFFFFFF, u"\u0141\u0142\u0141"));
  Frame();
  EXPECT_TRUE(AnyInk(0, 90, 1024, 190).Any());
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_TRUE(font->DrawTextAt(100, 300, 0xFFFFFFFF, u"\uE000\uE001\uE000\uE002"));
  Frame();
  EXPECT_FALSE(AnyInk(0, 290, 1024, 400).Any());
  // Three draws of four missing letters, three of them distinct, still leave a single log entry.
  EXPECT_EQ(log.Count("illegal char"), 1);
}

TEST_F(TextDraw, LongTextsDrawEveryBatch) {
  std::u16string text;
  // 1800 letters in all. A lost batch would leave the last line with less ink than the first. The
  // last band fits on the screen only while the line height is at most 25, as 30 * 25 = 750.
  for (int line = 0; line < 30; ++line) text += std::u16string(60, u'H') + u"\n";
  EXPECT_TRUE(fonts_.Font(0)->DrawTextAt(0, 0, 0xFFFFFFFF, text.c_str()));
  Frame();
  const int lh = fonts_.Font(0)->LineHeight();
  const Ink first = AnyInk(0, 0, 1024, lh);
  const Ink last = AnyInk(0, 29 * lh, 1024, 30 * lh);
  EXPECT_GT(first.count, 0);
  EXPECT_EQ(first.count, last.count);
  EXPECT_EQ(first.right, last.right);
}

TEST_F(TextDraw, DeviceResetRebuildsTheTextureFromKeptPixels) {
  AtlasFont* font = fonts_.Font(0);
  const std::vector<uint32_t> before = font->AtlasPixels();
  window_->SimulateDeviceReset();
  InputEvent event;
  while (window_->PollEvent(&event)) {
  }
  fonts_.ReleaseDeviceObjects();
  EXPECT_EQ(font->texture, nullptr);
  // The pixels outlive the texture, so the restore can build a new one from them.
  EXPECT_EQ(font->AtlasPixels(), before);
  fonts_.RestoreDeviceObjects();
  ASSERT_NE(font->texture, nullptr);
  device->Clear(kBlack);
  DrawStyledText(fonts_, 0, 50, 50, 0, u"after the reset", 255);
  Frame();
  EXPECT_TRUE(AnyInk(40, 40, 400, 100).Any());
}

TEST_F(TextDraw, OverlaysCoverTheirRectangle) {
  const TextRect white{0, 0, 200, 200};
  DrawOverlay(255, &white, false, true);
  const TextRect half{100, 100, 300, 300};
  // Opacity 128 darkens the white where the two rectangles overlap: 255 * (255 - 128) / 255 = 127.
  // At (250, 250) it lies over black and changes nothing.
  DrawOverlay(128, &half, true);
  Frame();
  EXPECT_EQ(Pixel(50, 50), 0xFFFFFFFFu);
  const uint32_t grey = Pixel(150, 150) & 0xFF;
  EXPECT_NEAR(static_cast<int>(grey), 127, 2);
  EXPECT_EQ(Pixel(250, 250), kBlack);
  EXPECT_EQ(Pixel(350, 350), kBlack);
  // A null rectangle means the whole screen, so opposite corners are probed.
  DrawOverlay(255, nullptr, false, true);
  Frame();
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(1023, 767), 0xFFFFFFFFu);
}

}  // namespace
