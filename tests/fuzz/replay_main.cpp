// Replays fuzz inputs without libFuzzer: every file named on the command line, and every file
// of every folder named there (sorted, hidden files skipped), is fed once to the target's
// LLVMFuzzerTestOneInput. A missing folder counts as empty. Exit 0 when all ran.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

static bool RunFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // A copy in its own allocation, so that a read past the end shows under the sanitizers.
  // An empty input still gets a valid pointer, as under libFuzzer.
  std::vector<uint8_t> exact(bytes.begin(), bytes.end());
  static const uint8_t empty = 0;
  LLVMFuzzerTestOneInput(exact.empty() ? &empty : exact.data(), exact.size());
  return true;
}

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int count = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    std::error_code error;
    if (fs::is_directory(arg, error)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(arg, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && !name.empty() && name[0] != '.')
          files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      for (const auto& file : files) ok = RunFile(file) && ok, ++count;
    } else if (fs::exists(arg, error)) {
      ok = RunFile(arg) && ok;
      ++count;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return ok ? 0 : 1;
}
