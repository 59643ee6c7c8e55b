// Glyph rasterising on SDL2_ttf with faces found by fontconfig (see font_raster.h).
//
// Registered fonts keep their bytes (copied, or the caller's malloc'd buffer taken over);
// every face opened from one holds a shared reference to them, because FreeType reads the font data
// for as long as the face is open. Bold and italic pick the registered or installed face whose
// style matches; when the chosen face lacks the style, SDL_ttf synthesises it.
//
// Glyph geometry: SDL_ttf renders one glyph into a surface whose height is the font height
// (top row = ascent line) and whose pen origin lies at column max(0, -minx). The ink box is
// the span of columns that really hold ink, so the coverage bitmap never loses a column, and
// A and C are measured from the pen so that A + B + C stays the advance.
#include "platform/font_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "base/utf.h"

namespace {

constexpr int kMinPointSize = 1;
constexpr int kMaxPointSize = 400;
constexpr unsigned kDpi = 96;

// Last resort when fontconfig finds nothing: the sans face every supported system installs.
const char* const kFallbackFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsAsciiNoCase(const std::string& text, const char* part) {
  const size_t n = std::strlen(part);
  if (n > text.size()) return false;
  for (size_t i = 0; i + n <= text.size(); ++i) {
    size_t k = 0;
    while (k < n && FoldAscii(text[i + k]) == FoldAscii(part[k])) ++k;
    if (k == n) return true;
  }
  return false;
}

bool EqualsAsciiNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool StyleIsBold(const std::string& style) { return ContainsAsciiNoCase(style, "bold"); }
bool StyleIsItalic(const std::string& style) {
  return ContainsAsciiNoCase(style, "italic") || ContainsAsciiNoCase(style, "oblique");
}

bool EnsureTtf() {
  static bool ready = false;
  if (ready) return true;
  if (TTF_Init() != 0) {
    LogMessage("Font rasteriser cannot start: %s", TTF_GetError());
    return false;
  }
  ready = true;
  return true;
}

// A registered font file's bytes in a malloc'd buffer.
struct FontFile {
  uint8_t* data = nullptr;
  size_t size = 0;
  FontFile(uint8_t* bytes, size_t count) : data(bytes), size(count) {}
  ~FontFile() { std::free(data); }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
};
using FontBytes = std::shared_ptr<const FontFile>;

struct RegisteredFont {
  std::string family;  // UTF-8, as stored in the font
  std::string style;
  bool bold = false;
  bool italic = false;
  FontBytes bytes;
};

std::vector<RegisteredFont>& Registry() {
  static std::vector<RegisteredFont> fonts;
  return fonts;
}

// Where a face comes from: registered bytes or a file of the system (with its face index).
struct FaceSource {
  FontBytes bytes;
  std::string file;
  long index = 0;
  bool bold = false;        // the face itself is bold
  bool italic = false;      // the face itself is italic or oblique
  std::string family;       // an installed face's family name (fontconfig's first)
  bool familyAsked = true;  // the face is of the family asked for, not a stand-in
};

TTF_Font* OpenSource(const FaceSource& source, int pointSize) {
  if (source.bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes->data, static_cast<int>(source.bytes->size));
    if (!rw) return nullptr;
    return TTF_OpenFontIndexDPIRW(rw, 1, pointSize, 0, kDpi, kDpi);
  }
  return TTF_OpenFontIndexDPI(source.file.c_str(), pointSize, source.index, kDpi, kDpi);
}

class SdlRasterFont : public RasterFont {
 public:
  SdlRasterFont(TTF_Font* font, FontBytes bytes) : font_(font), bytes_(std::move(bytes)) {}
  ~SdlRasterFont() override { TTF_CloseFont(font_); }
  SdlRasterFont(const SdlRasterFont&) = delete;
  SdlRasterFont& operator=(const SdlRasterFont&) = delete;

  std::u16string FamilyName() const override {
    const char* name = TTF_FontFaceFamilyName(font_);
    return ToUtf16(name ? name : "");
  }
  std::u16string StyleName() const override {
    const char* name = TTF_FontFaceStyleName(font_);
    return ToUtf16(name ? name : "");
  }
  int Ascent() const override { return TTF_FontAscent(font_); }
  int Descent() const override { return -TTF_FontDescent(font_); }
  int Height() const override { return TTF_FontHeight(font_); }
  bool HasGlyph(char32_t codePoint) const override {
    return TTF_GlyphIsProvided32(font_, codePoint) != 0;
  }
  bool RenderGlyph(char32_t codePoint, GlyphImage* out) override;

