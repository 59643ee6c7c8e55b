// One font of the font list, drawn as textured quads from a glyph atlas that fills as text
// uses it, and from glyph pages beside it for the letters the atlas has no slot for.
//
// Glyph slots: the slot of a character c is c from 32 to 255 and c - 744 from 1000 to 1255
// (GlyphIndex). Slots 32 to 511 can be built, so the atlas covers the characters 32 to 255 and
// 1000 to 1255 (Cyrillic starts at 1024). Every other character of 32 and above that the face
// provides is drawn from the font's glyph pages (ui/text/glyph_pages.h), made on demand, and
// measured, wrapped, fitted and kept in text pictures exactly like an atlas glyph. A character
// the face lacks, or one that comes after the pages are full, is measured as nothing and not
// drawn (logged once per font), never drawn as another character's glyph.
//
// Open finds the face and its line height only; a glyph is rasterised the first time a text
// measured or drawn with the font holds it, and stays in the atlas (or on its page) for the
// font's life, so a font costs nothing until it is used and only what it shows. BuildAtlas
// rasterises every slot at once. The atlas pixels (white, alpha = coverage) stay on the CPU:
// the texture follows them when glyphs are added, and after a device reset
// (ReleaseDrawResources, then CreateDrawResources) it is made again without rasterising; the
// pages do the same. The atlas grows taller, then wider, as glyphs come; a glyph too large
// for the biggest texture is left without ink.
//
// Text metrics follow the A, B, C widths of each glyph: A is the space before the ink, B the
// ink width, C the space after it; a character advances the pen by A + B + C. Lines are
// LineHeight() apart; a line feed starts a new line and other characters below 32 are ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/renderer.h"
#include "ui/text/glyph_pages.h"
#include "ui/text/text_pictures.h"

class RasterFont;

constexpr int kFirstGlyphSlot = 32;
constexpr int kGlyphSlotCount = 512;

// Font flags as the font list writes them.
constexpr int32_t kFontBold = 1;
constexpr int32_t kFontItalic = 2;
constexpr int32_t kFontDepthTest = 4;  // kept for the flag layout; drawing has no depth buffer
constexpr int32_t kFontShadow = 8;
constexpr int32_t kFontStroke = 16;

constexpr int kNoGlyph = -1;
// The first character of the upper slots (256 to 511 hold the characters 1000 to 1255).
constexpr char16_t kUpperGlyphStart = 1000;

// The glyph slot of a character, or kNoGlyph for one the atlas does not hold (controls below
// 32, 256 to 999, 1256 and above).
inline int GlyphIndex(char16_t c) {
  if (c >= kFirstGlyphSlot && c < 256) return c;
  if (c >= kUpperGlyphStart && c < kUpperGlyphStart + (kGlyphSlotCount - 256))
    return c - (kUpperGlyphStart - 256);
  return kNoGlyph;
}

// The character slot `slot` (32 to 511) holds: GlyphIndex backwards.
inline char16_t GlyphCharacter(int slot) {
  return static_cast<char16_t>(slot < 256 ? slot : slot + (kUpperGlyphStart - 256));
}

// Whether a character has a slot in the atlas: 32 to 255 and 1000 to 1255.
inline bool HasOwnGlyph(char16_t c) { return GlyphIndex(c) != kNoGlyph; }

class AtlasFont {
 public:
  // Stores the face (cut to 79 units; at most 31 are used to find the face), size and flags.
  AtlasFont(const char16_t* faceName, int32_t pointSize, int32_t fontFlags);
  ~AtlasFont();  // releases the texture, the atlas and the face
  AtlasFont(const AtlasFont&) = delete;
  AtlasFont& operator=(const AtlasFont&) = delete;

  // Opens the face and sets the line height and an empty atlas; glyphs follow on first use.
  // False (logged) when no face can be opened. Opening again starts a fresh atlas.
  bool Open();
  // Opens the face and rasterises every glyph slot into the atlas, then, when there is a
  // device, makes its texture. False (logged) when no face can be opened, the glyphs cannot
  // fit the largest texture, or the texture cannot be made.
  bool BuildAtlas();
  // Makes the texture from the kept atlas pixels if it is missing or older than the pixels.
  // False when there is no atlas or no device, or the renderer refuses the texture.
  bool CreateDrawResources();
  // Releases the texture (device reset); the atlas pixels stay.
  void ReleaseDrawResources();
  // Releases the texture and the atlas pixels; the font must be opened again to draw.
  void ReleaseAtlas();

