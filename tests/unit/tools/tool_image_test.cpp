// image jpeg / tga / check: the converted pictures decode to what went in, and bad input is
// refused with the right exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image.h"
#include "unit/tools/tool_runner.h"

namespace {

namespace fs = std::filesystem;

// A 40 x 24 picture with a colour ramp and, when `withAlpha`, an alpha ramp across it.
std::vector<uint32_t> Ramp(bool withAlpha) {
  std::vector<uint32_t> pixels(40 * 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) {
      // Integer division maps column 0 to alpha 0 and column 39 to 255; column 1 already gets 6,
      // so only the first column is fully transparent.
      const uint32_t a = withAlpha ? static_cast<uint32_t>(x * 255 / 39) : 255;
      // Pixels are packed as alpha, red, green, blue from the top byte down. Red peaks at 39 * 6 =
      // 234 and green at 23 * 10 = 230, so neither spills into the next channel.
      pixels[y * 40 + x] = a << 24 | uint32_t(x * 6) << 16 | uint32_t(y * 10) << 8 | 0x40;
    }
  return pixels;
}

fs::path WritePng(const fs::path& dir, const char* name, bool withAlpha) {
  const fs::path path = dir / name;
  const std::vector<uint32_t> pixels = Ramp(withAlpha);
  // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions returning void.
  // The same holds for Decode, so its callers check the size before they index pixels.
  EXPECT_TRUE(EncodePng(path.string(), 40, 24, pixels.data()));
  return path;
}

Image Decode(const fs::path& path) {
  const std::string bytes = ReadFileText(path);
  Image image;
  EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), &image)) << path;
  return image;
}

// Returns a signed int so that two channels can be subtracted and passed to std::abs; unsigned
// values would wrap below zero.
int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

TEST(ToolImage, TgaKeepsEveryPixelAndItsAlpha) {
  const fs::path dir = ToolScratch();
  const fs::path png = WritePng(dir, "cursor.png", true);
  ASSERT_EQ(RunTool({"image", "tga", png.string(), (dir / "cursor.tga").string()}).exitCode, 0);

  const std::string bytes = ReadFileText(dir / "cursor.tga");
  // An 18-byte header and 3840 bytes of pixels, 3858 in all: nothing may follow the picture data.
  ASSERT_EQ(bytes.size(), 18u + 40 * 24 * 4);
  EXPECT_EQ(bytes[2], 2);      // uncompressed true colour
  EXPECT_EQ(bytes[16], 32);    // bits per pixel
  EXPECT_EQ(bytes[17], 0x28);  // top-left origin, 8 alpha bits
  const Image image = Decode(dir / "cursor.tga");
  EXPECT_TRUE(image.hasAlpha);
  ASSERT_EQ(image.width, 40);
  ASSERT_EQ(image.height, 24);
  const std::vector<uint32_t> expected = Ramp(true);
  // Only the 24 pixels of column 0 take the looser branch; the other 936 must match exactly, and
  // the first mismatch ends the test instead of reporting hundreds.
  for (size_t i = 0; i < expected.size(); ++i) {
    // Fully transparent pixels may lose their colour on the way through PNG; alpha never.
    if (expected[i] >> 24 == 0)
      EXPECT_EQ(image.pixels[i] >> 24, 0u);
    else
      ASSERT_EQ(image.pixels[i], expected[i]) << "pixel " << i;
  }
}

