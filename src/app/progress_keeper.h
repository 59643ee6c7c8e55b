// The progress keeper: the player's progress reaches the disk as it is earned.
//
// The tag store counts its changes (TagStore::Revision). After every frame the keeper compares
// that count with the one it last saved and writes the current player's slot:
//   - at once (but at most every half second) at a moment of progress: the current level or
//     puzzle has just been completed, or the script has come to rest (no command line runs or
//     waits and no dialogue runs) after it was busy, which is when a completion event, a case
//     ending or a dialogue that set tags has done its work;
//   - otherwise two seconds after the first change that is not yet saved, so a run of changes
//     costs one write;
//   - after a failed save, not again for ten seconds (a full disk is not hammered).
// Times are the game's frame time. Nothing is saved while there is no player.
//
// The first failed save of a session is told to the player once, in a button box with the
// interface text for its reason ("savefailed_full", "savefailed_size", "savefailed_readonly",
// "savefailed"), as soon as no box is up and the script is at rest. The log has the details
// (save/save_slot.h says what is kept).
//
// ProgressKeeper holds the rules and nothing else, so they are tested without a game;
// KeepProgress is the frame table's step that feeds it from the running game.
#pragma once

#include <cstdint>

#include "save/save_slot.h"

// What the keeper looks at after a frame.
struct ProgressView {
  float dt = 0;
  uint64_t revision = 0;         // the tag store's change count
  bool playerChosen = false;     // there is a player whose slot is written
  bool scriptBusy = false;       // a command line runs or waits, or a dialogue runs
  const void* screen = nullptr;  // the current screen (compared, never used)
  bool levelDone = false;        // the current screen's level or puzzle is complete
};

class ProgressKeeper {
 public:
  static constexpr float kSaveAfter = 2.0f;    // seconds a change waits at most
  static constexpr float kMinimumGap = 0.5f;   // seconds between two saves at least
  static constexpr float kRetryAfter = 10.0f;  // seconds after a failed save

  // Looks at one frame; true when the slot is to be written now.
  bool ShouldSave(const ProgressView& view);
  // The outcome of the write ShouldSave asked for, of the progress at `revision`.
  void Saved(uint64_t revision, SaveFailure failure);
  // True once per session, after a failed save, when `canShow` (no box up, script at rest);
  // `failure` then holds the reason.
  bool ShouldTell(bool canShow, SaveFailure* failure);

 private:
  uint64_t savedRevision = 0;  // a fresh tag store holds nothing to save
  float pendingFor = 0;        // seconds since the first unsaved change
  float sinceAttempt = 1e9f;   // seconds since the last save was tried
  bool momentPending = false;
  bool lastFailed = false;
  bool wasBusy = false;
  const void* lastScreen = nullptr;
  bool lastLevelDone = false;
  SaveFailure firstFailure = SaveFailure::kNone;
  bool told = false;
};

// The frame table's step: feeds the keeper from the running game, saves the current player's
// slot when it says so, and opens the message box when it is time.
void KeepProgress(float dt);
// Forgets the session's keeper (start-up: a new run starts clean).
void ResetProgressKeeper();