 private:
  TTF_Font* font_;
  FontBytes bytes_;  // keeps memory fonts alive while the face is open
};

bool SdlRasterFont::RenderGlyph(char32_t codePoint, GlyphImage* out) {
  if (!out) return false;
  *out = GlyphImage{};
  out->height = std::max(0, Height());
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
    LogMessage("Glyph U+%04X has no metrics: %s", static_cast<unsigned>(codePoint), TTF_GetError());
    return false;
  }
  out->c = advance;
  if (maxX <= minX) return true;  // no ink box (the space): only the advance counts

  SDL_Surface* rendered =
      TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return true;  // nothing drawable: keep the advance, draw no ink
  SDL_Surface* surface = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
      LogMessage("Glyph U+%04X cannot be converted: %s", static_cast<unsigned>(codePoint),
                 SDL_GetError());
      return false;
    }
  }
  SDL_LockSurface(surface);
  const int rows = std::min(surface->h, out->height);
  auto alphaAt = [surface](int x, int y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  // The ink box: the columns that really hold ink (the metrics' box can be wider or, for
  // synthesised styles, narrower), clipped to the surface.
  const int pen = std::max(0, -minX);
  int left = surface->w;
  int right = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  left = std::max(left, 0);
  right = std::min(right, surface->w);
  if (right > left) {
    out->a = left - pen;
    out->b = right - left;
    out->c = advance - out->a - out->b;
    out->width = out->b;
    out->coverage.assign(static_cast<size_t>(out->width) * out->height, 0);
    for (int y = 0; y < rows; ++y)
      for (int x = left; x < right; ++x)
        out->coverage[static_cast<size_t>(y) * out->width + (x - left)] = alphaAt(x, y);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

// The best registered face of `family`: the exact style if there is one, else the face with
// the fewest unwanted styles (a missing wanted style is synthesised later).
bool FindRegistered(const std::string& family, bool bold, bool italic, FaceSource* source) {
  const RegisteredFont* best = nullptr;
  int bestScore = -1;
  for (const RegisteredFont& font : Registry()) {
    if (!EqualsAsciiNoCase(font.family, family)) continue;
    int score = 0;
    if (font.bold == bold)
      score += 2;
    else if (!font.bold)
      score += 1;
    if (font.italic == italic)
      score += 2;
    else if (!font.italic)
      score += 1;
    if (score > bestScore) {
      best = &font;
      bestScore = score;
    }
  }
  if (!best) return false;
  source->bytes = best->bytes;
  source->bold = best->bold;
  source->italic = best->italic;
  return true;
}

// fontconfig's best installed face for the family (or its own substitute for an unknown one).
bool FindInstalled(const std::string& family, bool bold, bool italic, FaceSource* source) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  // The name goes in as a plain value, never through the pattern-name parser, so characters
  // such as ':' or '-' in a face name cannot add properties to the query.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  bool found = false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    source->bytes.reset();
    source->file = reinterpret_cast<const char*>(file);
    source->index = index;
    source->bold = weight >= FC_WEIGHT_DEMIBOLD;
    source->italic = slant != FC_SLANT_ROMAN;
    // fontconfig answers every name with some face: it is the family asked for only when one
    // of the face's family names is that name.
    source->family.clear();
    source->familyAsked = false;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      const std::string text = reinterpret_cast<const char*>(name);
      if (i == 0) source->family = text;
      if (EqualsAsciiNoCase(text, family)) source->familyAsked = true;
    }
    found = true;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

// fontconfig loses a few hundred bytes while parsing its configuration, once per process;
// leak-checking builds are told to ignore what the library itself leaks.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARKSPUR_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(LARKSPUR_LEAK_CHECKS)
#define LARKSPUR_LEAK_CHECKS 1
#endif
#ifdef LARKSPUR_LEAK_CHECKS
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

bool RegisterFontFromMemory(const uint8_t* bytes, size_t size, std::u16string* familyName) {
  if (!bytes || size == 0 || size > 0x7FFFFFFF) {
    LogMessage("Font not registered: %zu bytes is no font", size);
    return false;
  }
  auto* copy = static_cast<uint8_t*>(std::malloc(size));
  if (!copy) {
    LogMessage("Font not registered: no memory for %zu bytes", size);
    return false;
  }
  std::memcpy(copy, bytes, size);
  return RegisterFontBuffer(copy, size, familyName);
}

bool RegisterFontBuffer(uint8_t* bytes, size_t size, std::u16string* familyName) {
  if (!bytes || size == 0 || size > 0x7FFFFFFF) {
    std::free(bytes);
    LogMessage("Font not registered: %zu bytes is no font", size);
    return false;
  }
  auto copy = std::make_shared<const FontFile>(bytes, size);
  if (!EnsureTtf()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(copy->data, static_cast<int>(copy->size));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, 12) : nullptr;
  if (!font) {
    LogMessage("Font not registered: %s", TTF_GetError());
    return false;
  }
  const char* family = TTF_FontFaceFamilyName(font);
  const char* style = TTF_FontFaceStyleName(font);
  RegisteredFont entry;
  entry.family = family ? family : "";
  entry.style = style ? style : "";
  TTF_CloseFont(font);
  if (entry.family.empty()) {
    LogMessage("Font not registered: it has no family name");
    return false;
  }
  entry.bold = StyleIsBold(entry.style);
  entry.italic = StyleIsItalic(entry.style);
  entry.bytes = std::move(copy);
  if (familyName) *familyName = ToUtf16(entry.family);
  // The same file registered again (fonts loaded a second time) is kept once.
  for (const RegisteredFont& known : Registry())
    if (known.family == entry.family && known.style == entry.style &&
        known.bytes->size == entry.bytes->size &&
        std::memcmp(known.bytes->data, entry.bytes->data, entry.bytes->size) == 0)
      return true;
  Registry().push_back(std::move(entry));
  return true;
}

void ClearRegisteredFonts() { Registry().clear(); }

bool FontFaceInstalled(const char16_t* faceName) {
  const std::string family = ToUtf8(faceName ? faceName : u"");
  FaceSource source;
  return !family.empty() && FindInstalled(family, false, false, &source) && source.familyAsked;
}

size_t RegisteredFontCount() { return Registry().size(); }

std::unique_ptr<RasterFont> OpenRasterFont(const char16_t* faceName, int pointSize, bool bold,
                                           bool italic) {
  if (pointSize < kMinPointSize || pointSize > kMaxPointSize) {
    LogMessage("Font size %d refused (sizes are %d to %d points)", pointSize, kMinPointSize,
               kMaxPointSize);
    return nullptr;
  }
  if (!EnsureTtf()) return nullptr;
  const std::string family = ToUtf8(faceName);
  const std::string request = family.empty() ? std::string("sans-serif") : family;

  // Candidates in order, each looked up only when the one before could not be opened.
  auto open = [pointSize, bold, italic](const FaceSource& source) -> std::unique_ptr<RasterFont> {
    TTF_Font* font = OpenSource(source, pointSize);
    if (!font) return nullptr;
    int style = TTF_STYLE_NORMAL;
    if (bold && !source.bold) style |= TTF_STYLE_BOLD;
    if (italic && !source.italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    return std::make_unique<SdlRasterFont>(font, source.bytes);
  };
  FaceSource source;
  if (!family.empty() && FindRegistered(family, bold, italic, &source))
    if (auto font = open(source)) return font;
  if (FindInstalled(request, bold, italic, &source)) {
    if (!family.empty() && !source.familyAsked)
      LogMessage("Font face \"%s\" is neither archived nor installed; \"%s\" stands in for it",
                 family.c_str(), source.family.c_str());
    if (auto font = open(source)) return font;
  }
  if (FindInstalled("sans-serif", bold, italic, &source))
    if (auto font = open(source)) return font;
  for (const char* file : kFallbackFiles) {
    FaceSource fallback;
    fallback.file = file;
    if (auto font = open(fallback)) return font;
  }
  LogMessage("No font face can be opened for \"%s\"", family.c_str());
  return nullptr;
}
