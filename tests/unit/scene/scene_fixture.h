// Shared by the scene tests: a renderer that records draws instead of drawing, pictures made
// in memory (TGA bytes and decoded Images), scene file bytes, archives in a scratch data root
// and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/log.h"
#include "base/notify.h"
#include "base/utf.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/renderer.h"
#include "resources/archive.h"
#include "resources/text_file.h"
#include "scene/record_fields.h"
#include "script/script_bindings.h"
#include "support/test_support.h"

// The type that Renderer's interface passes around by pointer. Here it holds only what the tests
// ask about and no pixels.
class Texture {
 public:
  int id = 0, width = 0, height = 0;
  TextureFilter filter = TextureFilter::Point;
};

// Keeps textures as plain objects and records every sprite and triangle draw.
class FakeRenderer : public Renderer {
 public:
  // Draws are kept by texture id, so a test can compare them without holding texture pointers.
  struct Draw {
    int texture;
    SpriteDraw sprite;
  };
  struct TriangleDraw {
    int texture;  // 0: no texture
    BlendMode blend;
    // A copy of the caller's vertices, so the record stays valid when the caller reuses or frees
    // its buffer.
    std::vector<Vertex> vertices;
    bool ambient = false;  // drawn with DrawAmbientTriangles
  };
  std::vector<Draw> draws;
  std::vector<TriangleDraw> triangleDraws;
  // The blend mode of a fill is not recorded.
  struct Fill {
    RectF rect;
    uint32_t argb;
  };
  std::vector<Fill> fills;
  struct Line {
    float x1, y1, x2, y2;
    uint32_t colour;
  };
  std::vector<Line> lines;
  // Textures stay here until the renderer itself goes, even after DestroyTexture. Pointers
  // therefore remain valid and ids are not reused.
  std::vector<std::unique_ptr<Texture>> textures;
  // Textures created and not yet destroyed. A test can compare it before and after to find a leak.
  int live = 0;
  int peakLive = 0;  // the most textures alive at once
  // A test can lower this to make CreateTexture refuse larger pictures.
  int maxSize = 8192;

  Texture* CreateTexture(int width, int height, const uint32_t*, TextureFilter filter) override {
    // Refused sizes return null and change no count. A side equal to the limit is accepted: with
    // 8192, a width of 8192 works and 8193 does not.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return nullptr;
    auto texture = std::make_unique<Texture>();
    // Ids start at 1, because 0 means "no texture" in the triangle records.
    texture->id = static_cast<int>(textures.size()) + 1;
    texture->width = width;
    texture->height = height;
    texture->filter = filter;
    textures.push_back(std::move(texture));
    ++live;
    peakLive = std::max(peakLive, live);
    // The vector holds pointers to separately allocated textures, so this address survives when
    // the vector grows.
    return textures.back().get();
  }
  bool UpdateTexture(Texture* texture, const uint32_t*) override { return texture != nullptr; }
  void DestroyTexture(Texture* texture) override {
    // Only the count changes and the object is kept. Null is ignored.
    if (texture) --live;
  }
  void TextureSize(const Texture* texture, int* width, int* height) const override {
    *width = texture->width;
    *height = texture->height;
  }
  int MaxTextureSize() const override { return maxSize; }
  bool TextureLost(const Texture*) const override { return false; }
  void DrawSprite(Texture* texture, const SpriteDraw& draw) override {
    // The texture must not be null here, unlike in DrawTriangles, where null is recorded as id 0.
    draws.push_back({texture->id, draw});
  }
  void DrawTriangles(Texture* texture, const Vertex* vertices, int count,
                     BlendMode blend) override {
    // A count of zero or less is still recorded as a draw, with an empty vertex list, so tests can
    // see that the call was made.
    triangleDraws.push_back({texture ? texture->id : 0, blend,
                             std::vector<Vertex>(vertices, vertices + (count > 0 ? count : 0))});
  }
  void DrawAmbientTriangles(Texture* texture, const Vertex* vertices, int count,
                            BlendMode blend) override {
    // Records the draw the ordinary way and then marks that newest entry. The entry is certain to
    // exist, since DrawTriangles adds one on each call.
    DrawTriangles(texture, vertices, count, blend);
    triangleDraws.back().ambient = true;
  }
  void FillRect(const RectF& rect, uint32_t argb, BlendMode) override {
    fills.push_back({rect, argb});
  }
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t colour) override {
    lines.push_back({x1, y1, x2, y2, colour});
  }
  void SetViewport(const RectF&) override {}
  void ResetViewport() override {}
  void Clear(uint32_t) override {}
  bool Present() override { return true; }
  bool ReadPixels(std::vector<uint32_t>*) override { return false; }
  bool SaveScreenshot(const std::string&) override { return false; }
};

using LogLines = LogCapture;

// Counts the completion reports it receives.
class Listener : public CommandListener {
 public:
  // The keyword is converted and stored as a new string, so the caller's text need not last, and
  // tests can compare plain UTF-8.
  void CommandDone(const char16_t* keyword) override { reports.push_back(ToUtf8(keyword)); }
  std::vector<std::string> reports;
};

