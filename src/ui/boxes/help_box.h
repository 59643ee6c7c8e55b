// HelpBox (type 17, from the pause menu): a help page that suits the current screen, and a
// second button that switches to the credits page and back.
//
// The help page follows the current screen's kind: the blood typing, swab lab and MRI puzzle
// each have their own ("interface\help_back2.jpg", "help_back4.jpg", "help_back3.jpg"); every
// other screen, or none, shows "interface\help_back1.jpg". The credits page is
// "interface\credits_back.jpg". Both sit 20 pixels inside the box's corner. The box opens on
// the help page; ok, Enter or Escape close it.
#pragma once

#include <cstdint>

#include "ui/boxes/box.h"

// The help page for a screen kind (see the table above).
const char16_t* HelpPictureForKind(int kind);

class HelpBox : public Box {
 public:
  void Open(int16_t type, const char16_t* text) override;
  void Draw() override;
  // Button 0 closes the box, button 1 toggles the credits.
  void MouseDown(int x, int y) override;
  void ReleaseGraphics() override;
  void RestoreGraphics() override;

  // Shows the credits page, or the help page again; button 1's pictures follow (help2 while
  // the credits show, credits while the help page shows); its rectangle stays.
  void ToggleCredits();

  int16_t showCredits = 0;
  SpriteObject creditsPicture;
  SpriteObject helpPicture;
};
