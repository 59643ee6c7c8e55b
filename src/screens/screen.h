// Screen: the base of every full-screen game state (splash, menus, levels, mini-games).
//
// Exactly one screen is current; `currentScreen` points at it. The constructor makes the new
// object current (so a subclass is current while its own constructor runs); whoever replaces
// the current screen deletes the old one first. The frame loop calls Update and Draw once a
// frame, the interface manager routes clicks and keys to it (through ui/screen_input.h), and
// the interpreter reaches it through "action", "update", "puzzle" and the "action" and
// "level" conditions (screens/screen_commands.h).
//
// The base carries what the levels and mini-games share:
//   - the per-case statistics, read from the tag store when constructed and written back when
//     destroyed: "case%d_level_time", "case%d_hint_delta", "case%d_hint_status",
//     "case%d_hint_count" with %d the "current_case" tag (-1 when absent, used unchanged);
//   - the level clock of timed mode: ten times as fast while a miss penalty drains; its last
//     tick opens the "timeout" box once;
//   - the hint meter: charges at 3 - 0.5 x hints used per second (never below 0.5) up to 88,
//     is ready, then drains at 25 per second after a hint;
//   - the item fade (0..255) and the toolbar slide (0..180 pixels), 500 per second;
//   - the owned visual effects (hint rings): updated, drawn, deleted when finished;
//   - the bridge to the sidebar, the box manager and the hint ring, reached through
//     `screenHooks` while those subsystems are not built (a missing hook skips its step).
#pragma once

#include <cstdint>
#include <vector>

#include "resources/wide_buffer.h"
#include "ui/screen_input.h"

class SceneObject;

// What an effect adds to SceneObject: it can end by itself and can be stopped. Effects that
// do not implement it live until the screen is destroyed.
class ScreenEffect {
 public:
  virtual bool IsFinished() const = 0;
  virtual void StopEffect() = 0;  // stops emitting: a stopped effect neither updates nor draws

 protected:
  ~ScreenEffect() = default;
};

// Where a hint ring goes on a target, and how big it is.
struct HintPlacement {
  int centreX = 0;
  int centreY = 0;
  int radius = 0;      // at most 150
  int sparkCount = 0;  // radius / 3, held within 12..50
};
HintPlacement ComputeHintPlacement(const SceneObject& target);

// The full-screen viewport that code narrowing the clip rectangle restores.
struct ScreenViewport {
  int x = 0, y = 0, width = 1024, height = 768;
};

class Screen;

// Subsystems the screen base talks to that live elsewhere or do not exist yet.
struct ScreenHooks {
  // The box manager: its pause overlay shows (pauseState nonzero); a box is up; OpenBox(12,
  // "timeout", replace).
  bool (*boxPaused)() = nullptr;
  bool (*boxActive)() = nullptr;
  void (*openTimeoutBox)() = nullptr;
  // The sidebar, when it exists.
  void (*sidebarUpdate)(float dt) = nullptr;
  void (*sidebarDraw)() = nullptr;
  void (*sidebarMouseDown)(int x, int y) = nullptr;
  void (*sidebarRightMouseDown)(int x, int y) = nullptr;
  // Makes the hint ring for a target: returns the new effect (owned by the screen from then
  // on) or null. Unset: ShowHint only records the placement.
  SceneObject* (*makeHintRing)(const HintPlacement& placement) = nullptr;
};
extern ScreenHooks screenHooks;

// Screen kinds read by the help box and the item objects.
constexpr int16_t kScreenPlain = 0;
constexpr int16_t kScreenHiddenObject = 1;
constexpr int16_t kScreenMri = 2;
constexpr int16_t kScreenSwab = 3;
constexpr int16_t kScreenBloodTyping = 4;

constexpr float kHintMeterFull = 88.0f;
constexpr float kToolbarHidden = 180.0f;
constexpr int16_t kDefaultLevelSeconds = 600;

class Screen : public ScreenInput {
 public:
  Screen();            // loads the case statistics; becomes the current screen
  virtual ~Screen();   // saves the case statistics, stops the hint ring, deletes the effects
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // --- The 15 operations, in slot order (the destructor is the first) ---
  virtual void Update(float dt);
  virtual void Draw();  // sidebar, clock text, effects; subclasses draw over it
  void OnMouseDown(int x, int y) override;       // to the sidebar when hasSidebar
  void OnRightMouseDown(int x, int y) override;  // to the sidebar when hasSidebar
  void OnMouseUp(int, int) override {}
  void OnKey(int) override {}
  virtual void ReleaseDeviceObjects();  // every effect's OnDeviceLost
  virtual void RestoreDeviceObjects();  // every effect's OnDeviceReset
  // The "action" command: its first three words after the keyword.
  void OnAction(const char16_t*, const char16_t*, const char16_t*) override {}
  virtual int IsActionTrue(const char16_t*) { return 0; }
  int16_t HasOwnCursor() override { return 0; }
  void DrawCursor(int, int) override {}
  virtual void OnUpdateCommand() {}
  virtual int IsLevelDone() { return 0; }

  bool IsDragging() const override { return dragging != 0; }
  int16_t ScreenKind() const override { return kind; }

  // --- Shared services ---
  void SlideToolbarOut(bool immediate);
  int SlideToolbarIn();
  // Stops the current hint ring and places a new one on the target.
  void ShowHint(SceneObject* target);
  void PlayMatchSound();
  // Column 4 of the event's row in text\events.txt into `out` (at most 511 units); empty when
  // the file, the row or the column is missing.
  static void LookUpEvent(WideBuffer out, const char16_t* eventName);
  // Stores the current scene as "last_location<case>" and saves the player's slot.
  void RecordLastLocation();
  // The screen owns the effect from now on; null is ignored.
  void AddEffect(SceneObject* effect);

  // The clock text "%02d:%02d" of `seconds`.
  static void FormatClock(WideBuffer out, int seconds);

  // --- Fields ---
  char16_t name[32] = {};
  int16_t targetCount = 0;
  int16_t currentGroup = 0;
  int32_t levelDone = 0;
  int32_t hintsEnabled = 0;
  int32_t clockEnabled = 0;
  int32_t dragging = 0;
  int16_t clockSeconds = kDefaultLevelSeconds;
  float clockFraction = 0.0f;
  float penaltySeconds = 0.0f;
  int32_t skipAllowed = 0;
  int16_t kind = kScreenPlain;
  int32_t hasSidebar = 0;
  float itemFade = 0.0f;
  int16_t itemFadeState = 0;
  float toolbarOffset = 0.0f;
  int16_t toolbarState = 0;
  float hintMeter = 0.0f;
  int16_t hintStatus = 0;
  int16_t hintCount = 0;
  std::vector<SceneObject*> effects;  // owned
  SceneObject* hintEffect = nullptr;  // one of `effects`, or null
  HintPlacement lastHint;             // where the last hint was asked for
  SceneObject* lastHintTarget = nullptr;  // plain reference, never dereferenced later
  ScreenViewport viewport;

 private:
  void UpdateEffects(float dt);
  void UpdateClock(float dt);
  void UpdateHintMeter(float dt);
  void UpdateFades(float dt);
};

// The current screen, or null. Set by the Screen constructor, cleared by its destructor.
extern Screen* currentScreen;

// Deletes the current screen (its statistics reach the tag store) and clears the pointer.
void DeleteCurrentScreen();
