// Text costs, headless: building a glyph atlas from a font packed in an archive, laying out a
// screenful of wrapped text, and drawing it, against the same screen drawn with SDL_ttf's own
// wrapped rendering in two forms: one surface per paragraph rendered each frame (the plain way
// to show text with SDL; the atlas pays for itself when ours stays well below 1), and each
// paragraph rendered once and its texture copied every frame (what a careful program does
// with text that does not change; aim at 1.1 or below).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/utf.h"
#include "platform/device.h"
#include "platform/window.h"
#include "ratio_main.h"
#include "resources/archive.h"
#include "ui/text/font_list.h"
#include "ui/text/text_draw.h"

namespace {

constexpr char kSerif[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr int kPointSize = 12;
constexpr int kParagraphs = 4;

// About 500 characters; four of them make the screen of about 2,000 characters.
const char16_t kParagraph[] =
    u"The patient arrived at the clinic late in the evening with a high fever, a dry cough and "
    u"a rash that had spread from both wrists to the elbows over two days. The nurse took a "
    u"swab from the throat and sent it to the lab, where the culture was set to grow overnight. "
    u"A blood sample was typed while the doctor read the notes of the earlier visits and "
    u"compared the scans of the chest. Nothing in the file explained the rash, so the team "
    u"asked the family about recent travel, pets and new medicines taken at home.";

TextRect ParagraphRect(int i) {
  const int left = (i % 2) * 512 + 16;
  const int top = (i / 2) * 384 + 16;
  return TextRect{left, top, left + 480, top + 352};
}

// A data root with the serif face packed in data/interface.dat, registered like the game does.
struct PackedFont {
  std::unique_ptr<ArchiveSet> set;
  PackedFont() {
    const auto root = std::filesystem::temp_directory_path() / "larkspur_text_bench";
    std::filesystem::create_directories(root / "data");
    std::ifstream in(kSerif, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    WriteArchive((root / "data" / "interface.dat").string(),
                 {ArchiveSource{u"interface\\fonts\\serif.ttf", bytes}});
    set = std::make_unique<ArchiveSet>(root.string());
    InstallArchivedFonts();
  }
};

struct Headless {
  std::unique_ptr<Window> window;
  Headless() {
    WindowConfig config;
    config.headless = true;
    std::string error;
    window = Window::Create(config, &error);
    device = window ? window->GetRenderer() : nullptr;
  }
  ~Headless() { device = nullptr; }
};

FontListData SerifList() {
  FontListData data;
  CopyWide(data.fonts[0].faceName, 80, u"DejaVu Serif");
  data.fonts[0].pointSize = kPointSize;
  data.fontCount = 1;
  data.colours[0] = 0xFFFFFFFF;
  data.colours[2] = 0xFF000000;
  data.colourCount = 3;
  return data;
}

void BM_BuildAtlas(benchmark::State& state) {
  PackedFont packed;
  Headless headless;
  for (auto _ : state) {
    AtlasFont font(u"DejaVu Serif", kPointSize, 0);
    if (!font.BuildAtlas()) state.SkipWithError("atlas not built");
  }
}

void BM_LayoutScreen(benchmark::State& state) {
  PackedFont packed;
  FontList fonts;
  fonts.Load(SerifList());
  int lines = 0;
  for (auto _ : state) {
    for (int i = 0; i < kParagraphs; ++i) {
      int w = 0, h = 0;
      lines += MeasureWrapped(fonts, 0, ParagraphRect(i), kParagraph, &w, &h, 0);
    }
  }
  benchmark::DoNotOptimize(lines);
}

void BM_DrawScreenOurs(benchmark::State& state) {
  PackedFont packed;
  Headless headless;
  FontList fonts;
  fonts.Load(SerifList());
  for (auto _ : state) {
    device->Clear(0xFF203040);
    for (int i = 0; i < kParagraphs; ++i)
      DrawTextInRect(fonts, 0, ParagraphRect(i), 0, kParagraph, 255, 0);
    device->Present();
  }
  state.counters["chars"] = kParagraphs * static_cast<double>(std::size(kParagraph) - 1);
}

// The plain program's set-up: a 1024x768 software renderer and the paragraph's font, released
// when the benchmark ends (an early return included).
struct PlainTtf {
  PlainTtf() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    TTF_Init();
    target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(target);
    font = TTF_OpenFontDPI(kSerif, kPointSize, 96, 96);
  }
  ~PlainTtf() {
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  SDL_Surface* target = nullptr;
  SDL_Renderer* r = nullptr;
  TTF_Font* font = nullptr;
};

void BM_DrawScreenPlainTtf(benchmark::State& state) {
  PlainTtf plain;
  SDL_Renderer* r = plain.r;
  TTF_Font* font = plain.font;
  const std::string text = ToUtf8(kParagraph);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0x20, 0x30, 0x40, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kParagraphs; ++i) {
      const TextRect rect = ParagraphRect(i);
      SDL_Surface* s =
          TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                         static_cast<Uint32>(rect.right - rect.left));
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
      const SDL_Rect dst{rect.left, rect.top, s->w, s->h};
      SDL_RenderCopy(r, t, nullptr, &dst);
      SDL_DestroyTexture(t);
      SDL_FreeSurface(s);
    }
    SDL_RenderPresent(r);
  }
}

// The careful plain program: each paragraph rendered once with SDL_ttf before the frames, its
// texture copied every frame. What drawing from the atlas costs beyond copying finished text.
void BM_DrawScreenPlainCached(benchmark::State& state) {
  PlainTtf plain;
  SDL_Renderer* r = plain.r;
  TTF_Font* font = plain.font;
  const std::string text = ToUtf8(kParagraph);
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> paragraphs;
  for (int i = 0; i < kParagraphs; ++i) {
    const TextRect rect = ParagraphRect(i);
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(rect.right - rect.left));
    if (!s) {
      for (const auto& paragraph : paragraphs) SDL_DestroyTexture(paragraph.first);
      state.SkipWithError("SDL_ttf rendered nothing");
      return;
    }
    paragraphs.emplace_back(SDL_CreateTextureFromSurface(r, s),
                            SDL_Rect{rect.left, rect.top, s->w, s->h});
    SDL_FreeSurface(s);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0x20, 0x30, 0x40, 255);
    SDL_RenderClear(r);
    for (const auto& [texture, dst] : paragraphs) SDL_RenderCopy(r, texture, nullptr, &dst);
    SDL_RenderPresent(r);
  }
  for (const auto& paragraph : paragraphs) SDL_DestroyTexture(paragraph.first);
}

BENCHMARK(BM_BuildAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScreenOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScreenPlainTtf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScreenPlainCached)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"DrawScreen", "BM_DrawScreenOurs", "BM_DrawScreenPlainTtf"},
       {"DrawScreenVsCached", "BM_DrawScreenOurs", "BM_DrawScreenPlainCached"}});
}
