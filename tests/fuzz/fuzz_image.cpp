// Fuzz target: the picture decoder. Feeds arbitrary bytes to the header peek and to the full
// decode (PNG, JPEG, TGA through SDL_image). A picture that decodes must keep its promises:
// a size within the limit, one ARGB pixel per position, the size the header announced, and
// full alpha everywhere when it has no alpha channel. A broken promise aborts, so libFuzzer
// keeps the input. Legal pictures above a megapixel are not decoded: they take the same path
// as small ones and only slow the search down (refusals of over-large ones are still run).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int peekWidth = 0, peekHeight = 0;
  const bool peeked = PeekImageSize(data, size, &peekWidth, &peekHeight);
  const bool legal = peeked && peekWidth > 0 && peekHeight > 0 && peekWidth <= kMaxImageSide &&
                     peekHeight <= kMaxImageSide;
  if (legal && static_cast<int64_t>(peekWidth) * peekHeight > (1 << 20)) return 0;

  Image image;
  if (!DecodeImage(data, size, &image)) {
    if (image.width != 0 || image.height != 0 || !image.pixels.empty()) std::abort();
    return 0;
  }
  if (!peeked) std::abort();  // decoding goes through the peek first
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide)
    std::abort();
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) std::abort();
  if (image.width != peekWidth || image.height != peekHeight) std::abort();
  if (!image.hasAlpha)
    for (uint32_t pixel : image.pixels)
      if ((pixel >> 24) != 0xFF) std::abort();
  return 0;
}
