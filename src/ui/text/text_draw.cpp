// Styled text, rectangle layout, lines and overlays (see text_draw.h).
//
// One word wrap (word_wrap.h) serves both DrawTextInRect and MeasureWrapped, so what is
// measured is what is drawn.
#include "ui/text/text_draw.h"

#include <algorithm>

#include "base/log.h"
#include "platform/device.h"
#include "platform/renderer.h"
#include "ui/text/font_list.h"
#include "ui/text/word_wrap.h"

namespace {

using TextBuffer = char16_t[kMaxTextLength + 1];

// Copies `text` into `buffer`, cut to kMaxTextLength units (logged when cut).
const char16_t* BoundedText(const char16_t* text, TextBuffer& buffer) {
  size_t length = 0;
  if (text)
    while (length < kMaxTextLength && text[length]) ++length;
  // The loop stops at the limit whether or not the text ends there, so the next unit tells a cut
  // text from one that just fits. Null text has length 0 and gives an empty string.
  if (text && length == kMaxTextLength && text[length])
    LogMessage("Text longer than %d characters cut", kMaxTextLength);
  std::copy(text, text + length, buffer);
  buffer[length] = 0;
  return buffer;
}

// Lowers but never raises: a colour alpha of 0x80 stays 0x80 for `alpha` 200 and becomes 0x40 for
// 64.
uint32_t LowerAlpha(uint32_t colour, int alpha) {
  const uint32_t a = static_cast<uint32_t>(alpha);
  return (colour >> 24) > a ? ((colour & 0x00FFFFFFu) | (a << 24)) : colour;
}

// Right wins over centre when both flags are set. In a rectangle from 10 to 110, a 40-wide line
// starts at 70 (right), 40 (centre) or 10 (left). A line wider than the rectangle can start to the
// left of it.
int LineX(const TextRect& rect, int lineWidth, uint32_t flags) {
  const int width = rect.right - rect.left;
  if (flags & kTextRight) return rect.right - lineWidth;
  if (flags & kTextCentre) return rect.left + (width - lineWidth) / 2;
  return rect.left;
}

// Bottom wins over middle. A block 50 high in a rectangle from 0 to 20 starts at -15 when in the
// middle, so the overflow is shared between top and bottom.
int BlockY(const TextRect& rect, int blockHeight, uint32_t flags) {
  const int height = rect.bottom - rect.top;
  if (flags & kTextBottom) return rect.bottom - blockHeight;
  if (flags & kTextMiddle) return rect.top + (height - blockHeight) / 2;
  return rect.top;
}

// Wraps `text` to `width` and calls onLine(line, lineWidth) for each line in order, the line
// being its words joined by single spaces. Returns the number of lines (1 when no word).
template <typename OnLine>
int WalkLines(const AtlasFont& font, const char16_t* text, int width, OnLine onLine) {
  const std::u16string_view view(text);
  const std::vector<WrappedLine> lines = WrapText(view, width, WidthIn(font));
  // The joined line is a temporary, so onLine must use the pointer during the call and not keep
  // it.
  for (const WrappedLine& line : lines) onLine(LineWords(view, line).c_str(), line.width);
  // Text without words makes no callback but still counts as one line, which gives MeasureWrapped
  // a height of one line.
  return std::max(1, static_cast<int>(lines.size()));
}

int NextLineY(int y, int lineHeight, uint32_t flags) {
  // Tight lines advance by three quarters: 20-pixel lines fall at 0, 15 and 30. The cast drops the
  // fraction at each step, so 18-pixel lines fall at 0, 13 and 26.
  if (flags & kTextTightLines) return static_cast<int>(lineHeight * 0.75f + static_cast<float>(y));
  return y + lineHeight;
}

void DrawStrike(const FontList& fonts, int colourIndex, int x, int y, int width, int height) {
  const float middle = static_cast<float>(y + height / 2);
  DrawLine(static_cast<float>(x), middle, static_cast<float>(x + width), middle,
           fonts.Colour(colourIndex));
}

}  // namespace

void DrawStyledText(FontList& fonts, int fontIndex, float x, float y, int colourIndex,
                    const char16_t* text, int alpha) {
  AtlasFont* font = fonts.Font(fontIndex);
  if (font) DrawStyledTextIn(fonts, *font, x, y, colourIndex, text, alpha);
}

// Takes the font itself, not an index, so a font from SizedFont, which has no slot, can be drawn
// too.
void DrawStyledTextIn(FontList& fonts, AtlasFont& fontIn, float x, float y, int colourIndex,
                      const char16_t* text, int alpha) {
  AtlasFont* font = &fontIn;
  if (!text || colourIndex < 0 || colourIndex >= kColourSlots) return;
  TextBuffer buffer;
  const char16_t* bounded = BoundedText(text, buffer);
  alpha = std::clamp(alpha, 0, 255);
  uint32_t main = fonts.Colour(colourIndex);
  const uint32_t outline = fonts.Colour(kOutlineColour);
  // Outline copies go first and the main text last, on top of them. Shadow is tested before
  // stroke, so a font with both flags gets only the shadow. Each copy is a full DrawTextAt: four
  // calls for shadowed text, five for stroked.
  if (alpha != 255) {
    main = LowerAlpha(main, alpha);  // a faded text loses its shadow or stroke
  } else if (font->fontFlags & kFontShadow) {
    font->DrawTextAt(x + 1, y, outline, bounded);
    font->DrawTextAt(x, y + 1, outline, bounded);
    font->DrawTextAt(x + 1, y + 1, outline, bounded);
  } else if (font->fontFlags & kFontStroke) {
    font->DrawTextAt(x - 1, y - 1, outline, bounded);
    font->DrawTextAt(x - 1, y + 1, outline, bounded);
    font->DrawTextAt(x + 1, y - 1, outline, bounded);
    font->DrawTextAt(x + 1, y + 1, outline, bounded);
  }
  font->DrawTextAt(x, y, main, bounded);
}

