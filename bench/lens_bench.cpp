// A frame with the magnifier's lens up against the same frame without it, headless.
//
// The frame: an opaque 1024 x 768 background and 24 pictures of 96 x 96 with soft edges (the
// sizes of the demo's scenes), drawn as sprites and presented on SDL's software renderer over
// an in-memory 1024 x 768 surface. With the lens, the magnifier (hud/magnifier.h) draws the
// same pictures again into its target texture, clipped to the 100 x 100 square under the
// cursor, then the 200-pixel disc (scaled copies of strips of that square, triangles at their
// rounded ends) and its rim. The ratio (with / without) is what the lens costs beyond the
// frame it magnifies. The frame here is cheap (its background an opaque copy), so the fixed
// cost of drawing into a texture and back weighs; aim at 1.3 or below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/player_options.h"
#include "hud/level_view.h"
#include "hud/magnifier.h"
#include "platform/device.h"
#include "platform/window.h"
#include "ratio_main.h"

namespace {

constexpr int kFrames = 100;
constexpr int kItems = 24;

// A level as the magnifier asks about it: it has a sidebar, so the lens may show.
struct BenchLevel final : LevelView {
  const char16_t* LevelName() const override { return u"bench"; }
  bool HasSidebar() const override { return true; }
  const ToolbarSlide& Toolbar() const override { return slide; }
  bool IsDragging() const override { return false; }
  bool IsClockShown() const override { return false; }
  bool HintsEnabled() const override { return false; }
  const HintMeter& Hints() const override { return meter; }
  bool SkipAllowed() const override { return false; }
  const ScreenViewport& Viewport() const override { return viewport; }
  void SlideToolbarOut(bool) override {}
  int SlideToolbarIn() override { return 1; }
  int IsLevelDone() override { return 0; }
  ToolbarSlide slide;
  HintMeter meter;
  ScreenViewport viewport;
};

// Bands of colour; `soft` pictures fade out towards their edges.
std::vector<uint32_t> Pixels(int w, int h, bool soft) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      const uint32_t a = soft ? static_cast<uint32_t>(std::min(255, edge * 24)) : 255u;
      pixels[static_cast<size_t>(y) * w + x] =
          (a << 24) | (((x * 3 + 40) & 255) << 16) | (((y * 5 + 80) & 255) << 8) | ((x + y) & 255);
    }
  return pixels;
}

struct World {
  std::unique_ptr<Window> window;
  Texture* background = nullptr;
  Texture* item = nullptr;
  BenchLevel level;
  std::unique_ptr<Magnifier> lens;

  World() {
    WindowConfig config;
    config.headless = true;
    std::string error;
    window = Window::Create(config, &error);
    if (!window) return;
    device = window->GetRenderer();
    background =
        device->CreateTexture(1024, 768, Pixels(1024, 768, false).data(), TextureFilter::Linear);
    item = device->CreateTexture(96, 96, Pixels(96, 96, true).data(), TextureFilter::Linear);
    assists.magnifier = true;
    currentLevelView = &level;
    lens = std::make_unique<Magnifier>();
    lens->Toggle();
    mouseX = 500;  // over a cluster of the pictures
    mouseY = 380;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

void DrawScene(const World& world) {
  device->DrawSprite(world.background, SpriteDraw{});
  for (int i = 1; i <= kItems; ++i) {
    SpriteDraw draw;
    draw.x = static_cast<float>((i * 157) % (1024 - 96));
    draw.y = static_cast<float>((i * 83) % (768 - 96));
    device->DrawSprite(world.item, draw);
  }
}

void FrameBenchmark(benchmark::State& state, bool withLens) {
  World& world = TheWorld();
  if (!world.window || !world.background || !world.item || !world.lens->Shown()) {
    state.SkipWithError("no headless window, pictures or lens");
    return;
  }
  for (auto _ : state)
    for (int frame = 0; frame < kFrames; ++frame) {
      device->Clear(0x01000000);
      DrawScene(world);
      if (withLens) world.lens->Draw([&world] { DrawScene(world); });
      device->Present();
    }
}

void BM_FrameWithLens(benchmark::State& state) { FrameBenchmark(state, true); }
void BM_FrameWithoutLens(benchmark::State& state) { FrameBenchmark(state, false); }

BENCHMARK(BM_FrameWithLens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutLens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv, {{"FrameWithLens100Frames", "BM_FrameWithLens", "BM_FrameWithoutLens"}});
}
