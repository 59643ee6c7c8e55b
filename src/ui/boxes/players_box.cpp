// The players box: the list of saved players, choosing, adding and deleting them.
#include "ui/boxes/players_box.h"

#include <cmath>

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "save/save_slot.h"
#include "scene/scene.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/boxes/name_box.h"
#include "ui/interface_manager.h"
#include "ui/text/text_fit.h"

namespace {

// Keeps the list of names, the global currentSlot, the progress in memory and the buttons in step
// with each other. Open reads the roster; later changes go through SelectPlayer, AddPlayer or
// DeleteCurrentPlayer, which finish by saving the settings, refreshing the scene and updating the
// buttons. The name entry and the delete question open over this box and report back through
// OnNameEntered and OnDeleteConfirmed. Slots count from 1 but the list from 0, so slot 3 is
// playerNames[2].
void SaveSettings() {
  if (AppServices* app = CurrentAppServices()) app->SaveSettings();
}

void RefreshScene() {
  if (currentScene) currentScene->RefreshObjects();
}

}  // namespace

void PlayersBox::Open(int16_t newType, const char16_t*) {
  BeginOpen(newType);
  LoadBackground(u"interface\\playersbox.png");
  glow.Create(u"interface\\glow.jpg");
  glow.active = 1;
  glow.shown = 1;
  SetButton(kNewButton, u"interface\\new.png", u"interface\\new_over.png",
            u"interface\\new_disable.png");
  SetButton(kDeleteButton, u"interface\\delete.png", u"interface\\delete_over.png",
            u"interface\\delete_disable.png");
  SetButton(kDoneButton, u"interface\\done.png", u"interface\\done_over.png", nullptr);
  for (int i = 0; i < 3; ++i) PlaceButtonCentred(i, 65);
  // All three buttons start centred; delete stays there while new moves left and done right. With
  // buttons 100 wide both shifts are 105, which leaves a gap of 5 on either side of delete.
  const int newShift = static_cast<int>(1.05f * static_cast<float>(ButtonWidth(kNewButton)));
  const int doneShift = static_cast<int>(1.05f * static_cast<float>(ButtonWidth(kDeleteButton)));
  buttonRects[kNewButton] = OffsetRect(buttonRects[kNewButton], -newShift, 0);
  buttonRects[kDoneButton] = OffsetRect(buttonRects[kDoneButton], doneShift, 0);
  for (int i = 0; i < 5; ++i)
    rowRects[i] = OffsetRect({150, 64 + 67 * i, 500, 104 + 67 * i}, BoxX(), BoxY());
  const int slotBefore = currentSlot;
  playerCount = static_cast<int16_t>(ReadRoster(playerNames, &currentSlot));
  // ReadRoster may move currentSlot, for instance when it closes a gap, and the settings are saved
  // only then.
  if (currentSlot != slotBefore) SaveSettings();
  UpdateButtons();
}

// Has to run after each change of playerCount or currentSlot. Delete acts on the current player,
// so it also needs a slot that names a row: with three players slots 1 to 3 allow it, while 0 and
// 4 do not.
void PlayersBox::UpdateButtons() {
  buttonDisabled[kNewButton] = playerCount >= 5 ? 1 : 0;
  buttonDisabled[kDeleteButton] =
      (playerCount < 2 || currentSlot < 1 || currentSlot > playerCount) ? 1 : 0;
}

void PlayersBox::Draw() {
  Box::Draw();
  if (!interfaceManager) return;
  const int opacity = static_cast<int>(alpha);
  for (int i = 0; i < playerCount; ++i) {
    const TextRect& row = rowRects[i];
    const bool isCurrent = i + 1 == currentSlot;
    // Drawn before the name, which then lies on top of the glow.
    if (isCurrent) DrawPicture(&glow, row.left - 8, row.top - 7);
    // A name as wide as the name entry allows is wider than a row: it takes a smaller size.
    const TextRect nameArea{row.left + 5, row.top, row.right, row.bottom};
    DrawTextFitted(interfaceManager->fontList, NameBox::kNameFont, nameArea, isCurrent ? 0 : 5,
                   playerNames[i], opacity, kTextMiddle);
  }
}

