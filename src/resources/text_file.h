// Data files held in memory, read as UTF-16 text lines or as a byte stream.
//
// A TextFile is a whole archive entry read at once; readers then consume it from memory.
// Text files are UTF-16LE with a leading byte-order mark, lines end in LF (optionally CR LF),
// table fields are separated by TAB. Scene files, which are binary, use the same type through
// ReadBytes and the position functions.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextFile {
  uint32_t size = 0;
  uint8_t* data = nullptr;  // owned, released with FreeArchiveBuffer
  uint32_t position = 0;
};

// The archive entry at `path` as a TextFile, or null when the path is empty or absent.
TextFile* OpenDataFile(const char16_t* path);
// OpenDataFile, then consumes the first two bytes; when they are not the mark U+FEFF the file
// is still returned and a diagnostic names it. Null when absent.
TextFile* OpenTextFile(const char16_t* path);
// A TextFile over a copy of `bytes` (tests and tools), position 0, no mark consumed.
TextFile* OpenMemoryFile(const void* bytes, size_t size);
// Releases the file; returns null for the caller to store.
TextFile* CloseTextFile(TextFile* file);

// Copies itemSize x itemCount bytes and returns itemCount; when they are not all there,
// copies nothing, keeps the position and returns 0.
size_t ReadBytes(void* destination, size_t itemSize, size_t itemCount, TextFile* file);
int GetFilePosition(TextFile* file, uint32_t* position);
int SetFilePosition(TextFile* file, uint32_t position);

// One line with its LF, cut to capacity - 1 units (the rest of a long line is skipped), or
// null at the end. A trailing odd byte is ignored.
char16_t* ReadRawLine(char16_t* buffer, int capacity, TextFile* file);
// ReadRawLine without the LF and a CR before it.
char16_t* ReadTextLine(char16_t* buffer, int capacity, TextFile* file);
