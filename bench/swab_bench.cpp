// The swab lab with a full dish against the same rotated sprites in plain SDL, headless.
//
// The data: the lab's pictures at the demo game's sizes (cells and dead forms 46 x 46,
// bacteria 26 x 14 and 22 x 16, the 640 x 640 rim, the two cursors), PNG with alpha, made in
// memory and packed in a "scenes" archive of a scratch data root, loaded as hidden objects of
// a scene as the demo scene has them. The dish is full: 25 healthy cells each carrying three
// bacteria, caught half-way through dying (so the cell, its dead form and its three bacteria
// all draw), and 25 loose bacteria: 150 rotated sprites and the rim a frame. Ours is the lab's
// Draw without its text (no interface manager) and without a sidebar; the plain version draws
// the same pictures at the same places, angles and opacities with SDL_RenderCopyEx through the
// same clip rectangle. The ratio (ours / plain) is what the lab adds to drawing its sprites;
// aim at 1.2 or below. One update of the full dish (drift of 50 records, every loose
// bacterium testing every record for contact) is measured alone; aim well under 1 ms.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/random.h"
#include "base/utf.h"
#include "bench_world.h"
#include "game/minigames/swab_lab.h"
#include "platform/device.h"
#include "platform/image.h"
#include "ratio_main.h"
#include "resources/archive.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/type_codes.h"

namespace {

constexpr int kFrames = 100;
constexpr float kChildOffsets[3][2] = {{20, -10}, {-20, -10}, {0, 23}};

struct BenchPicture {
  std::string name;
  int width, height;
};

std::vector<BenchPicture> Pictures() {
  std::vector<BenchPicture> pictures;
  for (int i = 1; i <= 10; ++i) {
    const int w = i == 5 ? 26 : (i == 6 ? 22 : 46);
    const int h = i == 5 ? 14 : (i == 6 ? 16 : 46);
    pictures.push_back({"cell" + std::to_string(i) + ".png", w, h});
  }
  pictures.push_back({"swab_cutout.png", 640, 640});
  pictures.push_back({"syringe_cursor.png", 56, 56});
  pictures.push_back({"swab_cursor.png", 56, 56});
  return pictures;
}

// A round thing on a clear ground; the rim is a ring with a clear middle.
std::vector<uint32_t> Pixels(const BenchPicture& picture) {
  const int w = picture.width, h = picture.height;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const bool rim = picture.name == "swab_cutout.png";
      const bool solid = rim ? r > 0.95f : r < 1.0f;
      pixels[static_cast<size_t>(y) * w + x] =
          (solid ? 0xFF000000u : 0u) | (((x * 3 + 40) & 255) << 16) | (((y * 5 + 80) & 255) << 8);
    }
  return pixels;
}

struct World {
  bench::BenchWorld base{"larkspur_swab_bench"};
  Scene scene;
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files;

  World() {
    std::vector<ArchiveSource> entries;
    for (const BenchPicture& picture : Pictures()) {
      files.emplace_back(ToUtf16("scenes\\swab\\" + picture.name),
                         base.Encode(picture.width, picture.height, Pixels(picture)));
      entries.push_back({files.back().first, files.back().second});
    }
    base.Pack("scenes", entries);
    base.Open();
    scene.objects = new SceneObjectList;
    for (const auto& file : files) {
      SceneObject* object = scene.objects->CreateObject(kType2DOB);
      object->Create(file.first.c_str());
      object->active = 1;
      object->shown = 0;
    }
    currentScene = &scene;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// The full dish: 25 dying cells with three bacteria each and 25 loose bacteria, spread out.
std::unique_ptr<SwabLab> FullLab() {
  TheWorld();
  SeedRandom(1);
  auto lab = std::make_unique<SwabLab>();
  lab->Start(u"case1_bloodlab_v1");
  SwabDish& dish = lab->Dish();
  dish.maxHealthy = dish.maxBacteria = 0;
  dish.At(0).state = CellState::kFree;
  for (int i = 0; i < 50; ++i) {
    DishCell cell;
    const bool cellKind = i < 25;
    cell.infected = !cellKind;
    cell.image = static_cast<int16_t>(cellKind ? i % 4 : 4 + i % 2);
    cell.state = cellKind ? CellState::kDead : CellState::kDrifting;
    cell.fade = cellKind ? 128 : 0;
    cell.x = 240.0f + static_cast<float>((i * 97) % 540);
    cell.y = 50.0f + static_cast<float>((i * 61) % 540);
    cell.dirX = 0.7f;
    cell.dirY = i % 2 ? 0.3f : -0.3f;
    cell.wobble = 0.5f;
    cell.speed = SwabDish::kSpeed;
    cell.angle = 0.1f * static_cast<float>(i);
    cell.childCount = cellKind ? 3 : 0;
    cell.children = {4, 5, 4};
    dish.AddCell(cell);
  }
  return lab;
}

// False when a picture did not load: ours would then draw less than the plain side.
bool AllPicturesLoaded() {
  for (const BenchPicture& picture : Pictures()) {
    const SceneObject* object = TheWorld().scene.FindObject(ToUtf16(picture.name).c_str(), 1, 0);
    if (!object || object->imageWidth != picture.width) return false;
  }
  return true;
}

void BM_SwabDrawOurs(benchmark::State& state) {
  auto lab = FullLab();
  if (!AllPicturesLoaded()) {
    state.SkipWithError("the lab's pictures did not load");
    return;
  }
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      device->Clear(0xFF000000);
      lab->Draw();
      device->Present();
    }
  }
}

