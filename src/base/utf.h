// Conversions between the game's UTF-16 text and UTF-8 (file names, logs, SDL).
//
// Invalid sequences become U+FFFD in either direction; nothing is ever read past the input.
#pragma once

#include <string>
#include <string_view>

std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(const char16_t* text);  // null gives ""
std::u16string ToUtf16(std::string_view text);

// Length of a terminated wide text (null gives 0).
size_t WideLength(const char16_t* text);

// Copies `source` into `dest` of `capacity` units, cutting it to capacity - 1 and always
// terminating. Returns dest. The game's fixed-width text fields are filled only this way.
char16_t* CopyWide(char16_t* dest, size_t capacity, std::u16string_view source);
char16_t* CopyWide(char16_t* dest, size_t capacity, const char16_t* source);
