// Pixel probes of the headless renderer: the same SDL code path the game draws with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/image.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr float kPi = 3.14159265358979f;

class HeadlessRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowConfig config;
    config.headless = true;
    std::string error;
    window_ = Window::Create(config, &error);
    ASSERT_NE(window_, nullptr) << error;
    r_ = window_->GetRenderer();
    r_->Clear(kBlack);
  }

  void TearDown() override {
    for (Texture* t : textures_) r_->DestroyTexture(t);
  }

  // A texture of one colour, or two halves (left, right) side by side.
  Texture* Solid(int w, int h, uint32_t left, uint32_t right) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = x < w / 2 ? left : right;
    Texture* t = r_->CreateTexture(w, h, pixels.data(), TextureFilter::Point);
    if (t) textures_.push_back(t);
    return t;
  }
  Texture* Solid(int w, int h, uint32_t color) { return Solid(w, h, color, color); }

  // Presents the frame and returns the pixel at (x, y).
  uint32_t Probe(int x, int y) {
    if (!framed_) {
      r_->Present();
      EXPECT_TRUE(r_->ReadPixels(&frame_));
      framed_ = true;
    }
    return frame_[static_cast<size_t>(y) * 1024 + x];
  }

  std::unique_ptr<Window> window_;
  Renderer* r_ = nullptr;
  std::vector<Texture*> textures_;
  std::vector<uint32_t> frame_;
  bool framed_ = false;
};

// Channel-wise comparison with a small tolerance for blending rounding.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift : {16, 8, 0}) {
    const int a = (actual >> shift) & 255, e = (expected >> shift) & 255;
    if (std::abs(a - e) > tolerance)
      return ::testing::AssertionFailure()
             << std::hex << "0x" << actual << " is not near 0x" << expected;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(HeadlessRenderer, FillRectAndAlphaBlending) {
  r_->FillRect({10, 10, 20, 20}, kRed);
  r_->FillRect({100, 100, 10, 10}, 0x800000FF);  // half-transparent blue over black
  r_->FillRect({200, 200, 0, 10}, kRed);         // empty: nothing
  EXPECT_EQ(Probe(15, 15), kRed);
  EXPECT_EQ(Probe(29, 29), kRed);
  EXPECT_EQ(Probe(30, 30), kBlack);
  EXPECT_TRUE(Near(Probe(105, 105), 0xFF000080));
  EXPECT_EQ(Probe(200, 205), kBlack);
}

TEST_F(HeadlessRenderer, SpriteColourModulationOpacityAndScale) {
  Texture* white = Solid(8, 8, 0xFFFFFFFF);
  ASSERT_NE(white, nullptr);
  SpriteDraw draw;
  draw.x = 50;
  draw.y = 50;
  draw.color = 0x80FF8000;  // orange at half opacity
  r_->DrawSprite(white, draw);
  draw.x = 200;
  draw.y = 200;
  draw.scaleX = 4;
  draw.scaleY = 2;
  draw.color = 0xFF00FF00;
  r_->DrawSprite(white, draw);
  draw.x = 300;
  draw.color = 0x0000FF00;  // fully transparent: nothing
  r_->DrawSprite(white, draw);
  EXPECT_TRUE(Near(Probe(53, 53), 0xFF804000));
  EXPECT_EQ(Probe(58, 58), kBlack);
  EXPECT_EQ(Probe(231, 215), 0xFF00FF00);  // inside 32 x 16
  EXPECT_EQ(Probe(232, 210), kBlack);
  EXPECT_EQ(Probe(210, 216), kBlack);
  EXPECT_EQ(Probe(305, 205), kBlack);
}

TEST_F(HeadlessRenderer, SourceRectangleAndMirroring) {
  Texture* halves = Solid(20, 10, kRed, kBlue);
  ASSERT_NE(halves, nullptr);
  SpriteDraw draw;
  draw.source = {10, 0, 10, 10};  // the blue half only
  draw.x = 100;
  draw.y = 100;
  r_->DrawSprite(halves, draw);
  SpriteDraw mirrored;
  mirrored.x = 240;  // a negative scale mirrors about the position: drawn over 220..240
  mirrored.y = 100;
  mirrored.scaleX = -1;
  r_->DrawSprite(halves, mirrored);
  EXPECT_EQ(Probe(101, 105), kBlue);
  EXPECT_EQ(Probe(111, 105), kBlack);
  EXPECT_EQ(Probe(222, 105), kBlue);
  EXPECT_EQ(Probe(237, 105), kRed);
  EXPECT_EQ(Probe(242, 105), kBlack);
}

TEST_F(HeadlessRenderer, RotationTurnsClockwiseAboutTheCentre) {
  // 40 x 10: red left half, blue right half, turned a quarter about its middle.
  Texture* bar = Solid(40, 10, kRed, kBlue);
  ASSERT_NE(bar, nullptr);
  SpriteDraw draw;
  draw.x = 100;
  draw.y = 100;
  draw.centreX = 20;
  draw.centreY = 5;
  draw.rotation = kPi / 2;
  r_->DrawSprite(bar, draw);
  EXPECT_NE(Probe(120, 105), kBlack);  // the centre stays where it was
  EXPECT_EQ(Probe(120, 117), kBlue);   // the right half now points down
  EXPECT_EQ(Probe(120, 93), kRed);
  EXPECT_EQ(Probe(135, 105), kBlack);  // nothing left where the bar lay
}