TEST(ToolImage, JpegIsCloseToTheSourceAndLaysAlphaOverBlack) {
  const fs::path dir = ToolScratch();
  const fs::path opaque = WritePng(dir, "opaque.png", false);
  const fs::path faded = WritePng(dir, "faded.png", true);
  // This call leaves the quality out and so covers the default; the next one passes 95.
  ASSERT_EQ(RunTool({"image", "jpeg", opaque.string(), (dir / "opaque.jpg").string()}).exitCode, 0);
  ASSERT_EQ(RunTool({"image", "jpeg", faded.string(), (dir / "faded.jpg").string(), "95"}).exitCode,
            0);
  // No file with the ".partial" ending may remain beside the finished picture.
  EXPECT_FALSE(fs::exists(dir / "opaque.jpg.partial"));

  const std::vector<uint32_t> source = Ramp(false);
  const Image sharp = Decode(dir / "opaque.jpg");
  ASSERT_EQ(sharp.width, 40);
  ASSERT_EQ(sharp.height, 24);
  EXPECT_FALSE(sharp.hasAlpha);
  // JPEG is lossy, so the test takes the largest error over blue, green and red of all pixels and
  // allows up to 24 steps of 255.
  int worst = 0;
  for (size_t i = 0; i < source.size(); ++i)
    for (int shift : {0, 8, 16})
      worst =
          std::max(worst, std::abs(Channel(sharp.pixels[i], shift) - Channel(source[i], shift)));
  EXPECT_LE(worst, 24);

  // The left column was fully transparent: black. The right column was opaque: kept.
  const Image fadedJpg = Decode(dir / "faded.jpg");
  // Row 12 has green 12 * 10 = 120 in the source. Over black, alpha 0 at column 0 turns it into 0
  // and alpha 255 at column 39 keeps 120; both limits allow the same 24 steps of loss.
  const uint32_t left = fadedJpg.pixels[12 * 40 + 0];
  const uint32_t right = fadedJpg.pixels[12 * 40 + 39];
  EXPECT_LE(Channel(left, 8), 24);
  EXPECT_GE(Channel(right, 8), 120 - 24);
}

TEST(ToolImage, BadArgumentsAndInputsAreRefused) {
  const fs::path dir = ToolScratch();
  const fs::path png = WritePng(dir, "ok.png", false);
  // The name says PNG but the bytes do not, so the tool has to fail on the content.
  WriteFileText(dir / "text.png", "not a picture at all");
  // All cases that name an output share this path, so the single check after the loop shows that
  // none of them wrote anything.
  const std::string out = (dir / "out").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"image"}, 2},
      {{"image", "bmp", png.string(), out}, 2},
      {{"image", "tga", png.string()}, 2},
      {{"image", "jpeg", png.string(), out, "0"}, 2},
      {{"image", "jpeg", png.string(), out, "90x"}, 2},
      {{"image", "jpeg", (dir / "missing.png").string(), out}, 1},
      {{"image", "tga", (dir / "text.png").string(), out}, 1},
      {{"image", "check", (dir / "missing.dat").string()}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTool(c.args).exitCode, c.exitCode)
        << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
  }
  EXPECT_FALSE(fs::exists(out));
}

// First an archive with good pictures only, then the same folder with two broken ones added. Both
// broken names must appear, so the check may not stop at the first failure.
TEST(ToolImage, CheckNamesTheBrokenPicturesOfAnArchive) {
  const fs::path dir = ToolScratch();
  const fs::path folder = dir / "interface";
  fs::create_directories(folder);
  WritePng(folder, "box.png", true);
  ASSERT_EQ(
      RunTool({"image", "tga", (folder / "box.png").string(), (folder / "cursor.tga").string()})
          .exitCode,
      0);
  // The count of 2 expected below covers box.png and cursor.tga; this file must not be counted.
  WriteFileText(folder / "notes.txt", "not a picture, not checked");
  ASSERT_EQ(RunTool({"pack", folder.string(), (dir / "good.dat").string()}).exitCode, 0);
  const ToolResult good = RunTool({"image", "check", (dir / "good.dat").string()});
  EXPECT_EQ(good.exitCode, 0);
  EXPECT_NE(good.out.find("2 pictures checked, 0 broken"), std::string::npos) << good.out;

  // A picture cut short and a text under a picture's name.
  const std::string whole = ReadFileText(folder / "box.png");
  // Half the file still starts like a real PNG, so looking at the first bytes alone would not find
  // the damage.
  WriteFileText(folder / "cut.png", whole.substr(0, whole.size() / 2));
  // The capital extension checks that picture names are recognised whatever their case.
  WriteFileText(folder / "fake.JPG", "plain text");
  ASSERT_EQ(RunTool({"pack", folder.string(), (dir / "bad.dat").string()}).exitCode, 0);
  const ToolResult bad = RunTool({"image", "check", (dir / "bad.dat").string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.out.find("interface\\cut.png\tbroken"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("interface\\fake.JPG\tbroken"), std::string::npos) << bad.out;
  // The intact picture in the same archive must not be reported along with the broken ones.
  EXPECT_EQ(bad.out.find("box.png\tbroken"), std::string::npos) << bad.out;
}

}  // namespace
