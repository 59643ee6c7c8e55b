// The "Language" row of the options box: its label and the current choice, a button that steps
// through the languages the data offers (resources/data_language.h) and back to the first.
//
// The label is the interface string "language"; each language is shown by the interface
// string "language_CODE" ("language_de": Deutsch), which names a language in its own words in
// every table, so that a player finds theirs whatever the game shows now. The choice takes
// effect when the box is confirmed: Apply asks the shell to change the language
// (AppServices::ChangeLanguage), which also stores it.
#pragma once

#include <string>
#include <vector>

#include "scene/sprite_object.h"
#include "ui/text/text_draw.h"
#include "ui/ui_control.h"

class LanguageRow {
 public:
  // Reads the offered languages and the button picture; the row's place is given in the box's
  // coordinates and moved by (boxX, boxY).
  void Open(int boxX, int boxY);
  void Draw(int alpha);
  // A click on the button steps to the next language; true when it was on the button.
  bool MouseDown(int x, int y);
  // Changes the language when another was chosen; true when it did.
  bool Apply();
  void ListControls(std::vector<UiControl>* out) const;
  void ReleaseDeviceObjects() { button.ReleaseDeviceObjects(); }
  void RestoreDeviceObjects() { button.RestoreDeviceObjects(); }

  const std::u16string& Chosen() const { return codes[choice]; }
  const TextRect& ButtonRect() const { return buttonRect; }

  // In the box's coordinates: the label right-aligned before the button.
  static constexpr TextRect kLabelRect{6, 292, 94, 328};
  static constexpr TextRect kButtonRect{98, 292, 182, 328};

 private:
  SpriteObject button;
  TextRect labelRect = {};
  TextRect buttonRect = {};
  std::vector<std::u16string> codes;
  size_t choice = 0;
};
