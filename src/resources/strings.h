// Wide-string helpers used everywhere: the tokenizer, the five-word splitter, quote removal,
// case-insensitive search and comparison, loose-file tests, formatting and number parsing.
//
// Case folding is ASCII A-Z only, as the data expects. Every function that writes text takes
// a WideBuffer and never writes past its capacity; inputs longer than the documented limits
// are cut, not overrun.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "resources/wide_buffer.h"

// The tokenizer: skips leading delimiters, returns the next token and terminates it in place.
// A null `text` continues the scan given last. NextToken keeps one program-wide continuation
// state, as callers of the data expect; NextTokenR keeps it in `state` and is re-entrant.
char16_t* NextToken(char16_t* text, const char16_t* delimiters);
char16_t* NextTokenR(char16_t* text, const char16_t* delimiters, char16_t** state);

// Splits `text` (at most 255 units are looked at) into up to five words. Every given output
// is emptied first; a null output stops the storing there. The fifth word receives the fifth
// token and every later token appended without a separator.
void SplitWords(const char16_t* text, const char16_t* delimiters, WideBuffer word1,
                WideBuffer word2 = nullptr, WideBuffer word3 = nullptr, WideBuffer word4 = nullptr,
                WideBuffer word5 = nullptr);

// Removes enclosing double quotes and collapses every run of quotes into one.
void Unquote(WideBuffer out, const char16_t* text);

// True when `part` occurs in `text` ignoring case; an empty part is in every text. Each is
// looked at up to 1023 units.
bool ContainsNoCase(const char16_t* text, const char16_t* part);
// Case-insensitive comparison (A-Z folded): <0, 0 or >0. Null counts as empty.
int CompareNoCase(const char16_t* a, const char16_t* b);
inline bool EqualsNoCase(const char16_t* a, const char16_t* b) { return CompareNoCase(a, b) == 0; }
// A-Z folded to a-z; every other unit is itself. Inline: archive lookups fold every unit of
// a name twice (hash and compare).
inline char16_t FoldCase(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
// `text` with every unit folded as FoldCase folds it: the form in which names are compared
// and kept as keys.
inline std::u16string FoldedText(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = FoldCase(c);
  return folded;
}

// 1 when a loose file of that path (relative to the data root, '\' or '/' separated) can be
// opened, else 0. It does not look into archives. Absolute paths and paths that climb out of
// the data root with ".." are answered 0.
int FileExists(const char16_t* path);
// The on-disk path of a loose data file (backslashes turned into '/', joined to the data
// root), or "" for a path that is absolute or climbs out of the root.
std::string LooseFilePath(const char16_t* path);

// One argument of FormatString as its conversion sees it: wide text (null counts as empty)
// or an integer (any integral type, characters included).
class FormatArgument {
 public:
  enum class Kind { kText, kInteger };

  FormatArgument(const char16_t* value) : kind(Kind::kText), text(value) {}
  FormatArgument(std::nullptr_t) : kind(Kind::kText) {}
  template <typename T>
  requires std::is_integral_v<T> FormatArgument(T value)
      : kind(Kind::kInteger), integer(static_cast<int64_t>(value)) {}

  Kind kind;
  const char16_t* text = nullptr;
  int64_t integer = 0;
};

// printf-style formatting into `out`, checked against the arguments actually given. The
// conversions are %s (text), %d and %i (decimal), %u (decimal, taken as unsigned 32-bit), %x
// (hexadecimal, likewise), %c (the character of that code) and %% (a percent sign), each with
// optional '-' (left-align) and '0' (zero-pad) flags and a width. Formats often come from data:
// a conversion whose argument is missing or of the other kind (%s given a number, %d given
// text), and anything else after a '%' (%n, %ls, %p, a lone '%'), is written as it stands, and
// such a format is logged once until ForgetFormatReports. The result is cut to the buffer.
// Returns the length written.
int FormatArguments(WideBuffer out, const char16_t* format, std::span<const FormatArgument> args);

template <typename... Args>
int FormatString(WideBuffer out, const char16_t* format, const Args&... args) {
  const FormatArgument list[] = {FormatArgument(args)..., FormatArgument(nullptr)};
  return FormatArguments(out, format, std::span<const FormatArgument>(list, sizeof...(Args)));
}

// What of `format` does not fit `args`, as FormatArguments would log it ("%s is given a number;
// %n is not a conversion"), or "" when every conversion fits. Nothing is logged.
std::string FormatMisfits(const char16_t* format, std::span<const FormatArgument> args);

// Lets every format that did not fit its arguments be logged once more (a new set of texts
// was loaded).
void ForgetFormatReports();

// atof of at most 31 units; atol of at most 19 units (leading blanks, a sign, digits).
float ParseNumber(const char16_t* text);
int32_t ParseInteger(const char16_t* text);

// The part of `path` after its last backslash, or the whole path.
void FileNameOf(WideBuffer out, const char16_t* path);
