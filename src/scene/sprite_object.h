// SpriteObject ('2DOB'): a picture in a scene or on a screen.
//
// A sprite reads the picture named by its `name` (scene/picture.h), keeps it as square tile
// textures and draws them with position, roll rotation about `rotationCentre`, scale, colour
// and opacity. It can scroll endlessly in one of four directions (clouds, fog), drawing a
// second copy one picture size behind so that a picture as wide as the screen leaves no gap,
// and it answers whether a screen point lies on an opaque pixel (alpha mask kept on the CPU).
// Screens, boxes and managers use it for every picture; the animation, hotspot and item kinds
// derive from it.
//
// Tile offsets are unscaled: scale and rotation apply to each tile about its own origin, so
// scaled or rotated pictures are meant to fit one tile (with the renderer's limits, every
// picture of the game does).
//
// Record: the object record, then the optional 'SPRT' extension (scroll mode and speed,
// filter, a spare value and the rotation). Subclasses read their own extension after it.
#pragma once

#include <span>

#include "scene/picture.h"
#include "scene/record_fields.h"
#include "scene/scene_object.h"

// `imageFormat` values: pictures with and without an alpha channel.
constexpr int32_t kFormatA8R8G8B8 = 21;
constexpr int32_t kFormatX8R8G8B8 = 22;

class SpriteObject : public SceneObject {
 public:
  SpriteObject();
  ~SpriteObject() override;

  // Sets the name, releases the old picture and loads the new one: 1, or 0 when it is
  // missing or cannot be made (nothing is drawn then).
  int Create(const char16_t* path) override;
  void Draw() override;
  void Update(float dt) override;  // fade step, then scrolling
  // Rectangle test over the drawn picture (scaled for single-tile pictures), refined by the
  // alpha mask for single-tile pictures with alpha when `pixelTest` and `usePixels` are set.
  int HitTestPixel(int x, int y, int usePixels, int requireVisible) override;
  int ReservedQuery() override { return 0; }
  void EndDrag(int16_t x, int16_t y) override;
  void CopyFrom(const SceneObject& other) override;
  void Save(RecordWriter& out) override;
  int ReadRecord(TextFile* stream) override;
  void ReleaseDeviceObjects() override;  // destroys the tile textures
  void RestoreDeviceObjects() override;  // makes them again from the picture

  // --- Appended operations ---

  // Loads the picture into a new `tileSet`: 1 when at least one tile was made.
  virtual int LoadImage(const char16_t* path);
  // Reads and decodes the picture only to set imageWidth, imageHeight, imageFormat (and
  // pixelTest for pictures with alpha). 0 when it is missing.
  virtual int ReadImageInfo(const char16_t* path);
  // Deletes `tileSet` and its textures.
  virtual void ReleaseImage();

  // imageWidth, imageHeight, imageFormat and pixelTest from a decoded picture.
  void ApplyImageInfo(const Image& image);
  TextureFilter TileFilter() const {
    return filter == 2 ? TextureFilter::Linear : TextureFilter::Point;
  }

  // The 'SPRT' extension; subclasses' Save and ReadRecord call the sprite versions first.
  static const RecordExtension& SpriteExtension();

  TileSet* tileSet = nullptr;   // owned; animations swap it between frames
  int16_t scrollMode = 0;       // 0 still, 1 left, 2 right, 3 up, 4 down
  float scrollSpeed = 1000.0f;  // the picture moves scrollSpeed x 0.05 pixels per second
  float scrollRemainder = 0.0f;
  int16_t filter = 1;  // 0 none, 1 point, 2 linear
  float scrollPosition[3] = {0, 0, 0};
  int16_t spareShort = 0;
  int16_t tileSize = 32;
  int32_t imageFormat = 0;

 protected:
  // Draws the tiles of `set` with the sprite's placement (animations draw their frames).
  void DrawTiles(const TileSet& set);
};