// An uncompressed top-left TGA: 32 bits with alpha, or 24 bits without.
inline std::vector<uint8_t> TgaBytes(int width, int height, bool withAlpha,
                                     uint32_t (*pixel)(int x, int y)) {
  // The 18-byte TGA header. Type 2 is uncompressed true colour, and the sizes are 16 bits, low
  // byte first: a width of 300 becomes 0x2C, 0x01. In the last byte 0x20 puts the first row at the
  // top, and the added 8 gives the number of alpha bits.
  std::vector<uint8_t> b = {0,
                            0,
                            2,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            static_cast<uint8_t>(width),
                            static_cast<uint8_t>(width >> 8),
                            static_cast<uint8_t>(height),
                            static_cast<uint8_t>(height >> 8),
                            static_cast<uint8_t>(withAlpha ? 32 : 24),
                            static_cast<uint8_t>(withAlpha ? 0x28 : 0x20)};
  // Rows go from top to bottom, as the origin bit in the header promises.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The colour is 0xAARRGGBB and is written low byte first, which gives TGA's blue, green,
      // red, alpha order. For example 0xFF112233 becomes 33 22 11 FF, or 33 22 11 without alpha.
      const uint32_t p = pixel(x, y);
      b.push_back(static_cast<uint8_t>(p));
      b.push_back(static_cast<uint8_t>(p >> 8));
      b.push_back(static_cast<uint8_t>(p >> 16));
      if (withAlpha) b.push_back(static_cast<uint8_t>(p >> 24));
    }
  return b;
}

// A decoded picture: opaque everywhere except a transparent top-left quarter when `hasAlpha`.
inline Image TestImage(int width, int height, bool hasAlpha) {
  Image image;
  image.width = width;
  image.height = height;
  image.hasAlpha = hasAlpha;
  // The width is widened before multiplying, so the product is not computed in int. The fill is an
  // opaque grey.
  image.pixels.resize(static_cast<size_t>(width) * height, 0xFF808080u);
  // Halves are rounded down, so a 5 x 5 picture gets a transparent corner of 2 x 2.
  if (hasAlpha)
    for (int y = 0; y < height / 2; ++y)
      for (int x = 0; x < width / 2; ++x) image.pixels[static_cast<size_t>(y) * width + x] = 0;
  return image;
}

// A fresh scratch data root for the running test.
inline std::filesystem::path ScratchRoot() {
  // When the variable is not set, the system's temporary directory is used.
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  // This is null when no test is running, so the function may only be called from inside a test.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite and test name together give each test a directory of its own.
  auto path = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
              "scene" / (std::string(info->test_suite_name()) + "." + info->name());
  // Removes what an earlier run left, so each call wipes the root. Callers that need the files
  // they wrote must keep the returned path and not call again.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path / "data");
  return path;
}

// Installs a fake renderer as `device` and clean script bindings for each test.
class SceneTest : public ::testing::Test {
 protected:
  // A derived fixture that overrides SetUp or TearDown has to call these as well, or its tests run
  // without a device.
  void SetUp() override {
    ResetScriptBindings();
    device = &renderer;
    // The same limit as the fake renderer's own default, so code that reads the globals and code
    // that asks the device agree.
    maxTextureWidth = maxTextureHeight = 8192;
  }
  void TearDown() override {
    archives.reset();
    // The renderer is a member of the fixture and dies with it, so the global must not keep
    // pointing at it.
    device = nullptr;
    maxTextureWidth = maxTextureHeight = 256;
    ResetScriptBindings();
  }
  // Writes data/<folder>.dat with `files` and opens an archive set on the root.
  void UseArchive(const std::string& folder,
                  const std::vector<std::pair<std::u16string, std::vector<uint8_t>>>& files) {
    // Made on first use and then kept. Calling ScratchRoot again would delete the archives written
    // by earlier calls in the same test.
    if (root.empty()) root = ScratchRoot();
    std::vector<ArchiveSource> sources;
    for (const auto& [path, bytes] : files) sources.push_back({path, bytes});
    // A failed ASSERT leaves only this helper. The test goes on with whatever archive set it had
    // before.
    ASSERT_TRUE(WriteArchive((root / "data" / (folder + ".dat")).string(), sources));
    // Closes the old set before the new one opens the same root. Without this line both would be
    // open while the new one is built.
    archives.reset();
    archives = std::make_unique<ArchiveSet>(root.string());
  }

  FakeRenderer renderer;
  std::filesystem::path root;
  std::unique_ptr<ArchiveSet> archives;
};

// A stream over bytes written by a RecordWriter.
struct Stream {
  explicit Stream(const std::vector<uint8_t>& bytes)
      : file(OpenMemoryFile(bytes.data(), bytes.size())) {}
  ~Stream() { CloseTextFile(file); }
  // Public, because tests both set and read the file's position.
  TextFile* file;
};
