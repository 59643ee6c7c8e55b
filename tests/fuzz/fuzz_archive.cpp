// Fuzzes the archive reader: the input becomes <scratch>/data/x.dat, then a fresh ArchiveSet
// opens it through a lookup, reads every entry it lists (and a few it does not), runs a
// directory search and opens the first entries as text files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources/archive.h"
#include "resources/text_file.h"

namespace {

std::string ScratchRoot() {
  static std::string root;
  if (root.empty()) {
    const char* base = std::getenv("LARKSPUR_TEST_TMP");
    const std::string parent = base && *base ? base : "/tmp";
    std::filesystem::create_directories(parent);
    std::string folder = parent + "/fuzz_archive.XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    root = folder;
    std::filesystem::create_directories(root + "/data");
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(root, error);
    });
  }
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string root = ScratchRoot();
  FILE* file = std::fopen((root + "/data/x.dat").c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  ArchiveSet set(root);
  ResourceArchive* archive = set.FindArchive(u"x\\anything");
  if (archive) {
    const uint32_t limit = archive->entryCount < 64 ? archive->entryCount : 64;
    for (uint32_t i = 0; i < limit; ++i) {
      const char16_t* name = archive->entries[i].name;
      uint32_t entrySize = 0;
      if (uint8_t* bytes = ReadArchiveFile(name, &entrySize)) {
        volatile uint8_t sink = entrySize ? bytes[entrySize - 1] : 0;
        (void)sink;
        FreeArchiveBuffer(bytes);
      }
      ArchiveFileExists(name);
      if (i < 4) {
        if (TextFile* text = OpenTextFile(name)) {
          char16_t line[64];
          while (ReadTextLine(line, 64, text)) {
          }
          CloseTextFile(text);
        }
      }
    }
  }
  for (const char16_t* path : {u"x\\a", u"X\\A.TXT", u"x", u"y\\a"}) ArchiveFileExists(path);
  if (BeginArchiveSearch(u"x\\")) {
    char16_t name[256];
    for (int i = 0; i < 64 && NextArchiveMatch(u"", name, u"x"); ++i) {
    }
  }
  return 0;
}
