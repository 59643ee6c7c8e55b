// Readable forms of four-character codes.
#include "scene/type_codes.h"

std::string FourCCText(uint32_t code) {
  std::string text(4, '?');
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    if (c >= 0x20 && c < 0x7F) text[i] = c;
  }
  return text;
}

uint32_t ParseFourCC(const std::string& text) {
  if (text.size() != 4) return 0;
  uint32_t code = 0;
  // The cast stops a char above 0x7F from being sign-extended, which would overwrite the bytes
  // already gathered with ones.
  for (char c : text) code = (code << 8) | static_cast<uint8_t>(c);
  return code;
}
