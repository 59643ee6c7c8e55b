// Shared by the text tests: scratch data sets holding text\font.txt and archived fonts, a
// font list built from DejaVu Sans without a device, and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/utf.h"
#include "resources/archive.h"
#include "support/test_support.h"
#include "ui/text/font_list.h"

inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kDejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// A fresh folder for the running test under LARKSPUR_TEST_TMP (or the system temp folder).
inline std::filesystem::path TextScratch() {
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path path =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
      "ui_text" / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

inline std::vector<uint8_t> ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A data root with data/text.dat (text\font.txt, when given) and data/interface.dat (the
// given fonts under interface\fonts), and the ArchiveSet over it.
class TextDataSet {
 public:
  TextDataSet(const std::u16string* fontList, const std::vector<ArchiveSource>& fonts) {
    root_ = TextScratch();
    std::filesystem::create_directories(root_ / "data");
    if (fontList) {
      EXPECT_TRUE(WriteArchive((root_ / "data" / "text.dat").string(),
                               {ArchiveSource{u"text\\font.txt", Utf16File(*fontList)}}));
    }
    if (!fonts.empty()) {
      EXPECT_TRUE(WriteArchive((root_ / "data" / "interface.dat").string(), fonts));
    }
    set_ = std::make_unique<ArchiveSet>(root_.string());
  }

 private:
  std::filesystem::path root_;
  std::unique_ptr<ArchiveSet> set_;
};

// Font 0: DejaVu Sans 12; font 1: DejaVu Sans 16 with shadow; font 2: the same with stroke.
// Colours: 0 white, 1 red, 2 (outline) blue.
inline FontListData SansFontData() {
  FontListData data;
  const int32_t flags[] = {0, kFontShadow, kFontStroke};
  const int32_t sizes[] = {12, 16, 16};
  for (int i = 0; i < 3; ++i) {
    CopyWide(data.fonts[i].faceName, 80, u"DejaVu Sans");
    data.fonts[i].pointSize = sizes[i];
    data.fonts[i].fontFlags = flags[i];
  }
  data.fontCount = 3;
  data.colours[0] = 0xFFFFFFFF;
  data.colours[1] = 0xFFFF0000;
  data.colours[2] = 0xFF0000FF;
  data.colourCount = 3;
  return data;
}
