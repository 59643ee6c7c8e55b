// The text services every screen, box and dialogue uses: styled text at a point, text laid out
// in a rectangle (aligned, word-wrapped, optionally tight and struck through), measuring, and
// two plain primitives beside them, a one-pixel line and a translucent overlay rectangle.
//
// Fonts and colours are addressed by their index in the font list. An index out of range or
// an empty font slot draws nothing (and measures 0 x 0). Texts are cut to kMaxTextLength
// units where they enter (logged).
//
// Layout in a rectangle: a text whose width fits is one line. A longer text is split at spaces
// into words; a word joins the current line when the line, a space and the word fit the
// width, else it starts the next line. A word wider than the rectangle gets a line of its own
// and overruns. Lines are LineHeight() apart, or 0.75 of it with kTextTightLines.
#pragma once

#include <cstdint>

class AtlasFont;
class FontList;

// TextFlags of DrawTextInRect and MeasureWrapped.
constexpr uint32_t kTextCentre = 0x1;  // centre each line horizontally
constexpr uint32_t kTextRight = 0x2;   // align each line right (wins over kTextCentre)
constexpr uint32_t kTextMiddle = 0x4;  // centre the block vertically
constexpr uint32_t kTextBottom = 0x8;  // align the block to the bottom (wins over kTextMiddle)
constexpr uint32_t kTextTightLines = 0x100;  // lines 0.75 of the line height apart
constexpr uint32_t kTextStrike = 0x1000;     // a line through the middle of each text line

constexpr int kMaxTextLength = 1023;

// A rectangle in screen pixels: left and top inside, right and bottom just outside.
struct TextRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Draws `text` with its top-left at (x, y) in the font's effects: shadow (the outline colour
// at +1 right, below and both) or stroke (at the four diagonal neighbours), only while
// alpha is 255. An alpha below 255 lowers the opacity of the colours to at most alpha.
void DrawStyledText(FontList& fonts, int fontIndex, float x, float y, int colourIndex,
                    const char16_t* text, int alpha);
// The same in `font` (a font of the list or one of its smaller sizes, FontList::SizedFont),
// with the list's colours.
void DrawStyledTextIn(FontList& fonts, AtlasFont& font, float x, float y, int colourIndex,
                      const char16_t* text, int alpha);

// Lays out and draws `text` in `rect` (see above); returns the number of lines, 0 when the
// font slot is empty.
int16_t DrawTextInRect(FontList& fonts, int fontIndex, const TextRect& rect, int colourIndex,
                       const char16_t* text, int alpha, uint32_t flags);

// The font's size of `text` (widest line x lines); 0 x 0 for an empty font slot.
void MeasureText(const FontList& fonts, int fontIndex, const char16_t* text, int* width,
                 int* height);

// The layout of DrawTextInRect without drawing: returns the number of lines and the size of
// the block (widest line; line heights, tight when asked).
int16_t MeasureWrapped(const FontList& fonts, int fontIndex, const TextRect& rect,
                       const char16_t* text, int* width, int* height, uint32_t flags);

// A one-pixel line between two screen points in `colour` (ARGB).
void DrawLine(float x1, float y1, float x2, float y2, uint32_t colour);
// A frame `thickness` pixels wide just inside `rect`, of one-pixel lines in `colour` (ARGB).
void DrawFrame(const TextRect& rect, uint32_t colour, int thickness);

// Covers `rect` (or the whole screen for null) with black, or white when `white` is set, of
// opacity alpha (0..255). There is no stencil buffer: `useStencil` is accepted and the whole
// rectangle is covered.
void DrawOverlay(int alpha, const TextRect* rect, bool useStencil, bool white = false);
