/*
 * Edits a private copy of the assists: Open takes the copy, clicks flip it, Draw ticks the boxes
 * from it, and only Apply writes it back. Open also computes the check box rectangles in screen
 * coordinates, and drawing, hit testing and the cursor's snap points all share them, so it has to
 * run first. A row is known by its index alone, which ties its texts, its position and its choice
 * together.
 */
#include "ui/boxes/assists_panel.h"

#include "ui/boxes/box.h"
#include "ui/interface_manager.h"
#include "ui/text/text_fit.h"

namespace {

struct Row {
  const char16_t* key;   // the label's interface string
  const char16_t* name;  // what speech says when the cursor snaps to it
};
// The order must match the cases in Choice and the tops in kRowTops.
constexpr Row kRowTexts[AssistsPanel::kRows] = {
    {u"assist_magnifier", u"magnifier"},
    {u"assist_outline", u"outline what can be clicked"},
    {u"assist_outline_levels", u"outline in levels too"},
    {u"assist_colourblind", u"colour-blind friendly"},
};
// Within the panel: the check boxes' column and the rows' tops; the labels left of them.
constexpr int kCheckLeft = 440;
constexpr int kCheckWidth = 39;
constexpr int kCheckHeight = 36;
// Rows stand 42 apart and a check box is 36 high, which leaves 6 between neighbours, so no click
// can hit two rows.
constexpr int kRowTops[AssistsPanel::kRows] = {10, 52, 94, 136};
constexpr int kLabelLeft = 24;
constexpr int kLabelGap = 12;
constexpr int kLabelFont = 2;
constexpr int kLabelColour = 1;

}  // namespace

void AssistsPanel::Open(int boxX, int boxY, int boxHeight) {
  picture.Create(u"interface\\assistsbox.png");
  picture.active = picture.shown = 1;
  left = boxX;
  // A box at y 200 with height 300 puts the panel at 508 and the first check box from 518 to 554.
  top = boxY + boxHeight + kGap;
  for (int i = 0; i < kRows; ++i)
    checks[i] = {left + kCheckLeft, top + kRowTops[i], left + kCheckLeft + kCheckWidth,
                 top + kRowTops[i] + kCheckHeight};
  // Taking a fresh copy on each opening drops choices that were flipped earlier but not applied.
  choices = assists;
}

// Returns a reference so that MouseDown can flip the field in place. The row is not range-checked:
// anything but 0 to 2 means the last one.
bool& AssistsPanel::Choice(int row) {
  switch (row) {
    case 0:
      return choices.magnifier;
    case 1:
      return choices.hoverOutline;
    case 2:
      return choices.hoverInLevels;
    default:
      return choices.colourBlind;
  }
}

void AssistsPanel::Draw(SpriteObject* checkMark, int alpha) {
  picture.DrawAt(static_cast<float>(left), static_cast<float>(top), 0.0f,
                 static_cast<int16_t>(alpha));
  for (int i = 0; i < kRows; ++i) {
    if (interfaceManager) {
      char16_t label[512];
      interfaceManager->GetInterfaceText(kRowTexts[i].key, label);
      // The label runs from 24 to 428 within the panel and is right-aligned, so it ends 12 short
      // of its check box.
      const TextRect rect{left + kLabelLeft, checks[i].top, checks[i].left - kLabelGap,
                          checks[i].bottom};
      DrawTextFitted(interfaceManager->fontList, kLabelFont, rect, kLabelColour, label, alpha,
                     kTextRight | kTextMiddle);
    }
    // Stands outside the interface manager test, so the ticks show even when no labels can be
    // drawn.
    if (Choice(i) && checkMark)
      checkMark->DrawAt(static_cast<float>(checks[i].left), static_cast<float>(checks[i].top), 0.0f,
                        static_cast<int16_t>(alpha));
  }
}

bool AssistsPanel::MouseDown(int x, int y) {
  for (int i = 0; i < kRows; ++i) {
    if (!RectContains(checks[i], x, y)) continue;
    Choice(i) = !Choice(i);
    return true;
  }
  return false;
}

bool AssistsPanel::Changed() const {
  // Compares values, not clicks: a row flipped twice counts as unchanged. A new assist has to be
  // added here as well as in Choice.
  return choices.magnifier != assists.magnifier || choices.hoverOutline != assists.hoverOutline ||
         choices.hoverInLevels != assists.hoverInLevels ||
         choices.colourBlind != assists.colourBlind;
}

void AssistsPanel::Apply() const { assists = choices; }

void AssistsPanel::ListControls(std::vector<UiControl>* out) const {
  for (int i = 0; i < kRows; ++i)
    out->push_back({(checks[i].left + checks[i].right) / 2, (checks[i].top + checks[i].bottom) / 2,
                    kRowTexts[i].name});
}
