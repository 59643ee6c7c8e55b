// Shared by the resources tests: a scratch data root per test, and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "support/test_support.h"

// A fresh folder for the running test under LARKSPUR_TEST_TMP (or the system temp folder).
inline std::filesystem::path ScratchFolder() {
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path path =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
      "resources" / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Utf16Bytes(const std::u16string& text, bool mark = true) {
  return Utf16File(text, mark);
}
