/*
 * Builds a data root on disk, then a renderer over it: the constructor empties the folder, Encode
 * and Pack fill it, and Open comes last, setting the global `device` that the destructor clears.
 */
#include "bench_world.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/globals.h"
#include "platform/device.h"
#include "platform/image.h"

namespace fs = std::filesystem;

namespace bench {

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BenchWorld::BenchWorld(const std::string& name) {
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  // An empty variable counts as unset.
  root_ = (base && *base ? fs::path(base) : fs::temp_directory_path()) / name;
  std::error_code error;
  // The destructor leaves the folder on disk, so an earlier run's files go here; with `error`
  // passed, a failed removal does not throw, while create_directories below still can.
  fs::remove_all(root_, error);
  fs::create_directories(root_ / "data");
}

BenchWorld::~BenchWorld() {
  // `device` only borrows the window's renderer, so it is cleared before the window goes.
  device = nullptr;
  window_.reset();
  archives_.reset();
}

std::vector<uint8_t> BenchWorld::Encode(int width, int height, const std::vector<uint32_t>& pixels,
                                        bool jpeg) const {
  // Each call reuses this one file, so calls on the same world must not overlap.
  const fs::path scratch = root_ / "picture.tmp";
  const bool written = jpeg ? EncodeJpeg(scratch.string(), width, height, pixels.data(), 90)
                            : EncodePng(scratch.string(), width, height, pixels.data());
  return written ? ReadAll(scratch) : std::vector<uint8_t>{};
}

void BenchWorld::Pack(const std::string& archive, const std::vector<ArchiveSource>& files) const {
  if (!WriteArchive((root_ / "data" / (archive + ".dat")).string(), files)) {
    std::fprintf(stderr, "bench: cannot write the %s archive under %s\n", archive.c_str(),
                 root_.string().c_str());
    std::abort();
  }
}

void BenchWorld::Open() {
  archives_ = std::make_unique<ArchiveSet>(root_.string());
  WindowConfig config;
  config.headless = true;
  std::string error;
  window_ = Window::Create(config, &error);
  if (!window_) {
    std::fprintf(stderr, "bench: no headless window: %s\n", error.c_str());
    std::abort();
  }
  device = window_->GetRenderer();
  maxTextureWidth = maxTextureHeight = device->MaxTextureSize();
}

}  // namespace bench
