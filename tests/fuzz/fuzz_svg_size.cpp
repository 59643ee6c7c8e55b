// Fuzz target: the size the linter reads from an SVG source (the width and height attributes of
// its <svg> element), which it lays the boxes' texts out in. Any bytes must give either no size
// or a size within the limits, and never read outside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/lint_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int width = -1, height = -1;
  if (SvgPixelSize(text, &width, &height)) {
    if (width < 1 || width > kMaxSvgSide || height < 1 || height > kMaxSvgSide) std::abort();
  } else if (width != -1 || height != -1) {
    std::abort();  // a refusal leaves both untouched
  }
  return 0;
}
