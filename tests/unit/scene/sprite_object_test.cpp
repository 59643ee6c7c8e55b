// SpriteObject and pictures: tile cutting, loading, drawing, scrolling, pixel hits, the 'SPRT'
// extension and device restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "resources/strings.h"
#include "scene/picture.h"
#include "scene/sprite_object.h"
#include "scene/type_codes.h"
#include "scene_fixture.h"

namespace {

// Sprites get their pictures either from Give, which cuts an image made in memory into tiles, or
// from Create, which loads one from an archive or a loose file. The tests then move, draw and
// hit-test them and look at the draws and live textures that the fixture's renderer has recorded.
// Tile cutting depends on the global texture limits, so a test that needs several tiles lowers
// them before it builds the picture. Records are tested apart from pictures, by saving a sprite
// and reading its bytes back whole or cut short.
class SpriteTest : public SceneTest {
 protected:
  // A sprite holding `image` as if Create had loaded it.
  void Give(SpriteObject& sprite, const Image& image) {
    // This sets the image's size and pixelTest on the sprite, which the hit tests rely on. Without
    // active = 1 at the end, the sprite would not be drawn.
    sprite.ApplyImageInfo(image);
    sprite.tileSet = new TileSet;
    BuildTiles(sprite.tileSet, image, u"test", sprite.TileFilter());
    sprite.tileSize = sprite.tileSet->tileSize;
    sprite.active = 1;
  }
};

TEST_F(SpriteTest, TileSizeIsTheSmallestCoveringPowerOfTwoWithinTheLimits) {
  // The longer side decides: 33 x 20 needs 64. The size never falls below 32, as 10 x 10 shows,
  // and never exceeds the smaller limit, so 300 x 10 with limits 2048 and 512 gets 512. A limit of
  // 100 is used as it is, though it is no power of two.
  struct Case {
    int w, h, maxW, maxH, size;
  } cases[] = {
      {1024, 768, 2048, 2048, 1024}, {1024, 768, 256, 256, 256}, {33, 20, 8192, 8192, 64},
      {10, 10, 8192, 8192, 32},      {300, 10, 2048, 512, 512},  {5000, 10, 2048, 4096, 2048},
      {100, 100, 100, 4096, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseTileSize(c.w, c.h, c.maxW, c.maxH), c.size) << c.w << "x" << c.h;
}

TEST_F(SpriteTest, PicturesAreCutRowByRowWithPartialLastTiles) {
  maxTextureWidth = maxTextureHeight = 256;
  TileSet set;
  // With tiles of 256, a width of 300 takes 2 columns and a height of 600 takes 3 rows. The last
  // column keeps 300 - 256 = 44 pixels and the last row 600 - 512 = 88. Tile 4 is the first in the
  // last row, so it has the full width.
  ASSERT_TRUE(BuildTiles(&set, TestImage(300, 600, false), u"p", TextureFilter::Point));
  EXPECT_EQ(set.columns, 2);
  EXPECT_EQ(set.rows, 3);
  EXPECT_EQ(set.tileCount, 6);
  EXPECT_EQ(set.tiles[1]->width, 44);   // last column
  EXPECT_EQ(set.tiles[5]->height, 88);  // last row
  EXPECT_EQ(set.tiles[4]->width, 256);

  LogLines log;
  TileSet tooMany;
  // 1300 pixels need 6 tiles each way, 36 in all, which is over the limit of 16. The failed set
  // must stay empty.
  EXPECT_FALSE(BuildTiles(&tooMany, TestImage(1300, 1300, false), u"big", TextureFilter::Point));
  EXPECT_EQ(tooMany.tileCount, 0);
  EXPECT_TRUE(log.Contains("more than 16"));
}

TEST_F(SpriteTest, DrawPlacesTilesAtUnscaledOffsetsWithColourAndOpacity) {
  maxTextureWidth = maxTextureHeight = 256;
  SpriteObject sprite;
  Give(sprite, TestImage(300, 200, false));
  sprite.position[0] = 10;
  sprite.position[1] = 20;
  sprite.alpha = 128;
  sprite.colour[0] = 0.5f;
  sprite.scale[0] = 2;
  sprite.Draw();
  ASSERT_EQ(renderer.draws.size(), 2u);
  // The second tile is at 10 + 256 = 266; had the offset been scaled by 2, it would be at 522.
  EXPECT_EQ(renderer.draws[1].sprite.x, 266.0f);
  EXPECT_EQ(renderer.draws[1].sprite.y, 20.0f);
  EXPECT_EQ(renderer.draws[0].sprite.scaleX, 2.0f);
  // Opacity 128 is 0x80, and red 0.5 x 255 = 127.5 is cut to 0x7F. Green and blue are still at
  // full strength.
  EXPECT_EQ(renderer.draws[0].sprite.color, 0x807FFFFFu);
  sprite.shown = 0;
  sprite.Draw();
  EXPECT_EQ(renderer.draws.size(), 2u);
}

TEST_F(SpriteTest, ScrollingMovesWrapsAndDrawsASecondCopy) {
  SpriteObject sprite;
  Give(sprite, TestImage(1024, 64, false));
  sprite.scrollMode = 1;
  // Mode 1 moves left: -1020 - 10 = -1030 has passed -1024, so one width is added and -6 is left.
  sprite.scrollPosition[0] = -1020;
  sprite.scrollSpeed = 200;  // 10 pixels per second
  sprite.Update(1.0f);
  EXPECT_EQ(sprite.scrollPosition[0], -6.0f);
  // Fractions accumulate: 1000 -> 50 px/s, at 30 updates per second 1.666 px each.
  sprite.scrollSpeed = 1000;
  sprite.scrollPosition[0] = 0;
  // Clears the fraction left by the update above, so that the count starts from zero. If fractions
  // were dropped, 30 updates would move 30 pixels instead of 50.
  sprite.scrollRemainder = 0;
  for (int i = 0; i < 30; ++i) sprite.Update(1.0f / 30);
  EXPECT_NEAR(sprite.scrollPosition[0], -50.0f, 1.0f);
  // At about -50 the picture ends near x = 974, and the second copy, one width further right,
  // fills the gap.
  sprite.Draw();
  ASSERT_EQ(renderer.draws.size(), 2u);
  EXPECT_EQ(renderer.draws[1].sprite.x - renderer.draws[0].sprite.x, 1024.0f);

  SpriteObject right;
  Give(right, TestImage(1024, 64, false));
  right.scrollMode = 2;
  right.scrollPosition[0] = 1020;
  right.scrollSpeed = 100;  // 5 px/s
  right.Update(1.0f);
  EXPECT_EQ(right.scrollPosition[0], 1.0f);  // reached 1025, back by one width
  // At this size, taking one width off a float doesn't change it, so a loop that subtracts widths
  // would never end.
  right.Update(1e30f);                       // a huge step still ends on screen
  EXPECT_LT(right.scrollPosition[0], 1024.0f);
}

TEST_F(SpriteTest, PixelHitsUseTheAlphaMaskOnlyWhenAllowed) {
  SpriteObject sprite;
  Give(sprite, TestImage(64, 64, true));  // transparent top-left quarter
  sprite.position[0] = 100;
  sprite.position[1] = 100;
  ASSERT_EQ(sprite.pixelTest, 1);
  // The point is (10, 10) within the picture, in the transparent quarter that reaches to 31. 150
  // gives 50, which is opaque, and 164 gives 64, one past the last column.
  EXPECT_EQ(sprite.HitTestPixel(110, 110, 1, 1), 0);  // transparent corner
  EXPECT_EQ(sprite.HitTestPixel(110, 110, 0, 1), 1);  // rectangle only
  EXPECT_EQ(sprite.HitTestPixel(150, 150, 1, 1), 1);
  EXPECT_EQ(sprite.HitTestPixel(164, 150, 1, 1), 0);  // right edge
  sprite.scrollMode = 1;
  // While the picture scrolls the mask isn't consulted, so the same transparent point now hits.
  EXPECT_EQ(sprite.HitTestPixel(110, 110, 1, 1), 1);
  sprite.scrollMode = 0;
  sprite.shown = 0;
  EXPECT_EQ(sprite.HitTestPixel(150, 150, 1, 1), 0);

  SpriteObject opaque;  // no alpha channel: a rectangle test
  Give(opaque, TestImage(64, 64, false));
  EXPECT_EQ(opaque.pixelTest, 0);
  EXPECT_EQ(opaque.HitTestPixel(5, 5, 1, 1), 1);
}

TEST_F(SpriteTest, ScaleWidensTheHitAreaOfSingleTilePicturesOnly) {
  SpriteObject single;
  Give(single, TestImage(64, 64, true));
  single.scale[0] = single.scale[1] = 2;
  EXPECT_EQ(single.HitTestPixel(120, 120, 1, 1), 1);  // (60, 60) of the picture
  EXPECT_EQ(single.HitTestPixel(40, 40, 1, 1), 0);    // (20, 20): transparent quarter
  // 128 / 2 = 64 lies just outside the picture.
  EXPECT_EQ(single.HitTestPixel(128, 10, 1, 1), 0);

  maxTextureWidth = maxTextureHeight = 32;
  SpriteObject multi;
  Give(multi, TestImage(64, 64, true));
  ASSERT_EQ(multi.tileSet->columns, 2);
  multi.scale[0] = multi.scale[1] = 2;
  EXPECT_EQ(multi.HitTestPixel(63, 63, 1, 1), 1);
  // With several tiles the scale is ignored, so the area ends at 64. Scaled, the point would be
  // (50, 50) and would hit.
  EXPECT_EQ(multi.HitTestPixel(100, 100, 1, 1), 0);
}

TEST_F(SpriteTest, RotatedPixelTestTurnsThePointBack) {
  SpriteObject sprite;
  Give(sprite, TestImage(64, 64, true));
  sprite.rotationCentre[0] = sprite.rotationCentre[1] = 32;
  sprite.rotation[2] = 3.14159265f;  // half a turn: the transparent quarter is bottom-right
  // Half a turn about (32, 32) takes (50, 50) back to (14, 14), which is transparent, and (10, 10)
  // to (54, 54), which is opaque.
  EXPECT_EQ(sprite.HitTestPixel(50, 50, 1, 1), 0);
  EXPECT_EQ(sprite.HitTestPixel(10, 10, 1, 1), 1);
}

TEST_F(SpriteTest, ExtensionIsOptionalAndLeavesTheNextTypeCode) {
  SpriteObject source;
  source.scrollMode = 3;
  source.filter = 2;
  source.rotation[2] = 0.5f;
  RecordWriter out;
  source.Save(out);
  auto withExtension = out.Bytes();
  withExtension.erase(withExtension.begin(),
                      withExtension.begin() + 4);  // the reader took the code

  SpriteObject target;
  Stream stream(withExtension);
  EXPECT_EQ(target.ReadRecord(stream.file), 1);
  EXPECT_EQ(target.scrollMode, 3);
  EXPECT_EQ(target.filter, 2);
  EXPECT_EQ(target.rotation[2], 0.5f);
  EXPECT_EQ(stream.file->position, withExtension.size());

  // Without the extension: the next record's code stays unread.
  const size_t base = withExtension.size() - (4 + 2 + 2 + 4 + 2 + 2 + 12);
  // The extension is the last 28 bytes: its code (4), a count (2) and fields of 2, 4, 2, 2 and 12
  // bytes.
  std::vector<uint8_t> bare(withExtension.begin(), withExtension.begin() + static_cast<long>(base));
  // These bytes are the code 2DOB as it lies in a file. The reader has to look at them to see that
  // no extension follows, then leave them for the next record.
  for (uint8_t b : {'B', 'O', 'D', '2'}) bare.push_back(b);
  SpriteObject plain;
  Stream second(bare);
  EXPECT_EQ(plain.ReadRecord(second.file), 1);
  EXPECT_EQ(plain.scrollMode, 0);
  EXPECT_EQ(second.file->position, base);

  // A count of 2 reads two fields; the rest keep their defaults.
  auto partial = withExtension;
  // This is the low byte of the 16-bit count, which is stored low byte first.
  partial[base + 4] = 2;
  partial.resize(base + 4 + 2 + 2 + 4);
  SpriteObject two;
  Stream third(partial);
  EXPECT_EQ(two.ReadRecord(third.file), 1);
  EXPECT_EQ(two.scrollMode, 3);
  // The source saved 2, but filter comes after the two fields that were read, so it keeps its
  // default of 1.
  EXPECT_EQ(two.filter, 1);
  EXPECT_EQ(third.file->position, partial.size());
}

// Squares of 4 x 4 pixels, starting with a transparent one at (0, 0); the neighbours to the right
// and below are opaque.
uint32_t Checker(int x, int y) { return ((x / 4 + y / 4) % 2) ? 0xFF0000FFu : 0x00FFFFFFu; }

TEST_F(SpriteTest, CreateLoadsFromArchivesAndLooseFilesInsideTheRoot) {
  UseArchive("pictures", {{u"pictures\\a.tga", TgaBytes(40, 20, true, Checker)}});
  // The length is the 18-byte TGA header plus 64 pixels of 3 bytes each.
  std::ofstream(root / "loose.tga", std::ios::binary)
      .write(reinterpret_cast<const char*>(TgaBytes(8, 8, false, Checker).data()), 18 + 8 * 8 * 3);
  std::filesystem::create_directories(root.parent_path() / "outside");
  // The file really exists outside the root, so the failure of Create below comes from the path
  // leading out, not from a missing file.
  std::filesystem::copy_file(root / "loose.tga", root.parent_path() / "outside.tga",
                             std::filesystem::copy_options::overwrite_existing);

  SpriteObject archived;
  EXPECT_EQ(archived.Create(u"PICTURES\\A.TGA"), 1);
  EXPECT_EQ(archived.imageWidth, 40);
  EXPECT_EQ(archived.imageHeight, 20);
  EXPECT_EQ(archived.tileSize, 64);
  EXPECT_EQ(archived.imageFormat, kFormatA8R8G8B8);
  EXPECT_EQ(archived.pixelTest, 1);

  SpriteObject loose;
  EXPECT_EQ(loose.Create(u"loose.tga"), 1);
  EXPECT_EQ(loose.imageFormat, kFormatX8R8G8B8);
  EXPECT_EQ(loose.pixelTest, 0);

  LogLines log;
  SpriteObject escaping;
  EXPECT_EQ(escaping.Create(u"..\\outside.tga"), 0);
  EXPECT_EQ(escaping.tileSet, nullptr);
  SpriteObject missing;
  EXPECT_EQ(missing.Create(u"pictures\\none.tga"), 0);
  // With the sprite active, it is the absent picture that has to stop Draw and the hit test.
  escaping.active = 1;
  escaping.Draw();
  EXPECT_EQ(escaping.HitTestPixel(1, 1, 1, 1), 0);
  EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(SpriteTest, BrokenAndOversizedPicturesAreMissing) {
  std::vector<uint8_t> huge = TgaBytes(1, 1, false, Checker);
  // Bytes 12 and 13 of a TGA header are the width, low byte first: 0x2328 = 9000. The data still
  // holds a single pixel.
  huge[12] = 0x28;  // 9000 pixels wide
  huge[13] = 0x23;
  UseArchive("pictures", {{u"pictures\\junk.png", {0x89, 'P', 'N', 'G', 1, 2, 3}},
                          {u"pictures\\huge.tga", huge}});
  LogLines log;
  SpriteObject junk, big;
  EXPECT_EQ(junk.Create(u"pictures\\junk.png"), 0);
  EXPECT_EQ(big.Create(u"pictures\\huge.tga"), 0);
  EXPECT_FALSE(log.lines.empty());
}

TEST_F(SpriteTest, DeviceLossReleasesTexturesAndResetRemakesThem) {
  UseArchive("pictures", {{u"pictures\\a.tga", TgaBytes(40, 20, true, Checker)}});
  SpriteObject sprite;
  ASSERT_EQ(sprite.Create(u"pictures\\a.tga"), 1);
  sprite.active = 1;
  EXPECT_EQ(renderer.live, 1);
  sprite.ReleaseDeviceObjects();
  EXPECT_EQ(renderer.live, 0);
  sprite.Draw();
  EXPECT_TRUE(renderer.draws.empty());
  EXPECT_EQ(sprite.HitTestPixel(1, 1, 1, 1), 0);  // the alpha mask stays on the CPU
  // (1, 1) falls in the transparent first square of Checker and (5, 1) in the opaque one beside
  // it, so the mask must have outlived the texture.
  EXPECT_EQ(sprite.HitTestPixel(5, 1, 1, 1), 1);
  sprite.RestoreDeviceObjects();
  EXPECT_EQ(renderer.live, 1);
  sprite.Draw();
  EXPECT_EQ(renderer.draws.size(), 1u);
  sprite.ReleaseImage();
  EXPECT_EQ(renderer.live, 0);
}

}  // namespace
