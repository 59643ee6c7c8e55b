// Pictures for the screen: reading, decoding and cutting them into tile textures.
//
// A picture's bytes come from the resource archives when an archive holds its path, otherwise
// from a loose file below the data root (a path that is absolute or climbs out with ".." is
// treated as missing). They are decoded once (platform/image.h) and cut into square tiles of
// the smallest power of two from 32 up that covers the picture, capped by the renderer's
// maxTextureWidth / maxTextureHeight; a TileSet holds at most 16 tiles and a picture that
// would need more is refused. Each tile texture is made only as large as the part of the
// picture it covers, so nothing outside the picture is ever drawn.
//
// What stays on the CPU is the alpha mask (pictures with an alpha channel only) for pixel hit
// tests, and the picture's path: after a device reset the textures are made again by reading
// the picture once more (RestoreTileTextures). A picture that cannot be read or decoded, or is
// larger than kMaxImageSide on a side, is missing: one log line and an empty result.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "platform/renderer.h"

struct TileSet {
  static constexpr int kMaxTiles = 16;

  Texture* tiles[kMaxTiles] = {};  // row-major: row 0 left to right, then row 1 ...
  int16_t tileCount = 0;           // tiles made so far
  int16_t columns = 0;             // ceil(width / tileSize)
  int16_t rows = 0;                // ceil(height / tileSize)
  int16_t tileSize = 32;           // edge of a full tile in pixels
  int width = 0;                   // the picture's size
  int height = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> alphaMask;  // width x height alpha bytes when hasAlpha, else empty
  TextureFilter filter = TextureFilter::Point;
  char16_t path[256] = {};  // where the pixels come from (for RestoreTileTextures)
  bool fitted = false;      // an animation frame: the picture fitted to width x height

  TileSet() = default;
  ~TileSet();  // destroys the textures
  TileSet(const TileSet&) = delete;
  TileSet& operator=(const TileSet&) = delete;

  // The alpha of picture pixel (x, y); 255 for pictures without alpha, 0 outside.
  uint8_t AlphaAt(int x, int y) const;
};

// The bytes of a picture: archives first, then a loose file inside the data root. False
// (nothing logged: a missing picture is normal) when neither has it.
bool ReadPictureBytes(const char16_t* path, std::vector<uint8_t>* bytes);
// ReadPictureBytes and DecodeImage. False when missing or undecodable (the decoder logs).
bool LoadPicture(const char16_t* path, Image* image);

// The tile edge for a picture: 32, doubled while a side is larger and both maximums allow,
// and the smaller maximum when a doubling would pass either.
int ChooseTileSize(int width, int height, int maxWidth, int maxHeight);

// Cuts `image` into `set` (which must be empty) with the program-wide texture maximums and
// keeps its alpha mask. `path` is remembered for restoring. False when the picture needs more
// than 16 tiles (logged) or a texture cannot be made (the tiles made so far stay).
bool BuildTiles(TileSet* set, const Image& image, const char16_t* path, TextureFilter filter);
// LoadPicture, then BuildTiles.
bool BuildTiles(TileSet* set, const char16_t* path, TextureFilter filter);

// Fits a later animation frame to the first one: `image` is cut to `width` x `height` from its
// top-left corner, what it lacks is transparent black, and it takes the first frame's alpha
// (without alpha every pixel is opaque).
void FitImage(Image* image, int width, int height, bool hasAlpha);
// LoadPicture, FitImage, then BuildTiles; the set is marked `fitted` so that a restore fits
// the picture the same way.
bool BuildFittedTiles(TileSet* set, const char16_t* path, int width, int height, bool hasAlpha,
                      TextureFilter filter);

// Destroys the textures and forgets them (the layout and alpha mask stay).
void ReleaseTileTextures(TileSet* set);
// Makes the textures again from the remembered path. False when it cannot be read now.
bool RestoreTileTextures(TileSet* set);
