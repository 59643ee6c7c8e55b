// The list level's list against the same pictures and lines drawn with plain SDL, headless, and
// the cost of choosing a list in a large scene.
//
// The list: a word list of 15 entries (ten found and struck through, two that need a tool, in
// DejaVu Sans from the system's fonts) and a silhouette strip of six item pictures (80 x 120,
// PNG with alpha, drawn dark and scaled to 90 through the strip's clip viewport), 300 frames of
// layout and drawing on SDL's software renderer over an in-memory 1024 x 768 surface. The plain
// version copies each entry's text from a texture SDL_ttf rendered once (the plainest way to
// show a fixed text with SDL), draws the strike lines with SDL_RenderDrawLine and the six
// pictures with a dark colour modulation into scaled rectangles through the same clip. The
// ratio (ours / plain) is what laying out the list every frame and drawing it glyph by glyph
// from the atlas add; aim at 1.2 or below.
//
// Choosing: a level started in a scene of 1,000 item objects (every tenth sharing a caption
// with others) that asks for 15 entries: the scene's refresh, the choosing with its merging and
// the state writes, and the look-up of the (missing) word file. Aim under 1 ms.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/random.h"
#include "base/utf.h"
#include "bench_world.h"
#include "game/levels/item_book.h"
#include "game/levels/list_level.h"
#include "game/levels/word_list.h"
#include "platform/device.h"
#include "platform/image.h"
#include "ratio_main.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/scene.h"
#include "scene/type_codes.h"
#include "screens/screen.h"
#include "script/tag_store.h"
#include "ui/text/font_list.h"
#include "ui/text/text_draw.h"

namespace {

constexpr int kFrames = 300;
constexpr int kEntries = 15;
constexpr int kFoundEntries = 10;
constexpr int kSilhouettes = 6;
constexpr int kPictureWidth = 80, kPictureHeight = 120;
constexpr char kSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char kSansBold[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kWordPoints = 10, kWidePoints = 8;
constexpr uint32_t kWordColour = 0xFFFFD68C, kToolColour = 0xFFFF9678;

const char16_t* const kLabels[kEntries] = {
    u"the orchid", u"bark potting mix", u"plant mister", u"the postcard",    u"humidifier",
    u"teacup",     u"wall clock",       u"4 pills",      u"reading glasses", u"bunch of keys",
    u"umbrella",   u"slippers",         u"3 coins",      u"2 letters",       u"3 buttons"};

// The data root (six item pictures), the headless window, the fonts and the records, made once.
struct World {
  bench::BenchWorld base{"larkspur_list_bench"};
  FontList fonts;
  std::vector<uint8_t> picture;  // the PNG bytes of every item picture
  ItemObject objects[kEntries];
  std::vector<std::unique_ptr<ItemRecord>> words, strip;

  World() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) {
        const bool inside = (x - 40) * (x - 40) * 9 + (y - 60) * (y - 60) * 4 < 40 * 40 * 9;
        pixels[static_cast<size_t>(y) * kPictureWidth + x] =
            inside ? 0xFF000000u | ((x * 3) << 16) | ((y * 2) << 8) | 0x40u : 0;
      }
    picture = base.Encode(kPictureWidth, kPictureHeight, pixels);
    std::vector<std::u16string> names;
    std::vector<ArchiveSource> entries;
    for (int i = 0; i < kSilhouettes; ++i) {
      names.push_back(u"scenes\\bench\\item" + ToUtf16(std::to_string(i)) + u".png");
      entries.push_back({names.back(), picture});
    }
    base.Pack("scenes", entries);
    base.Open();

    FontListData data;
    data.fontCount = 8;
    for (int i = 0; i < data.fontCount; ++i) {
      CopyWide(data.fonts[i].faceName, 80, u"DejaVu Sans");
      data.fonts[i].pointSize = kWordPoints;
    }
    data.fonts[kListWideFont].pointSize = kWidePoints;
    CopyWide(data.fonts[kListToolFont].faceName, 80, u"DejaVu Sans Bold");
    data.colours[kListColour] = kWordColour;
    data.colours[2] = 0xA0081E22;
    data.colours[kListToolColour] = kToolColour;
    data.colourCount = 4;
    fonts.Load(data);

    for (int i = 0; i < kEntries; ++i) {
      ItemObject& object = objects[i];
      CopyWide(object.caption, 256, kLabels[i]);
      object.needsTool = (i == 1 || i == 9) ? 1 : 0;
      if (i < kSilhouettes) {
        object.Create(names[i].c_str());
        object.SetActive(1);
      }
      auto record = std::make_unique<ItemRecord>();
      record->objects[0] = &object;
      record->objectCount = 1;
      CopyWide(record->label, 64, kLabels[i]);
      if (i % 3 != 2 && i < 14) {  // ten found, their lines grown
        record->found = 1;
        record->foundCount = 1;
        record->foundTimer = ItemRecord::kFoundTimerEnd;
      }
      if (i < kSilhouettes) {
        auto open = std::make_unique<ItemRecord>();
        open->objects[0] = &object;
        open->objectCount = 1;
        strip.push_back(std::move(open));
      }
      words.push_back(std::move(record));
    }
  }
};

World& TheWorld() {
  static World world;
  return world;
}

int CountFound(const World& world) {
  int found = 0;
  for (const auto& record : world.words) found += record->found;
  return found;
}

