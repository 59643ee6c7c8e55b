// Decoding pictures from memory and writing PNG files.
//
// Pictures come from archives or loose files as bytes: PNG, JPEG or TGA (recognised by their
// signatures; anything else is tried as TGA, which has none). The result is ARGB pixels the
// renderer and the hit tests use directly. Pictures wider or taller than kMaxImageSide are
// refused before any pixel memory is taken, so a hostile header cannot make us allocate
// gigabytes. Every failure logs one line and leaves the picture empty: callers treat it as a
// missing file. A TGA is read from the corner its origin bit names (bottom-up ones are the
// common kind); a CMYK JPEG is converted to RGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxImageSide = 8192;

struct Image {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;         // the file has an alpha channel or transparent colour
  std::vector<uint32_t> pixels;  // width * height ARGB (0xAARRGGBB), rows top to bottom
};

// Decodes `size` bytes. False (logged, `out` emptied) for unknown, corrupt, truncated or
// over-large pictures. Pictures without alpha get alpha 255 everywhere.
bool DecodeImage(const void* bytes, size_t size, Image* out);

// The width and height a PNG, JPEG or TGA header announces, without decoding. False when the
// header is not recognised or is cut short.
bool PeekImageSize(const void* bytes, size_t size, int* width, int* height);

// Writes `argb` (width * height pixels) as a PNG file at `path` (UTF-8). False (logged) when
// it cannot be written.
bool EncodePng(const std::string& path, int width, int height, const uint32_t* argb);

// Writes `argb` as a baseline JPEG file at `path` (UTF-8); alpha is dropped. `quality` is
// clamped to 1..100. False (logged) when it cannot be written.
bool EncodeJpeg(const std::string& path, int width, int height, const uint32_t* argb, int quality);
