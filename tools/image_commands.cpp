// image jpeg, image tga and image check: picture conversions for the content build, and a
// check that every picture of an archive decodes.
//
// The content pipeline draws pictures as SVG, renders them to PNG with rsvg-convert, and uses
// these commands for the few files the game names as JPEG (opaque pictures) or TGA (the
// cursors, which keep their alpha). TGA is written by our own code: an uncompressed 32-bit
// true-colour image, origin top-left, 8 alpha bits. check opens an archive and decodes each
// .png, .jpg and .tga entry with the game's own decoder, printing one line per failure.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/utf.h"
#include "platform/image.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "tools/commands.h"
#include "tools/tool_files.h"

namespace {

constexpr int kDefaultJpegQuality = 90;

bool LoadPicture(const char* path, Image* image) {
  std::vector<uint8_t> bytes;
  if (!ReadToolFile(path, &bytes)) return false;
  if (!DecodeImage(bytes.data(), bytes.size(), image)) {
    std::fprintf(stderr, "larkspur-tool: %s: not a readable picture\n", path);
    return false;
  }
  return true;
}

int Jpeg(int argc, char** argv) {
  if (argc != 2 && argc != 3) return kUsageError;
  int quality = kDefaultJpegQuality;
  if (argc == 3) {
    char* end = nullptr;
    const long value = std::strtol(argv[2], &end, 10);
    if (!*argv[2] || *end || value < 1 || value > 100) {
      std::fprintf(stderr, "larkspur-tool: quality must be 1 to 100, not '%s'\n", argv[2]);
      return kUsageError;
    }
    quality = static_cast<int>(value);
  }
  Image image;
  if (!LoadPicture(argv[0], &image)) return 1;
  // JPEG has no alpha: partly transparent pixels are laid over black, as the game would show
  // them on a cleared screen.
  for (uint32_t& pixel : image.pixels) {
    const uint32_t a = pixel >> 24;
    if (a == 255) continue;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
      out |= (((pixel >> shift) & 0xFF) * a / 255) << shift;
    pixel = out;
  }
  // Written beside the target first so that a failed run never leaves a half-written file.
  const std::string partial = std::string(argv[1]) + ".partial";
  if (!EncodeJpeg(partial, image.width, image.height, image.pixels.data(), quality) ||
      std::rename(partial.c_str(), argv[1]) != 0) {
    std::remove(partial.c_str());
    std::fprintf(stderr, "larkspur-tool: %s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}

// An uncompressed 32-bit TGA: 18-byte header, no id, no colour map, BGRA rows top first.
std::vector<uint8_t> EncodeTga(const Image& image) {
  std::vector<uint8_t> out(18, 0);
  out[2] = 2;  // uncompressed true colour
  out[12] = static_cast<uint8_t>(image.width);
  out[13] = static_cast<uint8_t>(image.width >> 8);
  out[14] = static_cast<uint8_t>(image.height);
  out[15] = static_cast<uint8_t>(image.height >> 8);
  out[16] = 32;
  out[17] = 0x20 | 8;  // origin top-left, 8 alpha bits
  out.reserve(out.size() + image.pixels.size() * 4);
  for (uint32_t pixel : image.pixels) {
    out.push_back(static_cast<uint8_t>(pixel));
    out.push_back(static_cast<uint8_t>(pixel >> 8));
    out.push_back(static_cast<uint8_t>(pixel >> 16));
    out.push_back(static_cast<uint8_t>(pixel >> 24));
  }
  return out;
}

int Tga(int argc, char** argv) {
  if (argc != 2) return kUsageError;
  Image image;
  if (!LoadPicture(argv[0], &image)) return 1;
  if (image.width > 0xFFFF || image.height > 0xFFFF) {
    std::fprintf(stderr, "larkspur-tool: %s: too large for TGA\n", argv[0]);
    return 1;
  }
  const std::vector<uint8_t> bytes = EncodeTga(image);
  return WriteToolFile(argv[1], bytes.data(), bytes.size()) ? 0 : 1;
}

bool IsPictureName(const std::u16string& name) {
  for (const char16_t* extension : {u".png", u".jpg", u".jpeg", u".tga"}) {
    const size_t length = std::char_traits<char16_t>::length(extension);
    if (name.size() >= length && EqualsNoCase(name.c_str() + name.size() - length, extension))
      return true;
  }
  return false;
}

int Check(int argc, char** argv) {
  if (argc != 1) return kUsageError;
  ResourceArchive* archive = OpenArchiveFile(argv[0], u"archive");
  if (!archive) {
    std::fprintf(stderr, "larkspur-tool: %s: cannot open\n", argv[0]);
    return 1;
  }
  int checked = 0, failed = archive->damaged ? 1 : 0;
  for (uint32_t i = 0; i < archive->entryCount; ++i) {
    const std::u16string name = archive->entries[i].name;
    if (!IsPictureName(name)) continue;
    ++checked;
    uint32_t size = 0;
    uint8_t* bytes = ReadEntryData(archive, &archive->entries[i], &size);
    Image image;
    if (!bytes || !DecodeImage(bytes, size, &image)) {
      std::printf("%s\tbroken\n", ToUtf8(name).c_str());
      ++failed;
    }
    FreeArchiveBuffer(bytes);
  }
  CloseArchive(archive);
  std::printf("%d pictures checked, %d broken\n", checked, failed);
  return failed ? 1 : 0;
}

}  // namespace

int RunImage(int argc, char** argv) {
  if (argc < 1) return kUsageError;
  if (!std::strcmp(argv[0], "jpeg")) return Jpeg(argc - 1, argv + 1);
  if (!std::strcmp(argv[0], "tga")) return Tga(argc - 1, argv + 1);
  if (!std::strcmp(argv[0], "check")) return Check(argc - 1, argv + 1);
  return kUsageError;
}
