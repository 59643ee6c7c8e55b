// SpriteObject: picture loading, drawing, scrolling, pixel hits and the 'SPRT' extension.
#include "scene/sprite_object.h"

#include <cmath>

#include "base/globals.h"
#include "platform/device.h"
#include "scene/type_codes.h"

namespace {

// The captureless lambda turns a member into a plain accessor. Its static_cast is unchecked, so a
// table built with it may only be applied to a SpriteObject or a class derived from it.
#define FIELD(key, component, type, member)                                             \
  RecordField {                                                                         \
    key, component, FieldType::type, 0,                                                 \
        [](SceneObject& o) -> void* { return &(static_cast<SpriteObject&>(o).member); } \
  }

// Save and ReadRecord both use this table, so changing a row changes what is written and what is
// expected back. scrollPosition and scrollRemainder have no row and are not kept in the record.
const RecordField kSpriteFields[] = {InRange(FIELD("scroll_mode", 0, kInt16, scrollMode), 0, 4),
                                     FIELD("scroll_speed", 0, kFloat, scrollSpeed),
                                     InRange(FIELD("filter", 0, kInt16, filter), 0, 2),
                                     FIELD("spare_short", 0, kInt16, spareShort),
                                     FIELD("rotation", 0, kFloat, rotation[0]),
                                     FIELD("rotation", 1, kFloat, rotation[1]),
                                     FIELD("rotation", 2, kFloat, rotation[2])};

#undef FIELD

const RecordExtension kSpriteExtension{kExtensionSPRT, "sprite", kSpriteFields};

uint8_t ColourByte(float value) {
  // Written as a negated test so that NaN also gives 0 and never reaches the cast. 0.5 gives 127,
  // since the fraction is cut off.
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint8_t>(value * 255.0f);
}

// Moves `value` back into the screen once it has left it by a whole picture size.
void Wrap(float* value, float size, float low, float high) {
  // Without a loaded picture the size is 0 and the divisions below would have no meaning.
  if (size <= 0.0f) return;
  // Adds as many whole sizes as are needed in one go, so a long frame is handled too. With size
  // 800 and low -800, -805 becomes -5 and exactly -800 becomes 0. An infinite bound is never
  // reached, which switches that side off.
  if (*value <= low) *value += size * (std::floor((low - *value) / size) + 1.0f);
  if (*value >= high) *value -= size * (std::floor((*value - high) / size) + 1.0f);
}

}  // namespace

const RecordExtension& SpriteObject::SpriteExtension() { return kSpriteExtension; }

SpriteObject::SpriteObject() {
  typeCode = kType2DOB;
  fileGroups = kGroupPosition | kGroupColour | kGroupCommands;
  auxValue = 0.0f;
}

SpriteObject::~SpriteObject() { ReleaseImage(); }

int SpriteObject::Create(const char16_t* path) {
  SceneObject::Create(path);
  // LoadImage overwrites `tileSet` without deleting it, so the old set has to go first. It also
  // leaves the pointer null if the new picture is missing.
  ReleaseImage();
  return LoadImage(name);
}

void SpriteObject::ApplyImageInfo(const Image& image) {
  imageWidth = static_cast<int16_t>(image.width);
  imageHeight = static_cast<int16_t>(image.height);
  imageFormat = image.hasAlpha ? kFormatA8R8G8B8 : kFormatX8R8G8B8;
  // Only ever switched on here: a later picture without alpha leaves it at 1, and HitTestPixel
  // then skips the mask because of imageFormat.
  if (image.hasAlpha) pixelTest = 1;
}

int SpriteObject::ReadImageInfo(const char16_t* path) {
  Image image;
  if (!LoadPicture(path, &image)) return 0;
  ApplyImageInfo(image);
  return 1;
}

int SpriteObject::LoadImage(const char16_t* path) {
  Image image;
  if (!LoadPicture(path, &image)) return 0;
  ApplyImageInfo(image);
  tileSet = new TileSet;
  BuildTiles(tileSet, image, path, TileFilter());
  tileSize = tileSet->tileSize;
  return tileSet->tileCount != 0 ? 1 : 0;
}

