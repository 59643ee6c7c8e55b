// MriPuzzle: the MRI organ puzzle (the "puzzle mri VARIANT" command).
//
// The current scene supplies the pictures and the answer places: the organ pictures (objects
// whose names contain "organ0.png" to "organ7.png"), the vein pictures of the variant ("vein<i>_
// <variant>.png") and eight hotspots whose click commands send "action insert N", N the answer
// place 0 to 7. The scene keeps organ and vein pictures hidden; the puzzle shows them.
//
// A click on the scene (not on an answer place) starts a round: an organ, never the one asked
// for just before, blinks with the interface manager's blink phase and the player has the
// variant's round time to click the place where it belongs. A right place, a wrong one or the
// time running out gives a 2.5-second pause showing the organ and, strengthened, its vein
// picture. The variant's number of right answers wins: the event named after the puzzle runs.
// Its number of wrong answers loses: "sounda lose, dialogue case<variant>_mri_wrong, wait 2.5,
// action reset" runs and the puzzle waits for a click again with both counts at 0.
//
// Actions: "insert N" (only while an organ is asked for), "reset", "skip" (the sidebar's skip
// button: done, and the puzzle's event runs, whatever the phase).
//
// While it runs the sidebar shows its skip button and no tabs; the tabs come back when the
// puzzle is deleted, which also records the scene as the case's last location.
#pragma once

#include <array>
#include <cstdint>

#include "game/minigames/mini_game.h"
#include "game/minigames/mri_rules.h"
#include "screens/screen.h"
#include "screens/screen_factory.h"

class SceneObject;

// The kind of the MRI puzzle (Screen::kind).
constexpr int16_t kScreenMri = 2;

enum class MriPhase : int16_t {
  kWaiting = 0,     // waiting for a click to start
  kAsking = 1,      // an organ blinks and the time runs
  kWrongPause = 2,  // after a wrong answer or a timeout
  kRightPause = 3,  // after a right answer
  kLost = 5,        // the lose line runs; "action reset" ends it
};

class MriPuzzle : public MiniGame {
 public:
  MriPuzzle();  // slides the toolbar in; the sidebar shows the list tab and no tabs

  // Takes the variant of that name (at most 31 units are kept) and finds the organ and vein
  // pictures in the current scene. Missing pieces (pictures, answer places, sounds) and an
  // unknown variant are logged in one line; the puzzle plays without them.
  void Start(const char16_t* variantName);

  void Update(float dt) override;
  void Draw() override;
  void OnMouseDown(int x, int y) override;
  void OnAction(const char16_t* action, const char16_t* word2, const char16_t*) override;
  int IsActionTrue(const char16_t*) override { return 0; }

  // The seconds the status panel shows: the time left while an organ is asked for, else 0.
  float ShownTime() const;
  // The status panel's value texts, by row: "" (the heading), right, wrong, organ, time.
  void StatusValue(int row, WideBuffer out) const;

  static constexpr float kPauseSeconds = 2.5f;

  char16_t puzzleName[32] = {};
  MriPhase phase = MriPhase::kWaiting;
  std::array<SceneObject*, kMriOrganCount> organs{};  // plain references into the scene
  std::array<SceneObject*, kMriOrganCount> veins{};
  MriVariant rules;  // the variant's answer table, target, limit and round time
  int16_t currentOrgan = kNoOrgan;
  int16_t rightCount = 0;
  int16_t wrongCount = 0;
  float timer = 0.0f;

 private:
  void FindPictures();
  // One log line naming every missing picture, answer place and sound.
  void ReportMissingPieces(bool knownVariant);
  void NextOrgan();
  void Insert(const char16_t* word);
  void RightAnswer();
  void WrongAnswer();
  void AfterWrong();
  void AfterRight();
  void Reset();
  void Skip();
  void RunPuzzleEvent();
  void ShowCurrentOrgan(bool shown);
  void Play(int sound);
  void DrawStatus();

  // The sounds the puzzle plays itself; a missing one stays silent (logged once by Start).
  std::array<bool, 4> soundMissing{};
};

// The maker of the kinds list's "mri" row: "puzzle mri VARIANT".
void MakeMriPuzzle(const ScreenWords& words);
