// Pixel probes of the headless renderer: the same SDL code path the game draws with.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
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

// An opaque fill covers whatever was under it with exactly its colour (a fade that has
// covered the screen), and a translucent one after it still blends over that colour.
TEST_F(HeadlessRenderer, OpaqueFillCoversExactly) {
  Texture* halves = Solid(64, 64, 0x80FF8040, 0xFF10E0A0);
  ASSERT_NE(halves, nullptr);
  SpriteDraw draw;
  draw.x = 0;
  draw.y = 0;
  r_->DrawSprite(halves, draw);
  r_->FillRect({0, 0, 1024, 768}, 0xFF123456);
  r_->FillRect({40, 0, 10, 10}, 0x80FFFFFF);
  for (const auto& [x, y] : {std::pair{5, 5}, {50, 50}, {63, 63}, {500, 700}})
    EXPECT_EQ(Probe(x, y), 0xFF123456u) << x << "," << y;
  EXPECT_TRUE(Near(Probe(45, 5), 0xFF8899AA));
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

// Presenting only changed frames, on the headless renderer with the window's mode turned on.
// Each frame draws a "game" (a background, a cursor sprite, a fade, particles, a clipped
// panel and a line); each step changes one thing or nothing. After every frame the picture
// must be the one an ordinary renderer, drawing every call at once, shows.
namespace {

struct GameState {
  float cursorX = 100;
  uint32_t fade = 0x00000000;  // the cover's colour and opacity
  uint32_t sparkColor = 0xFFFFFF00;
  RectF panel{600, 100, 200, 200};
  float lineY = 700;
};

class SkippingRenderer : public ::testing::Test {
 public:
  void SetUp() override {
    WindowConfig config;
    config.headless = true;
    std::string error;
    skipping_ = Window::Create(config, &error);
    plain_ = Window::Create(config, &error);
    ASSERT_TRUE(skipping_ && plain_) << error;
    skipping_->GetRenderer()->SetSkipUnchangedFrames(true);
    for (int i = 0; i < 2; ++i) {
      Renderer* r = Side(i);
      background_[i] = MakeTexture(r, 0xFF204060);
      cursor_[i] = MakeTexture(r, 0xFFFF8000);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      Side(i)->DestroyTexture(background_[i]);
      Side(i)->DestroyTexture(cursor_[i]);
    }
  }
  Renderer* Side(int i) { return (i == 0 ? skipping_ : plain_)->GetRenderer(); }
  static Texture* MakeTexture(Renderer* r, uint32_t color) {
    const std::vector<uint32_t> pixels(32 * 32, color);
    return r->CreateTexture(32, 32, pixels.data(), TextureFilter::Point);
  }

  void Draw(int i, const GameState& s) {
    Renderer* r = Side(i);
    r->Clear(0x01000000);
    SpriteDraw back;
    back.scaleX = 32;
    back.scaleY = 24;
    r->DrawSprite(background_[i], back);
    r->SetViewport(s.panel);
    r->FillRect({0, 0, 1024, 768}, 0xFF00A000);
    r->ResetViewport();
    const Vertex sparks[3] = {{300, 300, s.sparkColor, 0, 0},
                              {340, 300, s.sparkColor, 1, 0},
                              {320, 340, s.sparkColor, 0, 1}};
    r->DrawTriangles(nullptr, sparks, 3, BlendMode::Additive);
    r->DrawLine(10, s.lineY, 1000, s.lineY, 0xFFFFFFFF);
    r->FillRect({0, 0, 1024, 768}, s.fade);
    SpriteDraw cursor;
    cursor.x = s.cursorX;
    cursor.y = 200;
    r->DrawSprite(cursor_[i], cursor);
  }

  // Draws the frame on both sides; true when the skipping side presented it.
  bool Frame(const GameState& s) {
    const long long before = Side(0)->Presents().presented;
    for (int i = 0; i < 2; ++i) {
      Draw(i, s);
      EXPECT_TRUE(Side(i)->Present());
    }
    std::vector<uint32_t> shown, expected;
    EXPECT_TRUE(Side(0)->ReadPixels(&shown));
    EXPECT_TRUE(Side(1)->ReadPixels(&expected));
    EXPECT_TRUE(shown == expected) << "a stale or different picture";
    return Side(0)->Presents().presented > before;
  }

  std::unique_ptr<Window> skipping_, plain_;
  Texture* background_[2] = {};
  Texture* cursor_[2] = {};
};

}  // namespace

TEST_F(SkippingRenderer, OnlyChangedFramesAreDrawnAndPresented) {
  GameState state;
  EXPECT_TRUE(Frame(state));  // the first frame is always shown
  struct Step {
    const char* what;
    void (*change)(GameState*, SkippingRenderer*);
    bool presented;
  };
  const Step steps[] = {
      {"nothing changed", [](GameState*, SkippingRenderer*) {}, false},
      {"nothing changed again", [](GameState*, SkippingRenderer*) {}, false},
      {"the cursor moved", [](GameState* s, SkippingRenderer*) { s->cursorX += 1; }, true},
      {"at rest", [](GameState*, SkippingRenderer*) {}, false},
      {"a fade began", [](GameState* s, SkippingRenderer*) { s->fade = 0x08000000; }, true},
      {"the fade went on", [](GameState* s, SkippingRenderer*) { s->fade = 0x10000000; }, true},
      {"the fade ended", [](GameState*, SkippingRenderer*) {}, false},
      {"a particle's colour", [](GameState* s, SkippingRenderer*) { s->sparkColor = 0xFF00FFFF; },
       true},
      {"the clip rectangle", [](GameState* s, SkippingRenderer*) { s->panel.w = 150; }, true},
      {"a line moved", [](GameState* s, SkippingRenderer*) { s->lineY = 710; }, true},
      {"a drawn texture's texels",
       [](GameState*, SkippingRenderer* t) {
         for (int i = 0; i < 2; ++i) {
           const std::vector<uint32_t> blue(32 * 32, 0xFF0000FF);
           t->Side(i)->UpdateTexture(t->cursor_[i], blue.data());
         }
       },
       true},
      {"a texture made anew (perhaps at the same address)",
       [](GameState*, SkippingRenderer* t) {
         for (int i = 0; i < 2; ++i) {
           t->Side(i)->DestroyTexture(t->cursor_[i]);
           t->cursor_[i] = MakeTexture(t->Side(i), 0xFFFF00FF);
         }
       },
       true},
      {"a redraw forced (window uncovered)",
       [](GameState*, SkippingRenderer* t) { t->Side(0)->ForceRedraw(); }, true},
      {"at rest at last", [](GameState*, SkippingRenderer*) {}, false},
  };
  for (const Step& step : steps) {
    step.change(&state, this);
    EXPECT_EQ(Frame(state), step.presented) << step.what;
  }
  EXPECT_EQ(Side(0)->Presents().skipped, 5);
  EXPECT_EQ(Side(1)->Presents().skipped, 0);  // the ordinary renderer presents every frame
  EXPECT_EQ(Side(1)->Presents().presented, 15);
}

// A texture updated or destroyed in the middle of a frame: what was drawn before shows the
// old texels, as with immediate drawing, and the frame is presented.
TEST_F(SkippingRenderer, ATextureChangedWithinAFrameKeepsTheCallsBeforeIt) {
  GameState s;
  EXPECT_TRUE(Frame(s));
  EXPECT_FALSE(Frame(s));
  for (int i = 0; i < 2; ++i) {
    Renderer* r = Side(i);
    Draw(i, s);
    Texture* scratch = MakeTexture(r, 0xFFFF0000);
    SpriteDraw at;
    at.x = 10;
    at.y = 10;
    r->DrawSprite(scratch, at);
    const std::vector<uint32_t> green(32 * 32, 0xFF00FF00);
    r->UpdateTexture(scratch, green.data());
    at.x = 60;
    r->DrawSprite(scratch, at);
    r->DestroyTexture(scratch);
    EXPECT_TRUE(r->Present());
  }
  EXPECT_EQ(Side(0)->Presents().presented, 2);
  std::vector<uint32_t> shown, expected;
  ASSERT_TRUE(Side(0)->ReadPixels(&shown));
  ASSERT_TRUE(Side(1)->ReadPixels(&expected));
  EXPECT_EQ(shown[20 * 1024 + 20], 0xFFFF0000u);
  EXPECT_EQ(shown[20 * 1024 + 70], 0xFF00FF00u);
  EXPECT_TRUE(shown == expected);
  EXPECT_TRUE(Frame(s));
  ASSERT_TRUE(Side(1)->ReadPixels(&expected));
  // Reading the picture before Present runs the frame's calls, so it is presented too.
  Draw(0, s);
  ASSERT_TRUE(Side(0)->ReadPixels(&shown));
  EXPECT_TRUE(shown == expected);
  EXPECT_TRUE(Side(0)->Present());
  EXPECT_EQ(Side(0)->Presents().presented, 4);
}

// Unchanged frames keep the display's pace by sleeping, not spinning: 20 of them take about
// 20 refreshes of 1/60 s of wall time and little processor time.
TEST_F(SkippingRenderer, UnchangedFramesWaitARefreshWithoutSpinning) {
  GameState s;
  EXPECT_TRUE(Frame(s));
  Renderer* r = Side(0);
  std::clock_t cpuStart = std::clock();
  const auto wallStart = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 20; ++frame) {
    Draw(0, s);
    r->Present();
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  EXPECT_EQ(r->Presents().skipped, 20);
  EXPECT_GT(wall, 0.8 * 20 / 60);
  EXPECT_LT(cpu, 0.5 * wall);
}

// Ambient triangles (slowly drifting dust) that change every frame are presented at a lower
// rate, each present showing the latest frame; any other change is presented at once.
TEST_F(SkippingRenderer, AmbientChangesArePresentedAtALowerRate) {
  GameState s;
  EXPECT_TRUE(Frame(s));
  auto drawWithDust = [this](int i, const GameState& state, float dustX) {
    Draw(i, state);
    const Vertex dust[3] = {{dustX, 500, 0x80FFD080, 0, 0},
                            {dustX + 7, 500, 0x80FFD080, 1, 0},
                            {dustX, 507, 0x80FFD080, 0, 1}};
    Side(i)->DrawAmbientTriangles(nullptr, dust, 3, BlendMode::Alpha);
  };
  Renderer* r = Side(0);
  drawWithDust(0, s, 200);
  EXPECT_TRUE(r->Present());  // the dust appears: a new call is a visible change
  const long long before = r->Presents().presented;
  const auto wallStart = std::chrono::steady_clock::now();
  const int frames = 30;
  for (int frame = 1; frame <= frames; ++frame) {
    drawWithDust(0, s, 200 + 0.05f * frame);
    r->Present();
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const long long presented = r->Presents().presented - before;
  EXPECT_GE(presented, 1);
  EXPECT_LE(presented, wall * (Renderer::kAmbientPresentsPerSecond + 2) + 1);
  EXPECT_LT(presented, frames);

  // A cursor move with the dust is presented at once, and shows the latest dust.
  s.cursorX += 5;
  const float lastX = 200 + 0.05f * (frames + 1);
  const long long presentsBefore = r->Presents().presented;
  drawWithDust(0, s, lastX);
  EXPECT_TRUE(r->Present());
  EXPECT_EQ(r->Presents().presented, presentsBefore + 1);
  drawWithDust(1, s, lastX);
  EXPECT_TRUE(Side(1)->Present());
  std::vector<uint32_t> shown, expected;
  ASSERT_TRUE(r->ReadPixels(&shown));
  ASSERT_TRUE(Side(1)->ReadPixels(&expected));
  EXPECT_TRUE(shown == expected);
}

// Dimming the screen behind a box: frame after frame the same scene, a translucent dim over it
// (DimScreen) and a box on top. The renderer may draw the dimmed scene from a picture it kept;
// after every frame the picture must be the one an ordinary renderer shows drawing the same
// dim as a plain fill, whatever changed behind the dim or in front of it.
namespace {

struct DimState {
  bool dims = true;
  uint32_t dim = 0xA0000000;
  float sceneX = 100;        // a sprite behind the dim
  float boxX = 300;          // a sprite in front of it
  bool clipBehind = false;   // the calls behind leave a viewport set
  bool clearFirst = true;    // the frame starts with a Clear
  bool ambientDust = false;  // ambient triangles behind the dim
};

class DimmingRenderer : public ::testing::TestWithParam<bool> {
 public:
  void SetUp() override {
    WindowConfig config;
    config.headless = true;
    std::string error;
    dimming_ = Window::Create(config, &error);
    plain_ = Window::Create(config, &error);
    ASSERT_TRUE(dimming_ && plain_) << error;
    if (GetParam()) dimming_->GetRenderer()->SetSkipUnchangedFrames(true);
    for (int i = 0; i < 2; ++i) {
      std::vector<uint32_t> pixels(64 * 64);
      for (size_t p = 0; p < pixels.size(); ++p)
        pixels[p] = 0xFF000000u | static_cast<uint32_t>(p * 2654435761u >> 8);
      scene_[i] = Side(i)->CreateTexture(64, 64, pixels.data(), TextureFilter::Point);
      const std::vector<uint32_t> box(64 * 64, 0xC0E0C080);
      box_[i] = Side(i)->CreateTexture(64, 64, box.data(), TextureFilter::Point);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      Side(i)->DestroyTexture(scene_[i]);
      Side(i)->DestroyTexture(box_[i]);
    }
  }
  Renderer* Side(int i) { return (i == 0 ? dimming_ : plain_)->GetRenderer(); }

  void Draw(int i, const DimState& s) {
    Renderer* r = Side(i);
    if (s.clearFirst) r->Clear(0x01000000);
    SpriteDraw back;
    back.scaleX = 16;
    back.scaleY = 12;
    r->DrawSprite(scene_[i], back);
    SpriteDraw thing;
    thing.x = s.sceneX;
    thing.y = 150;
    r->DrawSprite(scene_[i], thing);
    if (s.ambientDust) {
      const Vertex dust[3] = {{s.sceneX, 500, 0x80FFD080, 0, 0},
                              {s.sceneX + 9, 500, 0x80FFD080, 1, 0},
                              {s.sceneX, 509, 0x80FFD080, 0, 1}};
      r->DrawAmbientTriangles(nullptr, dust, 3, BlendMode::Alpha);
    }
    if (s.clipBehind) r->SetViewport({0, 0, 512, 768});
    if (s.dims) {
      if (i == 0)
        r->DimScreen(s.dim);
      else
        r->FillRect({0, 0, 1024, 768}, s.dim);
    }
    SpriteDraw box;
    box.x = s.boxX;
    box.y = 300;
    box.scaleX = 4;
    box.scaleY = 2;
    r->DrawSprite(box_[i], box);
    r->ResetViewport();
  }

  void Frame(const DimState& s, const char* what) {
    for (int i = 0; i < 2; ++i) {
      Draw(i, s);
      EXPECT_TRUE(Side(i)->Present());
    }
    std::vector<uint32_t> shown, expected;
    ASSERT_TRUE(Side(0)->ReadPixels(&shown));
    ASSERT_TRUE(Side(1)->ReadPixels(&expected));
    EXPECT_TRUE(shown == expected) << what;
  }

  std::unique_ptr<Window> dimming_, plain_;
  Texture* scene_[2] = {};
  Texture* box_[2] = {};
};

}  // namespace

TEST_P(DimmingRenderer, ADimmedFrameShowsWhatDrawingItAnewShows) {
  DimState state;
  struct Step {
    const char* what;
    void (*change)(DimState*, DimmingRenderer*);
  };
  const Step steps[] = {
      {"the box appears", [](DimState*, DimmingRenderer*) {}},
      {"it stays", [](DimState*, DimmingRenderer*) {}},
      {"it stays on", [](DimState*, DimmingRenderer*) {}},
      {"and on", [](DimState*, DimmingRenderer*) {}},
      {"the box moves in front", [](DimState* s, DimmingRenderer*) { s->boxX += 7; }},
      {"the scene moves behind", [](DimState* s, DimmingRenderer*) { s->sceneX += 3; }},
      {"at rest", [](DimState*, DimmingRenderer*) {}},
      {"at rest again", [](DimState*, DimmingRenderer*) {}},
      {"the dim deepens", [](DimState* s, DimmingRenderer*) { s->dim = 0xC0000000; }},
      {"steady", [](DimState*, DimmingRenderer*) {}},
      {"a texel behind changes",
       [](DimState*, DimmingRenderer* t) {
         for (int i = 0; i < 2; ++i) {
           const std::vector<uint32_t> teal(64 * 64, 0xFF008080);
           t->Side(i)->UpdateTexture(t->scene_[i], teal.data());
         }
       }},
      {"steady after it", [](DimState*, DimmingRenderer*) {}},
      {"the calls behind leave a viewport",
       [](DimState* s, DimmingRenderer*) { s->clipBehind = true; }},
      {"with the viewport, steady", [](DimState*, DimmingRenderer*) {}},
      {"with the viewport, still steady", [](DimState*, DimmingRenderer*) {}},
      {"no viewport again", [](DimState* s, DimmingRenderer*) { s->clipBehind = false; }},
      {"dust drifts behind", [](DimState* s, DimmingRenderer*) { s->ambientDust = true; }},
      {"the dust drifts on", [](DimState* s, DimmingRenderer*) { s->sceneX += 0.25f; }},
      {"the dust drifts further", [](DimState* s, DimmingRenderer*) { s->sceneX += 0.25f; }},
      // (Skipping unchanged frames assumes whole frames, so only the ordinary mode tries it.)
      {"frames start without a Clear",
       [](DimState* s, DimmingRenderer* t) { s->clearFirst = t->GetParam(); }},
      {"without a Clear, steady", [](DimState*, DimmingRenderer*) {}},
      {"without a Clear, steady again", [](DimState*, DimmingRenderer*) {}},
      {"a Clear again", [](DimState* s, DimmingRenderer*) { s->clearFirst = true; }},
      {"the box closes", [](DimState* s, DimmingRenderer*) { s->dims = false; }},
      {"no box", [](DimState*, DimmingRenderer*) {}},
      {"a box again", [](DimState* s, DimmingRenderer*) { s->dims = true; }},
      {"it stays", [](DimState*, DimmingRenderer*) {}},
      {"it stays on", [](DimState*, DimmingRenderer*) {}},
  };
  Frame(state, "the first frame");
  for (const Step& step : steps) {
    step.change(&state, this);
    Frame(state, step.what);
  }
}

// A texture updated in the middle of a dimmed frame, after the dim: the calls before it run
// with the old texels, from the kept picture or not.
TEST_P(DimmingRenderer, ATextureChangedAfterTheDimKeepsTheCallsBeforeIt) {
  DimState s;
  for (int frame = 0; frame < 4; ++frame) Frame(s, "steady");
  for (int i = 0; i < 2; ++i) {
    Draw(i, s);
    const std::vector<uint32_t> green(64 * 64, 0xFF00FF00);
    Side(i)->UpdateTexture(box_[i], green.data());
    SpriteDraw again;
    again.x = 700;
    again.y = 600;
    Side(i)->DrawSprite(box_[i], again);
    EXPECT_TRUE(Side(i)->Present());
  }
  std::vector<uint32_t> shown, expected;
  ASSERT_TRUE(Side(0)->ReadPixels(&shown));
  ASSERT_TRUE(Side(1)->ReadPixels(&expected));
  EXPECT_TRUE(shown == expected);
  EXPECT_EQ(shown[620 * 1024 + 720], 0xFF00FF00u);
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndSkipping, DimmingRenderer, ::testing::Bool());
