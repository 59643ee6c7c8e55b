// Text that keeps to its rectangle: the layout every box uses for its texts, and the one the
// content linter (larkspur-tool lint) uses to tell an author which texts cannot fit.
//
// A text is laid out as DrawTextInRect lays it out (text_draw.h): one line when it is narrow
// enough, else wrapped at spaces, each line and the block placed by the same flags, so a text
// that fits is drawn exactly where DrawTextInRect draws it. The rectangle a font may fill is the
// given one less the room of its outline: 1 pixel right and below for a shadow, 1 pixel on
// every side for a stroke. A text fits when every line is no wider and the block no taller than
// that room.
//
// When a text does not fit in its own font, smaller sizes of the same face and style are tried
// one point at a time, down to kSmallestFitPointSize (font_list.h); the first size that fits is
// used. When even that size does not fit, the text is drawn in it cut to the rectangle: a word
// wider than the rectangle is broken between two letters, the lines below the bottom are left
// out and the last line shown ends in "...". Nothing is ever drawn outside the rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/text/text_draw.h"

class AtlasFont;
class FontList;

struct TextLayoutLine {
  std::u16string text;  // the line's words joined by single spaces
  int x = 0;            // the pen's start (left edge of the line)
  int y = 0;            // the top of the line
  int width = 0;
};

struct TextLayout {
  AtlasFont* font = nullptr;  // the font laid out in; null when the font slot is empty
  int pointSize = 0;          // its size
  bool smaller = false;       // a smaller size than the asked font's own
  bool fits = false;          // the whole text lies in the rectangle (nothing was cut)
  int lineHeight = 0;
  std::vector<TextLayoutLine> lines;
  TextRect bounds;  // the block the lines take: widest line across, block height down
};

// `text` laid out in `font` as above, without trying smaller sizes: cut to the rectangle when
// it does not fit. An empty text gives no line and fits.
TextLayout LayOutTextIn(AtlasFont& font, const TextRect& rect, const char16_t* text,
                        uint32_t flags);

// `text` laid out in font `fontIndex`, or the largest smaller size of it that fits (above).
// A layout without font and lines when the slot is empty.
TextLayout FitTextInRect(const FontList& fonts, int fontIndex, const TextRect& rect,
                         const char16_t* text, uint32_t flags);

// The smallest size FitTextInRect tries for `font`.
int SmallestFitSize(const AtlasFont& font);

// Draws a layout's lines in its font with the font's effects, `colourIndex` of the list, at
// opacity `alpha`; kTextStrike in `flags` strikes each line through.
void DrawTextLayout(FontList& fonts, const TextLayout& layout, int colourIndex, int alpha,
                    uint32_t flags);

// FitTextInRect, then DrawTextLayout; returns the layout drawn.
TextLayout DrawTextFitted(FontList& fonts, int fontIndex, const TextRect& rect, int colourIndex,
                          const char16_t* text, int alpha, uint32_t flags);
