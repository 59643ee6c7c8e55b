// The letter box: one picture, closed by the first click or character after its fade-in.
#include "ui/boxes/letter_box.h"

#include "ui/boxes/clue_box.h"

namespace {
// Centres one picture on a 1024 by 768 screen, lifted by kLetterRaise, and closes through Cancel.
// Neither the click's position nor the character's value matters, only whether AcceptsInput allows
// it.
constexpr int kLetterRaise = 64;
}

void LetterBox::Open(int16_t newType, const char16_t* name) {
  BeginOpen(newType);
  char16_t path[256];
  SpecialPicturePath(name, path);
  picture.Create(path);
  // The size must be known first, so Create comes before this. A 600 by 500 picture lands at x 212
  // and y 134 - 64 = 70.
  picture.position[0] = static_cast<float>((1024 - picture.imageWidth) / 2);
  picture.position[1] = static_cast<float>((768 - picture.imageHeight) / 2 - kLetterRaise);
  picture.active = 1;
  picture.shown = 1;
  buttonCount = 0;
}

void LetterBox::Draw() {
  Box::Draw();
  DrawPicture(&picture, static_cast<int>(picture.position[0]),
              static_cast<int>(picture.position[1]));
}

void LetterBox::MouseDown(int, int) {
  if (AcceptsInput()) Cancel();
}

void LetterBox::KeyChar(char16_t) {
  if (AcceptsInput()) Cancel();
}

void LetterBox::ReleaseDeviceObjects() {
  Box::ReleaseDeviceObjects();
  picture.ReleaseDeviceObjects();
}

void LetterBox::RestoreDeviceObjects() {
  Box::RestoreDeviceObjects();
  picture.RestoreDeviceObjects();
}
