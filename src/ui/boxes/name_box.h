// NameBox (types 1 and 2): typing a player's name.
//
// Type 1 asks for the first player (it cannot be dismissed: Escape is ignored and ok stays
// disabled until a name is typed) and makes it slot 1; type 2 asks for a further player and
// hands the name to the box suspended beneath it (OnNameEntered: the players box), or, when
// that box takes no names, makes it the current player's name. A name of spaces alone counts as
// none. Characters come from the window's text input (one UTF-16 unit per KeyChar); only the
// letters the name's font draws as themselves are taken (AtlasFont::HasLetter: every letter its
// face has, from the atlas or a glyph page; a character beyond U+FFFF is none). The name
// holds at most 31 of them and, in the font it is shown in, never grows wider than
// kMaxNameWidth: it then fits the name field with its caret and a players-box row. A letter
// that is not taken (one the fonts lack, or one more than fits) is refused visibly: the
// "sounds\refuse.wav" tick plays and the field's frame flashes for kRefusalSeconds; while
// the name is full the caret stays in the refusal colour, so the limit shows before a letter
// is refused.
#pragma once

#include "ui/boxes/box.h"

class NameBox : public Box {
 public:
  static constexpr int kMaxNameLength = 31;
  static constexpr int kNameFont = 2;        // names are shown in it here and in the players box
  static constexpr int kMaxNameWidth = 340;  // a players row is 350 wide, its name 5 in
  static constexpr float kRefusalSeconds = 0.45f;
  static constexpr uint32_t kRefusalColour = 0xE0E8604C;  // a warm red

  ~NameBox() override;  // turns the window's character input off again
  void Open(int16_t type, const char16_t* text) override;
  void Update(float dt) override;  // the Box default, then the caret blink (0.33 s)
  void Draw() override;
  void KeyChar(char16_t ch) override;
  void Confirm() override;
  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;

  char16_t nameText[32] = {};
  TextRect nameRect = {};
  SpriteObject caret;
  float caretTimer = 0.0f;
  int16_t caretVisible = 0;
  float refusalTimer = 0.0f;  // counts down while the refusal mark shows
  // True when no further letter fits (the length or the width limit is reached).
  bool IsFull() const;

 private:
  bool Append(char16_t c);  // false when the name would not fit
  void Refuse();            // the refusal sound and mark
};
