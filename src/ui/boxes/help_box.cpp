// The help box: the page the current screen names, and the credits toggle.
#include "ui/boxes/help_box.h"

#include "ui/boxes/box_manager.h"
#include "ui/screen_input.h"

namespace {

// Shows one of two pages inside a frame and swaps them with the second button. Open loads both
// pages, so ToggleCredits only flips a flag and changes the button's pictures, and Draw picks the
// page by that flag. The current screen is asked for its help page once, as the box opens.
constexpr int kHelpBoxRaise = 62;
constexpr int kPageInset = 20;
constexpr int kButtonFromBottom = 70;
// The two buttons sit side by side: each moves 0.65 of its width away from the centre.
constexpr float kButtonSpread = 0.65f;

void ShiftButton(TextRect& rect, int dx) {
  rect.left += dx;
  rect.right += dx;
}

}  // namespace

// The result is never null, so Open can hand it straight to Create.
const char16_t* CurrentHelpPicture() {
  const char16_t* page = currentScreenInput ? currentScreenInput->HelpPicture() : nullptr;
  return page ? page : u"interface\\help_back1.jpg";
}

void HelpBox::Open(int16_t newType, const char16_t*) {
  BeginOpen(newType);
  LoadBackground(u"interface\\helpbox.png");
  background.position[1] -= static_cast<float>(kHelpBoxRaise);

  SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", nullptr);
  PlaceButtonCentred(0, kButtonFromBottom);
  // The shift is cut to a whole number: a button 90 wide moves 58 to the left, and its neighbour
  // goes right by the same rule.
  ShiftButton(buttonRects[0],
              -static_cast<int>(kButtonSpread * static_cast<float>(ButtonWidth(0))));
  SetButton(1, u"interface\\credits.png", u"interface\\credits_over.png", nullptr);
  PlaceButtonCentred(1, kButtonFromBottom);
  ShiftButton(buttonRects[1], static_cast<int>(kButtonSpread * static_cast<float>(ButtonWidth(1))));

  creditsPicture.Create(u"interface\\credits_back.jpg");
  helpPicture.Create(CurrentHelpPicture());
  // Both pages get the same corner, so a toggle needs no new placement.
  for (SpriteObject* page : {&creditsPicture, &helpPicture}) {
    page->position[0] = static_cast<float>(BoxX() + kPageInset);
    page->position[1] = static_cast<float>(BoxY() + kPageInset);
    page->active = 1;
    page->shown = 1;
  }
  showCredits = 0;
}

void HelpBox::ToggleCredits() {
  showCredits = showCredits ? 0 : 1;
  // Saves the rectangle, shift included, across SetButton, so the button stays where Open put it
  // whatever the size of the new picture.
  const TextRect kept = buttonRects[1];
  if (showCredits)
    SetButton(1, u"interface\\help2.png", u"interface\\help2_over.png", nullptr);
  else
    SetButton(1, u"interface\\credits.png", u"interface\\credits_over.png", nullptr);
  buttonRects[1] = kept;
}

void HelpBox::MouseDown(int x, int y) {
  if (!AcceptsInput()) return;
  const int16_t hit = HitButton(x, y);
  // A click beside the buttons ends here, before the click sound.
  if (hit == -1) return;
  PlayClickSound();
  if (hit == 0)
    Confirm();
  else if (hit == 1)
    ToggleCredits();
}

void HelpBox::Draw() {
  Box::Draw();
  SpriteObject& page = showCredits ? creditsPicture : helpPicture;
  DrawPicture(&page, static_cast<int>(page.position[0]), static_cast<int>(page.position[1]));
}

// Both pages are released, not just the visible one, since a toggle after the reset may show
// either.
void HelpBox::ReleaseDeviceObjects() {
  Box::ReleaseDeviceObjects();
  creditsPicture.ReleaseDeviceObjects();
  helpPicture.ReleaseDeviceObjects();
}

void HelpBox::RestoreDeviceObjects() {
  Box::RestoreDeviceObjects();
  creditsPicture.RestoreDeviceObjects();
  helpPicture.RestoreDeviceObjects();
}
