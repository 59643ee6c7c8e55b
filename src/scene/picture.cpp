// Picture reading and tile cutting.
#include "scene/picture.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "platform/device.h"
#include "platform/file_io.h"
#include "resources/archive.h"
#include "resources/data_language.h"
#include "resources/strings.h"

// Turns a picture path into a grid of textures and can rebuild them later from the same path.
// Bytes are read from an archive or loose file, decoded to an Image, optionally fitted to a given
// size, laid out by BuildTiles and uploaded by MakeTextures. The TileSet owns its textures and
// keeps the path, layout and alpha mask. RestoreTileTextures relies on that layout and replaces
// only the textures, so the picture must still have the size it was built with.
TileSet::~TileSet() { ReleaseTileTextures(this); }

uint8_t TileSet::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Has to come before the mask lookup, since the mask is empty for a picture without alpha.
  if (!hasAlpha) return 255;
  const size_t index = static_cast<size_t>(y) * width + x;
  return index < alphaMask.size() ? alphaMask[index] : 0;
}

bool ReadPictureBytes(const char16_t* path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  if (!path || path[0] == 0) return false;
  uint32_t size = 0;
  // A picture with words in it may have a version in the current language.
  if (uint8_t* data = ReadArchiveFile(LocalizedDataPath(path).c_str(), &size)) {
    bytes->assign(data, data + size);
    // The archive's buffer is the caller's to free; the bytes were copied out just before.
    FreeArchiveBuffer(data);
    return true;
  }
  // Uses the path as given, not its localized form, which is tried only in the archives.
  const std::string loose = LooseFilePath(path);
  if (loose.empty()) {
    LogMessage("picture \"%s\" lies outside the data folder; treated as missing",
               ToUtf8(path).c_str());
    return false;
  }
  if (ReadWholeFile(loose, bytes)) return true;
  // Named once per path for the run: owners retry a missing picture (a scene revisited, a
  // device restored), and a log line per try would bury the first one.
  static std::set<std::u16string> named;
  // insert reports true only for a path not yet in the set, so later misses of the same path stay
  // silent.
  if (named.insert(path).second)
    LogMessage("picture \"%s\" is missing: in no archive and not a loose file",
               ToUtf8(path).c_str());
  return false;
}

bool LoadPicture(const char16_t* path, Image* image) {
  std::vector<uint8_t> bytes;
  if (!ReadPictureBytes(path, &bytes)) return false;
  if (!DecodeImage(bytes.data(), bytes.size(), image)) {
    LogMessage("picture \"%s\" cannot be decoded; treated as missing", ToUtf8(path).c_str());
    return false;
  }
  return true;
}

// With maximums of 1024, a 300 x 200 picture doubles 32 up to 512 and fits one tile. With maximums
// of 256 it stops at 256 and needs two. With maximums of 100, 64 would double to 128, so the
// result is 100.
int ChooseTileSize(int width, int height, int maxWidth, int maxHeight) {
  if (maxWidth < 1 || maxHeight < 1) maxWidth = maxHeight = 256;
  int size = 32;
  while ((width > size || height > size) && size < maxWidth && size < maxHeight) {
    size *= 2;
    if (size > maxWidth || size > maxHeight) {
      size = std::min(maxWidth, maxHeight);
      break;
    }
  }
  return size;
}

namespace {

// Makes the textures of a laid-out set from the picture's pixels.
bool MakeTextures(TileSet* set, const Image& image) {
  if (!device) return false;
  const int size = set->tileSize;
  std::vector<uint32_t> tilePixels;
  for (int r = 0; r < set->rows; ++r) {
    for (int c = 0; c < set->columns; ++c) {
      const int index = r * set->columns + c;
      const int x0 = c * size, y0 = r * size;
      // The last column and row get only what is left: a width of 300 with 256-pixel tiles gives
      // widths 256 and 44.
      const int w = std::min(size, image.width - x0);
      const int h = std::min(size, image.height - y0);
      const uint32_t* source = &image.pixels[static_cast<size_t>(y0) * image.width + x0];
      // A tile as wide as the picture has its rows back to back, so it is uploaded straight from
      // the image without a copy.
      if (w != image.width) {  // rows of a tile narrower than the picture are not contiguous
        tilePixels.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
          std::memcpy(&tilePixels[static_cast<size_t>(y) * w],
                      &image.pixels[static_cast<size_t>(y0 + y) * image.width + x0],
                      static_cast<size_t>(w) * 4);
        source = tilePixels.data();
      }
      Texture* texture = device->CreateTexture(w, h, source, set->filter);
      if (!texture) {
        LogMessage("picture \"%s\": tile %d cannot be made", ToUtf8(set->path).c_str(), index);
        return false;
      }
      set->tiles[index] = texture;
      // Updated per tile, so after a failure it counts just the textures that exist.
      set->tileCount = static_cast<int16_t>(index + 1);
    }
  }
  return true;
}

}  // namespace

