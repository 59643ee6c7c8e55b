// Glyph atlas filling and glyph-quad drawing (see atlas_font.h).
//
// Packing: glyph cells of B x LineHeight() pixels are laid out left to right in rows one pixel
// apart, in the order the glyphs are first used. The atlas is 1024 pixels wide (or the largest
// texture when that is smaller) and a power of two tall, so that texture coordinates are exact
// binary fractions; when the rows outgrow the height the atlas doubles in height, and when they
// would outgrow the largest texture it is made wider and every cell is laid out again.
//
// The letters without a slot go to the font's glyph pages (glyph_pages.h); every walk over a
// text finds a character's glyph in one place (FindGlyph), so measuring, drawing and text
// pictures treat page glyphs as atlas glyphs. The quads of one text are batched per texture.
#include "ui/text/atlas_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/utf.h"
#include "platform/device.h"
#include "platform/font_raster.h"

namespace {

constexpr int kPreferredAtlasWidth = 1024;
constexpr int kDefaultMaxTexture = 4096;  // used when glyphs are added before a device exists
constexpr int kFaceNameLimit = 32;        // 31 units of the name are used
constexpr int kBatchGlyphs = 1024;

int MaxAtlasSize() { return device ? device->MaxTextureSize() : kDefaultMaxTexture; }

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

AtlasFont::AtlasFont(const char16_t* faceName_, int32_t pointSize_, int32_t fontFlags_)
    : pointSize(pointSize_), fontFlags(fontFlags_) {
  CopyWide(faceName, 80, faceName_ ? faceName_ : u"");
}

AtlasFont::~AtlasFont() {
  ReleaseDrawResources();
  ReleaseAtlas();
}

bool AtlasFont::Open() {
  ReleaseDrawResources();
  ReleaseAtlas();
  char16_t face[kFaceNameLimit];
  CopyWide(face, kFaceNameLimit, faceName);
  raster =
      OpenRasterFont(face, pointSize, (fontFlags & kFontBold) != 0, (fontFlags & kFontItalic) != 0);
  if (!raster) {
    LogMessage("Font \"%s\" %d not built: no face", ToUtf8(faceName).c_str(), pointSize);
    return false;
  }
  lineHeight = std::max(1, raster->Height());
  const int maxSize = MaxAtlasSize();
  if (lineHeight > maxSize) {
    LogMessage("Font \"%s\" %d not built: its lines are taller than a %d x %d atlas",
               ToUtf8(faceName).c_str(), pointSize, maxSize, maxSize);
    raster.reset();
    return false;
  }
  pages.Reset(lineHeight, maxSize, "\"" + ToUtf8(faceName) + "\" " + std::to_string(pointSize));
  texWidth = static_cast<uint32_t>(std::min(kPreferredAtlasWidth, maxSize));
  texHeight = static_cast<uint32_t>(std::min(PowerOfTwoAtLeast(lineHeight), maxSize));
  atlasPixels.assign(static_cast<size_t>(texWidth) * texHeight, 0);
  pixelsChanged = true;
  if (device && !CreateDrawResources()) {
    ReleaseAtlas();
    return false;
  }
  return true;
}

bool AtlasFont::BuildAtlas() {
  if (!Open()) return false;
  bool allPlaced = true;
  for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) allPlaced &= AddGlyph(slot);
  if (!allPlaced) {
    const int maxSize = MaxAtlasSize();
    LogMessage("Font \"%s\" %d not built: its glyphs do not fit a %d x %d atlas",
               ToUtf8(faceName).c_str(), pointSize, maxSize, maxSize);
    ReleaseAtlas();
    return false;
  }
  if (device && !CreateDrawResources()) {
    ReleaseAtlas();
    return false;
  }
  return true;
}

bool AtlasFont::AddGlyphs(const char16_t* text) const {
  if (!raster) return false;
  for (const char16_t* p = text; *p; ++p) {
    if (*p < 32) continue;
    const int slot = GlyphIndex(*p);
    if (slot == kNoGlyph)
      pages.Add(*p, *raster);
    else if (!rasterised[slot])
      AddGlyph(slot);
  }
  return true;
}

bool AtlasFont::Provides(char32_t codePoint) const { return raster && raster->HasGlyph(codePoint); }

bool AtlasFont::HasLetter(char16_t c) const {
  if (c < 32 || !Provides(c)) return false;
  const int slot = GlyphIndex(c);
  if (slot != kNoGlyph) {
    AddGlyph(slot);
    return rasterised[slot];
  }
  return pages.Add(c, *raster) != nullptr;
}

