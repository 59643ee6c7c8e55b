/*
 * Converts text one code point at a time: each loop decodes a character from its input units, puts
 * U+FFFD for what it rejects, then encodes the result for the other side. The pointer overloads
 * turn null into empty text and otherwise rely on the view versions.
 */
#include "base/utf.h"

#include <cstdint>

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // For example D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner has no UTF-8 form.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string ToUtf8(const char16_t* text) {
  return text ? ToUtf8(std::u16string_view(text)) : std::string();
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    uint32_t c = 0xFFFD;
    size_t length = 1;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
    } else {
      length = 0;  // stray continuation byte or invalid lead
    }
    if (length == 0) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    // The length is tested first so that the loop below cannot read past the end.
    bool valid = i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        valid = false;
      else
        c = (c << 6) | (next & 0x3F);
    }
    if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += u'\uFFFD';
      // Only the lead byte is skipped, so the bytes after it are judged afresh: E2 41 gives U+FFFD
      // and then "A".
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      // The reverse of the pairing in ToUtf8: U+1F600 leaves 0xF600, which splits into D83D and
      // DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += length;
  }
  return out;
}

size_t WideLength(const char16_t* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

char16_t* CopyWide(char16_t* dest, size_t capacity, std::u16string_view source) {
  // With no room even for the terminator, nothing is written.
  if (capacity == 0) return dest;
  // One unit is kept for the terminator: a capacity of 32 takes at most 31 units.
  const size_t n = source.size() < capacity - 1 ? source.size() : capacity - 1;
  for (size_t i = 0; i < n; ++i) dest[i] = source[i];
  dest[n] = 0;
  return dest;
}

char16_t* CopyWide(char16_t* dest, size_t capacity, const char16_t* source) {
  return CopyWide(dest, capacity, std::u16string_view(source ? source : u""));
}
