// Fuzz target: the file list the content build hands to "larkspur-tool pack". Any bytes must
// give only paths below the packed folder (relative, never climbing out with ".."), in line
// order, and never read outside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<PackListLine> lines;
  ParsePackList(text, "fuzz.files", &lines);
  int last = 0;
  for (const PackListLine& line : lines) {
    const std::filesystem::path path(line.path);
    if (line.number <= last || path.empty() || path.is_absolute() || *path.begin() == "..")
      std::abort();
    last = line.number;
  }
  return 0;
}
