// Glyph atlas building and glyph-quad drawing (see atlas_font.h).
//
// Packing: glyph cells of B x LineHeight() pixels are laid out left to right in rows one
// pixel apart, as wide as the atlas allows. The atlas starts 1024 pixels wide (or the largest
// texture when that is smaller) and only as tall as its rows; when the rows would be taller
// than the largest texture the atlas is made wider, up to that size.
#include "ui/text/atlas_font.h"

#include <algorithm>
#include <memory>

#include "base/log.h"
#include "base/utf.h"
#include "platform/device.h"
#include "platform/font_raster.h"

namespace {

constexpr int kPreferredAtlasWidth = 1024;
constexpr int kDefaultMaxTexture = 4096;  // used when the atlas is built before a device exists
constexpr int kFaceNameLimit = 32;        // 31 units of the name are used
constexpr int kBatchGlyphs = 1024;

char16_t SlotCharacter(int slot) { return static_cast<char16_t>(slot < 256 ? slot : slot + 744); }

// Places every glyph cell in rows of `width`; false when a cell is wider than the atlas or the
// rows are taller than `maxHeight`. `height` receives the rows' height.
bool PackGlyphs(const std::vector<GlyphImage>& glyphs, int width, int cellHeight, int maxHeight,
                std::vector<int>* xs, std::vector<int>* ys, int* height) {
  int x = 0, y = 0;
  xs->assign(glyphs.size(), 0);
  ys->assign(glyphs.size(), 0);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const int b = glyphs[i].width;
    if (b > width) return false;
    if (x + b > width) {
      x = 0;
      y += cellHeight + 1;
    }
    (*xs)[i] = x;
    (*ys)[i] = y;
    x += b + 1;
  }
  *height = y + cellHeight;
  return *height <= maxHeight;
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

bool AtlasFont::BuildAtlas() {
  ReleaseDrawResources();
  ReleaseAtlas();
  char16_t face[kFaceNameLimit];
  CopyWide(face, kFaceNameLimit, faceName);
  std::unique_ptr<RasterFont> raster =
      OpenRasterFont(face, pointSize, (fontFlags & kFontBold) != 0, (fontFlags & kFontItalic) != 0);
  if (!raster) {
    LogMessage("Font \"%s\" %d not built: no face", ToUtf8(faceName).c_str(), pointSize);
    return false;
  }
  const int cellHeight = std::max(1, raster->Height());

  std::vector<GlyphImage> glyphs(kGlyphSlotCount - kFirstGlyphSlot);
  for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
    GlyphImage& glyph = glyphs[slot - kFirstGlyphSlot];
    raster->RenderGlyph(SlotCharacter(slot), &glyph);  // a failed glyph stays empty
    glyphWidths[slot] = GlyphWidths{glyph.a, glyph.b, glyph.c};
  }

  const int maxSize = device ? device->MaxTextureSize() : kDefaultMaxTexture;
  int width = std::min(kPreferredAtlasWidth, maxSize);
  int height = 0;
  std::vector<int> xs, ys;
  while (!PackGlyphs(glyphs, width, cellHeight, maxSize, &xs, &ys, &height)) {
    if (width >= maxSize) {
      LogMessage("Font \"%s\" %d not built: its glyphs do not fit a %d x %d atlas",
                 ToUtf8(faceName).c_str(), pointSize, maxSize, maxSize);
      return false;
    }
    width = std::min(width * 2, maxSize);
  }

  texWidth = static_cast<uint32_t>(width);
  texHeight = static_cast<uint32_t>(height);
  lineHeight = cellHeight;
  atlasPixels.assign(static_cast<size_t>(width) * height, 0);
  for (int slot = kFirstGlyphSlot; slot < kGlyphSlotCount; ++slot) {
    const size_t i = static_cast<size_t>(slot - kFirstGlyphSlot);
    const GlyphImage& glyph = glyphs[i];
    const int x0 = xs[i], y0 = ys[i];
    const int rows = std::min(glyph.height, cellHeight);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        const uint32_t a = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
        if (a != 0)
          atlasPixels[static_cast<size_t>(y0 + y) * width + (x0 + x)] = (a << 24) | 0xFFFFFFu;
      }
    }
    texCoords[slot] = GlyphRect{static_cast<float>(x0) / width, static_cast<float>(y0) / height,
                                static_cast<float>(x0 + glyph.width) / width,
                                static_cast<float>(y0 + cellHeight) / height};
  }
  if (device && !CreateDrawResources()) {
    ReleaseAtlas();
    return false;
  }
  return true;
}

bool AtlasFont::CreateDrawResources() {
  if (atlasPixels.empty() || !device) return false;
  if (texture && textureDevice == device) return true;
  if (texture && textureDevice != device) texture = nullptr;  // its renderer is gone
  texture = device->CreateTexture(static_cast<int>(texWidth), static_cast<int>(texHeight),
                                  atlasPixels.data(), TextureFilter::Point);
  if (!texture) {
    LogMessage("Font \"%s\" %d: atlas texture of %u x %u not created", ToUtf8(faceName).c_str(),
               pointSize, texWidth, texHeight);
    return false;
  }
  textureDevice = device;
  return true;
}

void AtlasFont::ReleaseDrawResources() {
  // A texture of a renderer that no longer is the device died with that renderer.
  if (texture && textureDevice == device && device) device->DestroyTexture(texture);
  texture = nullptr;
  textureDevice = nullptr;
}

void AtlasFont::ReleaseAtlas() {
  ReleaseDrawResources();
  atlasPixels.clear();
  atlasPixels.shrink_to_fit();
  std::vector<Vertex>().swap(batch);
}

bool AtlasFont::MeasureText(const char16_t* text, int* width, int* height) const {
  if (!text || !width || !height) return false;
  int widest = 0, line = 0, lines = 1;
  for (const char16_t* p = text; *p; ++p) {
    if (*p == u'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    if (*p < 32) continue;
    const int slot = GlyphIndex(*p);
    if (slot >= kGlyphSlotCount) continue;
    const GlyphWidths& g = glyphWidths[slot];
    line += g.a + g.b + g.c;
  }
  *width = std::max(widest, line);
  *height = lineHeight * lines;
  return true;
}

void AtlasFont::FlushBatch() {
  if (!batch.empty())
    device->DrawTriangles(texture, batch.data(), static_cast<int>(batch.size()), BlendMode::Alpha);
  batch.clear();
}

bool AtlasFont::DrawTextAt(float x, float y, uint32_t colour, const char16_t* text) {
  if (!device || !text) return false;
  if (!CreateDrawResources()) return false;
  batch.reserve(static_cast<size_t>(kBatchGlyphs) * 6);
  batch.clear();
  float penX = x, penY = y;
  bool reportedIllegal = false;
  for (const char16_t* p = text; *p; ++p) {
    const char16_t c = *p;
    if (c == u'\n') {
      penX = x;
      penY += static_cast<float>(lineHeight);
      continue;
    }
    if (c < 32) continue;
    const int slot = GlyphIndex(c);
    if (slot >= kGlyphSlotCount) {
      if (!reportedIllegal) LogMessage("illegal char - greater than 511");
      reportedIllegal = true;
      continue;
    }
    const GlyphWidths& g = glyphWidths[slot];
    penX += static_cast<float>(g.a);
    if (c != u' ' && g.b > 0) {
      const GlyphRect& r = texCoords[slot];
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
