// Offscreen passes of the headless renderer: drawing into a target texture clipped to a region,
// then drawing that texture on the screen, with calls run at once and recorded for the
// comparison of unchanged frames alike.
#include <gtest/gtest.h>

#include "platform/window.h"

namespace {

constexpr uint32_t kBackground = 0xFF000000;
constexpr uint32_t kScreenRed = 0xFFFF0000;
constexpr uint32_t kPassBlue = 0xFF0000FF;
constexpr uint32_t kPassGreen = 0xFF00FF00;

// GetParam(): the renderer records the frame's calls (skipping unchanged frames).
class OffscreenPass : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    WindowConfig config;
    config.headless = true;
    std::string error;
    window_ = Window::Create(config, &error);
    ASSERT_NE(window_, nullptr) << error;
    r_ = window_->GetRenderer();
    r_->SetSkipUnchangedFrames(GetParam());
    target_ = r_->CreateTargetTexture(1024, 768);
    ASSERT_NE(target_, nullptr);
  }
  void TearDown() override { r_->DestroyTexture(target_); }

  // A frame: red on the screen, then a pass over `region` that fills everything blue and,
  // through a viewport, a green square; then the target's upper part copied over the screen's
  // right half, shifted by 512.
  void DrawFrame(const RectF& region, const RectF& viewportInPass) {
    r_->Clear(kBackground);
    r_->FillRect({0, 0, 512, 768}, kScreenRed);
    r_->SetViewport({0, 0, 600, 768});  // the game's viewport, in force around the pass
    ASSERT_TRUE(r_->BeginOffscreen(target_, region));
    r_->FillRect({0, 0, 1024, 768}, kPassBlue);
    r_->SetViewport(viewportInPass);
    r_->FillRect({0, 0, 1024, 768}, kPassGreen);
    r_->ResetViewport();
    r_->EndOffscreen();
    r_->FillRect({0, 700, 1024, 68}, kPassBlue);  // the game's viewport again: up to x 600
    r_->ResetViewport();
    SpriteDraw copy;
    copy.x = 512;
    copy.source = {0, 0, 512, 600};  // clear of the bar at the bottom
    r_->DrawSprite(target_, copy);
    ASSERT_TRUE(r_->Present());
    ASSERT_TRUE(r_->ReadPixels(&frame_));
  }
  uint32_t At(int x, int y) const { return frame_[static_cast<size_t>(y) * 1024 + x]; }

  std::unique_ptr<Window> window_;
  Renderer* r_ = nullptr;
  Texture* target_ = nullptr;
  std::vector<uint32_t> frame_;
};

}  // namespace

TEST_P(OffscreenPass, DrawsOnlyTheRegionIntoTheTargetAndLeavesTheScreenAlone) {
  DrawFrame({100, 100, 50, 50}, {120, 120, 100, 100});
  // The screen kept what was drawn on it; nothing of the pass reached it directly.
  EXPECT_EQ(At(50, 50), kScreenRed);
  EXPECT_EQ(At(300, 300), kScreenRed);
  // The game's viewport came back after the pass: the bar stops at x 600.
  EXPECT_EQ(At(590, 710), kPassBlue);
  EXPECT_EQ(At(700, 710), kBackground);
  // The copy shows the region: blue where only the fill reached, green where the viewport
  // narrowed to the region let it, and the region's fill nowhere beyond it.
  EXPECT_EQ(At(512 + 105, 105), kPassBlue);
  EXPECT_EQ(At(512 + 130, 130), kPassGreen);
  EXPECT_EQ(At(512 + 149, 149), kPassGreen);
  EXPECT_NE(At(512 + 160, 130), kPassGreen);
  EXPECT_NE(At(512 + 99, 99), kPassBlue);
}

TEST_P(OffscreenPass, AViewportOutsideTheRegionDrawsNothing) {
  DrawFrame({100, 100, 50, 50}, {300, 300, 20, 20});
  EXPECT_EQ(At(512 + 120, 120), kPassBlue);
  EXPECT_EQ(At(512 + 149, 149), kPassBlue);
  EXPECT_NE(At(512 + 310, 310), kPassGreen);
}

TEST_P(OffscreenPass, ALostTargetTakesNothingAndTheScreenStaysWhole) {
  r_->DestroyTexture(target_);
  target_ = nullptr;
  r_->Clear(kBackground);
  r_->FillRect({0, 0, 1024, 768}, kScreenRed);
  EXPECT_FALSE(r_->BeginOffscreen(nullptr, {0, 0, 100, 100}));
  r_->EndOffscreen();
  r_->FillRect({0, 0, 10, 10}, kPassBlue);
  ASSERT_TRUE(r_->Present());
  ASSERT_TRUE(r_->ReadPixels(&frame_));
  EXPECT_EQ(At(5, 5), kPassBlue);
  EXPECT_EQ(At(50, 50), kScreenRed);
}

INSTANTIATE_TEST_SUITE_P(RunAtOnceAndRecorded, OffscreenPass, ::testing::Bool());
