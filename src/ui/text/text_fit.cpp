// Fitting a text to its rectangle (see text_fit.h).
#include "ui/text/text_fit.h"

#include <algorithm>
#include <string_view>

#include "ui/text/atlas_font.h"
#include "ui/text/font_list.h"
#include "ui/text/word_wrap.h"

namespace {

constexpr char16_t kCutMark[] = u"...";

// Width of the widest line of `text`; the height that MeasureText also gives is dropped.
int WidthOf(const AtlasFont& font, const std::u16string& text) {
  int width = 0, height = 0;
  font.MeasureText(text.c_str(), &width, &height);
  return width;
}

// The room a font may fill in `rect`: less its outline.
TextRect Room(const AtlasFont& font, const TextRect& rect) {
  TextRect room = rect;
  // The shadow flag is tested first, so a font with both flags gives up only the right and bottom
  // pixel.
  if (font.fontFlags & kFontShadow) {
    room.right -= 1;
    room.bottom -= 1;
  } else if (font.fontFlags & kFontStroke) {
    room = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  }
  return room;
}

// The height of `lines` lines, as MeasureWrapped gives it.
int BlockHeight(int lines, int lineHeight, uint32_t flags) {
  if (lines <= 0) return 0;
  // Every line but the last takes 0.75 of the line height, and the last keeps its full height.
  // Three lines of 20 give 60 - 0.25 * 20 * 2 = 50, which is 15 + 15 + 20.
  if ((flags & kTextTightLines) && lines > 1)
    return static_cast<int>(static_cast<float>(lines * lineHeight) -
                            0.25f * static_cast<float>(lineHeight) * static_cast<float>(lines - 1));
  return lines * lineHeight;
}

int NextLineY(int y, int lineHeight, uint32_t flags) {
  // The fraction is dropped at each line, while BlockHeight drops it once at the end. With height
  // 10 and a top of 0 the lines start at 0, 7 and 14; the last ends at 24, inside the block of 25.
  if (flags & kTextTightLines) return static_cast<int>(lineHeight * 0.75f + static_cast<float>(y));
  return y + lineHeight;
}

int LineX(const TextRect& rect, int lineWidth, uint32_t flags) {
  if (flags & kTextRight) return rect.right - lineWidth;
  // Half the spare room goes left, rounded down: a line of 50 in a width of 101 starts 25 pixels
  // in and leaves 26 on the right.
  if (flags & kTextCentre) return rect.left + (rect.right - rect.left - lineWidth) / 2;
  return rect.left;
}

// Needs the height of the lines really shown, so LayOutTextIn calls it only after cutting.
int BlockY(const TextRect& rect, int blockHeight, uint32_t flags) {
  if (flags & kTextBottom) return rect.bottom - blockHeight;
  if (flags & kTextMiddle) return rect.top + (rect.bottom - rect.top - blockHeight) / 2;
  return rect.top;
}

struct Line {
  std::u16string text;
  int width = 0;
};

// Splits a line wider than `width` (a single long word) into pieces that fit, between letters.
void BreakWide(const AtlasFont& font, const Line& line, int width, std::vector<Line>* out) {
  std::u16string piece;
  for (char16_t c : line.text) {
    std::u16string longer = piece + c;
    // A piece is closed just before the letter that would overrun. With letters 10 wide and a
    // width of 25, "abcde" becomes "ab", "cd", "e". The test for an empty piece keeps a letter
    // wider than `width` as a piece of its own instead of pushing an empty one.
    if (!piece.empty() && WidthOf(font, longer) > width) {
      out->push_back({piece, WidthOf(font, piece)});
      longer = std::u16string(1, c);
    }
    piece = longer;
  }
  if (!piece.empty()) out->push_back({piece, WidthOf(font, piece)});
}

// Ends `line` in the cut mark, dropping letters until it fits `width`.
void MarkCut(const AtlasFont& font, Line* line, int width) {
  // Letters go one at a time, each try measured together with the mark. Spaces left at the end go
  // next, so the mark follows a word directly.
  std::u16string text = line->text;
  while (!text.empty() && WidthOf(font, text + kCutMark) > width) text.pop_back();
  while (!text.empty() && text.back() == u' ') text.pop_back();
  text += kCutMark;
  // When not even the bare mark fits, the line stays in the layout with no text and a width of 0.
  if (WidthOf(font, text) > width) text.clear();
  line->text = text;
  line->width = WidthOf(font, text);
}

}  // namespace

int SmallestFitSize(const AtlasFont& font) {
  // A font already below kSmallestFitPointSize answers with its own size, so the loop in
  // FitTextInRect, which starts one point lower, has nothing to try.
  return std::min(font.pointSize, kSmallestFitPointSize);
}