void BM_ListOurs(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.objects[0].tileSet || CountFound(world) != kFoundEntries) {
    state.SkipWithError("the pictures did not load or the list is not as described");
    return;
  }
  const ListMeasure measure = [&world](int font, const char16_t* text, int* w, int* h) {
    MeasureText(world.fonts, font, text, w, h);
  };
  Screen level;  // a hidden-object screen: the items draw
  level.kind = kScreenHiddenObject;
  std::vector<ListEntry> entries;
  std::vector<SilhouettePlace> places;
  const ScreenViewport full;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      device->Clear(0xFF163F45);
      LayOutEntries(world.words, ListLook{}, measure, nullptr, entries);
      DrawWordList(entries, world.fonts, false);
      PlaceSilhouettes(world.strip, 0, kSilhouettes, places);
      DrawSilhouettes(places, true, full);
      device->Present();
    }
  }
  state.counters["entries"] = static_cast<double>(entries.size());
  state.counters["silhouettes"] = static_cast<double>(places.size());
}

void BM_ListPlainSdl(benchmark::State& state) {
  World& world = TheWorld();
  TTF_Init();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_RenderSetLogicalSize(r, 1024, 768);
  TTF_Font* sans = TTF_OpenFontDPI(kSans, kWordPoints, 96, 96);
  TTF_Font* bold = TTF_OpenFontDPI(kSansBold, kWordPoints, 96, 96);
  struct Entry {
    SDL_Texture* texture;
    SDL_Rect dst;
    bool found, tool;
  };
  std::vector<Entry> texts;
  for (int i = 0; i < kEntries; ++i) {
    const ItemRecord& record = *world.words[i];
    const bool tool = world.objects[i].needsTool != 0;
    const uint32_t c = tool ? kToolColour : kWordColour;
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(tool ? bold : sans, ToUtf8(record.label).c_str(),
                               SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                                         static_cast<Uint8>(c), 255});
    const TextRect cell = EntryCell(i, ListLook{});
    Entry entry{SDL_CreateTextureFromSurface(r, s),
                {cell.left + (220 - s->w) / 2, cell.top + (20 - s->h) / 2, s->w, s->h},
                record.found != 0,
                tool};
    SDL_SetTextureAlphaMod(entry.texture, entry.found ? 64 : 255);
    texts.push_back(entry);
    SDL_FreeSurface(s);
  }
  Image image;
  DecodeImage(world.picture.data(), world.picture.size(), &image);
  SDL_Texture* item = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        image.width, image.height);
  SDL_UpdateTexture(item, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(item, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(item, 25, 25, 25);
  const SDL_Rect strip{220, 654, 662, 100};
  const SDL_Rect full{0, 0, 1024, 768};
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const float scale = 90.0f / kPictureHeight;
  const int w = static_cast<int>(kPictureWidth * scale),
            h = static_cast<int>(kPictureHeight * scale);
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      SDL_SetRenderDrawColor(r, 0x16, 0x3F, 0x45, 255);
      SDL_RenderClear(r);
      for (const Entry& entry : texts) {
        SDL_RenderCopy(r, entry.texture, nullptr, &entry.dst);
        if (!entry.found) continue;
        SDL_SetRenderDrawColor(r, 255, entry.tool ? 0 : 255, entry.tool ? 0 : 255, 64);
        const int y = entry.dst.y + entry.dst.h / 2;
        SDL_RenderDrawLine(r, entry.dst.x, y, entry.dst.x + entry.dst.w, y);
      }
      SDL_RenderSetClipRect(r, &strip);
      for (int i = 0; i < kSilhouettes; ++i) {
        const SDL_Rect dst{220 + 110 * i + (100 - w) / 2, 654 + (100 - h) / 2, w, h};
        SDL_RenderCopy(r, item, nullptr, &dst);
      }
      SDL_RenderSetClipRect(r, &full);
      SDL_RenderPresent(r);
    }
  }
  for (const Entry& entry : texts) SDL_DestroyTexture(entry.texture);
  SDL_DestroyTexture(item);
  TTF_CloseFont(sans);
  TTF_CloseFont(bold);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// A scene of 1,000 items: every tenth shares the caption "Pill"; the rest have their own.
struct BigScene {
  Scene scene;
  TagStore tags;
  BigScene() {
    scene.objects = new SceneObjectList;
    for (int i = 0; i < 1000; ++i) {
      auto* item = static_cast<ItemObject*>(scene.objects->CreateObject(kTypeITEM));
      FormatString(item->name, u"scenes\\big\\item%d.png", i);
      if (i % 10 == 0) {
        CopyWide(item->caption, 256, u"Pill");
        item->sharesCaption = 1;
      } else {
        FormatString(item->caption, u"Thing %d", i);
      }
      item->hitRect = {i % 1000, 0, i % 1000 + 8, 8};
      item->SetActive(1);
    }
  }
};

void BM_ChooseFrom1000Items(benchmark::State& state) {
  BigScene big;
  currentScene = &big.scene;
  SeedRandom(3);
  size_t records = 0;
  for (auto _ : state) {
    big.tags.ClearAll();
    auto* level = new ListLevel(ListMode::Words);
    level->Start(u"bench", 15, 0);
    records = level->Book().Records().size();
    delete level;
  }
  state.counters["records"] = static_cast<double>(records);
  currentScene = nullptr;
}

BENCHMARK(BM_ListOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseFrom1000Items)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"ListWordsAndStrip", "BM_ListOurs", "BM_ListPlainSdl"}});
}