  // Size of the text's block: the widest line and LineHeight() times the number of lines.
  // Rasterises the text's glyphs that are not in the atlas yet. False when text or an output
  // is null.
  bool MeasureText(const char16_t* text, int* width, int* height) const;
  // Draws the text with its top-left corner at (x, y), every glyph tinted by `colour` (ARGB),
  // in one triangle batch per 1024 glyphs, rasterising glyphs it meets for the first time. A
  // text drawn again and again in one colour at a whole-pixel position is drawn from its kept
  // picture in one copy (ui/text/text_pictures.h). False when there is no device or no atlas.
  bool DrawTextAt(float x, float y, uint32_t colour, const char16_t* text);

  // Whether the font draws `c` as itself: the face provides it and, off the atlas slots, it has
  // a place on the glyph pages. The glyph is made here when it is not yet (a letter typed for
  // the first time); a letter the face lacks is answered without a log line. False for
  // controls and when the font is not open.
  bool HasLetter(char16_t c) const;
  // Whether the face provides a glyph of its own for `codePoint` (nothing is rasterised).
  bool Provides(char32_t codePoint) const;

  int LineHeight() const { return lineHeight; }
  bool HasAtlas() const { return !atlasPixels.empty(); }
  const std::vector<uint32_t>& AtlasPixels() const { return atlasPixels; }
  // How many glyph slots have been rasterised since the font was opened.
  int RasterisedGlyphs() const { return rasterisedCount; }
  // The glyph pages of the letters off the atlas slots.
  const GlyphPages& Pages() const { return pages; }
  // How many texts are kept as pictures, and their bytes.
  size_t KeptTexts() const { return pictures.Count(); }
  size_t KeptTextBytes() const { return pictures.Bytes(); }

  char16_t faceName[80] = {};
  int32_t pointSize = 0;
  int32_t fontFlags = 0;
  Texture* texture = nullptr;  // owned; made on `textureDevice`
  Renderer* textureDevice = nullptr;
  // Metrics and texture rectangles, valid for the slots rasterised so far; the atlas is a
  // cache that measuring fills, hence mutable.
  mutable GlyphWidths glyphWidths[kGlyphSlotCount] = {};
  mutable GlyphRect texCoords[kGlyphSlotCount] = {};
  mutable uint32_t texWidth = 0, texHeight = 0;

 private:
  // Where a character's glyph is: its widths and, when it has ink, its texels and texture.
  struct GlyphCell {
    GlyphWidths widths;
    const uint32_t* ink = nullptr;  // the cell's top-left texel; null without ink
    size_t stride = 0;              // texels from one row of the cell to the next
    int page = -1;                  // -1: the atlas, else the glyph page
    GlyphRect rect;
  };
  // The glyph of `c` as measured and drawn (after AddGlyphs); false when it has none.
  bool FindGlyph(char16_t c, GlyphCell* out) const;
  void FlushBatch();
  // Draws `text` from its kept picture, making the picture when the text has been drawn often
  // enough; false when it is not drawn that way (it is then drawn glyph by glyph).
  bool DrawKeptText(float x, float y, uint32_t colour, const char16_t* text);
  // The picture of `text`'s glyphs in `colour` as DrawTextAt lays them out from x = 0; false
  // when it has no ink.
  bool MakeTextPicture(const char16_t* text, uint32_t colour, TextPictures::Picture* out) const;
  // Rasterises the glyphs of `text` that are missing, in the atlas or on the pages; false when
  // the font is not open.
  bool AddGlyphs(const char16_t* text) const;
  bool AddGlyph(int slot) const;
  // Finds room for a cell `width` wide, growing the atlas when needed; false when it cannot.
  bool PlaceCell(int width, int* x, int* y) const;
  // Re-lays every placed cell into an atlas `width` wide and `height` tall.
  void Relayout(int width, int height) const;
  void UpdateTexCoords(int slot) const;

  int lineHeight = 0;
  std::unique_ptr<RasterFont> raster;
  mutable std::vector<uint32_t> atlasPixels;  // texWidth x texHeight ARGB
  mutable bool rasterised[kGlyphSlotCount] = {};
  mutable int rasterisedCount = 0;
  mutable int cellX[kGlyphSlotCount] = {};
  mutable int cellY[kGlyphSlotCount] = {};
  mutable std::vector<int> placed;     // slots with ink, in the order they were placed
  mutable int nextX = 0, nextY = 0;    // where the next cell goes
  mutable bool pixelsChanged = false;  // the texture is older than the atlas pixels
  mutable GlyphPages pages;            // the letters without a slot
  std::vector<Vertex> batch;
  Texture* batchTexture = nullptr;  // the texture the batch's quads sample
  TextPictures pictures;
};