// Works in four steps: measure the whole text, wrap it if it is too wide, cut it if it does not
// fit, then place the lines. The layout keeps a pointer to `font`, so the font must outlive it.
TextLayout LayOutTextIn(AtlasFont& font, const TextRect& rect, const char16_t* text,
                        uint32_t flags) {
  TextLayout layout;
  layout.font = &font;
  layout.pointSize = font.pointSize;
  layout.lineHeight = font.LineHeight();
  // Set before the early return, so an empty text counts as fitting and no smaller size is tried
  // for it.
  layout.fits = true;
  layout.bounds = {rect.left, rect.top, rect.left, rect.top};
  if (!text || !text[0]) return layout;
  std::u16string_view view(text);
  if (view.size() > kMaxTextLength) view = view.substr(0, kMaxTextLength);
  // A view cut short has no terminator at its end, and MeasureText takes a terminated text, hence
  // the copy.
  const std::u16string whole(view);
  const TextRect room = Room(font, rect);
  const int width = room.right - room.left;
  const int height = room.bottom - room.top;

  std::vector<Line> lines;
  int wholeWidth = 0, wholeHeight = 0;
  font.MeasureText(whole.c_str(), &wholeWidth, &wholeHeight);
  // Holds for a text kept as one entry, whose line feeds MeasureText counts as lines; wrapping
  // replaces it with a height worked out from the number of lines.
  int blockHeight = wholeHeight;
  if (wholeWidth <= width) {
    lines.push_back({whole, wholeWidth});  // one line, however many line feeds it holds
  } else {
    for (const WrappedLine& wrapped : WrapText(view, width, WidthIn(font)))
      lines.push_back({LineWords(view, wrapped), wrapped.width});
    blockHeight = BlockHeight(static_cast<int>(lines.size()), layout.lineHeight, flags);
  }

  const bool tooWide =
      std::any_of(lines.begin(), lines.end(), [&](const Line& line) { return line.width > width; });
  if (tooWide || blockHeight > height) {
    // Stays false even though the cut lines may now fit, because FitTextInRect reads it as the
    // sign to try the next smaller size.
    layout.fits = false;
    std::vector<Line> cut;
    for (const Line& line : lines) {
      if (line.width > width)
        BreakWide(font, line, width, &cut);
      else
        cut.push_back(line);
    }
    // Lines are left out from the bottom until the block fits. With a line height of 20 and a room
    // 50 high, three lines (60) become two (40), but with kTextTightLines all three (50) stay.
    size_t keep = cut.size();
    while (keep > 0 && BlockHeight(static_cast<int>(keep), layout.lineHeight, flags) > height)
      --keep;
    // Only left-out lines earn the mark; a wide word that was merely broken has lost nothing.
    // `keep` may reach 0 when the room is lower than one line.
    if (keep < cut.size()) {
      cut.resize(keep);
      if (keep > 0) MarkCut(font, &cut.back(), width);
    }
    lines = cut;
    blockHeight = BlockHeight(static_cast<int>(lines.size()), layout.lineHeight, flags);
  }

  int y = BlockY(room, blockHeight, flags);
  // Left and right start swapped, at the far edges, so the minimum and maximum below close on the
  // lines themselves.
  layout.bounds = {room.right, y, room.left, y + blockHeight};
  for (const Line& line : lines) {
    const int x = LineX(room, line.width, flags);
    layout.lines.push_back({line.text, x, y, line.width});
    layout.bounds.left = std::min(layout.bounds.left, x);
    layout.bounds.right = std::max(layout.bounds.right, x + line.width);
    y = NextLineY(y, layout.lineHeight, flags);
  }
  // Without lines the swapped bounds would remain, so they become an empty rectangle at the room's
  // corner.
  if (layout.lines.empty()) layout.bounds = {room.left, room.top, room.left, room.top};
  return layout;
}

TextLayout FitTextInRect(const FontList& fonts, int fontIndex, const TextRect& rect,
                         const char16_t* text, uint32_t flags) {
  AtlasFont* own = fonts.Font(fontIndex);
  if (!own) return TextLayout{};
  TextLayout layout = LayOutTextIn(*own, rect, text, flags);
  // An own size of 14 with a smallest of 11 tries 13, 12 and 11, stopping at the first that fits.
  // If none does, the last layout made, already cut, is returned.
  for (int size = own->pointSize - 1; !layout.fits && size >= SmallestFitSize(*own); --size) {
    AtlasFont* smaller = fonts.SizedFont(fontIndex, size);
    if (!smaller) break;
    layout = LayOutTextIn(*smaller, rect, text, flags);
    // Each pass replaces the whole layout, which resets this flag, so it has to be set again after
    // every call.
    layout.smaller = true;
  }
  return layout;
}

void DrawTextLayout(FontList& fonts, const TextLayout& layout, int colourIndex, int alpha,
                    uint32_t flags) {
  if (!layout.font) return;
  for (const TextLayoutLine& line : layout.lines) {
    DrawStyledTextIn(fonts, *layout.font, static_cast<float>(line.x), static_cast<float>(line.y),
                     colourIndex, line.text.c_str(), alpha);
    if (flags & kTextStrike) {
      // Uses the line height of the font laid out in, so the strike also sits right on a smaller
      // size.
      const float middle = static_cast<float>(line.y + layout.lineHeight / 2);
      DrawLine(static_cast<float>(line.x), middle, static_cast<float>(line.x + line.width), middle,
               fonts.Colour(colourIndex));
    }
  }
}

TextLayout DrawTextFitted(FontList& fonts, int fontIndex, const TextRect& rect, int colourIndex,
                          const char16_t* text, int alpha, uint32_t flags) {
  // The same `flags` go to both calls: the layout reads alignment and line spacing, the drawing
  // only kTextStrike.
  TextLayout layout = FitTextInRect(fonts, fontIndex, rect, text, flags);
  DrawTextLayout(fonts, layout, colourIndex, alpha, flags);
  return layout;
}
