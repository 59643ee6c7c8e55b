// The in-level toolbar with a hint ring against the same quads in plain SDL, headless.
//
// The data: the sidebar's pictures at the demo game's sizes (the 1024 x 160 toolbar, tabs,
// hint meter, skip button, clock box and the seven tools with their cursors; PNG with alpha
// where the demo has PNG, opaque JPEG where it has JPEG) and the hint sparkle, made in memory
// and packed in a "scenes" archive of a scratch data root. Ours is a plain Screen with the
// sidebar and hints on, the tools tab shown, its hint meter charging from 40 of 88 (so the
// full picture shows through the clip viewport, higher every frame), and a hint ring of 50
// sparks of radius 150 as its effect: 300 frames of update (meter, ring, sidebar hover) and
// draw on SDL's software renderer over an in-memory 1024 x 768 surface. The plain version
// draws the same pictures at the same places with SDL_RenderCopy, the meter through the same
// clip rectangle, and the ring's quads (built once from the ring's sparks) with one
// SDL_RenderGeometry call a frame. The ratio (ours / plain) is what the toolbar, the screen
// and the ring add to drawing their pictures; aim at 1.2 or below. One frame's update alone
// (meter, ring, hover test) is measured too.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/utf.h"
#include "bench_world.h"
#include "hud/sidebar.h"
#include "platform/device.h"
#include "platform/image.h"
#include "ratio_main.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/effects/hint_ring.h"
#include "screens/screen.h"

namespace {

constexpr int kFrames = 300;
constexpr float kDt = 0.02f;
constexpr float kMeterStart = 40.0f;  // of kHintMeterFull; 300 frames charge it by 18
constexpr int kToolTab = 1;
const HintPlacement kPlacement{.centreX = 512, .centreY = 300, .radius = 150, .sparkCount = 50};

enum class Kind { Png, Jpeg };

struct BenchPicture {
  std::string name;  // below scenes\sidebar\ (or the full path when it has a backslash)
  int width, height;
  Kind kind;
};

// The demo's sidebar pictures and the hint sparkle, at their sizes.
std::vector<BenchPicture> Pictures() {
  std::vector<BenchPicture> pictures = {
      {"toolbar.png", 1024, 160, Kind::Png},
      {"toolbar_notabs.png", 1024, 160, Kind::Png},
      {"time_box.jpg", 105, 37, Kind::Jpeg},
      {"menu_over.jpg", 106, 32, Kind::Jpeg},
      {"list_over.jpg", 111, 40, Kind::Jpeg},
      {"item_over.jpg", 116, 40, Kind::Jpeg},
      {"docs_over.jpg", 125, 40, Kind::Jpeg},
      {"tab1.png", 111, 40, Kind::Png},
      {"tab2.png", 116, 40, Kind::Png},
      {"tab3.png", 125, 40, Kind::Png},
      {"hint_empty.jpg", 100, 93, Kind::Jpeg},
      {"hint_full.jpg", 100, 93, Kind::Jpeg},
      {"hint_over.jpg", 100, 93, Kind::Jpeg},
      {"skippuzzle.jpg", 100, 93, Kind::Jpeg},
      {"skippuzzle_over.jpg", 100, 93, Kind::Jpeg},
  };
  for (const char* tool : {"thermo", "petri", "swab", "reflex", "syringe", "pen", "stetho"}) {
    pictures.push_back({std::string("tool_") + tool + ".png", 95, 100, Kind::Png});
    pictures.push_back({std::string("tool_") + tool + "_cursor.png", 80, 80, Kind::Png});
  }
  pictures.push_back(
      {"scenes\\particles\\magic07.tga", 64, 64, Kind::Png});  // decoded by signature
  return pictures;
}

std::u16string PathOf(const BenchPicture& picture) {
  const std::string& name = picture.name;
  return ToUtf16(name.find('\\') != std::string::npos ? name : "scenes\\sidebar\\" + name);
}

// A picture of the size: a soft dot for the sparkle; else bands of colour, with the alpha the
// demo's pictures have (the toolbar transparent above its body but for the tab strip, tools
// and cursors on a clear ground).
std::vector<uint32_t> Pixels(const BenchPicture& picture) {
  const int w = picture.width, h = picture.height;
  const std::string& name = picture.name;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = 255;
      if (name.find("magic07") != std::string::npos) {
        const float dx = (x - 31.5f) / 32.0f, dy = (y - 31.5f) / 32.0f;
        a = static_cast<uint32_t>(255 * std::max(0.0f, 1.0f - (dx * dx + dy * dy)));
        pixels[static_cast<size_t>(y) * w + x] = (a << 24) | 0xFFFFFFu;
        continue;
      } else if (name.rfind("toolbar", 0) == 0 && y < 40) {
        a = (x >= 208 && x < 562) ? 255 : 0;
      } else if (picture.kind == Kind::Png && name.rfind("toolbar", 0) != 0) {
        const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        a = static_cast<uint32_t>(std::min(255, edge * 24));
      }
      pixels[static_cast<size_t>(y) * w + x] =
          (a << 24) | (((x * 3 + 40) & 255) << 16) | (((y * 5 + 80) & 255) << 8) | ((x + y) & 255);
    }
  return pixels;
}

