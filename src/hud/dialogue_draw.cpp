// Drawing the dialogue bar: the bar, the skip hover, "continue", the typed line clipped row by
// row, and the portraits.
#include <algorithm>

#include "base/utf.h"
#include "hud/dialogue_system.h"
#include "platform/device.h"
#include "platform/renderer.h"
#include "scene/sprite_object.h"
#include "ui/interface_manager.h"
#include "ui/text/atlas_font.h"

namespace {

constexpr int kScreenHeight = 768;

int WidthOf(const AtlasFont& font, const char16_t* text) {
  int width = 0, height = 0;
  font.MeasureText(text, &width, &height);
  return width;
}

// An alpha of zero or less draws nothing, and larger values are capped at 255.
void DrawPicture(SpriteObject* picture, float x, float y, int alpha) {
  if (!picture || alpha <= 0) return;
  picture->scale[0] = 1.0f;
  picture->DrawAt(x, y, 0.0f, static_cast<int16_t>(std::min(alpha, 255)));
}

}  // namespace

void DialogueSystem::Draw() {
  if (!active) return;
  LoadPictures();
  // With a bar 200 high and an offset of 200 the top is at 768 - 200 + 200 = 768, just below the
  // screen; at offset 0 the bar rests on the bottom edge.
  if (bar)
    bar->DrawAt(0.0f, static_cast<float>(kScreenHeight) - BarHeight() + slideOffset, 0.0f, -1);
  if (skipHover && skipOver)
    skipOver->DrawAt(static_cast<float>(skipRect.left),
                     static_cast<float>(skipRect.top) + slideOffset, 0.0f, -1);
  // During the slide in only the bar and the skip picture are drawn; text and portraits wait until
  // it is still.
  if (slideState == BarSlide::kSlidingIn) return;
  TextRect area = textRect;
  if (slideState == BarSlide::kSlidingOut) {
    // The text moves by whole pixels: an offset of 12.7 shifts it by 12.
    const int down = static_cast<int>(slideOffset);
    area.top += down;
    area.bottom += down;
  }
  DrawText(area);
  DrawPortraits();
}

// The wrapped text includes the name, so the first row already leaves room for it. The caller must
// make sure that there is a current line.
void DialogueSystem::LayOutLine(const AtlasFont& font) {
  const DialogueLine* line = CurrentLine();
  wrappedLine = currentLine;
  rows = WrapText(line->text, textRect.right - textRect.left, WidthIn(font));
  prefixWidth = WidthOf(font, line->prefix);
}

void DialogueSystem::DrawText(const TextRect& area) {
  if (!interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  const AtlasFont* font = fonts.Font(kDialogueFont);
  if (!font) return;
  char16_t continueText[512];
  interfaceManager->GetInterfaceText(u"continue", continueText);
  const int continueWidth = WidthOf(*font, continueText);
  const int lineHeight = font->LineHeight();
  // Right-aligned to the text area, then pushed 5 pixels right and down past its corner.
  DrawStyledText(fonts, kDialogueFont, static_cast<float>(area.right - continueWidth + 5),
                 static_cast<float>(area.bottom - lineHeight + 5), kNameColour, continueText, 255);

  const DialogueLine* line = CurrentLine();
  if (!line) return;
  if (wrappedLine != currentLine) LayOutLine(*font);
  DrawStyledText(fonts, kDialogueFont, static_cast<float>(area.left), static_cast<float>(area.top),
                 kNameColour, line->prefix, 255);
  if (!device) return;
  char16_t part[kDialogueTextCapacity];
  int y = area.top;
  bool first = true;
  for (const WrappedLine& row : rows) {
    // With 30 characters revealed, a row from 0 to 24 shows all 24, a row from 25 to 50 shows 5,
    // and a row starting at 51 gets a negative count, which ends the loop.
    const int visible = std::min(static_cast<int>(revealed) - row.start, row.end - row.start);
    if (visible <= 0) break;
    int visibleWidth = row.width;
    // A row still being typed is clipped at the measured width of its visible characters.
    if (visible < row.end - row.start) {
      std::copy(line->text + row.start, line->text + row.start + visible, part);
      part[visible] = 0;
      visibleWidth = WidthOf(*font, part);
    }
    // The first row's text contains the name, which is already drawn in its own colour, so the
    // clip starts behind it.
    const int left = area.left + (first ? prefixWidth : 0);
    const int right = area.left + visibleWidth;
    // The clip must end at the screen's bottom edge, which matters while the text slides down: at
    // y 760 a row 20 high keeps 8 pixels.
    const int height = std::min(lineHeight, std::max(0, kScreenHeight - y));
    if (right > left && height > 0) {
      device->SetViewport(RectF{static_cast<float>(left), static_cast<float>(y),
                                static_cast<float>(right - left), static_cast<float>(height)});
      // The whole row is drawn and the viewport hides what is not typed yet.
      std::copy(line->text + row.start, line->text + row.end, part);
      part[row.end - row.start] = 0;
      DrawStyledText(fonts, kDialogueFont, static_cast<float>(area.left), static_cast<float>(y),
                     kTextColour, part, 255);
      // Without this, whatever is drawn next would be clipped to the row.
      device->ResetViewport();
    }
    first = false;
    y += lineHeight;
  }
}

void DialogueSystem::DrawPortraits() {
  const float top = slideState == BarSlide::kSlidingOut
                        ? static_cast<float>(static_cast<int>(kPortraitTop + slideOffset))
                        : static_cast<float>(kPortraitTop);
  for (PortraitSlot& slot : portraits.portraits) {
    if (slot.fadeState == PortraitFade::kHidden) continue;
    // The previous picture is drawn first, so the current one lies over it while they change. Each
    // is centred on its own width: one 200 wide starts at 107 - 100 = 7.
    if (slot.fadeState == PortraitFade::kChanging && slot.previous)
      DrawPicture(slot.previous,
                  static_cast<float>(kPortraitCentreX - slot.previous->imageWidth / 2), top,
                  slot.PreviousAlpha());
    if (slot.current)
      DrawPicture(slot.current, static_cast<float>(kPortraitCentreX - slot.current->imageWidth / 2),
                  top, slot.CurrentAlpha());
  }
}