void SpriteObject::ReleaseImage() {
  delete tileSet;
  tileSet = nullptr;
}

void SpriteObject::DrawTiles(const TileSet& set) {
  if (!device || set.tileCount == 0 || !set.tiles[0]) return;
  // Clamped before packing, because a value outside 0 to 255 would spill out of the top byte or be
  // shifted as a negative number.
  const int16_t opacity = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
  if (opacity == 0) return;
  // Packed as alpha, red, green, blue from the top byte down: opacity 255 with colour 1, 0.5, 0
  // gives 0xFFFF7F00.
  const uint32_t color = (static_cast<uint32_t>(opacity) << 24) |
                         (static_cast<uint32_t>(ColourByte(colour[0])) << 16) |
                         (static_cast<uint32_t>(ColourByte(colour[1])) << 8) |
                         ColourByte(colour[2]);
  const float* start = scrollMode != 0 ? scrollPosition : position;
  SpriteDraw draw;
  draw.scaleX = scale[0];
  draw.scaleY = scale[1];
  draw.rotation = rotation[2];
  draw.color = color;
  const float step = set.tileSize;
  int index = 0;
  for (int r = 0; r < set.rows; ++r) {
    for (int c = 0; c < set.columns; ++c, ++index) {
      // The grid may have more cells than there are tiles, so the count ends the walk.
      if (index >= set.tileCount) return;
      Texture* tile = set.tiles[index];
      if (!tile) continue;
      draw.x = start[0] + c * step;
      draw.y = start[1] + r * step;
      draw.centreX = rotationCentre[0];
      draw.centreY = rotationCentre[1];
      device->DrawSprite(tile, draw);
      if (scrollMode != 0) {
        // The second copy stands one picture size behind the motion. Scrolling left with a width
        // of 1024, a tile at x -200 is drawn again at 824.
        switch (scrollMode) {
          case 1:
            draw.x += imageWidth;
            break;
          case 2:
            draw.x -= imageWidth;
            break;
          case 3:
            draw.y += imageHeight;
            break;
          case 4:
            draw.y -= imageHeight;
            break;
          default:
            break;
        }
        // Only the second copy is drawn with a zero centre; the next tile sets rotationCentre
        // again at the top of the loop.
        draw.centreX = draw.centreY = 0.0f;
        device->DrawSprite(tile, draw);
      }
    }
  }
}

void SpriteObject::Draw() {
  if (!IsVisible() || !tileSet) return;
  DrawTiles(*tileSet);
}

void SpriteObject::Update(float dt) {
  SceneObject::Update(dt);
  if (scrollMode == 0) return;
  // Movement is in whole pixels and the fraction is carried over. At speed 1000 a frame of 0.016 s
  // adds 0.8: the first frame moves nothing, the second reaches 1.6, moves 1 pixel and keeps 0.6.
  scrollRemainder += dt * scrollSpeed * 0.05f;
  const float n = std::trunc(scrollRemainder);
  if (!(n > 0.0f)) return;
  const float w = imageWidth, h = imageHeight;
  switch (scrollMode) {
    case 1:
      scrollPosition[0] -= n;
      // At -w the first copy has just left the screen and the second stands at 0, so jumping
      // forward by w shows no break. The other directions wrap on the same principle, with right
      // and down using the far screen edge.
      Wrap(&scrollPosition[0], w, -w, INFINITY);
      break;
    case 2:
      scrollPosition[0] += n;
      Wrap(&scrollPosition[0], w, -INFINITY, kScreenWidth);
      break;
    case 3:
      scrollPosition[1] -= n;
      Wrap(&scrollPosition[1], h, -h, INFINITY);
      break;
    case 4:
      scrollPosition[1] += n;
      Wrap(&scrollPosition[1], h, -INFINITY, kScreenHeight);
      break;
    default:
      break;
  }
  scrollRemainder -= n;
}

