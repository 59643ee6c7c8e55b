// The dialogue bar with a full four-row line and two cross-fading portraits against the same
// draws in plain SDL, headless.
//
// The data: the bar (1024 x 128), the skip hover picture and two portraits (150 x 180, PNG with
// alpha) made in memory, the dialogue and event tables, and DejaVu Sans packed in a scratch data
// root. Ours is the DialogueSystem of the game on a dialogue of two speakers, advanced to the
// second line (a speaker change, so one portrait fades out while the other fades in) and that
// line shown whole: four rows, each drawn through its own clip viewport. Each of the 300 frames
// puts the two portraits back into the middle of their cross-fade (the fade would otherwise end
// after 25 frames), then updates and draws the bar on SDL's software renderer over an in-memory
// 1024 x 768 surface. The plain version draws the same: the bar, "continue", the speaker's name,
// the four rows as one pre-rendered SDL_ttf texture copied four times through four clip
// rectangles, and the two portraits with their alpha; its text is rendered once, before the
// frames. The ratio (ours / plain) is what the dialogue system adds to those draws, glyph
// quads from the atlas included; aim at 1.2 or below.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/utf.h"
#include "bench_world.h"
#include "hud/dialogue_system.h"
#include "platform/device.h"
#include "platform/image.h"
#include "ratio_main.h"
#include "resources/archive.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/interface_manager.h"
#include "ui/text/atlas_font.h"
#include "ui/text/font_list.h"
#include "ui/text/word_wrap.h"

namespace {

constexpr int kFrames = 300;
constexpr float kDt = 0.02f;
constexpr char kSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPointSize = 11;
constexpr uint32_t kNameColour = 0xFF8CE6D2;
constexpr uint32_t kTextColour = 0xFFFFFAF0;

// The second line fills the bar's four rows (648 pixels wide) in DejaVu Sans 11.
const char16_t kLongLine[] =
    u"By morning his temperature is down and his bloods look clean, but the cough gets worse "
    u"each night, and last night he did not know where he was. The night nurse says he sat up "
    u"at three, asked for his wife, and then for the orchid on the windowsill. He keeps "
    u"asking who sent the postcard.";

const char16_t kDialogueTable[] =
    u"bench_talk\tnurse\tGood evening, Doctor.\n"
    u"bench_talk\tokafor\t\"";
const char16_t kEventTable[] = u"bench_talk\t.\t.\t.\n";

// The bytes of a UTF-16LE text file with its byte-order mark and CR LF line ends.
std::vector<uint8_t> Utf16Bytes(const std::u16string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    if (c == u'\n') {
      bytes.push_back('\r');
      bytes.push_back(0);
    }
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

// A picture of the size: bands of colour, its edges fading out when it has alpha.
std::vector<uint32_t> Pixels(int w, int h, bool alpha) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = 255;
      if (alpha) {
        const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        a = static_cast<uint32_t>(std::min(255, edge * 24));
      }
      pixels[static_cast<size_t>(y) * w + x] =
          (a << 24) | (((x * 3 + 40) & 255) << 16) | (((y * 5 + 80) & 255) << 8) | ((x + y) & 255);
    }
  return pixels;
}

struct BenchPicture {
  std::u16string path;
  int width, height;
  bool png;
};

const std::vector<BenchPicture>& Pictures() {
  static const std::vector<BenchPicture> pictures = {
      {u"scenes\\sidebar\\dialoguebar.png", 1024, 128, true},
      {u"scenes\\sidebar\\skip_over.jpg", 106, 32, false},
      {u"scenes\\characters\\nurse.png", 150, 180, true},
      {u"scenes\\characters\\okafor.png", 150, 180, true},
  };
  return pictures;
}

// The data root, the headless window and the managers the dialogue talks to, made once.
struct World {
  bench::BenchWorld base{"larkspur_dialogue_bench"};
  std::unique_ptr<InterfaceManager> interface;
  std::unique_ptr<EventManager> events;
  std::unique_ptr<TagStore> tags;
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files;  // path, encoded bytes

