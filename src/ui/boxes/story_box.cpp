// The story box: reading an abstract block, choosing the frame, drawing heading and paragraphs.
#include "ui/boxes/story_box.h"

#include "base/log.h"
#include "base/utf.h"
#include "resources/text_table.h"
#include "ui/interface_manager.h"

const StoryFrame kStoryFrames[kStoryFrameCount] = {
    {u"interface\\menubox.png", {35, 100, 325, 240}, 185},
    {u"interface\\cluebox.png", {35, 100, 462, 400}, 320},
    {u"interface\\letterbox.png", {30, 94, 558, 500}, 0},
};

namespace {

constexpr int kTitleFont = 4;
constexpr int kTextFont = 0;
constexpr int kTextColour = 1;

}  // namespace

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
    block.push_back(paragraph);
  }
  return block;
}

void StoryBox::UseFrame(int index) {
  frame = static_cast<int16_t>(index);
  LoadBackground(kStoryFrames[index].picture);
  background.position[0] += static_cast<float>(kStoryBoxShiftX);
  messageRect = OffsetRect(kStoryFrames[index].textArea, BoxX(), BoxY());
}

int StoryBox::MeasureRows() {
  int total = 0;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    int width = 0, height = 0;
    if (interfaceManager)
      MeasureWrapped(interfaceManager->fontList, kTextFont, messageRect, paragraphs[i].text, &width,
                     &height, 0);
    paragraphs[i].height = static_cast<int16_t>(height);
    total += height + (i > 0 ? kStoryParagraphGap : 0);
  }
  return total;
}

void StoryBox::Open(int16_t newType, const char16_t* key) {
  BeginOpen(newType);
  paragraphs.clear();
  title[0] = 0;
  for (const AbstractParagraph& line : ReadAbstractBlock(key)) {
    CopyWide(title, 256, line.heading);
    TextRow row;
    CopyWide(row.text, 1024, line.text);
    paragraphs.push_back(row);
  }
  int titleWidth = 0;
  if (interfaceManager)
    MeasureText(interfaceManager->fontList, kTitleFont, title, &titleWidth, nullptr);

  UseFrame(0);
  int textHeight = MeasureRows();
  for (int next = 1; next < kStoryFrameCount; ++next) {
    const StoryFrame& now = kStoryFrames[next - 1];
    const bool fits =
        textHeight <= messageRect.bottom - messageRect.top && titleWidth <= now.maxTitleWidth;
    if (fits) break;
    UseFrame(next);
    textHeight = MeasureRows();
  }

  SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", nullptr);
  PlaceButtonCentred(0, 70);
}

void StoryBox::Draw() {
  Box::Draw();
  if (!interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  const int opacity = static_cast<int>(alpha);
  const TextRect titleRect{messageRect.left, BoxY() + 25, messageRect.right, BoxY() + 100};
  DrawTextInRect(fonts, kTitleFont, titleRect, kTextColour, title, opacity,
                 kTextCentre | kTextMiddle);
  int top = messageRect.top;
  for (const TextRow& row : paragraphs) {
    const TextRect rect{messageRect.left, top, messageRect.right, messageRect.bottom};
    DrawTextInRect(fonts, kTextFont, rect, kTextColour, row.text, opacity, 0);
    top += row.height + kStoryParagraphGap;
  }
}
