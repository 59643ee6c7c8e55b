// A frame with a modal box up against the same frame without it, headless.
//
// The data: a scene's pictures at the demo game's sizes (an opaque 1024 x 768 JPEG background
// and 24 items of 96 x 96 with alpha) and a box (a 560 x 360 background with soft edges and two
// 150 x 48 buttons, PNG with alpha), made in memory and packed in a "scenes" archive of a
// scratch data root. Each frame clears, draws the scene's pictures as sprites, and in the
// second figure a real Box over them, fully faded in: its dim over the whole screen, its
// background and its buttons; then presents, on SDL's software renderer over an in-memory
// 1024 x 768 surface. The scene stays still, as it does behind most boxes. The ratio (with /
// without) is what a box costs beyond the frame it covers; aim at 1.2 or below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/utf.h"
#include "bench_world.h"
#include "platform/device.h"
#include "ratio_main.h"
#include "scene/sprite_object.h"
#include "ui/boxes/box.h"

namespace {

constexpr int kFrames = 100;
constexpr float kDt = 0.02f;
constexpr int kItems = 24;

struct BenchPicture {
  std::u16string path;
  int width, height;
  bool jpeg;
};

std::vector<BenchPicture> Pictures() {
  std::vector<BenchPicture> pictures = {
      {u"scenes\\boxbench\\background.jpg", 1024, 768, true},
      {u"scenes\\boxbench\\box.png", 560, 360, false},
      {u"scenes\\boxbench\\ok.png", 150, 48, false},
      {u"scenes\\boxbench\\ok_over.png", 150, 48, false},
      {u"scenes\\boxbench\\cancel.png", 150, 48, false},
      {u"scenes\\boxbench\\cancel_over.png", 150, 48, false},
  };
  for (int i = 0; i < kItems; ++i)
    pictures.push_back(
        {u"scenes\\boxbench\\item" + ToUtf16(std::to_string(i)) + u".png", 96, 96, false});
  return pictures;
}

// Bands of colour; pictures with alpha fade out towards their edges.
std::vector<uint32_t> Pixels(const BenchPicture& picture) {
  const int w = picture.width, h = picture.height;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      const uint32_t a = picture.jpeg ? 255u : static_cast<uint32_t>(std::min(255, edge * 24));
      pixels[static_cast<size_t>(y) * w + x] =
          (a << 24) | (((x * 3 + 40) & 255) << 16) | (((y * 5 + 80) & 255) << 8) | ((x + y) & 255);
    }
  return pixels;
}

// A box of the bench's pictures: a background and two buttons, as the message boxes have.
class BenchBox : public Box {
 public:
  void Open(int16_t boxType, const char16_t*) override {
    BeginOpen(boxType);
    LoadBackground(u"scenes\\boxbench\\box.png");
    SetButton(0, u"scenes\\boxbench\\ok.png", u"scenes\\boxbench\\ok_over.png", nullptr);
    SetButton(1, u"scenes\\boxbench\\cancel.png", u"scenes\\boxbench\\cancel_over.png", nullptr);
    PlaceButtonAt(0, TextRect{80, 280, 230, 328});
    PlaceButtonAt(1, TextRect{330, 280, 480, 328});
  }
};

// The data root, the headless window, the scene's sprites and the box, made once.
struct World {
  bench::BenchWorld base{"larkspur_box_bench"};
  std::vector<std::unique_ptr<SpriteObject>> scene;
  std::unique_ptr<BenchBox> box;

  World() {
    std::vector<ArchiveSource> entries;
    for (const BenchPicture& picture : Pictures())
      entries.push_back({picture.path, base.Encode(picture.width, picture.height, Pixels(picture),
                                                   picture.jpeg)});
    base.Pack("scenes", entries);
    base.Open();

    const std::vector<BenchPicture> pictures = Pictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
      if (i != 0 && pictures[i].path.find(u"item") == std::u16string::npos) continue;
      auto sprite = std::make_unique<SpriteObject>();
      sprite->Create(pictures[i].path.c_str());
      sprite->active = 1;
      sprite->shown = 1;
      if (i != 0) {
        sprite->position[0] = static_cast<float>((i * 157) % (1024 - 96));
        sprite->position[1] = static_cast<float>((i * 83) % (768 - 96));
      }
      scene.push_back(std::move(sprite));
    }
    box = std::make_unique<BenchBox>();
    box->Open(kBoxFirstName + 100, nullptr);
    box->alpha = 255.0f;
    mouseX = 0;  // away from the buttons
    mouseY = 0;
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// False when a picture did not load: a frame would then draw less than it should.
bool AllPicturesLoaded(const World& world) {
  for (const auto& sprite : world.scene)
    if (!sprite->tileSet || sprite->imageWidth == 0) return false;
  if (world.box->BoxWidth() != 560 || world.box->ButtonWidth(0) != 150 ||
      world.box->ButtonWidth(1) != 150)
    return false;
  return true;
}

void Frame(World& world, bool withBox) {
  device->Clear(0x01000000);
  for (const auto& sprite : world.scene) sprite->Draw();
  if (withBox) {
    world.box->Update(kDt);
    world.box->Draw();
  }
  device->Present();
}

void FrameBenchmark(benchmark::State& state, bool withBox) {
  World& world = TheWorld();
  if (!AllPicturesLoaded(world)) {
    state.SkipWithError("the scene's or the box's pictures did not load");
    return;
  }
  for (auto _ : state)
    for (int frame = 0; frame < kFrames; ++frame) Frame(world, withBox);
}

void BM_FrameWithModalBox(benchmark::State& state) { FrameBenchmark(state, true); }
void BM_FrameWithoutBox(benchmark::State& state) { FrameBenchmark(state, false); }

BENCHMARK(BM_FrameWithModalBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutBox)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv, {{"FrameWithModalBox100Frames", "BM_FrameWithModalBox", "BM_FrameWithoutBox"}});
}
