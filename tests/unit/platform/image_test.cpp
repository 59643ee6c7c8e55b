/*
 * Tests of turning PNG, JPEG and TGA bytes into 32-bit ARGB pixels, and of writing PNG files. The
 * pictures come from SDL_image, from EncodePng, from bytes laid out by hand or from stored
 * samples; those on disk are read back whole first, since DecodeImage takes memory and not a path.
 * The results are held against SDL's own conversion, known colours or a reference picture. The
 * last test feeds in broken and oversized input, which must leave an emptied image and a single
 * log line. The tests that write files share one folder but use different file names, so they
 * don't overwrite one another.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "base/log.h"
#include "platform/image.h"
#include "support/test_support.h"

namespace {

// Without the environment variable the files land in the current folder. `mkdir -p` makes missing
// parents too and accepts a folder that exists already.
std::string TempPath(const std::string& name) {
  const char* tmp = std::getenv("LARKSPUR_TEST_TMP");
  const std::string dir = tmp ? tmp : ".";
  std::system(("mkdir -p '" + dir + "'").c_str());
  return dir + "/" + name;
}

// A file that can't be opened gives an empty vector, which then shows up as a failed decode in the
// calling test.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// A 4 x 3 picture whose alpha and colours differ in every pixel.
std::vector<uint32_t> Gradient() {
  std::vector<uint32_t> pixels;
  // Pixel 0 is 0x000080FF: fully transparent, yet with a colour. The last, i = 11, has alpha 220,
  // red 231 and blue 244, so no channel spills into its neighbour.
  for (uint32_t i = 0; i < 12; ++i)
    pixels.push_back(((i * 20) << 24) | (i * 21) << 16 | 0x80 << 8 | (255 - i));
  return pixels;
}

// A TGA file: uncompressed true colour, origin top-left, BGR(A) pixels.
std::vector<uint8_t> Tga(int width, int height, int bits, const std::vector<uint8_t>& pixels) {
  // The 18 header bytes start at zero, which means no ID text and no palette, so the pixels follow
  // the header directly. With empty `pixels` the result is a bare header.
  std::vector<uint8_t> bytes(18 + pixels.size(), 0);
  bytes[2] = 2;
  // Sizes are stored low byte first: 9000 (0x2328) becomes 0x28, then 0x23.
  bytes[12] = width & 255;
  bytes[13] = width >> 8;
  bytes[14] = height & 255;
  bytes[15] = height >> 8;
  bytes[16] = static_cast<uint8_t>(bits);
  // 0x20 marks the first stored row as the top one; the low bits give the number of alpha bits per
  // pixel, 8 or none.
  bytes[17] = 0x20 | (bits == 32 ? 8 : 0);
  std::copy(pixels.begin(), pixels.end(), bytes.begin() + 18);
  return bytes;
}

// The pixels SDL's own surface conversion gives for `bytes`, as DecodeImage hands them out
// (opaque alpha for pictures without an alpha channel). TGA files have no signature to find
// their loader by, so `tga` names it.
std::vector<uint32_t> ReferencePixels(const std::vector<uint8_t>& bytes, bool tga = false) {
  std::vector<uint32_t> pixels;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Neither loader closes the stream here (the 0 asks IMG_Load_RW not to), so the one close below
  // serves both.
  SDL_Surface* decoded = tga ? IMG_LoadTGA_RW(rw) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!decoded) return pixels;
  // This has to be asked of the decoded surface: after the conversion to ARGB8888 there is an
  // alpha mask whatever the source was. A colour key counts as alpha too.
  const bool alpha = decoded->format->Amask != 0 || SDL_HasColorKey(decoded) ||
                     SDL_ISPIXELFORMAT_ALPHA(decoded->format->format);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return pixels;
  for (int y = 0; y < argb->h; ++y) {
    // The pitch is in bytes and may include padding, so the row is found through a byte pointer
    // before it is read as 32-bit pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) pixels.push_back(alpha ? row[x] : row[x] | 0xFF000000u);
  }
  SDL_FreeSurface(argb);
  return pixels;
}

// An 8 x 5 surface of `format` whose pixels all differ (alpha too, where it has one).
SDL_Surface* Varied(Uint32 format) {
  // The caller frees the surface. The format decides the real pixel size, also for the 24-bit and
  // indexed formats, whatever the depth of 32 says.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 5, 32, format);
  if (!surface) return nullptr;
  // The palette must be filled before the drawing below, because SDL_MapRGBA picks the closest
  // palette entry for an indexed surface. Entry 100 is (100, 44, 155): its green, 300, wraps at
  // 256.
  if (surface->format->palette) {
    for (int i = 0; i < surface->format->palette->ncolors; ++i)
      surface->format->palette->colors[i] = SDL_Color{
          static_cast<Uint8>(i), static_cast<Uint8>(i * 3), static_cast<Uint8>(255 - i), 255};
  }
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 8; ++x) {
      // SDL_FillRect stores the mapped value without blending, so the alpha lands in the surface
      // as given. The largest values, at (7, 4), are red 210, green 200, blue 168 and alpha 184,
      // all within a byte.
      const SDL_Rect dot{x, y, 1, 1};
      SDL_FillRect(
          surface, &dot,
          SDL_MapRGBA(surface->format, static_cast<Uint8>(x * 30), static_cast<Uint8>(y * 50),
                      static_cast<Uint8>(x * y * 6), static_cast<Uint8>(40 + x * 20 + y)));
    }
  return surface;
}

}  // namespace

// Whatever path a picture's pixels take to ARGB (straight conversion for plain formats, a
// converted surface for indexed ones), they are the pixels SDL's surface conversion gives.
TEST(Image, DecodedPixelsAreSdlsConversion) {
  struct Case {
    const char* name;
    Uint32 format;
    bool jpeg;
  } cases[] = {{"rgba.png", SDL_PIXELFORMAT_ABGR8888, false},
               {"argb.png", SDL_PIXELFORMAT_ARGB8888, false},
               {"rgb.png", SDL_PIXELFORMAT_RGB24, false},
               {"indexed.png", SDL_PIXELFORMAT_INDEX8, false},
               {"rgb.jpg", SDL_PIXELFORMAT_RGB24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* surface = Varied(c.format);
    ASSERT_NE(surface, nullptr);
    const std::string path = TempPath(c.name);
    ASSERT_EQ(c.jpeg ? IMG_SaveJPG(surface, path.c_str(), 90) : IMG_SavePNG(surface, path.c_str()),
              0)
        << IMG_GetError();
    SDL_FreeSurface(surface);
    const auto bytes = ReadBytes(path);
    Image image;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image));
    // Both sides decode the same file bytes, so what JPEG loses is lost on both and the comparison
    // can be exact.
    EXPECT_EQ(image.pixels, ReferencePixels(bytes));
  }
  // The 32-bit picture has a fully transparent first pixel with a colour of its own; its second,
  // stored as 4, 5, 6, 200, stands for 0xC8060504.
  for (const auto& tga : {Tga(2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                          Tga(2, 1, 32, {1, 2, 3, 0, 4, 5, 6, 200})}) {
    Image image;
    ASSERT_TRUE(DecodeImage(tga.data(), tga.size(), &image));
    EXPECT_EQ(image.pixels, ReferencePixels(tga, true));
  }
}

// Equality is exact, so even the colour under the fully transparent first pixel has to survive the
// trip.
TEST(Image, PngRoundTripKeepsPixelsAndAlpha) {
  const std::string path = TempPath("gradient.png");
  const auto pixels = Gradient();
  ASSERT_TRUE(EncodePng(path, 4, 3, pixels.data()));
  const auto bytes = ReadBytes(path);
  Image image;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image));
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 3);
  EXPECT_TRUE(image.hasAlpha);
  EXPECT_EQ(image.pixels, pixels);
}

TEST(Image, JpegDecodesWithoutAlpha) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  // One flat colour keeps the JPEG loss small, which is why a tolerance of 6 per channel is enough
  // below.
  SDL_FillRect(surface, nullptr, 0xFF3070C0);
  const std::string path = TempPath("plain.jpg");
  ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  const auto bytes = ReadBytes(path);
  int w = 0, h = 0;
  ASSERT_TRUE(PeekImageSize(bytes.data(), bytes.size(), &w, &h));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  Image image;
  ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 8);
  EXPECT_FALSE(image.hasAlpha);
  // Index 40 is row 2, column 8 of the 16-pixel-wide picture; with a flat fill the choice of pixel
  // doesn't matter.
  const uint32_t p = image.pixels[8 * 4 + 8];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 0x30, 6);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 255), 0x70, 6);
  EXPECT_NEAR(static_cast<int>(p & 255), 0xC0, 6);
}

TEST(Image, TgaWithAndWithoutAlpha) {
  // 2 x 1: blue then red, 24 bits (no alpha) and 32 bits (second pixel half transparent).
  const auto rgb = Tga(2, 1, 24, {0xFF, 0, 0, 0, 0, 0xFF});
  Image image;
  ASSERT_TRUE(DecodeImage(rgb.data(), rgb.size(), &image));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 1);
  EXPECT_FALSE(image.hasAlpha);
  // The stored bytes FF 00 00 are blue, green, red; the missing alpha must come out as FF.
  EXPECT_EQ(image.pixels[0], 0xFF0000FFu);
  EXPECT_EQ(image.pixels[1], 0xFFFF0000u);

  const auto rgba = Tga(2, 1, 32, {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0x80});
  // The same Image is decoded into again, so this also checks that hasAlpha and the pixels of the
  // previous picture are replaced.
  ASSERT_TRUE(DecodeImage(rgba.data(), rgba.size(), &image));
  EXPECT_TRUE(image.hasAlpha);
  EXPECT_EQ(image.pixels[0], 0xFF0000FFu);
  EXPECT_EQ(image.pixels[1], 0x80FF0000u);
}

// Pictures other tools made (tests/data/pictures/README.md), each against a reference decode
// of the same picture (an RGB PNG): a TGA stored bottom-up and its top-down twin, and a CMYK
// JPEG, which decodes to RGB within the rounding of two JPEG decoders.
TEST(Image, OtherToolsPicturesMatchTheirReferenceDecode) {
  const std::string dir = std::string(LARKSPUR_SOURCE_DIR) + "/tests/data/pictures/";
  const struct {
    const char* file;
    const char* reference;
    int tolerance;  // per channel
  } cases[] = {
      {"bottom_up.tga", "tga_reference.png", 0},
      {"top_down.tga", "tga_reference.png", 0},
      {"cmyk.jpg", "cmyk_reference.png", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto bytes = ReadBytes(dir + c.file);
    const auto referenceBytes = ReadBytes(dir + c.reference);
    Image image, reference;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image));
    ASSERT_TRUE(DecodeImage(referenceBytes.data(), referenceBytes.size(), &reference));
    // The sizes must agree before the loop, which uses one index for both pixel arrays.
    ASSERT_EQ(image.width, reference.width);
    ASSERT_EQ(image.height, reference.height);
    EXPECT_FALSE(image.hasAlpha);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      const uint32_t a = image.pixels[i], b = reference.pixels[i];
      // Alpha is checked exactly; the tolerance applies to the three colour channels only.
      EXPECT_EQ(a >> 24, 0xFFu) << i;
      for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((a >> shift) & 255), static_cast<int>((b >> shift) & 255),
                    c.tolerance)
            << "pixel " << i << " " << std::hex << a << " vs " << b;
    }
  }
}

TEST(Image, BadPicturesAreRefusedWithOneLogLine) {
  const std::string path = TempPath("truncated.png");
  const auto pixels = Gradient();
  ASSERT_TRUE(EncodePng(path, 4, 3, pixels.data()));
  const auto png = ReadBytes(path);
  // The slices of 33 and 20 bytes taken below need at least this much data.
  ASSERT_GT(png.size(), 40u);

  // Headers announcing 9000 pixels in each format; nothing after them.
  std::vector<uint8_t> widePng(png.begin(), png.begin() + 33);
  // The 33 bytes are the 8-byte signature and the 25-byte IHDR chunk. Its width is at offset 16,
  // high byte first; the chunk's checksum is left alone and no longer matches.
  widePng[16] = 0;
  widePng[17] = 0;
  widePng[18] = 0x23;
  widePng[19] = 0x28;  // 9000
  // A start marker, a 4-byte APP0 segment, then a frame header with height 0x2328 (9000) and width
  // 16, which breaks off before its component data.
  const std::vector<uint8_t> tallJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                         0xC0, 0x00, 0x0B, 0x08, 0x23, 0x28, 0x00, 0x10};
  const auto wideTga = Tga(9000, 1, 24, {});

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
      {"header only png", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
      {"9000 wide png", widePng},
      {"9000 tall jpeg", tallJpeg},
      {"9000 wide tga", wideTga},
      {"jpeg without frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}},
      {"garbage",
       {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '!', '!', '!', '!', '!',
        '!'}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so the count below covers this decode alone.
    LogCapture log;
    Image image;
    // A width left over from before shows whether a refusal really resets the image.
    image.width = 5;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), &image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    // The case's name selects this check: a picture refused for its size must have that size in
    // the log line.
    if (std::string(c.name).find("9000") != std::string::npos) {
      EXPECT_NE(log.lines[0].find("9000"), std::string::npos) << log.lines[0];
    }
  }
}