// One update of the full dish; the fades are held so that the dish stays full.
void BM_SwabUpdate(benchmark::State& state) {
  auto lab = FullLab();
  SwabDish& dish = lab->Dish();
  for (auto _ : state) {
    dish.Update(0.02f);
    for (size_t i = 1; i <= 25; ++i) dish.At(i).fade = 128;
  }
  state.counters["records"] = static_cast<double>(dish.Cells().size());
}

struct PlainTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

void BM_SwabDrawPlainSdl(benchmark::State& state) {
  World& world = TheWorld();
  auto lab = FullLab();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_RenderSetLogicalSize(r, 1024, 768);
  std::vector<PlainTexture> textures;
  for (const auto& [name, bytes] : world.files) {
    Image image;
    DecodeImage(bytes.data(), bytes.size(), &image);
    PlainTexture t{SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height),
                   image.width, image.height};
    SDL_UpdateTexture(t.texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
  }
  auto copy = [&](int image, float cx, float cy, float angle, int alpha) {
    const PlainTexture& t = textures[static_cast<size_t>(image)];
    SDL_SetTextureAlphaMod(t.texture, static_cast<Uint8>(alpha));
    const SDL_FRect dst{cx - t.width * 0.5f, cy - t.height * 0.5f, static_cast<float>(t.width),
                        static_cast<float>(t.height)};
    const SDL_FPoint centre{t.width * 0.5f, t.height * 0.5f};
    SDL_RenderCopyExF(r, t.texture, nullptr, &dst, angle * 57.29578f, &centre, SDL_FLIP_NONE);
  };
  const SDL_Rect dish{187, 0, 640, 640};
  const SDL_Rect full{0, 0, 1024, 768};
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_RenderSetClipRect(r, &dish);
      for (const DishCell& cell : lab->Dish().Cells()) {
        if (cell.state == CellState::kFree) continue;
        const int o = cell.state == CellState::kDead ? static_cast<int>(cell.fade) : 255;
        copy(cell.image, cell.x, cell.y, cell.angle, o);
        if (cell.state == CellState::kDead)
          copy(cell.image + 6, cell.x, cell.y, cell.angle, 255 - o);
        const float c = std::cos(cell.angle), s = std::sin(cell.angle);
        for (int k = 0; k < cell.childCount; ++k) {
          const float ox = kChildOffsets[k][0], oy = kChildOffsets[k][1];
          copy(cell.children[k], cell.x + ox * c - oy * s, cell.y + ox * s + oy * c, cell.angle, o);
        }
      }
      const PlainTexture& rim = textures[10];
      const SDL_Rect rimDst{187, 0, rim.width, rim.height};
      SDL_SetTextureAlphaMod(rim.texture, 255);
      SDL_RenderCopy(r, rim.texture, nullptr, &rimDst);
      SDL_RenderSetClipRect(r, &full);
      SDL_RenderPresent(r);
    }
  }
  for (const PlainTexture& t : textures) SDL_DestroyTexture(t.texture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

BENCHMARK(BM_SwabDrawOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwabDrawPlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwabUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv, {{"SwabFullDish100Frames", "BM_SwabDrawOurs", "BM_SwabDrawPlainSdl"}});
}
