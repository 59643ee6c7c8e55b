// The progress keeper: when the current player's slot is written, and telling the player once
// when that fails.
#include "app/progress_keeper.h"

#include <string>

#include "base/globals.h"
#include "hud/dialogue_system.h"
#include "screens/screen.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"

// Call once per frame: it adds up dt and finds changes by comparing the view with the one before.
bool ProgressKeeper::ShouldSave(const ProgressView& view) {
  sinceAttempt += view.dt;
  // Only a level that becomes done while its screen stays up counts; a screen that is already done
  // when it appears does not.
  const bool completed =
      view.screen && view.screen == lastScreen && view.levelDone && !lastLevelDone;
  const bool cameToRest = wasBusy && !view.scriptBusy;
  // Stored before the early returns below, so the next call compares with this frame even when
  // nothing is saved.
  lastScreen = view.screen;
  lastLevelDone = view.levelDone;
  wasBusy = view.scriptBusy;

  if (!view.playerChosen) {
    // Nothing to write to; what changed meanwhile is saved by whoever chooses the player.
    savedRevision = view.revision;
    pendingFor = 0;
    momentPending = false;
    return false;
  }
  if (view.revision == savedRevision) {
    pendingFor = 0;
    momentPending = false;
    return false;
  }
  pendingFor += view.dt;
  // Remembered, because the gap below may still hold the save back; it then happens on the first
  // frame the gap allows.
  if (completed || cameToRest) momentPending = true;
  if (sinceAttempt < (lastFailed ? kRetryAfter : kMinimumGap)) return false;
  // Without such a moment, changes wait until they have been pending for kSaveAfter.
  return momentPending || pendingFor >= kSaveAfter;
}

// A failure leaves savedRevision and the pending state alone, so ShouldSave asks again once
// kRetryAfter has passed.
void ProgressKeeper::Saved(uint64_t revision, SaveFailure failure) {
  sinceAttempt = 0;
  lastFailed = failure != SaveFailure::kNone;
  if (lastFailed) {
    if (firstFailure == SaveFailure::kNone) firstFailure = failure;
    return;
  }
  savedRevision = revision;
  pendingFor = 0;
  momentPending = false;
}

// While canShow is false the failure is kept for a later frame. Once told, this keeper stays
// silent, even about a different failure.
bool ProgressKeeper::ShouldTell(bool canShow, SaveFailure* failure) {
  if (told || firstFailure == SaveFailure::kNone || !canShow) return false;
  told = true;
  if (failure) *failure = firstFailure;
  return true;
}

namespace {

ProgressKeeper keeper;

bool ScriptBusy() {
  const DialogueSystem* dialogue = TheDialogueSystem();
  return (eventManager && eventManager->IsBusy()) || (dialogue && dialogue->IsActive());
}

const char16_t* MessageKey(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::kDiskFull:
      return u"savefailed_full";
    case SaveFailure::kTooLarge:
      return u"savefailed_size";
    case SaveFailure::kReadOnly:
      return u"savefailed_readonly";
    default:
      return u"savefailed";
  }
}

}  // namespace

void KeepProgress(float dt) {
  if (!tagStore) return;
  ProgressView view;
  view.dt = dt;
  view.revision = tagStore->Revision();
  view.playerChosen = playerName[0] != 0 && currentSlot >= 1 && currentSlot <= kSlotCount;
  view.scriptBusy = ScriptBusy();
  view.screen = currentScreen;
  view.levelDone = currentScreen && currentScreen->IsLevelDone() != 0;
  if (keeper.ShouldSave(view)) {
    SaveFailure failure = SaveFailure::kNone;
    SaveSlot(currentSlot, *tagStore, playerName, &failure);
    // Reports the revision read before the write, so any later change still counts as unsaved.
    keeper.Saved(view.revision, failure);
  }
  SaveFailure failure = SaveFailure::kNone;
  // The message is itself a box run as a script command, so it waits until no box, event or
  // dialogue is active.
  const bool canShow = eventManager && !(boxManager && boxManager->active) && !view.scriptBusy;
  if (keeper.ShouldTell(canShow, &failure)) {
    const std::u16string line = std::u16string(u"buttonbox 9 ") + MessageKey(failure);
    eventManager->RunCommandLine(line.c_str(), nullptr);
  }
}

// A fresh keeper also forgets that a failure was told, so a new one can be shown.
void ResetProgressKeeper() { keeper = ProgressKeeper(); }
