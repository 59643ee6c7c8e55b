// The assists' rows of the options box: a panel of four check boxes under the box.
//
// The options box (ui/boxes/options_box.h) shows this panel, "interface\assistsbox.png",
// right under its own picture: "Magnifier", "Outline what can be clicked", "In levels too" and
// "Colour-blind friendly" (base/player_options.h), each a label from the interface strings
// ("assist_magnifier", "assist_outline", "assist_outline_levels", "assist_colourblind") and a
// check box. Like the box's other check boxes a click only changes the choice; done applies
// the choices and saves them, Escape keeps the old ones. Without its picture the panel still
// works (its rows keep their places under the box).
#pragma once

#include <array>
#include <vector>

#include "base/player_options.h"
#include "scene/sprite_object.h"
#include "ui/text/text_draw.h"
#include "ui/ui_control.h"

class AssistsPanel {
 public:
  static constexpr int kRows = 4;
  static constexpr int kGap = 8;  // between the box and the panel

  // Places the panel under a box whose picture stands at (boxX, boxY) with `boxHeight`, and
  // takes the current choices.
  void Open(int boxX, int boxY, int boxHeight);
  // The panel, its labels and the ticks (`checkMark`) at opacity `alpha`.
  void Draw(SpriteObject* checkMark, int alpha);
  // A click on a row's check box flips its choice: true when one did.
  bool MouseDown(int x, int y);
  // The choices differ from the assists in force.
  bool Changed() const;
  // Puts the choices into force.
  void Apply() const;
  void ListControls(std::vector<UiControl>* out) const;
  void ReleaseDeviceObjects() { picture.ReleaseDeviceObjects(); }
  void RestoreDeviceObjects() { picture.RestoreDeviceObjects(); }

  const TextRect& CheckRect(int row) const { return checks[row]; }
  const Assists& Choices() const { return choices; }

 private:
  bool& Choice(int row);
  bool Choice(int row) const { return const_cast<AssistsPanel*>(this)->Choice(row); }

  SpriteObject picture;
  int left = 0, top = 0;
  std::array<TextRect, kRows> checks = {};
  Assists choices;
};