bool AtlasFont::FindGlyph(char16_t c, GlyphCell* out) const {
  const int slot = GlyphIndex(c);
  if (slot != kNoGlyph) {
    if (!rasterised[slot]) return false;
    out->widths = glyphWidths[slot];
    out->page = -1;
    out->rect = texCoords[slot];
    out->stride = texWidth;
    out->ink = cellX[slot] >= 0 && glyphWidths[slot].b > 0
                   ? &atlasPixels[static_cast<size_t>(cellY[slot]) * texWidth + cellX[slot]]
                   : nullptr;
    return true;
  }
  const GlyphPages::Glyph* glyph = pages.Find(c);
  if (!glyph) return false;
  out->widths = glyph->widths;
  out->page = glyph->page;
  out->rect = pages.TexCoords(*glyph);
  out->stride = static_cast<size_t>(pages.PageWidth());
  out->ink = glyph->widths.b > 0 ? pages.CellPixels(*glyph) : nullptr;
  return true;
}

bool AtlasFont::AddGlyph(int slot) const {
  if (!raster || rasterised[slot]) return rasterised[slot];
  GlyphImage glyph;
  raster->RenderGlyph(GlyphCharacter(slot), &glyph);  // a failed glyph stays empty
  glyphWidths[slot] = GlyphWidths{glyph.a, glyph.b, glyph.c};
  rasterised[slot] = true;
  ++rasterisedCount;
  cellX[slot] = cellY[slot] = -1;
  bool placedInk = true;
  int x0 = 0, y0 = 0;
  if (glyph.width > 0 && PlaceCell(glyph.width, &x0, &y0)) {
    cellX[slot] = x0;
    cellY[slot] = y0;
    placed.push_back(slot);
    const int rows = std::min(glyph.height, lineHeight);
    for (int y = 0; y < rows; ++y) {
      const uint8_t* from = &glyph.coverage[static_cast<size_t>(y) * glyph.width];
      uint32_t* to = &atlasPixels[static_cast<size_t>(y0 + y) * texWidth + x0];
      for (int x = 0; x < glyph.width; ++x)
        to[x] = from[x] ? (static_cast<uint32_t>(from[x]) << 24) | 0xFFFFFFu : 0u;
    }
    pixelsChanged = true;
  } else if (glyph.width > 0) {
    placedInk = false;  // too large for any atlas: measured, but drawn without ink
  }
  UpdateTexCoords(slot);
  return placedInk;
}

bool AtlasFont::PlaceCell(int width, int* x, int* y) const {
  const int maxSize = MaxAtlasSize();
  for (;;) {
    const int atlasWidth = static_cast<int>(texWidth);
    if (width <= atlasWidth) {
      int x0 = nextX, y0 = nextY;
      if (x0 + width > atlasWidth) {
        x0 = 0;
        y0 += lineHeight + 1;
      }
      const int needed = y0 + lineHeight;
      if (needed <= static_cast<int>(texHeight)) {
        *x = x0;
        *y = y0;
        nextX = x0 + width + 1;
        nextY = y0;
        return true;
      }
      if (PowerOfTwoAtLeast(needed) <= maxSize) {
        Relayout(atlasWidth, PowerOfTwoAtLeast(needed));
        continue;
      }
    }
    if (atlasWidth >= maxSize) return false;
    Relayout(std::min(atlasWidth * 2, maxSize), static_cast<int>(texHeight));
  }
}

void AtlasFont::Relayout(int width, int height) const {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
  int x = 0, y = 0;
  for (const int slot : placed) {
    const int cell = glyphWidths[slot].b;
    if (x + cell > width) {
      x = 0;
      y += lineHeight + 1;
    }
    for (int row = 0; row < lineHeight; ++row)
      std::memcpy(&pixels[static_cast<size_t>(y + row) * width + x],
                  &atlasPixels[static_cast<size_t>(cellY[slot] + row) * texWidth + cellX[slot]],
                  static_cast<size_t>(cell) * sizeof(uint32_t));
    cellX[slot] = x;
    cellY[slot] = y;
    x += cell + 1;
  }
  nextX = x;
  nextY = y;
  atlasPixels.swap(pixels);
  texWidth = static_cast<uint32_t>(width);
  texHeight = static_cast<uint32_t>(height);
  for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot)
    if (rasterised[slot]) UpdateTexCoords(slot);
  pixelsChanged = true;
}

