// Scene loading and drawing against the same work in plain SDL calls, headless.
//
// The data: a 1024 x 768 background and 100 item pictures (64 x 64 with alpha), PNG files in
// a "pictures" archive, and a scene file placing them, in a "scenes" archive, in a scratch
// data root. Loading reads the scene file and decodes every picture into tile textures;
// the plain version decodes the same bytes with SDL_image and makes textures of them. Drawing
// renders the scene for 300 frames on SDL's software renderer over an in-memory surface; the
// plain version copies the same textures to the same places with SDL_RenderCopyF. The ratios
// (ours / plain SDL) are what to watch; drawing should stay below 1.3.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/utf.h"
#include "bench_world.h"
#include "platform/device.h"
#include "ratio_main.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/sprite_object.h"
#include "scene/type_codes.h"

namespace {

constexpr int kItems = 100;
constexpr int kItemSide = 64;
constexpr int kFrames = 300;

std::u16string ItemPath(int i) { return u"pictures\\item" + ToUtf16(std::to_string(i)) + u".png"; }
float ItemX(int i) { return static_cast<float>((i * 97) % (1024 - kItemSide)); }
float ItemY(int i) { return static_cast<float>((i * 61) % (768 - kItemSide)); }

std::vector<uint32_t> Pixels(int w, int h, bool alpha) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = alpha ? static_cast<uint32_t>(((x + y) * 255) / (w + h)) : 255u;
      pixels[static_cast<size_t>(y) * w + x] =
          (a << 24) | ((x * 7 & 255) << 16) | ((y * 5 & 255) << 8) | ((x + y) & 255);
    }
  return pixels;
}

// The data root, the headless window and the archive set, made once.
struct World {
  bench::BenchWorld base{"larkspur_scene_bench"};
  std::vector<std::u16string> paths;  // background first
  World() {
    std::vector<ArchiveSource> pictures;
    paths.push_back(u"pictures\\background.png");
    pictures.push_back({paths[0], base.Encode(1024, 768, Pixels(1024, 768, false))});
    const auto item = base.Encode(kItemSide, kItemSide, Pixels(kItemSide, kItemSide, true));
    for (int i = 0; i < kItems; ++i) {
      paths.push_back(ItemPath(i));
      pictures.push_back({paths.back(), item});
    }
    base.Pack("pictures", pictures);

    Scene scene;
    scene.objects = new SceneObjectList;
    CopyWide(scene.name, 256, u"bench");
    for (size_t i = 0; i < paths.size(); ++i) {
      SceneObject* object = scene.objects->CreateObject(kType2DOB);
      CopyWide(object->name, 256, paths[i]);
      object->depth = i == 0 ? 0.0f : 10.0f;
      if (i > 0) {
        object->position[0] = ItemX(static_cast<int>(i) - 1);
        object->position[1] = ItemY(static_cast<int>(i) - 1);
      }
    }
    RecordWriter out;
    WriteSceneData(scene, out);
    base.Pack("scenes", {{u"scenes\\bench.mm1", out.Bytes()}});
    base.Open();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

std::unique_ptr<Scene> LoadOurs() {
  auto scene = std::make_unique<Scene>();
  scene->ReadSceneFile(u"scenes\\bench.mm1");
  for (int i = 0; i < scene->objects->Count(); ++i) scene->objects->At(i)->SetActive(1);
  return scene;
}

void BM_LoadSceneOurs(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(LoadOurs());
}

void BM_DrawSceneOurs(benchmark::State& state) {
  World& world = TheWorld();
  auto scene = LoadOurs();
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      device->Clear(0xFF000000);
      scene->DrawScene();
      device->Present();
    }
  }
  benchmark::DoNotOptimize(world);
}

// --- plain SDL ------------------------------------------------------------------------------

struct Plain {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* r = nullptr;
  std::vector<SDL_Texture*> textures;
  Plain() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetLogicalSize(r, 1024, 768);
  }
  ~Plain() {
    Release();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  void Release() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    textures.clear();
  }
  // The first path is the opaque background, which a careful program copies without
  // blending (as the engine does with a picture whose every texel is opaque).
  void Load(const std::vector<std::u16string>& paths) {
    for (const std::u16string& path : paths) {
      uint32_t size = 0;
      uint8_t* bytes = ReadArchiveFile(path.c_str(), &size);
      SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
      FreeArchiveBuffer(bytes);
      SDL_Texture* texture = SDL_CreateTextureFromSurface(r, picture);
      SDL_SetTextureBlendMode(texture, textures.empty() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
      SDL_FreeSurface(picture);
      textures.push_back(texture);
    }
  }
};

void BM_LoadScenePlainSdl(benchmark::State& state) {
  World& world = TheWorld();
  Plain plain;
  for (auto _ : state) {
    plain.Load(world.paths);
    plain.Release();
  }
}

void BM_DrawScenePlainSdl(benchmark::State& state) {
  World& world = TheWorld();
  Plain plain;
  plain.Load(world.paths);
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      SDL_SetRenderDrawColor(plain.r, 0, 0, 0, 255);
      SDL_RenderClear(plain.r);
      SDL_RenderCopyF(plain.r, plain.textures[0], nullptr, nullptr);
      for (int i = 0; i < kItems; ++i) {
        const SDL_FRect dst{ItemX(i), ItemY(i), kItemSide, kItemSide};
        SDL_RenderCopyF(plain.r, plain.textures[i + 1], nullptr, &dst);
      }
      SDL_RenderPresent(plain.r);
    }
  }
}

BENCHMARK(BM_LoadSceneOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScenePlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSceneOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScenePlainSdl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"LoadScene", "BM_LoadSceneOurs", "BM_LoadScenePlainSdl"},
                                  {"DrawScene", "BM_DrawSceneOurs", "BM_DrawScenePlainSdl"}});
}