void PlayersBox::MouseDown(int x, int y) {
  if (!AcceptsInput()) return;
  const int16_t hit = HitButton(x, y);
  if (hit != -1) {
    PlayClickSound();
    if (hit == kNewButton) {
      if (boxManager) boxManager->OpenBox(kBoxNextName, nullptr, 0);
    } else if (hit == kDeleteButton) {
      if (boxManager) boxManager->OpenBox(kBoxConfirmDelete, u"confirmdel", 0);
    } else if (hit == kDoneButton) {
      Cancel();
    }
    return;
  }
  // Only rows that hold a player react; a click on an empty row does nothing.
  for (int i = 0; i < playerCount; ++i)
    if (RectContains(rowRects[i], x, y)) {
      SelectPlayer(i + 1);
      return;
    }
}

void PlayersBox::KeyChar(char16_t ch) {
  if (!AcceptsInput()) return;
  if (ch == 27 || ch == 13) Cancel();
}

void PlayersBox::SelectPlayer(int slot) {
  if (slot < 1 || slot > playerCount) return;
  const int previous = currentSlot;
  // Saved before the load replaces the progress in memory. Clicking the row that is already
  // current saves that slot and loads it again.
  SaveSlot(currentSlot);
  currentSlot = slot;
  if (!LoadSlot(slot)) {
    // The slot vanished or cannot be read: stay with the player whose progress is loaded.
    LogMessage("Players: slot %d cannot be loaded; the current player stays", slot);
    currentSlot = previous;
    return;
  }
  SaveSettings();
  RefreshScene();
  UpdateButtons();
}

// The previous player's progress is not saved on the path that makes a new slot: NameBox::Confirm
// does that before it calls OnNameEntered. Any other caller must do the same, since ClearAll drops
// the tags.
void PlayersBox::AddPlayer(const char16_t* name) {
  if (!name || name[0] == 0) return;
  for (int i = 0; i < playerCount; ++i)
    if (EqualsNoCase(playerNames[i], name)) {
      SelectPlayer(i + 1);
      return;
    }
  if (playerCount >= 5) {
    LogMessage("Players: five players exist; no slot for another");
    return;
  }
  CopyWide(playerNames[playerCount], 32, name);
  // Set before SaveSlot, which stores the player under this name. With two players so far, the new
  // one becomes playerNames[2] and slot 3.
  CopyWide(playerName, 32, name);
  ++playerCount;
  currentSlot = playerCount;
  if (tagStore) tagStore->ClearAll();
  SaveSlot(currentSlot);
  SaveSettings();
  RefreshScene();
  UpdateButtons();
}

// True keeps NameBox::Confirm from copying the typed text into playerName, so a player found in
// the list keeps the name loaded from its slot.
bool PlayersBox::OnNameEntered(const char16_t* name) {
  AddPlayer(name);
  return true;
}

void PlayersBox::OnDeleteConfirmed() { DeleteCurrentPlayer(); }

// Does not save first, unlike SelectPlayer, because the progress in memory belongs to the player
// being deleted.
void PlayersBox::DeleteCurrentPlayer() {
  if (!RemoveFromRoster(playerNames, playerCount, currentSlot)) {
    LogMessage("Players: no current player to delete (slot %d of %d)", currentSlot, playerCount);
    return;
  }
  --playerCount;
  // After the gap is closed the same number means the next player: deleting slot 2 of 3 loads the
  // former third player from slot 2. Deleting slot 3 of 3 has no next one and falls back to slot
  // 2.
  if (currentSlot > playerCount) currentSlot = playerCount;
  // Reached when the last player is deleted. UpdateButtons disables delete with a single player,
  // but the method itself copes with an empty list.
  if (currentSlot == 0) {
    playerName[0] = 0;
    if (tagStore) tagStore->ClearAll();
  } else if (!LoadSlot(currentSlot)) {
    LogMessage("Players: slot %d cannot be loaded after the deletion", currentSlot);
  }
  SaveSettings();
  RefreshScene();
  UpdateButtons();
}

void PlayersBox::ReleaseDeviceObjects() {
  glow.ReleaseDeviceObjects();
  Box::ReleaseDeviceObjects();
}

void PlayersBox::RestoreDeviceObjects() {
  Box::RestoreDeviceObjects();
  glow.RestoreDeviceObjects();
}
