// PlayersBox (type 3): the saved players, to choose, add (new) or delete.
//
// Row i shows the name stored in slot i + 1; the slots in use are always 1 to playerCount with
// no gap (the player roster, save/player_roster.h, closes a gap found on opening and the one a
// deletion leaves). A click on a row
// makes that player current: the old player's progress is saved, the row's slot loaded. New
// opens the name entry (type 2) over this box, whose name arrives as OnNameEntered (AddPlayer);
// delete opens the "confirmdel" button box (type 4), whose yes arrives as OnDeleteConfirmed
// (DeleteCurrentPlayer). New is disabled with five players, delete with fewer than two.
#pragma once

#include "save/player_roster.h"
#include "ui/boxes/box.h"

class PlayersBox : public Box {
 public:
  static constexpr int kNewButton = 0;
  static constexpr int kDeleteButton = 1;
  static constexpr int kDoneButton = 2;

  void Open(int16_t type, const char16_t* text) override;
  void Draw() override;
  void MouseDown(int x, int y) override;
  void KeyChar(char16_t ch) override;  // Escape or Enter closes
  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;
  bool OnNameEntered(const char16_t* name) override;  // AddPlayer; always taken
  void OnDeleteConfirmed() override;                  // DeleteCurrentPlayer

  // A name typed in the name entry: an existing player (ignoring case) becomes current,
  // otherwise a new slot is made for it with empty progress.
  void AddPlayer(const char16_t* name);
  // Deletes the current player's slot, closes the gap and loads the player now in its place.
  void DeleteCurrentPlayer();
  // Saves the current player, makes `slot` current and loads it.
  void SelectPlayer(int slot);

  RosterNames playerNames = {};
  int16_t playerCount = 0;
  TextRect rowRects[5] = {};
  SpriteObject glow;

 private:
  void UpdateButtons();
};