  World() {
    std::vector<ArchiveSource> scenes;
    for (const BenchPicture& picture : Pictures()) {
      const auto pixels = Pixels(picture.width, picture.height, picture.png);
      files.emplace_back(picture.path,
                         base.Encode(picture.width, picture.height, pixels, !picture.png));
      scenes.push_back({picture.path, files.back().second});
    }
    base.Pack("scenes", scenes);
    base.Pack("interface", {{u"interface\\fonts\\sans.ttf", bench::ReadAll(kSans)}});
    base.Pack("text", {{u"text\\dialogue.txt",
                        Utf16Bytes(std::u16string(kDialogueTable) + kLongLine + u"\"\n")},
                       {u"text\\events.txt", Utf16Bytes(kEventTable)}});
    base.Open();

    InstallArchivedFonts();
    interface = std::make_unique<InterfaceManager>(false);
    for (auto [key, text] : {std::pair{u"nurse", u"Nurse Ines"},
                             {u"okafor", u"Dr Okafor"},
                             {u"continue", u"Click to continue"}}) {
      InterfaceString entry;
      CopyWide(entry.key, 32, key);
      CopyWide(entry.text, 512, text);
      interface->interfaceStrings.push_back(entry);
    }
    FontListData fonts;
    CopyWide(fonts.fonts[0].faceName, 80, u"DejaVu Sans");
    fonts.fonts[0].pointSize = kPointSize;
    fonts.fontCount = 1;
    fonts.colours[1] = kTextColour;
    fonts.colours[kOutlineColour] = 0xA0081E22;
    fonts.colours[6] = kNameColour;
    fonts.colourCount = 7;
    interface->fontList.Load(fonts);
    events = std::make_unique<EventManager>();
    tags = std::make_unique<TagStore>();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// The dialogue on its second line, shown whole, its two portraits cross-fading.
std::unique_ptr<DialogueSystem> SecondLine() {
  TheWorld();
  auto dialogue = std::make_unique<DialogueSystem>();
  dialogue->StartDialogue(u"bench_talk");
  for (int i = 0; i < 50 && dialogue->slideState != BarSlide::kStill; ++i) dialogue->Update(kDt);
  dialogue->MouseDown(500, 700);  // completes the first line
  dialogue->MouseDown(500, 700);  // the second: the other speaker
  dialogue->revealed = static_cast<int16_t>(dialogue->CurrentLength());
  return dialogue;
}

// Both portraits halfway through a cross-fade again: `fade` runs over 0.5 s, so the frames
// sweep through it every 25 frames.
void KeepCrossFading(DialogueSystem& dialogue, int frame) {
  const float fade = static_cast<float>(frame % 25) / 25.0f;
  for (PortraitSlot& slot : dialogue.portraits.portraits) {
    slot.fade = fade;
    slot.fadeState =
        &slot == &dialogue.portraits.Active() ? PortraitFade::kFadingIn : PortraitFade::kFadingOut;
  }
}

// The rows of the long line as the bar lays them out.
int RowCount() {
  const AtlasFont* font = TheWorld().interface->fontList.Font(0);
  if (!font) return 0;
  return static_cast<int>(
      WrapText(std::u16string(u"Dr Okafor: ") + kLongLine, 648, WidthIn(*font)).size());
}

void BM_DialogueOurs(benchmark::State& state) {
  auto dialogue = SecondLine();
  const int rows = RowCount();
  const PortraitPair& pair = dialogue->portraits;
  if (rows != 4 || !pair.portraits[0].current || !pair.portraits[1].current || !dialogue->bar ||
      !dialogue->bar->tileSet) {
    const std::string what =
        "the line has " + std::to_string(rows) + " rows (4 wanted), or a picture did not load";
    state.SkipWithError(what.c_str());
    return;
  }
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      KeepCrossFading(*dialogue, frame);
      dialogue->Update(kDt);
      device->Clear(0xFF000000);
      dialogue->Draw();
      device->Present();
    }
  }
  state.counters["rows"] = rows;
}

// --- plain SDL ------------------------------------------------------------------------------

struct PlainTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

PlainTexture FromSurface(SDL_Renderer* r, SDL_Surface* surface) {
  PlainTexture t;
  if (!surface) return t;
  t.texture = SDL_CreateTextureFromSurface(r, surface);
  t.width = surface->w;
  t.height = surface->h;
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Color Colour(uint32_t argb) {
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                   static_cast<Uint8>(argb), 255};
}

void BM_DialoguePlainSdl(benchmark::State& state) {
  World& world = TheWorld();
  TTF_Init();
  TTF_Font* font = TTF_OpenFontDPI(kSans, kPointSize, 96, 96);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  auto picture = [&](const std::u16string& path) {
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
    }
    return t;
  };
  const PlainTexture bar = picture(u"scenes\\sidebar\\dialoguebar.png");
  const PlainTexture nurse = picture(u"scenes\\characters\\nurse.png");
  const PlainTexture okafor = picture(u"scenes\\characters\\okafor.png");
  const std::string text = "Dr Okafor: " + ToUtf8(kLongLine);
  const PlainTexture rows =
      FromSurface(r, TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), Colour(kTextColour), 648));
  const PlainTexture name =
      FromSurface(r, TTF_RenderUTF8_Blended(font, "Dr Okafor: ", Colour(kNameColour)));
  const PlainTexture more =
      FromSurface(r, TTF_RenderUTF8_Blended(font, "Click to continue", Colour(kNameColour)));
  const int rowHeight = TTF_FontLineSkip(font);
  auto copy = [r](const PlainTexture& t, int x, int y, int alpha) {
    if (!t.texture) return;
    SDL_SetTextureAlphaMod(t.texture, static_cast<Uint8>(alpha));
    const SDL_Rect dst{x, y, t.width, t.height};
    SDL_RenderCopy(r, t.texture, nullptr, &dst);
  };
  const SDL_Rect full{0, 0, 1024, 768};
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      const int fadeIn = static_cast<int>(static_cast<float>(frame % 25) / 25.0f * 255.0f);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      copy(bar, 0, 768 - bar.height, 255);
      copy(more, 875 - more.width + 5, 750 - rowHeight + 5, 255);
      copy(name, 227, 658, 255);
      for (int row = 0; row < 4; ++row) {
        const int left = row == 0 ? 227 + name.width : 227;
        const SDL_Rect clip{left, 658 + row * rowHeight, 875 - left, rowHeight};
        SDL_RenderSetClipRect(r, &clip);
        copy(rows, 227, 658, 255);
        SDL_RenderSetClipRect(r, &full);
      }
      copy(nurse, 107 - nurse.width / 2, 513, 255 - fadeIn);
      copy(okafor, 107 - okafor.width / 2, 513, fadeIn);
      SDL_RenderPresent(r);
    }
  }
  for (const PlainTexture* t : {&bar, &nurse, &okafor, &rows, &name, &more})
    if (t->texture) SDL_DestroyTexture(t->texture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  TTF_CloseFont(font);
}

BENCHMARK(BM_DialogueOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialoguePlainSdl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"Dialogue300Frames", "BM_DialogueOurs", "BM_DialoguePlainSdl"}});
}
