// PauseMenuBox (type 6): resume, options, help and quit to the main menu, over a screen
// darkened more than other boxes darken it (kPauseMenuDim). ModeBox (type 7): timed or relaxed
// play, kept in the tag "timed_mode".
#pragma once

#include "ui/boxes/box.h"

class PauseMenuBox : public Box {
 public:
  void Open(int16_t type, const char16_t* text) override;
  // Resume closes; options (5) and help (17) open over this box; quit empties the command
  // queue and returns to the main menu. Not while a screen fade runs.
  void MouseDown(int x, int y) override;
};

class ModeBox : public Box {
 public:
  void Open(int16_t type, const char16_t* text) override;
  void Confirm() override;  // timed: sets "timed_mode" to 1
  void Cancel() override;   // relaxed: removes "timed_mode"
};
