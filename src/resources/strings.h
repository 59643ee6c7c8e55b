// Wide-string helpers used everywhere: the tokenizer, the five-word splitter, quote removal,
// case-insensitive search and comparison, loose-file tests, formatting and number parsing.
//
// Case folding is ASCII A-Z only, as the data expects. Every function that writes text takes
// a WideBuffer and never writes past its capacity; inputs longer than the documented limits
// are cut, not overrun.
#pragma once

#include <cstdint>
#include <string>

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
char16_t FoldCase(char16_t c);

// 1 when a loose file of that path (relative to the data root, '\' or '/' separated) can be
// opened, else 0. It does not look into archives. Absolute paths and paths that climb out of
// the data root with ".." are answered 0.
int FileExists(const char16_t* path);
// The on-disk path of a loose data file (backslashes turned into '/', joined to the data
// root), or "" for a path that is absolute or climbs out of the root.
std::string LooseFilePath(const char16_t* path);

// printf-style formatting into `out`: %s takes wide text (const char16_t*), %d an int, %%
// a percent sign; the result is cut to the buffer. Returns the length written.
int FormatString(WideBuffer out, const char16_t* format, ...);

// atof of at most 31 units; atol of at most 19 units (leading blanks, a sign, digits).
float ParseNumber(const char16_t* text);
int32_t ParseInteger(const char16_t* text);

// The part of `path` after its last backslash, or the whole path.
void FileNameOf(WideBuffer out, const char16_t* path);
