// Word wrap: breaking a text into lines that fit a width. One routine serves every text laid
// out in a rectangle: the text layout of text_draw.h, the intro screen's typed lines, and the
// dialogue bar.
//
// Words are the runs of characters between spaces; only the space breaks a line. A word joins
// the current line when the line, one space and the word fit the width, and otherwise starts
// the next line. A word always joins an empty line, so no line is empty and a word wider than
// the width gets a line of its own and overruns. A line feed is no break here: it stays inside
// its word and is measured with it. A line's width is its words' widths plus one space width
// between each two, however many spaces stand between them in the text (the fonts have no
// kerning, so this is what the line measures).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AtlasFont;

// One line of a wrapped text: the units [start, end) of the text, from the first unit of its
// first word to the last unit of its last word, and its width.
struct WrappedLine {
  int start = 0;
  int end = 0;
  int width = 0;
};

// The width in pixels of a terminated text.
using TextWidthFunction = std::function<int(const char16_t* text)>;

// Breaks `text` into lines no wider than `width` (see above); a text without a word gives no
// line. `measure` is asked for the space and for each word.
std::vector<WrappedLine> WrapText(std::u16string_view text, int width,
                                  const TextWidthFunction& measure);

// The words of `line` joined by single spaces: text[start, end) with each run of spaces made one.
std::u16string LineWords(std::u16string_view text, const WrappedLine& line);

// Measuring with `font` (which must outlive the function): the width of its MeasureText.
TextWidthFunction WidthIn(const AtlasFont& font);
