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
#include "support/test_support.h"

inline std::vector<uint8_t> TextFileBytes(const std::u16string& text) { return Utf16File(text); }

using LogLines = LogCapture;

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