// The data root, the headless window and the one sidebar, made once.
struct World {
  bench::BenchWorld base{"larkspur_sidebar_bench"};
  std::unique_ptr<Sidebar> bar;
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files;  // path, encoded bytes

  World() {
    std::vector<ArchiveSource> entries;
    for (const BenchPicture& picture : Pictures()) {
      files.emplace_back(PathOf(picture), base.Encode(picture.width, picture.height,
                                                      Pixels(picture), picture.kind != Kind::Png));
      entries.push_back({files.back().first, files.back().second});
    }
    base.Pack("scenes", entries);
    base.Open();
    bar = std::make_unique<Sidebar>();
    bar->ShowTab(kToolTab);
    sidebar = bar.get();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// The current screen as a level shows it: sidebar, hint meter charging, a hint ring.
std::unique_ptr<Screen> LevelScreen() {
  TheWorld();
  auto screen = std::make_unique<Screen>();
  screen->hasSidebar = true;
  screen->hintsEnabled = true;
  screen->hints = HintMeter{};
  screen->hints.hintMeter = kMeterStart;
  auto ring = MakeHintRing(kPlacement);
  screen->hintEffect = ring.get();
  screen->AddEffect(std::move(ring));
  return screen;
}

// False when a picture did not load: ours would then draw less than the plain side.
bool AllPicturesLoaded(const Screen& screen) {
  const auto* ring = dynamic_cast<const SparkEmitter*>(screen.hintEffect);
  if (!ring || !ring->EffectTextureHandle() ||
      ring->Particles().size() != static_cast<size_t>(kPlacement.sparkCount))
    return false;
  for (const ToolEntry& tool : TheWorld().bar->Tools())
    if (!tool.icon || !tool.icon->tileSet) return false;
  return true;
}

// One frame as the benchmark draws them.
void Frame(Screen& screen) {
  screen.Update(kDt);
  device->Clear(0xFF000000);
  screen.Draw();
  device->Present();
}

void BM_SidebarHintOurs(benchmark::State& state) {
  auto screen = LevelScreen();
  // The sidebar reads its pictures at its first draw: one frame first, then the check.
  Frame(*screen);
  if (!AllPicturesLoaded(*screen)) {
    state.SkipWithError("the sidebar's or the ring's pictures did not load");
    return;
  }
  for (auto _ : state) {
    screen->hints.hintMeter = kMeterStart;
    for (int frame = 0; frame < kFrames; ++frame) Frame(*screen);
  }
  const auto* ring = dynamic_cast<const SparkEmitter*>(screen->hintEffect);
  state.counters["sparks"] = ring ? static_cast<double>(ring->Particles().size()) : 0;
  state.counters["meter_end"] = screen->hints.hintMeter;
}

// One frame's update alone: the meter, the ring's 50 sparks and the sidebar's hover test.
void BM_SidebarHintUpdate(benchmark::State& state) {
  auto screen = LevelScreen();
  for (auto _ : state) {
    screen->hints.hintMeter = kMeterStart;  // stays charging
    screen->Update(kDt);
  }
}

// --- plain SDL ------------------------------------------------------------------------------

// The ring's sparks as SDL vertices, placed as SparkEmitter::Draw places them.
std::vector<SDL_Vertex> SparkQuads(const SparkEmitter& ring) {
  static constexpr float kCorner[4][2] = {
      {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  static constexpr float kTexel[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  std::vector<SDL_Vertex> vertices;
  for (const SparkParticle& p : ring.Particles()) {
    const float edge = p.size * p.scale;
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    for (int k : kOrder) {
      const float x = kCorner[k][0] * edge, y = kCorner[k][1] * edge;
      vertices.push_back(
          {{512.0f + p.position[0] + x * c - y * s, 384.0f - (p.position[1] + x * s + y * c)},
           {255, 255, 255, 255},
           {kTexel[k][0], kTexel[k][1]}});
    }
  }
  return vertices;
}

struct PlainTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

void BM_SidebarHintPlainSdl(benchmark::State& state) {
  World& world = TheWorld();
  std::vector<SDL_Vertex> sparks;
  {
    auto screen = LevelScreen();
    for (int frame = 0; frame < kFrames; ++frame) screen->Update(kDt);
    sparks = SparkQuads(dynamic_cast<const SparkEmitter&>(*screen->hintEffect));
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_RenderSetLogicalSize(r, 1024, 768);
  // Every picture decoded from the same bytes into an ARGB texture, as the engine makes them.
  auto make = [&](const char16_t* path, bool linear) {
    PlainTexture t;
    for (const auto& [name, bytes] : world.files) {
      if (name != path) continue;
      Image image;
      DecodeImage(bytes.data(), bytes.size(), &image);
      t.width = image.width;
      t.height = image.height;
      t.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    image.width, image.height);
      SDL_UpdateTexture(t.texture, nullptr, image.pixels.data(), image.width * 4);
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return t;
  };
  const PlainTexture toolbar = make(u"scenes\\sidebar\\toolbar.png", false);
  const PlainTexture hintEmpty = make(u"scenes\\sidebar\\hint_empty.jpg", false);
  const PlainTexture hintFull = make(u"scenes\\sidebar\\hint_full.jpg", false);
  const PlainTexture tab = make(u"scenes\\sidebar\\tab2.png", false);
  std::vector<PlainTexture> tools;
  for (const ToolEntry& tool : world.bar->Tools()) {
    char16_t path[256];
    FormatString(path, u"scenes\\sidebar\\tool_%s.png", tool.name);
    tools.push_back(make(path, false));
  }
  const PlainTexture spark = make(kHintRingTexture, true);
  SDL_SetTextureBlendMode(spark.texture, SDL_BLENDMODE_ADD);
  auto copy = [r](const PlainTexture& t, int x, int y) {
    const SDL_Rect dst{x, y, t.width, t.height};
    SDL_RenderCopy(r, t.texture, nullptr, &dst);
  };
  const SDL_Rect full{0, 0, 1024, 768};
  const TextRect& tabRect = Sidebar::kButtonRects[kToolTab + 1];

  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      const float meter = kMeterStart + kDt * static_cast<float>(frame + 1) * 3.0f;
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      copy(toolbar, 0, 768 - toolbar.height);
      copy(hintEmpty, 40, 633);
      const int top = static_cast<int>(726.0f - meter);
      const SDL_Rect window{40, top, 100, static_cast<int>(meter)};
      SDL_RenderSetClipRect(r, &window);
      copy(hintFull, 40, 633);
      SDL_RenderSetClipRect(r, &full);
      copy(tab, tabRect.left, tabRect.top);
      for (size_t i = 0; i < tools.size(); ++i)
        copy(tools[i], Sidebar::kRowLeft + static_cast<int>(i) * Sidebar::kToolStep,
             Sidebar::kRowTop);
      SDL_RenderGeometry(r, spark.texture, sparks.data(), static_cast<int>(sparks.size()), nullptr,
                         0);
      SDL_RenderPresent(r);
    }
  }
  state.counters["sparks"] = static_cast<double>(sparks.size() / 6);
  for (const PlainTexture* t : {&toolbar, &hintEmpty, &hintFull, &tab, &spark})
    SDL_DestroyTexture(t->texture);
  for (const PlainTexture& t : tools) SDL_DestroyTexture(t.texture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

BENCHMARK(BM_SidebarHintOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarHintPlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SidebarHintUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv, {{"SidebarHintRing300Frames", "BM_SidebarHintOurs", "BM_SidebarHintPlainSdl"}});
}
