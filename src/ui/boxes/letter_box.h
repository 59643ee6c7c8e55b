// LetterBox (type 15): a document or letter shown as a whole picture, without frame or
// buttons. The picture "scenes\special\<name>.png" sits 64 pixels above the screen centre; once
// the box has faded in, any click anywhere or any character closes it (no click sound), and
// the waiting "letterbox" command goes on. Scripts and the sidebar's documents open it.
#pragma once

#include "ui/boxes/box.h"

class LetterBox : public Box {
 public:
  void Open(int16_t type, const char16_t* name) override;
  void Draw() override;
  void MouseDown(int x, int y) override;
  void KeyChar(char16_t ch) override;
  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;

  SpriteObject picture;
};