void AtlasFont::UpdateTexCoords(int slot) const {
  // A glyph without ink has an empty rectangle of the line's height at the corner.
  const float w = static_cast<float>(texWidth), h = static_cast<float>(texHeight);
  const int x0 = std::max(0, cellX[slot]), y0 = std::max(0, cellY[slot]);
  const int ink = cellX[slot] >= 0 ? glyphWidths[slot].b : 0;
  texCoords[slot] =
      GlyphRect{static_cast<float>(x0) / w, static_cast<float>(y0) / h,
                static_cast<float>(x0 + ink) / w, static_cast<float>(y0 + lineHeight) / h};
}

bool AtlasFont::CreateDrawResources() {
  if (atlasPixels.empty() || !device) return false;
  if (texture && textureDevice != device) texture = nullptr;  // its renderer is gone
  if (texture) {
    int w = 0, h = 0;
    device->TextureSize(texture, &w, &h);
    if (w == static_cast<int>(texWidth) && h == static_cast<int>(texHeight)) {
      if (pixelsChanged && !device->UpdateTexture(texture, atlasPixels.data())) return false;
      pixelsChanged = false;
      pages.CreateDrawResources();  // a page without texture leaves only its letters out
      return true;
    }
    device->DestroyTexture(texture);  // the atlas has grown
    texture = nullptr;
  }
  texture = device->CreateTexture(static_cast<int>(texWidth), static_cast<int>(texHeight),
                                  atlasPixels.data(), TextureFilter::Point);
  if (!texture) {
    LogMessage("Font \"%s\" %d: atlas texture of %u x %u not created", ToUtf8(faceName).c_str(),
               pointSize, texWidth, texHeight);
    return false;
  }
  textureDevice = device;
  pixelsChanged = false;
  pages.CreateDrawResources();  // a page without texture leaves only its letters out
  return true;
}

void AtlasFont::ReleaseDrawResources() {
  pictures.Clear();
  // A texture of a renderer that no longer is the device died with that renderer.
  if (texture && textureDevice == device && device) device->DestroyTexture(texture);
  texture = nullptr;
  textureDevice = nullptr;
  pages.ReleaseDrawResources();
}

void AtlasFont::ReleaseAtlas() {
  ReleaseDrawResources();
  raster.reset();
  atlasPixels.clear();
  atlasPixels.shrink_to_fit();
  std::vector<Vertex>().swap(batch);
  std::vector<int>().swap(placed);
  pages.Reset(0, 0, "");
  std::fill(std::begin(rasterised), std::end(rasterised), false);
  rasterisedCount = 0;
  nextX = nextY = 0;
  texWidth = texHeight = 0;
}