TEST_F(HeadlessRenderer, AdditiveBlendingAddsColour) {
  r_->FillRect({0, 0, 100, 100}, 0xFF640000);
  Texture* t = Solid(10, 10, 0xFF000064);
  ASSERT_NE(t, nullptr);
  SpriteDraw draw;
  draw.x = 10;
  draw.y = 10;
  draw.blend = BlendMode::Additive;
  r_->DrawSprite(t, draw);
  draw.x = 40;
  draw.color = 0x80FFFFFF;  // additive at half opacity adds half
  r_->DrawSprite(t, draw);
  draw.x = 70;
  draw.blend = BlendMode::Alpha;  // the same texture back to plain blending
  draw.color = 0xFFFFFFFF;
  r_->DrawSprite(t, draw);
  r_->FillRect({0, 200, 10, 10}, 0xFF640000);
  r_->FillRect({0, 200, 10, 10}, 0xFF646464, BlendMode::Additive);
  EXPECT_TRUE(Near(Probe(15, 15), 0xFF640064));
  EXPECT_TRUE(Near(Probe(45, 15), 0xFF640032));
  EXPECT_EQ(Probe(75, 15), 0xFF000064);
  EXPECT_TRUE(Near(Probe(5, 205), 0xFFC86464));
}

TEST_F(HeadlessRenderer, ViewportClipsUntilReset) {
  r_->SetViewport({50, 50, 10, 10});
  r_->FillRect({0, 0, 200, 200}, kRed);
  Texture* t = Solid(100, 100, kBlue);
  ASSERT_NE(t, nullptr);
  SpriteDraw draw;
  draw.x = 55;
  draw.y = 0;
  r_->DrawSprite(t, draw);
  r_->ResetViewport();
  r_->FillRect({300, 300, 10, 10}, kRed);
  EXPECT_EQ(Probe(52, 52), kRed);
  EXPECT_EQ(Probe(57, 57), kBlue);
  EXPECT_EQ(Probe(49, 49), kBlack);
  EXPECT_EQ(Probe(60, 55), kBlack);
  EXPECT_EQ(Probe(70, 70), kBlack);
  EXPECT_EQ(Probe(57, 20), kBlack);
  EXPECT_EQ(Probe(305, 305), kRed);
}

TEST_F(HeadlessRenderer, TrianglesWithVertexColours) {
  // A plain red triangle, and a quad of a white texture tinted green by its vertices.
  const Vertex plain[] = {
      {100, 100, kRed, 0, 0},
      {200, 100, kRed, 0, 0},
      {100, 200, kRed, 0, 0},
      {0, 0, kRed, 0, 0},  // an incomplete triangle is dropped
  };
  r_->DrawTriangles(nullptr, plain, 4, BlendMode::Alpha);
  Texture* white = Solid(4, 4, 0xFFFFFFFF);
  ASSERT_NE(white, nullptr);
  const uint32_t g = 0xFF00FF00;
  const Vertex quad[] = {
      {300, 300, g, 0, 0}, {340, 300, g, 1, 0}, {340, 340, g, 1, 1},
      {300, 300, g, 0, 0}, {340, 340, g, 1, 1}, {300, 340, g, 0, 1},
  };
  r_->DrawTriangles(white, quad, 6, BlendMode::Alpha);
  EXPECT_EQ(Probe(120, 120), kRed);
  EXPECT_EQ(Probe(190, 190), kBlack);  // beyond the hypotenuse
  EXPECT_EQ(Probe(2, 2), kBlack);
  EXPECT_EQ(Probe(320, 320), g);
  EXPECT_EQ(Probe(345, 320), kBlack);
}

TEST_F(HeadlessRenderer, TextureLimitsAndUpdates) {
  EXPECT_GE(r_->MaxTextureSize(), 2048);
  EXPECT_EQ(r_->CreateTexture(0, 10, nullptr, TextureFilter::Point), nullptr);
  EXPECT_EQ(r_->CreateTexture(r_->MaxTextureSize() + 1, 1, nullptr, TextureFilter::Linear),
            nullptr);
  Texture* t = r_->CreateTexture(2, 2, nullptr, TextureFilter::Linear);  // transparent
  ASSERT_NE(t, nullptr);
  textures_.push_back(t);
  int w = 0, h = 0;
  r_->TextureSize(t, &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  SpriteDraw draw;
  draw.x = 10;
  draw.y = 10;
  r_->DrawSprite(t, draw);
  const uint32_t blue[4] = {kBlue, kBlue, kBlue, kBlue};
  EXPECT_TRUE(r_->UpdateTexture(t, blue));
  EXPECT_FALSE(r_->UpdateTexture(nullptr, blue));
  draw.x = 20;
  r_->DrawSprite(t, draw);
  r_->DrawSprite(nullptr, draw);  // ignored
  EXPECT_EQ(Probe(10, 10), kBlack);
  EXPECT_EQ(Probe(21, 11), kBlue);
}

TEST_F(HeadlessRenderer, ScreenshotIsADecodablePng) {
  const char* tmp = std::getenv("LARKSPUR_TEST_TMP");
  const std::string dir = tmp ? tmp : ".";
  std::system(("mkdir -p '" + dir + "'").c_str());
  const std::string path = dir + "/renderer_shot.png";
  r_->Clear(0x01000000);  // alpha 1: the screenshot is still opaque
  r_->FillRect({1000, 700, 24, 68}, 0xFF123456);
  r_->Present();
  ASSERT_TRUE(r_->SaveScreenshot(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  Image image;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image));
  ASSERT_EQ(image.width, 1024);
  ASSERT_EQ(image.height, 768);
  EXPECT_EQ(image.pixels[0], kBlack);
  EXPECT_EQ(image.pixels[767 * 1024 + 1023], 0xFF123456);
  EXPECT_FALSE(r_->SaveScreenshot(dir + "/no/such/folder/shot.png"));
}
