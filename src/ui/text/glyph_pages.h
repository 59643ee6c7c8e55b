// Glyph pages: the letters a font draws beyond its atlas slots (atlas_font.h), made on demand.
//
// The atlas has fixed slots for Latin-1 and Cyrillic. Every other character the font's face
// provides (Latin Extended, Greek, typographic dashes, quotes and ellipsis, the euro sign, ...)
// gets a cell on a glyph page the first time a text measured or drawn with the font holds it,
// or when a caller asks for the letter (AtlasFont::HasLetter, as the name entry does for a typed
// letter). Cells are laid out as in the atlas: B x LineHeight() pixels, left to right in rows
// one pixel apart, in the order the letters come. Each page is a texture of its own, PageWidth()
// texels wide; it starts as tall as one line (a power of two) and doubles in height up to its
// width as letters come, and then the next page is started. A font that never meets such a
// letter has no page at all.
//
// Bounded: a font makes at most kMaxGlyphPages pages and remembers at most kMaxPageLetters
// characters (those with a cell and those its face lacks). Once a limit is reached, every
// further new character measures as nothing and is not drawn, with one log line per font. A
// character the face lacks also measures as nothing and is not drawn (one log line per font),
// never drawn as the face's box for a missing glyph.
//
// The pixels (white, alpha = coverage) stay on the CPU like the atlas's: a page's texture
// follows its pixels at the next CreateDrawResources, and after a device reset it is made again
// without rasterising.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class RasterFont;
class Renderer;
class Texture;

// The A, B and C widths of a glyph: A the space before the ink, B the ink width, C the space
// after it; the pen advances by A + B + C.
struct GlyphWidths {
  int32_t a = 0, b = 0, c = 0;
};

struct GlyphRect {  // texture rectangle in 0..1
  float left = 0, top = 0, right = 0, bottom = 0;
};

class GlyphPages {
 public:
  static constexpr int kMaxGlyphPages = 8;
  static constexpr size_t kMaxPageLetters = 4096;

  // A letter on the pages: its widths and, when it has ink, its cell.
  struct Glyph {
    GlyphWidths widths;
    int page = -1;  // -1: no ink (a space, or a cell wider than a page)
    int x = 0, y = 0;
  };

  GlyphPages() = default;
  ~GlyphPages();  // destroys the textures
  GlyphPages(const GlyphPages&) = delete;
  GlyphPages& operator=(const GlyphPages&) = delete;

  // Forgets every letter and page and starts over for lines `lineHeight` tall, textures of at
  // most `maxTextureSize` texels a side, and a font called `fontName` in the log.
  void Reset(int lineHeight, int maxTextureSize, const std::string& fontName);

  // The glyph of `c`, rasterising it with `raster` the first time; null when the face lacks
  // the letter or a limit is reached (logged once per font each).
  const Glyph* Add(char16_t c, RasterFont& raster);
  // The glyph of `c` if it has been added; null otherwise.
  const Glyph* Find(char16_t c) const;

  // The top-left texel of the glyph's cell (rows PageWidth() texels apart); null without ink.
  const uint32_t* CellPixels(const Glyph& glyph) const;
  // The glyph's texture rectangle on its page (an empty one without ink).
  GlyphRect TexCoords(const Glyph& glyph) const;
  // The texture of page `page`, null before CreateDrawResources made it.
  Texture* PageTexture(int page) const;

  // Makes or updates the textures of the pages whose pixels changed. False when a texture
  // cannot be made (logged) or there is no device.
  bool CreateDrawResources();
  // Releases the textures (device reset); the pixels stay.
  void ReleaseDrawResources();

  int PageWidth() const { return pageWidth; }
  int PageCount() const { return static_cast<int>(pages.size()); }
  int PageHeight(int page) const;
  // Letters remembered (with a cell or known to be missing) and bytes of page pixels.
  size_t Letters() const { return glyphs.size(); }
  size_t PixelBytes() const;

 private:
  struct Page {
    std::vector<uint32_t> pixels;  // pageWidth x height ARGB
    int height = 0;
    Texture* texture = nullptr;
    bool changed = true;  // the texture is older than the pixels
  };
  struct Entry {
    bool drawn = false;  // false: the face lacks the letter
    Glyph glyph;
  };

  // Finds room for a cell `width` wide on the last page, growing it or starting a new page;
  // false when the pages are full.
  bool PlaceCell(int width, int* page, int* x, int* y);

  int lineHeight = 0;
  int pageWidth = 0;
  int maxPageHeight = 0;
  std::string name;
  std::unordered_map<char16_t, Entry> glyphs;
  std::vector<Page> pages;
  int nextX = 0, nextY = 0;   // where the next cell goes on the last page
  Renderer* owner = nullptr;  // the device the textures were made on
  bool reportedMissing = false;
  bool full = false;  // a limit was reached (and logged): no new letter is taken
  bool reportedTexture = false;
};
