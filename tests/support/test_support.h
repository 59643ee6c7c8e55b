// Helpers shared by the unit tests: the bytes of a UTF-16 text file as the game reads them,
// and a capture of the diagnostic log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/log.h"

// UTF-16LE bytes of `text`, with the byte-order mark when `mark` is set.
inline std::vector<uint8_t> Utf16File(const std::u16string& text, bool mark = true) {
  std::vector<uint8_t> bytes;
  if (mark) bytes = {0xFF, 0xFE};
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

// Collects every diagnostic line while alive.
class LogCapture {
 public:
  LogCapture() { SetLogCallback(&LogCapture::Collect, this); }
  ~LogCapture() { SetLogCallback(nullptr, nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // How many lines contain `part`.
  int Count(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;

 private:
  static void Collect(const char* line, void* self) {
    static_cast<LogCapture*>(self)->lines.push_back(line);
  }
};
