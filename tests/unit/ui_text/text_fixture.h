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
#include "ui/font_list.h"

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

// UTF-16LE bytes of `text` with the byte-order mark.
inline std::vector<uint8_t> Utf16File(const std::u16string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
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

// Collects every diagnostic line while alive.
class LogCapture {
 public:
  LogCapture() { SetLogCallback(&LogCapture::Collect, this); }
  ~LogCapture() { SetLogCallback(nullptr, nullptr); }
  bool Contains(const std::string& part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  static void Collect(const char* line, void* self) {
    static_cast<LogCapture*>(self)->lines.push_back(line);
  }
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
