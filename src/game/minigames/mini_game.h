// MiniGame: what the diagnostic mini-games (MRI puzzle, swab lab, blood typing) share.
//
// A mini-game is a screen of its own kind with the sidebar but neither hints nor the clock:
// while it runs the sidebar shows no tabs and offers its skip button ("action skip") in the
// hint meter's place; the tabs come back when it is deleted. `done` is set once it is over
// (won, lost or skipped) and is what IsLevelDone answers. Deleting it unfinished records the
// scene as the case's last location; finished, the scene is no place to come back to.
#pragma once

#include <cstdint>

#include "screens/screen.h"

class MiniGame : public Screen {
 public:
  ~MiniGame() override;

  int IsLevelDone() override { return done ? 1 : 0; }

  bool done = false;

 protected:
  // `gameKind` is the mini-game's kind (Screen::kind); slides the toolbar in.
  explicit MiniGame(int16_t gameKind);
};
