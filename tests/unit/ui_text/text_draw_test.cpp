// Headless drawing probes of styled text, rectangle layout, lines and overlays.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device.h"
#include "platform/window.h"
#include "text_fixture.h"
#include "ui/atlas_font.h"
#include "ui/text_draw.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Ink bounds of the pixels that differ from the background inside an area.
struct Ink {
  // The bounds start inside out, beyond any frame coordinate, so the first accepted pixel sets all
  // four. As right is inclusive, a width is right - left + 1.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right/bottom inclusive
  int count = 0;
  bool Any() const { return count > 0; }
};

class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowConfig config;
    config.headless = true;
    std::string error;
    window_ = Window::Create(config, &error);
    ASSERT_NE(window_, nullptr) << error;
    // Set before the fonts load, as the check below expects font 0 to have its texture already.
    device = window_->GetRenderer();
    fonts_.Load(SansFontData());
    ASSERT_NE(fonts_.Font(0), nullptr);
    ASSERT_NE(fonts_.Font(0)->texture, nullptr);
    device->Clear(kBlack);
  }
  void TearDown() override {
    // The fonts go first, while the window and its device still exist; the pointer is then cleared
    // before the window that owns the device goes.
    fonts_.Clear();
    device = nullptr;
    window_.reset();
  }

  // Pixel and the ink searches read the last captured frame, so call this after drawing and before
  // them. The next call overwrites the returned pixels.
  const std::vector<uint32_t>& Frame() {
    device->Present();
    EXPECT_TRUE(device->ReadPixels(&frame_));
    return frame_;
  }
  uint32_t Pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * 1024 + x]; }
  // Pixels in [x0, x1) x [y0, y1) that `match` accepts.
  template <typename Match>
  Ink InkIn(int x0, int y0, int x1, int y1, Match match) const {
    Ink ink;
    // Clamping to the 1024 by 768 frame lets a caller pass an area that hangs over its edges.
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

}  // namespace
