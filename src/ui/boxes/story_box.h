// StoryBox (type 14): a case abstract from text\abstract.txt, a heading over paragraphs, in
// the smallest of three frames that holds it, with an ok button.
//
// text\abstract.txt has one line per paragraph: key, heading, heading replacement, paragraph,
// paragraph replacement (TAB separated; a replacement is used when longer than one unit). The
// story box takes the first block of consecutive lines with its key; the heading of the block's
// last line is shown. The frames, tried in order: the menu box picture (text area 290 x 140,
// heading up to 185 pixels wide), the clue box picture (427 x 300, heading up to 320), the
// letter box picture (528 x 406, whatever the sizes). Each frame sits 92 pixels right of the
// screen centre. Text that does not fit even the largest frame runs past its bottom. The ok
// button, Enter or Escape close the box and the waiting "storybox" command goes on.
//
// TextRow is shared with the intro screen, which types the lines of the same file.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/text_table.h"
#include "ui/boxes/box.h"

// The abstract table: no heading, lines of up to 1023 units, read to the end of the file.
constexpr char16_t kAbstractTablePath[] = u"text\\abstract.txt";
constexpr TableRules kAbstractTableRules{1024, false, kNoEndLine};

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
constexpr int kStoryBoxShiftX = 92;
constexpr int kStoryParagraphGap = 10;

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
  int16_t frame = 0;  // index into kStoryFrames

 private:
  void UseFrame(int index);
  // Measures every row for the width of messageRect; returns the sum plus the gaps.
  int MeasureRows();
};
