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

std::string TempPath(const std::string& name) {
  const char* tmp = std::getenv("LARKSPUR_TEST_TMP");
  const std::string dir = tmp ? tmp : ".";
  std::system(("mkdir -p '" + dir + "'").c_str());
  return dir + "/" + name;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// A 4 x 3 picture whose alpha and colours differ in every pixel.
std::vector<uint32_t> Gradient() {
  std::vector<uint32_t> pixels;
  for (uint32_t i = 0; i < 12; ++i)
    pixels.push_back(((i * 20) << 24) | (i * 21) << 16 | 0x80 << 8 | (255 - i));
  return pixels;
}

// A TGA file: uncompressed true colour, origin top-left, BGR(A) pixels.
std::vector<uint8_t> Tga(int width, int height, int bits, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> bytes(18 + pixels.size(), 0);
  bytes[2] = 2;
  bytes[12] = width & 255;
  bytes[13] = width >> 8;
  bytes[14] = height & 255;
  bytes[15] = height >> 8;
  bytes[16] = static_cast<uint8_t>(bits);
  bytes[17] = 0x20 | (bits == 32 ? 8 : 0);
  std::copy(pixels.begin(), pixels.end(), bytes.begin() + 18);
  return bytes;
}

}  // namespace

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
  EXPECT_EQ(image.pixels[0], 0xFF0000FFu);
  EXPECT_EQ(image.pixels[1], 0xFFFF0000u);

  const auto rgba = Tga(2, 1, 32, {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0x80});
  ASSERT_TRUE(DecodeImage(rgba.data(), rgba.size(), &image));
  EXPECT_TRUE(image.hasAlpha);
  EXPECT_EQ(image.pixels[0], 0xFF0000FFu);
  EXPECT_EQ(image.pixels[1], 0x80FF0000u);
}

TEST(Image, BadPicturesAreRefusedWithOneLogLine) {
  const std::string path = TempPath("truncated.png");
  const auto pixels = Gradient();
  ASSERT_TRUE(EncodePng(path, 4, 3, pixels.data()));
  const auto png = ReadBytes(path);
  ASSERT_GT(png.size(), 40u);

  // Headers announcing 9000 pixels in each format; nothing after them.
  std::vector<uint8_t> widePng(png.begin(), png.begin() + 33);
  widePng[16] = 0;
  widePng[17] = 0;
  widePng[18] = 0x23;
  widePng[19] = 0x28;  // 9000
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
    LogCapture log;
    Image image;
    image.width = 5;
    EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), &image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    if (std::string(c.name).find("9000") != std::string::npos) {
      EXPECT_NE(log.lines[0].find("9000"), std::string::npos) << log.lines[0];
    }
  }
}
