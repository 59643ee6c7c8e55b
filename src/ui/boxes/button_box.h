// ButtonBox: the game's message box, opened by the "buttonbox" command, the levels' "miss" box
// and the level clock's "timeout" box.
//
// Open reads the message from the interface strings by key (none for a null or empty key) and
// lays out the buttons by type: yes and no (0, 4, 13, 16, 18 to 20), ok (9 to 12), or none (any
// type no other box kind takes; Enter, Escape and "killbox" still close it). The type also
// decides the answers, each of which ends by closing the box:
//
//   type        Confirm (yes, ok, Enter)                  Cancel (no, Escape)
//   0           queue "fade out, quit"                    -
//   4           the box beneath deletes its player        -
//   12          queue "fade out, action reset, fade in"   the same
//   13          the current screen's action "newgame"     -
//   16          the current screen's action "newgame"     queue "fade out, scene map, fade in"
//   18, 19, 20  forget case 1, 2, 3 and queue its start   -
//
// Queued lines run after the waiting "buttonbox" command has finished, that is after the box
// has gone.
#pragma once

#include "ui/boxes/box.h"

// The message's rectangle in a button box whose picture is `boxWidth` wide, from its corner;
// the message is set in kBoxMessageFont, centred, and keeps to it (ui/text/text_fit.h).
TextRect ButtonMessageArea(int boxWidth);

class ButtonBox : public Box {
 public:
  void Open(int16_t type, const char16_t* text) override;
  void Confirm() override;
  void Cancel() override;
};
