// Word wrap (see word_wrap.h): one greedy walk over the words of a text.
#include "ui/text/word_wrap.h"

#include "ui/text/atlas_font.h"

std::vector<WrappedLine> WrapText(std::u16string_view text, int width,
                                  const TextWidthFunction& measure) {
  std::vector<WrappedLine> lines;
  const int length = static_cast<int>(text.size());
  // Measured once, as the same width is added for every gap between words.
  const int spaceWidth = measure(u" ");
  std::u16string word;
  WrappedLine line;
  bool lineEmpty = true;
  int at = 0;
  while (at < length) {
    while (at < length && text[static_cast<size_t>(at)] == u' ') ++at;
    if (at >= length) break;
    const int wordStart = at;
    while (at < length && text[static_cast<size_t>(at)] != u' ') ++at;
    word.assign(text.substr(static_cast<size_t>(wordStart), static_cast<size_t>(at - wordStart)));
    const int wordWidth = measure(word.c_str());
    // A line that exactly fills the width is allowed: with a line of 60, a space of 5 and a width
    // of 100, a word of 35 joins and one of 36 starts the next line.
    if (!lineEmpty && line.width + spaceWidth + wordWidth > width) {
      lines.push_back(line);
      lineEmpty = true;
    }
    if (lineEmpty) {
      line.start = wordStart;
      line.width = wordWidth;
      lineEmpty = false;
    } else {
      line.width += spaceWidth + wordWidth;
    }
    // Set at the word's end, before the spaces after it are skipped, so a line never includes
    // trailing spaces.
    line.end = at;
  }
  // The walk pushes a line only when the next word overflows it, so the last one is still open
  // here.
  if (!lineEmpty) lines.push_back(line);
  return lines;
}

std::u16string LineWords(std::u16string_view text, const WrappedLine& line) {
  std::u16string words;
  // Both ends are held to the text, so a range reaching outside it yields just the part inside.
  for (int i = line.start < 0 ? 0 : line.start; i < line.end && i < static_cast<int>(text.size());
       ++i) {
    const char16_t c = text[static_cast<size_t>(i)];
    if (c == u' ' && !words.empty() && words.back() == u' ') continue;
    words += c;
  }
  return words;
}

TextWidthFunction WidthIn(const AtlasFont& font) {
  return [&font](const char16_t* text) {
    int width = 0, height = 0;
    font.MeasureText(text, &width, &height);
    return width;
  };
}
