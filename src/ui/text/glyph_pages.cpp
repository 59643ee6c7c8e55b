// Glyph pages made on demand beside the atlas (see glyph_pages.h).
#include "ui/text/glyph_pages.h"

#include <algorithm>

#include "base/log.h"
#include "platform/device.h"
#include "platform/font_raster.h"
#include "platform/renderer.h"

namespace {

// Packs letters into growing pages of pixels on the CPU and mirrors those pages in textures. Reset
// must come first, since it sets the line height and page width. Add looks a letter up, rasterises
// it if new, has PlaceCell find room and copies the coverage in, marking the page changed;
// CreateDrawResources later uploads the changed pages. The pixel buffers are the master copy, so
// textures can be dropped and remade from them. Once `full` is set, known letters still resolve
// but new ones are refused until Reset.
constexpr int kSmallestPageWidth = 256;

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

GlyphPages::~GlyphPages() { ReleaseDrawResources(); }

void GlyphPages::Reset(int lineHeight_, int maxTextureSize, const std::string& fontName) {
  // Runs before the pages are dropped, as they hold the texture pointers.
  ReleaseDrawResources();
  lineHeight = std::max(1, lineHeight_);
  // Four lines of cells across at the least, so a large font still fits a row of letters.
  pageWidth = maxTextureSize <= 0
                  ? 0
                  : std::min(std::max(kSmallestPageWidth, PowerOfTwoAtLeast(lineHeight * 4)),
                             maxTextureSize);
  maxPageHeight = pageWidth;
  name = fontName;
  std::unordered_map<char16_t, Entry>().swap(glyphs);
  std::vector<Page>().swap(pages);
  nextX = nextY = 0;
  reportedMissing = full = reportedTexture = false;
}

const GlyphPages::Glyph* GlyphPages::Find(char16_t c) const {
  const auto found = glyphs.find(c);
  return found != glyphs.end() && found->second.drawn ? &found->second.glyph : nullptr;
}

const GlyphPages::Glyph* GlyphPages::Add(char16_t c, RasterFont& raster) {
  const auto found = glyphs.find(c);
  if (found != glyphs.end()) return found->second.drawn ? &found->second.glyph : nullptr;
  if (full || glyphs.size() >= kMaxPageLetters || pageWidth == 0) {
    if (!full)
      LogMessage(
          "Font %s: its glyph pages are full (%zu letters); U+%04X and further new "
          "letters are not drawn",
          name.c_str(), glyphs.size(), static_cast<unsigned>(c));
    full = true;
    return nullptr;
  }
  // The entry is made before the checks below, so a letter that fails them is remembered as not
  // drawn and not tried again. Rehashing does not move map elements, so returned glyph pointers
  // hold until Reset.
  Entry& entry = glyphs[c];
  if (!raster.HasGlyph(c)) {
    if (!reportedMissing)
      LogMessage("illegal char U+%04X: font %s has no glyph for it; not drawn",
                 static_cast<unsigned>(c), name.c_str());
    reportedMissing = true;
    return nullptr;
  }
  GlyphImage image;
  raster.RenderGlyph(c, &image);  // a failed glyph stays empty
  Glyph& glyph = entry.glyph;
  glyph.widths = GlyphWidths{image.a, image.b, image.c};
  if (image.width > 0 && !PlaceCell(image.width, &glyph.page, &glyph.x, &glyph.y)) {
    LogMessage(
        "Font %s: its glyph pages are full (%d pages); U+%04X and further new letters "
        "are not drawn",
        name.c_str(), kMaxGlyphPages, static_cast<unsigned>(c));
    full = true;
    return nullptr;  // the entry stays as a letter not drawn
  }
  entry.drawn = true;
  if (glyph.page < 0) return &glyph;
  Page& page = pages[static_cast<size_t>(glyph.page)];
  // Taller images are cut to the cell, or their lowest rows would run into the cells beneath.
  const int rows = std::min(image.height, lineHeight);
  for (int y = 0; y < rows; ++y) {
    const uint8_t* from = &image.coverage[static_cast<size_t>(y) * image.width];
    uint32_t* to = &page.pixels[static_cast<size_t>(glyph.y + y) * pageWidth + glyph.x];
    // Coverage becomes the alpha of a white texel: 128 gives 0x80FFFFFF.
    for (int x = 0; x < image.width; ++x)
      to[x] = from[x] ? (static_cast<uint32_t>(from[x]) << 24) | 0xFFFFFFu : 0u;
  }
  page.changed = true;
  return &glyph;
}

bool GlyphPages::PlaceCell(int width, int* page, int* x, int* y) {
  *page = -1;
  if (width > pageWidth) return true;  // measured, but drawn without ink (as in the atlas)
  int x0 = nextX, y0 = nextY;
  // With a page width of 256 and 20-pixel lines, ten-wide cells start at 0, 11, 22 and so on up to
  // 242; the next would end at 263, so it opens a row at y 21.
  if (!pages.empty() && x0 + width > pageWidth) {
    x0 = 0;
    y0 += lineHeight + 1;
  }
  if (pages.empty() || y0 + lineHeight > maxPageHeight) {
    if (static_cast<int>(pages.size()) >= kMaxGlyphPages) return false;
    pages.emplace_back();
    x0 = y0 = 0;
  }
  Page& last = pages.back();
  // In the same example the page is 32 high for the first row, 64 for the second and third, and
  // 128 for the fourth.
  if (y0 + lineHeight > last.height) {
    // The page doubles in height, its rows staying where they are.
    last.height = std::min(maxPageHeight, PowerOfTwoAtLeast(y0 + lineHeight));
    // The width is fixed, so zeros added at the end leave texel offsets unchanged. The buffer may
    // move, which voids pointers from CellPixels.
    last.pixels.resize(static_cast<size_t>(pageWidth) * last.height, 0);
    last.changed = true;
  }
  *page = static_cast<int>(pages.size()) - 1;
  *x = x0;
  *y = y0;
  nextX = x0 + width + 1;
  nextY = y0;
  return true;
}

const uint32_t* GlyphPages::CellPixels(const Glyph& glyph) const {
  if (glyph.page < 0 || glyph.page >= PageCount()) return nullptr;
  return &pages[static_cast<size_t>(glyph.page)]
              .pixels[static_cast<size_t>(glyph.y) * pageWidth + glyph.x];
}

GlyphRect GlyphPages::TexCoords(const Glyph& glyph) const {
  if (glyph.page < 0 || glyph.page >= PageCount()) return GlyphRect{};
  const float w = static_cast<float>(pageWidth);
  // Uses the page's present height, so coordinates must be taken again after it grows: a 20-pixel
  // cell at the top ends at 0.625 of 32 but at 0.3125 of 64.
  const float h = static_cast<float>(pages[static_cast<size_t>(glyph.page)].height);
  return GlyphRect{static_cast<float>(glyph.x) / w, static_cast<float>(glyph.y) / h,
                   static_cast<float>(glyph.x + glyph.widths.b) / w,
                   static_cast<float>(glyph.y + lineHeight) / h};
}

Texture* GlyphPages::PageTexture(int page) const {
  return page >= 0 && page < PageCount() ? pages[static_cast<size_t>(page)].texture : nullptr;
}

int GlyphPages::PageHeight(int page) const {
  return page >= 0 && page < PageCount() ? pages[static_cast<size_t>(page)].height : 0;
}

size_t GlyphPages::PixelBytes() const {
  size_t bytes = 0;
  for (const Page& page : pages) bytes += page.pixels.size() * sizeof(uint32_t);
  return bytes;
}

bool GlyphPages::CreateDrawResources() {
  if (!device) return false;
  if (owner != device) {
    for (Page& page : pages) {  // their renderer is gone, and its textures with it
      page.texture = nullptr;
      page.changed = true;
    }
    owner = device;
  }
  bool made = true;
  for (Page& page : pages) {
    if (!page.changed && page.texture) continue;
    if (page.texture) {
      int w = 0, h = 0;
      device->TextureSize(page.texture, &w, &h);
      if (w == pageWidth && h == page.height &&
          device->UpdateTexture(page.texture, page.pixels.data())) {
        page.changed = false;
        continue;
      }
      device->DestroyTexture(page.texture);  // the page has grown
    }
    page.texture =
        device->CreateTexture(pageWidth, page.height, page.pixels.data(), TextureFilter::Point);
    // The page keeps its changed mark and null texture, so the next call tries again; the
    // remaining pages are still handled in this one.
    if (!page.texture) {
      if (!reportedTexture)
        LogMessage("Font %s: glyph page texture of %d x %d not created", name.c_str(), pageWidth,
                   page.height);
      reportedTexture = true;
      made = false;
      continue;
    }
    page.changed = false;
  }
  return made;
}

void GlyphPages::ReleaseDrawResources() {
  for (Page& page : pages) {
    // A texture is destroyed only on the device that made it; when another device is current, the
    // pointer is just dropped.
    if (page.texture && owner == device && device) device->DestroyTexture(page.texture);
    page.texture = nullptr;
    page.changed = true;
  }
}
