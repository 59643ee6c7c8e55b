// Shared by the script tests: a fresh event manager, tag store and bindings per test, and a
// tiny "text" archive (scripts, events.txt) written into a scratch data root.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "resources/archive.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"

// UTF-16LE bytes of `text` with the byte-order mark.
inline std::vector<uint8_t> TextFileBytes(const std::u16string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

// Collects every diagnostic line while alive.
class LogLines {
 public:
  LogLines() { SetLogCallback(&LogLines::Collect, this); }
  ~LogLines() { SetLogCallback(nullptr, nullptr); }
  bool Contains(const std::string& part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  static void Collect(const char* line, void* self) {
    static_cast<LogLines*>(self)->lines.push_back(line);
  }
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScriptBindings();
    SeedRandom(7);
  }
  void TearDown() override { ResetScriptBindings(); }

  // Writes data/text.dat holding `files` (path, UTF-16 text) and opens an archive set on it.
  void UseTextFiles(const std::vector<std::pair<std::u16string, std::u16string>>& files) {
    const char* base = std::getenv("LARKSPUR_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
           "script" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::vector<ArchiveSource> sources;
    for (const auto& [path, text] : files) sources.push_back({path, TextFileBytes(text)});
    ASSERT_TRUE(WriteArchive((root / "data" / "text.dat").string(), sources));
    archives = std::make_unique<ArchiveSet>(root.string());
  }

  // The queued records as "keyword|p1|p2|p3|p4" texts.
  std::vector<std::string> Queued() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < events.QueueLength(); ++i) {
      const CommandRecord& r = events.QueuedAt(i);
      out.push_back(ToUtf8(r.keyword) + "|" + ToUtf8(r.param1) + "|" + ToUtf8(r.param2) + "|" +
                    ToUtf8(r.param3) + "|" + ToUtf8(r.param4));
    }
    return out;
  }

  std::filesystem::path root;
  std::unique_ptr<ArchiveSet> archives;
  TagStore tags;
  EventManager events;
};
