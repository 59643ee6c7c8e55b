// StoryBox (type 14): a case abstract from text\abstract.txt, a heading over paragraphs, in
// the smallest of three frames that holds it, with an ok button.
//
// text\abstract.txt has one line per paragraph: key, heading, heading replacement, paragraph,
// paragraph replacement (TAB separated; a replacement is used when longer than one unit). The
// story box takes the first block of consecutive lines with its key; the heading of the block's
// last line is shown. The frames, tried in order: the menu box picture (text area 290 x 140,
// heading up to 185 pixels wide), the clue box picture (427 x 300, heading up to 320), the
// letter box picture (528 x 406, whatever the sizes). Each frame is centred on the screen, its
// text area centred in the frame and the heading centred over the text area. Paragraphs too
// tall for even the largest frame are set in smaller sizes of their font until they fit (down
// to kSmallestFitPointSize, then cut at the bottom), and a heading too wide for its line wraps
// or takes a smaller size (ui/text/text_fit.h). The ok button, Enter or Escape close the box and
// the waiting "storybox" command goes on.
//
// TextRow is shared with the intro screen, which types the lines of the same file.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/text_table.h"
#include "ui/boxes/box.h"

// The abstract table: no heading, lines of up to 1023 units, read to the end of the file.
constexpr char16_t kAbstractTablePath[] = u"text\\abstract.txt";
constexpr TableRules kAbstractTableRules{1024, false, kNoEndLine, true};

struct TextRow {
  char16_t text[1024] = {};
  int16_t height = 0;  // measured height in pixels
};

// One line of an abstract block as the story box reads it.
struct AbstractParagraph {
  char16_t heading[256] = {};
  char16_t text[1024] = {};
};

// The first block of consecutive lines of text\abstract.txt whose key equals `key` (ignoring
// case), in file order; empty when the file or the key is missing. A line without a paragraph
// field still gives its heading, with an empty paragraph (logged).
std::vector<AbstractParagraph> ReadAbstractBlock(const char16_t* key);

// The text frames of the story box, smallest first.
struct StoryFrame {
  const char16_t* picture;
  TextRect textArea;  // relative to the picture's corner
  int maxTitleWidth;  // a wider heading moves to the next frame
};
constexpr int kStoryFrameCount = 3;
extern const StoryFrame kStoryFrames[kStoryFrameCount];
constexpr int kStoryParagraphGap = 10;
constexpr int kStoryTitleTop = 25;  // the heading's line, from the frame's top
constexpr int kStoryTitleBottom = 100;

// How an abstract is set: the frame, the paragraphs' size and heights, and whether all of it
// keeps inside the frame (heading included). StoryBox::Open and the content linter use it.
struct StoryLayout {
  int frame = 0;                 // index into kStoryFrames
  int paragraphSize = 0;         // point size of the paragraphs' font (0 without the font)
  bool smaller = false;          // smaller than the font's own size
  std::vector<int16_t> heights;  // of each paragraph
  bool fits = true;
};
StoryLayout LayOutStory(const FontList& fonts, const char16_t* title,
                        const std::vector<const char16_t*>& paragraphs);
// The heading's rectangle in a frame whose picture's corner is (x, y).
TextRect StoryTitleRect(int frame, int x, int y);

class StoryBox : public Box {
 public:
  void Open(int16_t type, const char16_t* key) override;
  void Draw() override;
  // The heading, then every paragraph.
  std::u16string SpokenText() const override {
    std::u16string spoken = title;
    for (const TextRow& row : paragraphs) spoken += u"\n" + std::u16string(row.text);
    return spoken;
  }

  char16_t title[256] = {};
  std::vector<TextRow> paragraphs;
  int16_t frame = 0;      // index into kStoryFrames
  int paragraphSize = 0;  // the point size the paragraphs are set in

  // Where the heading is drawn: the text area's width, kStoryTitleTop to kStoryTitleBottom.
  TextRect TitleRect() const;

 private:
  void UseFrame(int index);
};
