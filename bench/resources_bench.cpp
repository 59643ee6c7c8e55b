// Resource reads: an entry looked up and read from an archive of 10,000 entries, the opening
// of that archive's directory, and a 1 MB UTF-16 file read line by line. The same bytes read
// plainly (fseek+fread, and the positioned read a careful program would use, which is how the
// archive reads) are measured beside the archive read so the ratio compares across machines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "resources/text_file.h"

namespace {

constexpr int kEntries = 10000;
constexpr size_t kEntrySize = 64;

struct Fixture {
  std::string root;
  std::vector<std::u16string> names;
  Fixture() {
    const char* base = std::getenv("LARKSPUR_TEST_TMP");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/resources_bench.XXXXXX";
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
    if (!mkdtemp(folder.data())) std::abort();
    root = folder;
    std::filesystem::create_directories(root + "/data");
    std::vector<ArchiveSource> files;
    for (int i = 0; i < kEntries; ++i) {
      const std::string name =
          "big\\folder" + std::to_string(i / 100) + "\\file" + std::to_string(i) + ".txt";
      names.push_back(ToUtf16(name));
      files.push_back({names.back(), std::vector<uint8_t>(kEntrySize, static_cast<uint8_t>(i))});
    }
    if (!WriteArchive(root + "/data/big.dat", files)) std::abort();
  }
  ~Fixture() {
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_ArchiveOpenDirectory(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) {
    ArchiveSet set(data.root);
    benchmark::DoNotOptimize(set.FindArchive(u"big\\x"));
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ArchiveOpenDirectory)->Unit(benchmark::kMillisecond);

void BM_ArchiveLookupAndRead(benchmark::State& state) {
  Fixture& data = Data();
  ArchiveSet set(data.root);
  size_t i = 0;
  for (auto _ : state) {
    uint32_t size = 0;
    uint8_t* bytes = ReadArchiveFile(data.names[i].c_str(), &size);
    benchmark::DoNotOptimize(bytes);
    FreeArchiveBuffer(bytes);
    i = (i + 7919) % kEntries;
  }
}
BENCHMARK(BM_ArchiveLookupAndRead);

// The lookup alone: what the index costs over a plain read.
void BM_ArchiveLookupOnly(benchmark::State& state) {
  Fixture& data = Data();
  ArchiveSet set(data.root);
  size_t i = 0;
  for (auto _ : state) {
    ResourceArchive* archive = set.FindArchive(data.names[i].c_str());
    benchmark::DoNotOptimize(set.FindEntry(archive, data.names[i].c_str()));
    i = (i + 7919) % kEntries;
  }
}
BENCHMARK(BM_ArchiveLookupOnly);

// What the directory walk of a lookup would cost without the folded-name index.
void BM_ArchiveLookupByWalk(benchmark::State& state) {
  Fixture& data = Data();
  ArchiveSet set(data.root);
  ResourceArchive* archive = set.FindArchive(u"big\\x");
  size_t i = 0;
  for (auto _ : state) {
    const char16_t* wanted = data.names[i].c_str();
    const ArchiveEntry* found = nullptr;
    for (const ArchiveEntry& entry : archive->entries) {
      if (EqualsNoCase(entry.name, wanted)) {
        found = &entry;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
    i = (i + 7919) % kEntries;
  }
}
BENCHMARK(BM_ArchiveLookupByWalk);

// Baseline: the same seek and read on an open file, with the same allocation.
void BM_RawSeekAndRead(benchmark::State& state) {
  Fixture& data = Data();
  FILE* file = std::fopen((data.root + "/data/big.dat").c_str(), "rb");
  const long dataStart = 32 + 520L * kEntries;
  size_t i = 0;
  for (auto _ : state) {
    auto* bytes = static_cast<uint8_t*>(std::malloc(kEntrySize));
    std::fseek(file, dataStart + static_cast<long>(i * kEntrySize), SEEK_SET);
    benchmark::DoNotOptimize(std::fread(bytes, 1, kEntrySize, file));
    std::free(bytes);
    i = (i + 7919) % kEntries;
  }
  std::fclose(file);
}
BENCHMARK(BM_RawSeekAndRead);

// Baseline as a careful program would read: one positioned read, no stream buffer.
void BM_RawPositionedRead(benchmark::State& state) {
  Fixture& data = Data();
  FILE* file = std::fopen((data.root + "/data/big.dat").c_str(), "rb");
  const int descriptor = fileno(file);
  const off_t dataStart = 32 + 520L * kEntries;
  size_t i = 0;
  for (auto _ : state) {
    auto* bytes = static_cast<uint8_t*>(std::malloc(kEntrySize));
    benchmark::DoNotOptimize(
        pread(descriptor, bytes, kEntrySize, dataStart + static_cast<off_t>(i * kEntrySize)));
    std::free(bytes);
    i = (i + 7919) % kEntries;
  }
  std::fclose(file);
}
BENCHMARK(BM_RawPositionedRead);

void BM_ReadTextLines1MB(benchmark::State& state) {
  std::u16string text = u"\uFEFF";
  for (int line = 0; text.size() * 2 < (1u << 20); ++line) {
    text += u"key_" + ToUtf16(std::to_string(line)) +
            u"\tSome interface text of a typical length here\r\n";
  }
  const std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()),
                                   reinterpret_cast<const uint8_t*>(text.data()) + text.size() * 2);
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  char16_t line[256];
  int64_t lines = 0;
  for (auto _ : state) {
    SetFilePosition(file, 2);
    while (ReadTextLine(line, 256, file)) ++lines;
    benchmark::DoNotOptimize(line);
  }
  CloseTextFile(file);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadTextLines1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