bool AtlasFont::MeasureText(const char16_t* text, int* width, int* height) const {
  if (!text || !width || !height) return false;
  AddGlyphs(text);
  int widest = 0, line = 0, lines = 1;
  for (const char16_t* p = text; *p; ++p) {
    if (*p == u'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    GlyphCell glyph;
    if (*p < 32 || !FindGlyph(*p, &glyph)) continue;
    const GlyphWidths& g = glyph.widths;
    line += g.a + g.b + g.c;
  }
  *width = std::max(widest, line);
  *height = lineHeight * lines;
  return true;
}

void AtlasFont::FlushBatch() {
  if (!batch.empty())
    device->DrawTriangles(batchTexture, batch.data(), static_cast<int>(batch.size()),
                          BlendMode::Alpha);
  batch.clear();
}

bool AtlasFont::DrawKeptText(float x, float y, uint32_t colour, const char16_t* text) {
  if (x != std::floor(x) || y != std::floor(y) || atlasPixels.empty()) return false;
  const std::u16string_view view(text);
  if (view.size() < kTextPictureMinLength) return false;
  bool worthKeeping = false;
  const TextPictures::Picture* kept = pictures.Find(view, colour, &worthKeeping);
  if (kept && device->TextureLost(kept->texture)) {
    pictures.Clear();
    return false;
  }
  if (!kept) {
    if (!worthKeeping) return false;
    AddGlyphs(text);
    TextPictures::Picture made;
    if (!MakeTextPicture(text, colour, &made) || !(kept = pictures.Keep(view, colour, made)))
      return false;
  }
  SpriteDraw draw;
  draw.x = x + static_cast<float>(kept->left);
  draw.y = y;
  device->DrawSprite(kept->texture, draw);
  return true;
}

bool AtlasFont::MakeTextPicture(const char16_t* text, uint32_t colour,
                                TextPictures::Picture* out) const {
  // Where DrawTextAt puts each glyph's quad: the ink's extent first, then its texels.
  struct Placed {
    GlyphCell glyph;
    int x, y;
  };
  std::vector<Placed> glyphs;
  int penX = 0, penY = 0, left = 0, right = 0;
  for (const char16_t* p = text; *p; ++p) {
    if (*p == u'\n') {
      penX = 0;
      penY += lineHeight;
      continue;
    }
    GlyphCell glyph;
    if (*p < 32 || !FindGlyph(*p, &glyph)) continue;
    const GlyphWidths& g = glyph.widths;
    penX += g.a;
    if (*p != u' ' && glyph.ink) {
      if (glyphs.empty() || penX < left) left = penX;
      if (glyphs.empty() || penX + g.b > right) right = penX + g.b;
      glyphs.push_back({glyph, penX, penY});
    }
    penX += g.b + g.c;
  }
  if (glyphs.empty()) return false;
  const int width = right - left, height = penY + lineHeight;
  if (static_cast<size_t>(width) * static_cast<size_t>(height) * 4 > kTextPictureBudget)
    return false;
  // Each glyph's texels as its tinted quad gives them: the coverage times the colour's
  // opacity; where glyphs overlap, the alpha of the one blended over the other.
  const uint32_t opacity = colour >> 24, rgb = colour & 0xFFFFFFu;
  std::vector<uint8_t> alpha(static_cast<size_t>(width) * height, 0);
  for (const Placed& glyph : glyphs) {
    const int ink = glyph.glyph.widths.b;
    for (int row = 0; row < lineHeight; ++row) {
      const uint32_t* from = glyph.glyph.ink + static_cast<size_t>(row) * glyph.glyph.stride;
      uint8_t* to = &alpha[static_cast<size_t>(glyph.y + row) * width + (glyph.x - left)];
      for (int col = 0; col < ink; ++col) {
        const uint32_t a = ((from[col] >> 24) * opacity + 127) / 255, under = to[col];
        if (a != 0) to[col] = static_cast<uint8_t>(a + under - (a * under + 127) / 255);
      }
    }
  }
  std::vector<uint32_t> texels(alpha.size());
  for (size_t i = 0; i < alpha.size(); ++i)
    texels[i] = alpha[i] == 0 ? 0u : (static_cast<uint32_t>(alpha[i]) << 24) | rgb;
  out->texture = device->CreateTexture(width, height, texels.data(), TextureFilter::Point);
  out->left = left;
  out->width = width;
  out->height = height;
  return out->texture != nullptr;
}

bool AtlasFont::DrawTextAt(float x, float y, uint32_t colour, const char16_t* text) {
  if (!device || !text) return false;
  if (DrawKeptText(x, y, colour, text)) return true;
  AddGlyphs(text);
  if (!CreateDrawResources()) return false;
  batch.reserve(static_cast<size_t>(kBatchGlyphs) * 6);
  batch.clear();
  batchTexture = texture;
  float penX = x, penY = y;
  for (const char16_t* p = text; *p; ++p) {
    const char16_t c = *p;
    if (c == u'\n') {
      penX = x;
      penY += static_cast<float>(lineHeight);
      continue;
    }
    GlyphCell glyph;
    if (c < 32 || !FindGlyph(c, &glyph)) continue;  // no glyph: logged as it was added
    const GlyphWidths& g = glyph.widths;
    penX += static_cast<float>(g.a);
    Texture* glyphTexture = glyph.page < 0 ? texture : pages.PageTexture(glyph.page);
    if (c != u' ' && glyph.ink && glyphTexture) {
      if (glyphTexture != batchTexture) {
        FlushBatch();
        batchTexture = glyphTexture;
      }
      const GlyphRect& r = glyph.rect;
      const float right = penX + static_cast<float>(g.b);
      const float bottom = penY + static_cast<float>(lineHeight);
      const Vertex topLeft{penX, penY, colour, r.left, r.top};
      const Vertex topRight{right, penY, colour, r.right, r.top};
      const Vertex bottomLeft{penX, bottom, colour, r.left, r.bottom};
      const Vertex bottomRight{right, bottom, colour, r.right, r.bottom};
      // Triangles (TL, TR, BR) and (TL, BR, BL): the order in which the software renderer
      // recognises a quad as a rectangle and copies it instead of rasterising two triangles.
      batch.insert(batch.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
      if (batch.size() >= static_cast<size_t>(kBatchGlyphs) * 6) FlushBatch();
    }
    penX += static_cast<float>(g.b + g.c);
  }
  FlushBatch();
  return true;
}
