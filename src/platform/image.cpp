#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "base/log.h"

namespace {

enum class Format { Unknown, Png, Jpeg, Tga };

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

Format Detect(const uint8_t* b, size_t size) {
  if (size >= 8 && std::memcmp(b, kPngSignature, 8) == 0) return Format::Png;
  if (size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
  return Format::Tga;  // TGA has no signature; its header is checked when peeking
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool PeekPng(const uint8_t* b, size_t size, int* width, int* height) {
  if (size < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  const uint32_t w = BigEndian32(b + 16);
  const uint32_t h = BigEndian32(b + 20);
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// libpng, as SDL_image feeds it, does not notice the end of the data: a chunk that runs past
// the end, or a missing IEND, makes it read the same stale bytes again and again, for ever.
// So every chunk must lie inside the data and IEND must come before the data ends.
bool PngChunksComplete(const uint8_t* b, size_t size) {
  size_t pos = 8;
  while (size - pos >= 12) {
    const uint32_t length = BigEndian32(b + pos);
    if (length > size - pos - 12) return false;
    if (std::memcmp(b + pos + 4, "IEND", 4) == 0) return true;
    pos += 12 + size_t{length};
  }
  return false;
}

// What the markers up to the first start-of-frame tell of a JPEG.
struct JpegHeader {
  int width = 0, height = 0;
  int components = 0;  // 1 grey, 3 colour, 4 CMYK (or YCCK)
  bool adobe = false;  // an Adobe (APP14) marker: four-component data is stored inverted
};

// Walks the JPEG markers up to the first start-of-frame, which holds the size.
bool ReadJpegHeader(const uint8_t* b, size_t size, JpegHeader* header) {
  size_t pos = 2;
  while (pos + 4 <= size) {
    if (b[pos] != 0xFF) return false;
    while (pos < size && b[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= size) return false;
    const uint8_t marker = b[pos++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame
    if (pos + 2 > size) return false;
    const size_t length = (size_t{b[pos]} << 8) | b[pos + 1];
    if (length < 2) return false;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || pos + 7 > size) return false;
      header->height = (b[pos + 3] << 8) | b[pos + 4];
      header->width = (b[pos + 5] << 8) | b[pos + 6];
      header->components = pos + 8 <= size && length >= 8 ? b[pos + 7] : 0;
      return true;
    }
    if (marker == 0xEE && length >= 7 && pos + 7 <= size &&
        std::memcmp(b + pos + 2, "Adobe", 5) == 0)
      header->adobe = true;
    pos += length;
  }
  return false;
}

bool PeekJpeg(const uint8_t* b, size_t size, int* width, int* height) {
  JpegHeader header;
  if (!ReadJpegHeader(b, size, &header)) return false;
  *width = header.width;
  *height = header.height;
  return true;
}

// SDL_image hands a four-component JPEG over as its raw C, M, Y, K bytes in an ARGB8888
// surface (blue, green, red and alpha hold C, M, Y and K), inverted when an Adobe marker says
// so (as nearly every CMYK JPEG is written). Turns them into RGB in place: each colour is its
// ink's complement darkened by the black. False when the surface is not laid out that way.
bool ConvertCmykSurface(SDL_Surface* surface, bool inverted) {
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0)
    return false;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t p = row[x];
      uint32_t c = p & 0xFF, m = (p >> 8) & 0xFF, yellow = (p >> 16) & 0xFF, k = p >> 24;
      if (!inverted) c = 255 - c, m = 255 - m, yellow = 255 - yellow, k = 255 - k;
      // Now each value is the light left: 255 is no ink.
      const uint32_t r = (c * k + 127) / 255, g = (m * k + 127) / 255, b = (yellow * k + 127) / 255;
      row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(surface);
  return true;
}

bool PeekTga(const uint8_t* b, size_t size, int* width, int* height) {
  if (size < 18) return false;
  const uint8_t colourMapType = b[1];
  const uint8_t imageType = b[2];
  const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                         imageType == 10 || imageType == 11;
  if (colourMapType > 1 || !knownType) return false;
  *width = b[12] | (b[13] << 8);
  *height = b[14] | (b[15] << 8);
  return true;
}

const char* FormatName(Format format) {
  switch (format) {
    case Format::Png:
      return "PNG";
    case Format::Jpeg:
      return "JPEG";
    case Format::Tga:
      return "TGA";
    case Format::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace

bool PeekImageSize(const void* bytes, size_t size, int* width, int* height) {
  if (!bytes || !width || !height) return false;
  const auto* b = static_cast<const uint8_t*>(bytes);
  switch (Detect(b, size)) {
    case Format::Png:
      return PeekPng(b, size, width, height);
    case Format::Jpeg:
      return PeekJpeg(b, size, width, height);
    case Format::Tga:
      return PeekTga(b, size, width, height);
    case Format::Unknown:
      break;
  }
  return false;
}

bool DecodeImage(const void* bytes, size_t size, Image* out) {
  if (!out) return false;
  *out = Image{};
  if (!bytes || size == 0 || size > 0x7FFFFFFF) {
    LogMessage("Picture refused: no data");
    return false;
  }
  const auto* b = static_cast<const uint8_t*>(bytes);
  const Format format = Detect(b, size);
  int width = 0, height = 0;
  if (!PeekImageSize(bytes, size, &width, &height)) {
    LogMessage("Picture refused: not a readable PNG, JPEG or TGA header (%zu bytes)", size);
    return false;
  }
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    LogMessage("Picture refused: %s of %d x %d (limit %d on a side)", FormatName(format), width,
               height, kMaxImageSide);
    return false;
  }

  if (format == Format::Png && !PngChunksComplete(b, size)) {
    LogMessage("Picture refused: PNG cut short (a chunk runs past the end or IEND is missing)");
    return false;
  }

  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return false;
  SDL_Surface* decoded = nullptr;
  switch (format) {
    case Format::Png:
      decoded = IMG_LoadPNG_RW(rw);
      break;
    case Format::Jpeg:
      decoded = IMG_LoadJPG_RW(rw);
      break;
    default:
      decoded = IMG_LoadTGA_RW(rw);
      break;
  }
  SDL_RWclose(rw);
  if (!decoded) {
    LogMessage("Picture refused: %s could not be decoded: %s", FormatName(format), IMG_GetError());
    return false;
  }
  bool cmyk = false;
  if (format == Format::Jpeg) {
    JpegHeader header;
    cmyk = ReadJpegHeader(b, size, &header) && header.components == 4;
    if (cmyk && !ConvertCmykSurface(decoded, header.adobe)) {
      LogMessage("Picture refused: a CMYK JPEG whose decoded pixels cannot be converted to RGB");
      SDL_FreeSurface(decoded);
      return false;
    }
  }
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxImageSide ||
      decoded->h > kMaxImageSide) {
    LogMessage("Picture refused: %s decoded to %d x %d", FormatName(format), decoded->w,
               decoded->h);
    SDL_FreeSurface(decoded);
    return false;
  }
  const bool hasAlpha = !cmyk && (decoded->format->Amask != 0 || SDL_HasColorKey(decoded) ||
                                  SDL_ISPIXELFORMAT_ALPHA(decoded->format->format));
  out->width = decoded->w;
  out->height = decoded->h;
  out->hasAlpha = hasAlpha;
  out->pixels.resize(static_cast<size_t>(decoded->w) * decoded->h);
  // Pixels of a plain (not indexed, not keyed) format are converted straight into `out`: the
  // same blit as a surface conversion, without a converted surface as large as the picture
  // in between. Indexed and keyed pictures take the surface conversion.
  bool converted = false;
  if (!decoded->format->palette && !SDL_HasColorKey(decoded) && SDL_LockSurface(decoded) == 0) {
    converted = SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels,
                                  decoded->pitch, SDL_PIXELFORMAT_ARGB8888, out->pixels.data(),
                                  decoded->w * 4) == 0;
    SDL_UnlockSurface(decoded);
  }
  if (!converted) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
      LogMessage("Picture refused: conversion failed: %s", SDL_GetError());
      SDL_FreeSurface(decoded);
      *out = Image{};
      return false;
    }
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
      std::memcpy(out->pixels.data() + static_cast<size_t>(y) * argb->w,
                  static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                  static_cast<size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(decoded);
  if (!hasAlpha)
    for (uint32_t& pixel : out->pixels) pixel |= 0xFF000000u;
  return true;
}

bool EncodePng(const std::string& path, int width, int height, const uint32_t* argb) {
  if (!argb || width <= 0 || height <= 0) {
    LogMessage("PNG %s not written: no picture", path.c_str());
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    LogMessage("PNG %s not written: %s", path.c_str(), SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) LogMessage("PNG %s not written: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

bool EncodeJpeg(const std::string& path, int width, int height, const uint32_t* argb, int quality) {
  if (!argb || width <= 0 || height <= 0) {
    LogMessage("JPEG %s not written: no picture", path.c_str());
    return false;
  }
  quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    LogMessage("JPEG %s not written: %s", path.c_str(), SDL_GetError());
    return false;
  }
  const bool ok = IMG_SaveJPG(surface, path.c_str(), quality) == 0;
  if (!ok) LogMessage("JPEG %s not written: %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}
