// Glyph rasterising for the text atlases (FreeType through SDL2_ttf, faces found by fontconfig).
//
// The text layer builds one glyph atlas per font of its font list. It needs three things from
// the system, all of which live here:
//   - fonts shipped inside the data archives, registered from memory under their own family
//     name (read from the font file) and visible only to this process;
//   - opening a face by name at a size in points (96 pixels per inch) with bold and italic:
//     registered fonts first, then the system's fonts through fontconfig, then a default sans
//     face; bold and italic use the matching face when there is one, else a synthesised style;
//   - per character: advance widths split as the layout uses them (A: space before the ink,
//     B: ink width, C: space after it; advance = A + B + C) and a coverage bitmap of B x
//     Height() pixels whose top row is the font's ascent line.
//
// Nothing here touches the renderer; the bitmaps are plain bytes the caller turns into
// textures. Failures are return values with one diagnostic line in the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One rasterised character. `coverage` holds width x height bytes, row by row (0 = no ink,
// 255 = full ink). width equals b; a glyph without ink (the space) has width 0.
struct GlyphImage {
  int a = 0;  // pixels from the pen to the first ink column (may be negative)
  int b = 0;  // ink width in pixels
  int c = 0;  // pixels from the last ink column to the next pen position (may be negative)
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

class RasterFont {
 public:
  virtual ~RasterFont() = default;

  // Family and style of the face that was actually opened (UTF-16), e.g. "DejaVu Sans", "Bold".
  virtual std::u16string FamilyName() const = 0;
  virtual std::u16string StyleName() const = 0;

  // Vertical metrics in pixels: ascent above the baseline, descent below it (positive), and
  // the cell height every glyph bitmap has.
  virtual int Ascent() const = 0;
  virtual int Descent() const = 0;
  virtual int Height() const = 0;

  // Whether the face has its own glyph for the code point (else the face's "missing" glyph is
  // what RenderGlyph draws).
  virtual bool HasGlyph(char32_t codePoint) const = 0;

  // Metrics and coverage of one code point into `out`. False (logged) when the face cannot
  // rasterise it; `out` is then an empty glyph.
  virtual bool RenderGlyph(char32_t codePoint, GlyphImage* out) = 0;
};

// Registers a font file (TrueType or OpenType) held in memory for this process under the
// family name stored in the font. The bytes are copied and stay registered until
// ClearRegisteredFonts or the end of the process. Returns false (logged) when the bytes are
// not a usable font; `familyName` (may be null) receives the family name on success.
bool RegisterFontFromMemory(const uint8_t* bytes, size_t size, std::u16string* familyName);
// The same without a copy: takes over `bytes`, a buffer from malloc (freed with std::free,
// also when the bytes are refused).
bool RegisterFontBuffer(uint8_t* bytes, size_t size, std::u16string* familyName);

// Forgets every registered font (tests; fonts already opened keep their own copy).
void ClearRegisteredFonts();
// How many font files are registered (tests).
size_t RegisteredFontCount();

// Whether the system has a face of the family `faceName` itself (fontconfig's match is that
// family, not a stand-in for it). Registered fonts are not consulted.
bool FontFaceInstalled(const char16_t* faceName);

// Opens `faceName` at `pointSize` points (1 to 400; other sizes are refused) for 96 pixels
// per inch. A name that matches no registered font is looked up with fontconfig; when that
// gives nothing a default sans face is used, so an unknown name still yields a font (as the
// system font machinery would). Null (logged) only when no face at all can be opened.
std::unique_ptr<RasterFont> OpenRasterFont(const char16_t* faceName, int pointSize, bool bold,
                                           bool italic);
