// Drawing cost of our Renderer against the same work in plain SDL calls, headless.
//
// Each pair draws an identical frame on SDL's software renderer over an in-memory
// 1024 x 768 surface: a full-screen background and 100 translucent sprites, or 500 particle
// quads as triangles. The ratio (ours / plain SDL) is what to watch: it shows the cost of the
// wrapper, independent of how fast the machine is. It should stay below 1.3.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/window.h"
#include "ratio_main.h"

namespace {

// Both sides of every pair read these constants, so changing one alters our frame and the plain
// one together.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 100;
constexpr int kSpriteSide = 64;
constexpr int kQuads = 500;

// Fills w * h ARGB pixels, row by row. With alpha set, opacity climbs from left to right: for w =
// 64, x = 0 gives 0 and x = 63 gives 255. The divisor w - 1 means such a picture must be at least
// 2 wide.
std::vector<uint32_t> Pattern(int w, int h, bool alpha) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = alpha ? static_cast<uint32_t>((x * 255) / (w - 1)) : 255u;
      pixels[static_cast<size_t>(y) * w + x] =
          (a << 24) | ((x * 7 & 255) << 16) | ((y * 5 & 255) << 8) | ((x + y) & 255);
    }
  return pixels;
}

// The remainder keeps the whole sprite on screen: x stays below 960, so i = 10 gives 970 % 960 =
// 10. Both sides call these helpers, which is what makes their frames match.
float SpriteX(int i) { return static_cast<float>((i * 97) % (kWidth - kSpriteSide)); }
float SpriteY(int i) { return static_cast<float>((i * 61) % (kHeight - kSpriteSide)); }
// White at two opacities: odd sprites are fully opaque, even ones have alpha 0xC0 (192 of 255).
uint32_t SpriteColor(int i) { return (i % 2 ? 0xFF000000u : 0xC0000000u) | 0x00FFFFFFu; }

// Gives the top left corner of a 16 x 16 quad and keeps it on screen: i = 28 gives x = 1036 % 1008
// = 28 and y = 1484 % 752 = 732.
void QuadVertices(int i, float* x, float* y) {
  *x = static_cast<float>((i * 37) % (kWidth - 16));
  *y = static_cast<float>((i * 53) % (kHeight - 16));
}

// --- our Renderer ---------------------------------------------------------------------------

struct Ours {
  std::unique_ptr<Window> window;
  Renderer* r = nullptr;
  Texture* background = nullptr;
  Texture* sprite = nullptr;
  Ours() {
    WindowConfig config;
    config.headless = true;
    std::string error;
    // The renderer comes from the window and the textures from the renderer, so this order is
    // fixed.
    window = Window::Create(config, &error);
    r = window->GetRenderer();
    const auto bg = Pattern(kWidth, kHeight, false);
    const auto sp = Pattern(kSpriteSide, kSpriteSide, true);
    background = r->CreateTexture(kWidth, kHeight, bg.data(), TextureFilter::Point);
    sprite = r->CreateTexture(kSpriteSide, kSpriteSide, sp.data(), TextureFilter::Linear);
  }
};

void BM_SpritesOurs(benchmark::State& state) {
  // Built before the timed loop, so creating the window and textures is not measured.
  Ours ours;
  for (auto _ : state) {
    ours.r->Clear(0xFF000000);
    ours.r->DrawSprite(ours.background, SpriteDraw{});
    for (int i = 0; i < kSprites; ++i) {
      SpriteDraw draw;
      draw.x = SpriteX(i);
      draw.y = SpriteY(i);
      draw.color = SpriteColor(i);
      ours.r->DrawSprite(ours.sprite, draw);
    }
    ours.r->Present();
  }
}

