// What the drawing benchmarks share: a scratch data root whose archives hold files made in
// memory (pictures encoded from pixels, fonts, tables), and the headless window whose
// renderer becomes the program's device, as the game's shell sets it.
//
// A benchmark program keeps one BenchWorld for its whole run, declared before anything that
// draws (sprites, boxes, a sidebar), so that those are released while the window still stands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"
#include "resources/archive.h"

namespace bench {

// The whole file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path);

class BenchWorld {
 public:
  // A fresh folder `name` under the temporary folder (LARKSPUR_TEST_TMP when set), with data/.
  explicit BenchWorld(const std::string& name);
  // Drops the device and the window, then the archives.
  ~BenchWorld();
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // `pixels` (width x height ARGB) as the bytes of a PNG, or of a JPEG of quality 90.
  std::vector<uint8_t> Encode(int width, int height, const std::vector<uint32_t>& pixels,
                              bool jpeg = false) const;
  // Writes data/<archive>.dat holding `files`.
  void Pack(const std::string& archive, const std::vector<ArchiveSource>& files) const;
  // Opens the root's archives and a headless window, whose renderer becomes `device` (with
  // its texture size limits); aborts the program when the window cannot be made.
  void Open();

  Window* GetWindow() const { return window_.get(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<ArchiveSet> archives_;
  std::unique_ptr<Window> window_;
};

}  // namespace bench
