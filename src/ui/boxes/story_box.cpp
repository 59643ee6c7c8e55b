// The story box: reading an abstract block, choosing the frame, drawing heading and paragraphs.
#include "ui/boxes/story_box.h"

#include "base/log.h"
#include "base/utf.h"
#include "resources/text_table.h"
#include "ui/interface_manager.h"
#include "ui/text/text_fit.h"

// The text areas are centred in the pictures of the demo frames (420, 560 and 650 wide).
const StoryFrame kStoryFrames[kStoryFrameCount] = {
    {u"interface\\menubox.png", {65, 100, 355, 240}, 185},
    {u"interface\\cluebox.png", {66, 100, 493, 400}, 320},
    {u"interface\\letterbox.png", {61, 94, 589, 500}, 0},
};

namespace {

// LayOutStory and Draw must use the same font numbers, or the measured heights would not match the
// text drawn.
constexpr int kTitleFont = 4;
constexpr int kTextFont = 0;
constexpr int kTextColour = 1;

}  // namespace

// Returns the first unbroken run of rows whose column 0 is the key, or an empty list when there is
// none. With keys a, b, b, c, b, asking for b gives two paragraphs; the last row is not reached.
std::vector<AbstractParagraph> ReadAbstractBlock(const char16_t* key) {
  std::vector<AbstractParagraph> block;
  TextTable table(kAbstractTablePath, kAbstractTableRules);
  while (table.NextRow()) {
    if (!table.FieldIs(0, key)) {
      if (!block.empty()) break;
      continue;
    }
    AbstractParagraph paragraph;
    table.PickText(1, 2, paragraph.heading);
    if (!table.PickText(3, 4, paragraph.text))
      LogMessage("text\\abstract.txt: a line of '%s' has no paragraph", ToUtf8(key).c_str());
    // A line without a paragraph is logged but still added, and MeasureRows then gives an empty
    // text the height of one line.
    block.push_back(paragraph);
  }
  return block;
}

namespace {

// The heights of `paragraphs` set in `font` across `width`, and their sum with the gaps.
int MeasureRows(AtlasFont& font, int width, const std::vector<const char16_t*>& paragraphs,
                std::vector<int16_t>* heights) {
  heights->clear();
  int total = 0;
  // Over a million pixels high, so that only the width shapes the layout and the full height can
  // be measured.
  const TextRect tall{0, 0, width, 1 << 20};
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    int height = 0;
    if (paragraphs[i][0] == 0) {
      int lineWidth = 0;
      font.MeasureText(u"", &lineWidth, &height);  // an empty paragraph still takes its line
    } else {
      const TextLayout layout = LayOutTextIn(font, tall, paragraphs[i], 0);
      height = layout.bounds.bottom - layout.bounds.top;
    }
    heights->push_back(static_cast<int16_t>(height));
    // The gap counts only between paragraphs: three of 20, 40 and 20 make 80 plus two gaps.
    total += height + (i > 0 ? kStoryParagraphGap : 0);
  }
  return total;
}

int AreaWidth(int frame) {
  return kStoryFrames[frame].textArea.right - kStoryFrames[frame].textArea.left;
}
int AreaHeight(int frame) {
  return kStoryFrames[frame].textArea.bottom - kStoryFrames[frame].textArea.top;
}

}  // namespace