void BM_ParticlesOurs(benchmark::State& state) {
  Ours ours;
  // Built once, outside the timing: 500 quads of 6 vertices make 3000.
  std::vector<Vertex> vertices;
  for (int i = 0; i < kQuads; ++i) {
    float x, y;
    QuadVertices(i, &x, &y);
    // Alpha first, then red, green and blue; the plain version spells the same colour as {0xFF,
    // 0x80, 0x40, 0x80}, alpha last.
    const uint32_t c = 0x80FF8040;
    // Two triangles share the diagonal from top left to bottom right, so those two corners appear
    // twice.
    vertices.push_back({x, y, c, 0, 0});
    vertices.push_back({x + 16, y, c, 1, 0});
    vertices.push_back({x + 16, y + 16, c, 1, 1});
    vertices.push_back({x, y, c, 0, 0});
    vertices.push_back({x + 16, y + 16, c, 1, 1});
    vertices.push_back({x, y + 16, c, 0, 1});
  }
  for (auto _ : state) {
    ours.r->Clear(0xFF000000);
    ours.r->DrawTriangles(ours.sprite, vertices.data(), static_cast<int>(vertices.size()),
                          BlendMode::Additive);
    ours.r->Present();
  }
}

// --- plain SDL ------------------------------------------------------------------------------

struct Plain {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* r = nullptr;
  SDL_Texture* background = nullptr;
  SDL_Texture* sprite = nullptr;
  Plain() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetLogicalSize(r, kWidth, kHeight);
    const auto bg = Pattern(kWidth, kHeight, false);
    const auto sp = Pattern(kSpriteSide, kSpriteSide, true);
    background =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    // The last argument is the length of a row in bytes, 4 per pixel: 1024 * 4 = 4096.
    SDL_UpdateTexture(background, nullptr, bg.data(), kWidth * 4);
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_BLEND);
    sprite = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSpriteSide,
                               kSpriteSide);
    SDL_UpdateTexture(sprite, nullptr, sp.data(), kSpriteSide * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
  }
  // Textures go before the renderer, which would otherwise free them itself and leave these
  // pointers dangling. The surface goes after the renderer that draws into it.
  ~Plain() {
    SDL_DestroyTexture(background);
    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
};

void BM_SpritesPlainSdl(benchmark::State& state) {
  Plain plain;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(plain.r, 0, 0, 0, 255);
    SDL_RenderClear(plain.r);
    SDL_RenderCopyF(plain.r, plain.background, nullptr, nullptr);
    for (int i = 0; i < kSprites; ++i) {
      const SDL_FRect dst{SpriteX(i), SpriteY(i), kSpriteSide, kSpriteSide};
      // Alpha modulation stays with the texture until changed, so it is set before each copy. The
      // top byte is enough because SpriteColor is always white.
      SDL_SetTextureAlphaMod(plain.sprite, static_cast<Uint8>(SpriteColor(i) >> 24));
      SDL_RenderCopyF(plain.r, plain.sprite, nullptr, &dst);
    }
    SDL_RenderPresent(plain.r);
  }
}

void BM_ParticlesPlainSdl(benchmark::State& state) {
  Plain plain;
  std::vector<SDL_Vertex> vertices;
  for (int i = 0; i < kQuads; ++i) {
    float x, y;
    QuadVertices(i, &x, &y);
    const SDL_Color c{0xFF, 0x80, 0x40, 0x80};
    vertices.push_back({{x, y}, c, {0, 0}});
    vertices.push_back({{x + 16, y}, c, {1, 0}});
    vertices.push_back({{x + 16, y + 16}, c, {1, 1}});
    vertices.push_back({{x, y}, c, {0, 0}});
    vertices.push_back({{x + 16, y + 16}, c, {1, 1}});
    vertices.push_back({{x, y + 16}, c, {0, 1}});
  }
  // Replaces the blend mode set by the constructor, to match BlendMode::Additive in our version.
  SDL_SetTextureBlendMode(plain.sprite, SDL_BLENDMODE_ADD);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(plain.r, 0, 0, 0, 255);
    SDL_RenderClear(plain.r);
    // Without an index list, SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(plain.r, plain.sprite, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    SDL_RenderPresent(plain.r);
  }
}

// Both benchmarks of a pair need the same unit, since the ratio divides times already converted to
// it.
BENCHMARK(BM_SpritesOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesPlainSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesPlainSdl)->Unit(benchmark::kMicrosecond);

}  // namespace

// Pairs are matched by benchmark name. If a name is misspelt or filtered out, its time counts as 0
// and that ratio line is silently left out.
int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"Sprites", "BM_SpritesOurs", "BM_SpritesPlainSdl"},
                                  {"Particles", "BM_ParticlesOurs", "BM_ParticlesPlainSdl"}});
}