int SpriteObject::HitTestPixel(int x, int y, int usePixels, int requireVisible) {
  if (requireVisible && !IsVisible()) return 0;
  if (!tileSet) return 0;
  HitRect rect;
  // The rectangle comes from `position`, not scrollPosition, so the hit area of a scrolling
  // picture stays still.
  rect.left = static_cast<int32_t>(position[0]);
  rect.top = static_cast<int32_t>(position[1]);
  rect.right = static_cast<int32_t>(imageWidth + position[0]);
  rect.bottom = static_cast<int32_t>(imageHeight + position[1]);
  const bool singleTile = tileSet->columns == 1 && tileSet->rows == 1;
  if (singleTile && (scale[0] != 1.0f || scale[1] != 1.0f)) {
    rect.right = static_cast<int32_t>(imageWidth * scale[0] + rect.left);
    rect.bottom = static_cast<int32_t>(imageHeight * scale[1] + rect.top);
  }
  if (!rect.Contains(x, y)) return 0;
  // Inside the rectangle counts as a hit whenever the mask cannot or need not be asked. The mask
  // lookup below works in the coordinates of one unscrolled tile.
  if (pixelTest == 0 || scrollMode != 0 || usePixels == 0 || imageFormat != kFormatA8R8G8B8 ||
      !singleTile)
    return 1;
  float px = static_cast<float>(x), py = static_cast<float>(y);
  if (rotation[2] != 0.0f) {
    // Turn the point back about the rotation centre.
    const float cx = rotationCentre[0] + position[0], cy = rotationCentre[1] + position[1];
    const float c = std::cos(-rotation[2]), s = std::sin(-rotation[2]);
    const float dx = px - cx, dy = py - cy;
    px = std::trunc(cx + dx * c - dy * s);
    py = std::trunc(cy + dx * s + dy * c);
  }
  // Undoes the placement to get a mask pixel: with position 100 and scale 2, x 150 gives 50, then
  // 25.
  float lx = px - position[0], ly = py - position[1];
  if (scale[0] != 1.0f) lx /= scale[0];
  if (scale[1] != 1.0f) ly /= scale[1];
  lx = std::trunc(lx);
  ly = std::trunc(ly);
  // Keeps AlphaAt within the tile, since turning the point back can move it outside. The negated
  // form also rejects NaN.
  if (!(lx >= 0 && ly >= 0 && lx < tileSet->tileSize && ly < tileSet->tileSize)) return 0;
  return tileSet->AlphaAt(static_cast<int>(lx), static_cast<int>(ly)) != 0 ? 1 : 0;
}

void SpriteObject::EndDrag(int16_t, int16_t) {
  // A scrolling sprite is drawn from scrollPosition, so without this it would not appear where it
  // was dropped.
  for (int i = 0; i < 3; ++i) scrollPosition[i] = position[i];
}

void SpriteObject::CopyFrom(const SceneObject& other) {
  // Null when the source is another kind of object; this sprite then keeps its own filter and
  // scroll settings.
  const auto* sprite = dynamic_cast<const SpriteObject*>(&other);
  if (sprite) filter = sprite->filter;  // before the picture is made with it
  SceneObject::CopyFrom(other);
  if (sprite) {
    scrollMode = sprite->scrollMode;
    scrollSpeed = sprite->scrollSpeed;
  }
  for (int i = 0; i < 3; ++i) scrollPosition[i] = position[i];
}

void SpriteObject::Save(RecordWriter& out) {
  SceneObject::Save(out);
  WriteExtension(out, *this, kSpriteExtension);
}

int SpriteObject::ReadRecord(TextFile* stream) {
  int ok = SceneObject::ReadRecord(stream);
  bool complete = true;
  ReadExtension(stream, *this, kSpriteExtension, &complete);
  if (!complete) ok = 0;
  // Scrolling starts from the position just read, so this has to follow the base record.
  for (int i = 0; i < 3; ++i) scrollPosition[i] = position[i];
  return ok;
}

void SpriteObject::ReleaseDeviceObjects() { ReleaseTileTextures(tileSet); }

void SpriteObject::RestoreDeviceObjects() {
  // A set that still has tiles is left alone, so a restore without a release before it does not
  // make the textures twice.
  if (tileSet && tileSet->tileCount == 0) RestoreTileTextures(tileSet);
}