// Finds the smallest frame that holds the text at its normal size, and shrinks the paragraphs only
// when the largest is still too small. The heights returned always belong to the frame and
// paragraph size returned with them, which Draw relies on.
StoryLayout LayOutStory(const FontList& fonts, const char16_t* title,
                        const std::vector<const char16_t*>& paragraphs) {
  StoryLayout story;
  AtlasFont* textFont = fonts.Font(kTextFont);
  int titleWidth = 0;
  MeasureText(fonts, kTitleFont, title, &titleWidth, nullptr);
  int textHeight = 0;
  if (textFont) {
    story.paragraphSize = textFont->pointSize;
    textHeight = MeasureRows(*textFont, AreaWidth(0), paragraphs, &story.heights);
  } else {
    // Without the font the paragraphs count as 0 high, so only the title's width can call for a
    // larger frame.
    story.heights.assign(paragraphs.size(), 0);
  }
  // Each round tests the present frame before moving to the next. Text 250 high fails the first
  // frame's 140; if it measures 170 across the second frame's 427 and the title is 200 wide, it
  // fits there within 300 and 320. The last frame is taken untested, so its title limit of 0 is
  // not used.
  for (int next = 1; next < kStoryFrameCount; ++next) {
    const bool fits = textHeight <= AreaHeight(story.frame) &&
                      titleWidth <= kStoryFrames[story.frame].maxTitleWidth;
    if (fits) break;
    story.frame = next;
    // A wider area breaks lines differently, so the old heights do not hold for the new frame.
    if (textFont) textHeight = MeasureRows(*textFont, AreaWidth(next), paragraphs, &story.heights);
  }
  // Too tall for the largest frame: smaller sizes of the paragraphs' font.
  for (int size = story.paragraphSize - 1;
       textFont && textHeight > AreaHeight(story.frame) && size >= SmallestFitSize(*textFont);
       --size) {
    AtlasFont* smaller = fonts.SizedFont(kTextFont, size);
    // The size and heights of the last successful measurement stay, and still match each other.
    if (!smaller) break;
    story.paragraphSize = size;
    story.smaller = true;
    textHeight = MeasureRows(*smaller, AreaWidth(story.frame), paragraphs, &story.heights);
  }
  // The title was not tested against the largest frame, so it is checked here. Only the
  // rectangle's size matters for that, hence the offset of 0, 0.
  story.fits = textHeight <= AreaHeight(story.frame) &&
               FitTextInRect(fonts, kTitleFont, StoryTitleRect(story.frame, 0, 0), title,
                             kTextCentre | kTextMiddle)
                   .fits;
  return story;
}

TextRect StoryTitleRect(int frame, int x, int y) {
  const TextRect& area = kStoryFrames[frame].textArea;
  return {x + area.left, y + kStoryTitleTop, x + area.right, y + kStoryTitleBottom};
}

void StoryBox::UseFrame(int index) {
  frame = static_cast<int16_t>(index);
  // Loaded before BoxX and BoxY are read, since the frames' pictures differ in size.
  LoadBackground(kStoryFrames[index].picture);
  messageRect = OffsetRect(kStoryFrames[index].textArea, BoxX(), BoxY());
}

void StoryBox::Open(int16_t newType, const char16_t* key) {
  BeginOpen(newType);
  paragraphs.clear();
  title[0] = 0;
  for (const AbstractParagraph& line : ReadAbstractBlock(key)) {
    // Each line overwrites the title, so the heading of the block's last line is the one shown. An
    // unknown key leaves both title and text empty.
    CopyWide(title, 256, line.heading);
    TextRow row;
    CopyWide(row.text, 1024, line.text);
    paragraphs.push_back(row);
  }
  StoryLayout story;
  if (interfaceManager) {
    std::vector<const char16_t*> texts;
    // These pointers lead into paragraphs, which must not grow while they are in use; that is why
    // they are gathered only after the list is complete.
    for (const TextRow& row : paragraphs) texts.push_back(row.text);
    story = LayOutStory(interfaceManager->fontList, title, texts);
  }
  UseFrame(story.frame);
  paragraphSize = story.paragraphSize;
  // Without an interface manager no heights were measured, so the loop is bounded by both lists.
  for (size_t i = 0; i < paragraphs.size() && i < story.heights.size(); ++i)
    paragraphs[i].height = story.heights[i];

  SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", nullptr);
  PlaceButtonCentred(0, 70);
}

TextRect StoryBox::TitleRect() const { return StoryTitleRect(frame, BoxX(), BoxY()); }

void StoryBox::Draw() {
  Box::Draw();
  if (!interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  const int opacity = static_cast<int>(alpha);
  DrawTextFitted(fonts, kTitleFont, TitleRect(), kTextColour, title, opacity,
                 kTextCentre | kTextMiddle);
  // Uses the size LayOutStory settled on, because the stored heights hold for that size alone.
  AtlasFont* font = fonts.SizedFont(kTextFont, paragraphSize);
  if (!font) return;
  int top = messageRect.top;
  for (const TextRow& row : paragraphs) {
    // Text that did not fit even at the smallest size ends here: no paragraph starts below the
    // text area.
    if (top >= messageRect.bottom) break;
    const TextRect rect{messageRect.left, top, messageRect.right, messageRect.bottom};
    DrawTextLayout(fonts, LayOutTextIn(*font, rect, row.text, 0), kTextColour, opacity, 0);
    // Moves on by the stored height, so that an empty paragraph keeps the line it was given when
    // measured.
    top += row.height + kStoryParagraphGap;
  }
}
