// Scene sources made ASCII before the TOML parser sees them.
//
// The TOML parser we use (Debian's toml++ 3.3) reaches undefined behaviour when it asks
// whether some characters beyond ASCII (U+00A1 to U+0499 among them: accented letters, Greek,
// Cyrillic) are whitespace. It asks for every character of a key, for the character after a
// value and after a line-ending backslash, so an accented letter in a quoted key or in the
// wrong place could crash the tool instead of giving an error. MakeTomlAscii rewrites a text
// into pure ASCII with the same meaning, so the parser never meets such a character:
//   - a character beyond ASCII in a basic string ("..." and """...""") becomes its \u or \U
//     escape;
//   - a literal string ('...' and '''...''') holding one becomes the basic string of the same
//     value ('a\b é' -> "a\\b \u00E9"); other literal strings stay as they are;
//   - in a comment it becomes '?';
//   - a UTF-8 byte-order mark at the start is dropped.
// Line breaks stay where they are, so the parser's line numbers still point at the source.
#pragma once

#include <string>
#include <string_view>

// False, with "line N: what" in `error`, when the text is not UTF-8 or has a character beyond
// ASCII outside strings and comments (where TOML allows none).
bool MakeTomlAscii(std::string_view text, std::string* ascii, std::string* error);
