// Screen: the base of every full-screen game state (splash, menus, levels, mini-games).
//
// Exactly one screen is current; `currentScreen` points at it. The constructor makes the new
// object current (so a subclass is current while its own constructor runs); whoever replaces
// the current screen deletes the old one first. The frame loop calls Update and Draw once a
// frame, the interface manager routes clicks and keys to it (ui/screen_input.h), the sidebar
// and the dialogue read it (hud/level_view.h), the item objects ask it whether and how faded
// they show (scene/item_view.h), and the interpreter reaches it through "action", "update",
// "puzzle" and the "action" and "level" conditions (screens/screen_commands.h).
//
// The base carries what the levels and mini-games share:
//   - the per-case statistics, read from the tag store when constructed and written back when
//     destroyed: "case%d_level_time", "case%d_hint_delta", "case%d_hint_status",
//     "case%d_hint_count" with %d the "current_case" tag (-1 when absent, used unchanged);
//   - the level clock of timed mode (screens/level_clock.h); its last tick opens the
//     "timeout" box;
//   - the hint meter (hud/hint_meter.h);
//   - the item fade (screens/item_fade.h) and the toolbar slide (hud/toolbar_slide.h);
//   - the owned visual effects (scene/effects/screen_effect.h): updated, drawn, destroyed
//     when finished; the latest hint ring among them;
//   - the bridge to the sidebar (hud/sidebar_control.h) for screens that have it.
// While the box manager shows its pause overlay nothing moves; while a box is up only the
// clock runs, and only to use up a miss penalty; while a dialogue runs the clock stands.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hud/level_view.h"
#include "resources/wide_buffer.h"
#include "scene/effects/hint_placement.h"
#include "scene/effects/screen_effect.h"
#include "scene/item_view.h"
#include "screens/item_fade.h"
#include "screens/level_clock.h"
#include "ui/screen_input.h"

class SceneObject;

// The kinds the base knows: a plain screen, and the hidden-object levels, whose item objects
// it fades. The game's other kinds, their words and help pages are its kinds list
// (game/kinds.cpp, screens/screen_factory.h).
constexpr int16_t kScreenPlain = 0;
constexpr int16_t kScreenHiddenObject = 1;

class Screen : public ScreenInput, public LevelView, public ItemView {
 public:
  Screen();           // loads the case statistics; becomes the current screen
  virtual ~Screen();  // saves the case statistics, stops the hint ring, destroys the effects
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // --- The 15 operations, in slot order (the destructor is the first) ---
  virtual void Update(float dt);
  virtual void Draw();                      // sidebar, clock text, effects; subclasses draw over it
  void OnMouseDown(int x, int y) override;  // to the sidebar when hasSidebar
  void OnRightMouseDown(int x, int y) override;  // to the sidebar when hasSidebar
  void OnMouseUp(int, int) override {}
  void OnKey(int) override {}
  virtual void ReleaseDeviceObjects();  // every effect's ReleaseDeviceObjects
  virtual void RestoreDeviceObjects();  // every effect's RestoreDeviceObjects
  // The "action" command: its first three words after the keyword.
  void OnAction(const char16_t*, const char16_t*, const char16_t*) override {}
  virtual int IsActionTrue(const char16_t*) { return 0; }
  int16_t HasOwnCursor() override { return 0; }
  void DrawCursor(int, int) override {}
  virtual void OnUpdateCommand() {}
  int IsLevelDone() override { return 0; }
  // The help page the kinds list gives this screen's kind.
  const char16_t* HelpPicture() const override;
  bool IsLevel() const override { return name[0] != 0; }

  // --- Shared services ---
  // Slides the toolbar out (from hidden when `immediate`); nothing without a sidebar or
  // while it already slides out.
  void SlideToolbarOut(bool immediate) override;
  // Slides the toolbar in from hidden; returns hasSidebar (nothing without one).
  int SlideToolbarIn() override;
  // Stops the current hint ring and places a new one on the target.
  void ShowHint(SceneObject* target);
  // Stops the current hint ring: it freezes and hides.
  void StopHint();
  void PlayMatchSound();
  // Column 4 of the event's row in text\events.txt into `out` (at most 511 units); empty when
  // the file, the row or the column is missing.
  static void LookUpEvent(WideBuffer out, const char16_t* eventName);
  // Stores the current scene as "last_location<case>" and saves the player's slot.
  void RecordLastLocation();
  // What a level or mini-game does as its scene is left: unfinished, it records the scene as
  // above, so that the case map's "Continue" returns to it; finished, it forgets a
  // "last_location<case>" that names the scene (a talk at its end records it), so that
  // "Continue" goes to the case's ward rather than into the finished level, which would play
  // its ending again.
  void LeaveLevelScene(bool finished);
  // The screen owns the effect from now on; null is ignored.
  void AddEffect(std::unique_ptr<ScreenEffect> effect);

  // The clock text "%02d:%02d" of `seconds`.
  static void FormatClock(WideBuffer out, int seconds) { LevelClock::Format(out, seconds); }

  // --- What the interface manager, the in-level interface and the items read ---
  bool IsDragging() const override { return dragging; }
  const char16_t* LevelName() const override { return name; }
  bool HasSidebar() const override { return hasSidebar; }
  const ToolbarSlide& Toolbar() const override { return toolbar; }
  bool IsClockShown() const override;
  bool HintsEnabled() const override { return hintsEnabled; }
  const HintMeter& Hints() const override { return hints; }
  bool SkipAllowed() const override { return skipAllowed; }
  const ScreenViewport& Viewport() const override { return viewport; }
  bool ShowsItems() const override { return kind == kScreenHiddenObject; }
  float ItemFadeAmount() const override { return itemFading.itemFade; }

  // --- Fields ---
  // The level or puzzle name, set by a level's start; the "level" condition compares with it.
  // Menu and story screens leave it empty.
  char16_t name[32] = {};
  int16_t targetCount = 0;
  int16_t currentGroup = 0;
  bool levelDone = false;
  bool hintsEnabled = false;  // the hint meter runs and its statistics are saved
  bool clockEnabled = false;  // the clock may run (timed mode) and its statistic is saved
  bool dragging = false;      // an icon is carried (the put-back level)
  bool skipAllowed = false;   // the mini-game may be skipped
  int16_t kind = kScreenPlain;
  bool hasSidebar = false;  // this screen drives the sidebar
  LevelClock clock;
  HintMeter hints;
  ItemFade itemFading;
  ToolbarSlide toolbar;
  std::vector<std::unique_ptr<ScreenEffect>> effects;
  ScreenEffect* hintEffect = nullptr;     // one of `effects`, or null
  HintPlacement lastHint;                 // where the last hint was asked for
  SceneObject* lastHintTarget = nullptr;  // plain reference, never dereferenced later
  ScreenViewport viewport;

 protected:
  // The ring ShowHint adds for a placement; null makes none (ShowHint then only records
  // the placement).
  virtual std::unique_ptr<ScreenEffect> MakeHintEffect(const HintPlacement& placement);

 private:
  void LoadStatistics();
  void SaveStatistics() const;
  void UpdateEffects(float dt);
  void UpdateClock(float dt);
};

// The current screen, or null. Set by the Screen constructor, cleared by its destructor.
extern Screen* currentScreen;

// Deletes the current screen (its statistics reach the tag store) and clears the pointer.
void DeleteCurrentScreen();
