// HelpBox (type 17, from the pause menu): a help page that suits the current screen, and a
// second button that switches to the credits page and back.
//
// The help page is the one the current screen names (ui/screen_input.h: the mini-games have
// their own, through the game's kinds list); a screen without one, or no screen, shows the
// common page "interface\help_back1.jpg". The credits page is
// "interface\credits_back.jpg". Both sit 20 pixels inside the box's corner. The box opens on
// the help page; ok, Enter or Escape close it.
#pragma once

#include <cstdint>

#include "ui/boxes/box.h"

// The page the help box shows over the current screen.
const char16_t* CurrentHelpPicture();

class HelpBox : public Box {
 public:
  void Open(int16_t type, const char16_t* text) override;
  void Draw() override;
  // Button 0 closes the box, button 1 toggles the credits.
  void MouseDown(int x, int y) override;
  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;

  // Shows the credits page, or the help page again; button 1's pictures follow (help2 while
  // the credits show, credits while the help page shows); its rectangle stays.
  void ToggleCredits();

  int16_t showCredits = 0;
  SpriteObject creditsPicture;
  SpriteObject helpPicture;
};