bool BuildTiles(TileSet* set, const Image& image, const char16_t* path, TextureFilter filter) {
  // MakeTextures indexes the pixels from width and height alone; this check keeps those reads
  // inside the vector.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return false;
  CopyWide(set->path, std::size(set->path), path ? path : u"");
  set->filter = filter;
  set->width = image.width;
  set->height = image.height;
  set->hasAlpha = image.hasAlpha;
  set->tileSize = static_cast<int16_t>(
      ChooseTileSize(image.width, image.height, maxTextureWidth, maxTextureHeight));
  // Rounds up: (300 + 255) / 256 is 2, while exactly 256 gives 1.
  const int columns = (image.width + set->tileSize - 1) / set->tileSize;
  const int rows = (image.height + set->tileSize - 1) / set->tileSize;
  // Refused before `columns` is set, so a fresh set keeps 0 there and RestoreTileTextures turns it
  // down. With 256-pixel tiles, 1024 x 1024 needs 16 and passes; 1280 x 1024 needs 20 and does
  // not.
  if (columns * rows > TileSet::kMaxTiles) {
    LogMessage("picture \"%s\" (%d x %d) needs %d tiles of %d, more than %d; treated as missing",
               ToUtf8(set->path).c_str(), image.width, image.height, columns * rows, set->tileSize,
               TileSet::kMaxTiles);
    return false;
  }
  set->columns = static_cast<int16_t>(columns);
  set->rows = static_cast<int16_t>(rows);
  set->alphaMask.clear();
  if (image.hasAlpha) {
    set->alphaMask.resize(image.pixels.size());
    // Alpha is the top byte of each 32-bit pixel.
    for (size_t i = 0; i < image.pixels.size(); ++i)
      set->alphaMask[i] = static_cast<uint8_t>(image.pixels[i] >> 24);
  }
  return MakeTextures(set, image);
}

bool BuildTiles(TileSet* set, const char16_t* path, TextureFilter filter) {
  Image image;
  if (!LoadPicture(path, &image)) return false;
  return BuildTiles(set, image, path, filter);
}

void FitImage(Image* image, int width, int height, bool hasAlpha) {
  if (width <= 0 || height <= 0) return;
  if (image->width != width || image->height != height) {
    // Starts as all zeros, so any area the source does not cover stays transparent black.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    const int rows = std::min(height, image->height);
    const int columns = std::min(width, image->width);
    for (int y = 0; y < rows; ++y)
      std::copy_n(image->pixels.begin() + static_cast<ptrdiff_t>(y) * image->width, columns,
                  pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    image->pixels = std::move(pixels);
    image->width = width;
    image->height = height;
  }
  // Runs after the resize so that the added area becomes opaque too, as black.
  if (!hasAlpha)
    for (uint32_t& pixel : image->pixels) pixel |= 0xFF000000u;
  image->hasAlpha = hasAlpha;
}

bool BuildFittedTiles(TileSet* set, const char16_t* path, int width, int height, bool hasAlpha,
                      TextureFilter filter) {
  Image image;
  if (!LoadPicture(path, &image)) return false;
  FitImage(&image, width, height, hasAlpha);
  // Set before building, so a set whose textures fail here is still fitted the same way on a later
  // restore.
  set->fitted = true;
  return BuildTiles(set, image, path, filter);
}

void ReleaseTileTextures(TileSet* set) {
  if (!set) return;
  for (Texture*& texture : set->tiles) {
    // Without a device the pointers are merely forgotten.
    if (texture && device) device->DestroyTexture(texture);
    texture = nullptr;
  }
  set->tileCount = 0;
}

bool RestoreTileTextures(TileSet* set) {
  // Zero columns means the set was never laid out, so there is nothing to rebuild.
  if (!set || set->columns == 0) return false;
  // MakeTextures overwrites the tile pointers without destroying what they held, so the old
  // textures go first. If a later step fails, path and layout remain and the restore can be tried
  // again.
  ReleaseTileTextures(set);
  Image image;
  if (!LoadPicture(set->path, &image)) return false;
  if (set->fitted) FitImage(&image, set->width, set->height, set->hasAlpha);
  // Columns, rows and the alpha mask still describe the old size; other dimensions would make the
  // tile loop read the wrong pixels.
  if (image.width != set->width || image.height != set->height) {
    LogMessage("picture \"%s\" changed size since it was loaded; not restored",
               ToUtf8(set->path).c_str());
    return false;
  }
  return MakeTextures(set, image);
}
