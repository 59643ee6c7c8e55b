// Particle systems at their limit of 4096 points against the same quads in plain SDL, headless.
//
// Two systems of 4096 points each run for 300 frames on SDL's software renderer over an
// in-memory 1024 x 768 surface: a static one (dust: its squares are the same every frame) and
// a ballistic one (points bouncing at depths of 400 to 1000, so of several sizes, and replaced
// as they end, so that every frame holds 4096 of them). Each frame of
// ours updates the system and draws it (one DrawTriangles call); the plain version draws the
// same squares, built once from the system's points, with one SDL_RenderGeometry call. The
// ratio (ours / plain) is the cost of running the system on top of drawing its points; it
// should stay at 1.2 or below. The update of 4096 ballistic points is measured alone too
// (it should stay under 0.2 ms).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/random.h"
#include "bench_world.h"
#include "platform/device.h"
#include "ratio_main.h"
#include "resources/archive.h"
#include "scene/effects/particle_system.h"

namespace {

constexpr int kFrames = 300;
constexpr int kSide = 16;
constexpr float kDt = 0.02f;
const char16_t* const kTexture = u"scenes\\particles\\bench.png";

// A soft white dot.
std::vector<uint32_t> Dot() {
  std::vector<uint32_t> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float dx = x - 7.5f, dy = y - 7.5f;
      const float d = std::min(1.0f, (dx * dx + dy * dy) / 64.0f);
      pixels[y * kSide + x] = (static_cast<uint32_t>((1 - d) * 255) << 24) | 0xFFFFFFu;
    }
  return pixels;
}

// The data root with the texture, and the headless window, made once.
struct World {
  bench::BenchWorld base{"larkspur_particle_bench"};
  World() {
    base.Pack("scenes", {{kTexture, base.Encode(kSide, kSide, Dot())}});
    base.Open();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

enum class Kind { Static, Ballistic };

// A system of the kind, filled to 4096 points and in its steady state.
std::unique_ptr<ParticleSystem> FullSystem(Kind kind) {
  TheWorld();
  SeedRandom(1);
  auto system = std::make_unique<ParticleSystem>();
  system->Create(kTexture);
  if (kind == Kind::Static) {
    system->motionMode = 1;
    system->position[0] = 512;
    system->position[1] = 384;
    system->spread = 380;
    system->pointSize = 8;
  } else {
    // Launched from below the floor line's middle, bouncing three times and replaced at once.
    system->position[1] = 0;
    system->position[2] = 700;
    system->spread = 300;
    system->speed[0] = system->speed[2] = 150;
    system->speed[1] = 300;
    system->gravity = 300;
    system->bounceFactor = 0.6f;
    system->pointSize = 8;
  }
  system->lifetime = 1e6f;
  system->burstCount = 4096;
  system->emitInterval = 0.0f;
  system->Restart();
  system->SetActive(1);
  for (int i = 0; i < 200; ++i) system->Update(kDt);  // four seconds: bouncing and replaced
  return system;
}

// The squares the system draws now, as plain SDL vertices.
std::vector<SDL_Vertex> Squares(const ParticleSystem& system) {
  std::vector<SDL_Vertex> vertices;
  for (const Particle& p : system.Particles()) {
    float x, y, edge;
    if (!system.PointSquare(p, &x, &y, &edge)) continue;
    const float h = edge / 2;
    if (x + h < 0 || x - h > 1024 || y + h < 0 || y - h > 768) continue;  // off screen
    const SDL_Color c{255, 255, 255, 255};
    vertices.push_back({{x - h, y - h}, c, {0, 0}});
    vertices.push_back({{x + h, y - h}, c, {1, 0}});
    vertices.push_back({{x + h, y + h}, c, {1, 1}});
    vertices.push_back({{x - h, y - h}, c, {0, 0}});
    vertices.push_back({{x + h, y + h}, c, {1, 1}});
    vertices.push_back({{x - h, y + h}, c, {0, 1}});
  }
  return vertices;
}

void RunOurs(benchmark::State& state, Kind kind) {
  auto system = FullSystem(kind);
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      system->Update(kDt);
      device->Clear(0xFF000000);
      system->Draw();
      device->Present();
    }
  }
  state.counters["points"] = static_cast<double>(system->Particles().size());
}

void RunPlain(benchmark::State& state, Kind kind) {
  const auto system = FullSystem(kind);
  const std::vector<SDL_Vertex> vertices = Squares(*system);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_RenderSetLogicalSize(r, 1024, 768);
  const auto dot = Dot();
  SDL_Texture* texture =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  SDL_UpdateTexture(texture, nullptr, dot.data(), kSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                         0);
      SDL_RenderPresent(r);
    }
  }
  state.counters["points"] = static_cast<double>(vertices.size() / 6);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

void BM_StaticSystemOurs(benchmark::State& state) { RunOurs(state, Kind::Static); }
void BM_StaticSystemPlainSdl(benchmark::State& state) { RunPlain(state, Kind::Static); }
void BM_BallisticSystemOurs(benchmark::State& state) { RunOurs(state, Kind::Ballistic); }
void BM_BallisticSystemPlainSdl(benchmark::State& state) { RunPlain(state, Kind::Ballistic); }

// One update of 4096 flying points (no drawing).
void BM_Update4096(benchmark::State& state) {
  auto system = FullSystem(Kind::Ballistic);
  for (auto _ : state) system->Update(kDt);
  state.counters["points"] = static_cast<double>(system->Particles().size());
}

BENCHMARK(BM_StaticSystemOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaticSystemPlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BallisticSystemOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BallisticSystemPlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Update4096)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"StaticSystem300Frames", "BM_StaticSystemOurs", "BM_StaticSystemPlainSdl"},
       {"BallisticSystem300Frames", "BM_BallisticSystemOurs", "BM_BallisticSystemPlainSdl"}});
}