int16_t DrawTextInRect(FontList& fonts, int fontIndex, const TextRect& rect, int colourIndex,
                       const char16_t* text, int alpha, uint32_t flags) {
  const AtlasFont* font = fonts.Font(fontIndex);
  if (!font || !text) return 0;
  TextBuffer buffer;
  BoundedText(text, buffer);
  const int width = rect.right - rect.left;
  int w = 0, h = 0;
  font->MeasureText(buffer, &w, &h);
  if (w <= width) {
    const int x = LineX(rect, w, flags);
    const int y = BlockY(rect, h, flags);
    DrawStyledText(fonts, fontIndex, static_cast<float>(x), static_cast<float>(y), colourIndex,
                   buffer, alpha);
    if (flags & kTextStrike) DrawStrike(fonts, colourIndex, x, y, w, h);
    return 1;
  }
  int blockWidth = 0, blockHeight = 0;
  // Must get the same rectangle and flags as the drawing below, since BlockY places the first line
  // from the height it returns.
  MeasureWrapped(fonts, fontIndex, rect, buffer, &blockWidth, &blockHeight, flags);
  const int lineHeight = font->LineHeight();
  int y = BlockY(rect, blockHeight, flags);
  // The lambda holds `y` by reference and moves it on after each line. The rectangle's height is
  // not checked, so lines that do not fit are still drawn.
  const int lines = WalkLines(*font, buffer, width, [&](const char16_t* line, int lineWidth) {
    const int x = LineX(rect, lineWidth, flags);
    DrawStyledText(fonts, fontIndex, static_cast<float>(x), static_cast<float>(y), colourIndex,
                   line, alpha);
    if (flags & kTextStrike) DrawStrike(fonts, colourIndex, x, y, lineWidth, lineHeight);
    y = NextLineY(y, lineHeight, flags);
  });
  return static_cast<int16_t>(lines);
}

void MeasureText(const FontList& fonts, int fontIndex, const char16_t* text, int* width,
                 int* height) {
  // Zeros are written out when the font or the text is missing, so callers need not preset their
  // variables; either pointer may be null.
  int w = 0, h = 0;
  const AtlasFont* font = fonts.Font(fontIndex);
  if (font && text) {
    TextBuffer buffer;
    font->MeasureText(BoundedText(text, buffer), &w, &h);
  }
  if (width) *width = w;
  if (height) *height = h;
}

int16_t MeasureWrapped(const FontList& fonts, int fontIndex, const TextRect& rect,
                       const char16_t* text, int* width, int* height, uint32_t flags) {
  int w = 0, h = 0;
  int lines = 0;
  const AtlasFont* font = fonts.Font(fontIndex);
  if (font && text) {
    TextBuffer buffer;
    BoundedText(text, buffer);
    font->MeasureText(buffer, &w, &h);
    const int rectWidth = rect.right - rect.left;
    if (w <= rectWidth) {
      lines = 1;
    } else {
      int widest = 0;
      lines = WalkLines(*font, buffer, rectWidth, [&](const char16_t*, int lineWidth) {
        widest = std::max(widest, lineWidth);
      });
      const int lineHeight = font->LineHeight();
      w = widest;
      h = lines * lineHeight;
      // One full line plus three quarters for each further one, written as a subtraction: three
      // 20-pixel lines give 60 - 5 * 2 = 50, which matches a last line drawn at 30.
      if ((flags & kTextTightLines) && lines > 1)
        h = static_cast<int>(static_cast<float>(lines * lineHeight) -
                             0.25f * static_cast<float>(lineHeight) *
                                 static_cast<float>(lines - 1));
    }
  }
  if (width) *width = w;
  if (height) *height = h;
  return static_cast<int16_t>(lines);
}

void DrawLine(float x1, float y1, float x2, float y2, uint32_t colour) {
  if (device) device->DrawLine(x1, y1, x2, y2, colour);
}

void DrawFrame(const TextRect& rect, uint32_t colour, int thickness) {
  // Rings grow inward, and the right and bottom edges are exclusive: a rectangle from 0 to 10 with
  // thickness 2 gets rings at 0..9 and 1..8. Thickness 0 draws nothing.
  for (int i = 0; i < thickness; ++i) {
    const float left = static_cast<float>(rect.left + i);
    const float right = static_cast<float>(rect.right - 1 - i);
    const float top = static_cast<float>(rect.top + i);
    const float bottom = static_cast<float>(rect.bottom - 1 - i);
    DrawLine(left, top, right, top, colour);
    DrawLine(left, bottom, right, bottom, colour);
    DrawLine(left, top, left, bottom, colour);
    DrawLine(right, top, right, bottom, colour);
  }
}

void DrawOverlay(int alpha, const TextRect* rect, bool /*useStencil*/, bool white) {
  if (!device) return;
  // Clamping keeps the alpha within its byte before the shift; 128 gives 0x80000000 for black and
  // 0x80FFFFFF for white.
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
  const uint32_t colour = (a << 24) | (white ? 0x00FFFFFFu : 0u);
  if (!rect) {
    device->DimScreen(colour);
    return;
  }
  const RectF area{static_cast<float>(rect->left), static_cast<float>(rect->top),
                   static_cast<float>(rect->right - rect->left),
                   static_cast<float>(rect->bottom - rect->top)};
  device->FillRect(area, colour, BlendMode::Alpha);
}
