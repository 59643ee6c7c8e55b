/*
 * Takes the sidebar's tabs away while a mini-game lives, and on deletion restores them and passes
 * `done` to LeaveLevelScene.
 */
#include "game/minigames/mini_game.h"

#include "hud/sidebar_control.h"

MiniGame::MiniGame(int16_t gameKind) {
  kind = gameKind;
  hasSidebar = true;
  hintsEnabled = false;
  clockEnabled = false;
  skipAllowed = true;
  SlideToolbarIn();
  if (sidebar) {
    sidebar->ShowTabs(false);
    sidebar->ShowTab(0);
  }
}

MiniGame::~MiniGame() {
  if (sidebar) sidebar->ShowTabs(true);
  LeaveLevelScene(done);
}
