// In-memory data files: whole archive entries consumed as UTF-16 lines or as raw bytes.
//
// Every read checks against the file's size first; positions are compared in 64 bits so a
// huge request or a position set past the end simply reads nothing.
#include "resources/text_file.h"

#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "base/utf.h"
#include "resources/archive.h"

namespace {

TextFile* WrapBuffer(uint8_t* data, uint32_t size) {
  auto* file = new TextFile;
  file->data = data;
  file->size = size;
  file->position = 0;
  return file;
}

}  // namespace

TextFile* OpenDataFile(const char16_t* path) {
  if (!path || !path[0]) return nullptr;
  uint32_t size = 0;
  uint8_t* data = ReadArchiveFile(path, &size);
  return data ? WrapBuffer(data, size) : nullptr;
}

TextFile* OpenTextFile(const char16_t* path) {
  TextFile* file = OpenDataFile(path);
  if (!file) return nullptr;
  uint8_t mark[2] = {0, 0};
  if (ReadBytes(mark, 1, 2, file) != 2 || mark[0] != 0xFF || mark[1] != 0xFE) {
    // The file is still returned, with those two bytes consumed.
    LogMessage("ERROR - Non-Unicode file (%s)", ToUtf8(path).c_str());
  }
  if (file->size % 2 != 0) {
    LogMessage("Text file %s has an odd size (%u bytes); its last byte is ignored",
               ToUtf8(path).c_str(), file->size);
  }
  return file;
}

TextFile* OpenMemoryFile(const void* bytes, size_t size) {
  if (size > UINT32_MAX) {
    LogMessage("Memory file of %zu bytes is too large", size);
    return nullptr;
  }
  auto* data = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (!data) return nullptr;
  if (size > 0) std::memcpy(data, bytes, size);
  return WrapBuffer(data, static_cast<uint32_t>(size));
}

TextFile* CloseTextFile(TextFile* file) {
  if (file) {
    FreeArchiveBuffer(file->data);
    delete file;
  }
  return nullptr;
}

size_t ReadBytes(void* destination, size_t itemSize, size_t itemCount, TextFile* file) {
  if (!file || !file->data || itemSize == 0 || itemCount == 0) return 0;
  if (itemCount > UINT32_MAX / itemSize) return 0;  // more than any file can hold
  const uint64_t count = static_cast<uint64_t>(itemSize) * itemCount;
  if (file->position + count > file->size) return 0;
  std::memcpy(destination, file->data + file->position, static_cast<size_t>(count));
  file->position += static_cast<uint32_t>(count);
  return itemCount;
}

int GetFilePosition(TextFile* file, uint32_t* position) {
  if (file && position) *position = file->position;
  return 0;
}

int SetFilePosition(TextFile* file, uint32_t position) {
  if (file) file->position = position;
  return 0;
}

char16_t* ReadRawLine(char16_t* buffer, int capacity, TextFile* file) {
  if (!buffer || capacity < 1 || !file || !file->data) return nullptr;
  // Only whole 16-bit units are read; an odd last byte is never part of a line.
  auto unitAvailable = [file] { return uint64_t{file->position} + 2 <= file->size; };
  if (!unitAvailable()) return nullptr;
  int stored = 0;
  while (unitAvailable()) {
    const uint8_t* p = file->data + file->position;
    const auto unit = static_cast<char16_t>(p[0] | p[1] << 8);
    if (stored < capacity - 1) buffer[stored++] = unit;
    file->position += 2;
    if (unit == u'\n') break;
  }
  buffer[stored] = 0;
  return buffer;
}

char16_t* ReadTextLine(char16_t* buffer, int capacity, TextFile* file) {
  if (!ReadRawLine(buffer, capacity, file)) return nullptr;
  size_t length = WideLength(buffer);
  if (length > 0 && buffer[length - 1] == u'\n') buffer[--length] = 0;
  if (length > 0 && buffer[length - 1] == u'\r') buffer[--length] = 0;
  return buffer;
}
