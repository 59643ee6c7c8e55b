// BoxManager: the owner of the modal interface boxes and of the "pause" overlay.
//
// One instance, created at start-up (its constructor sets `boxManager`, the destructor clears
// it and destroys both boxes). It holds at most one open box (`current`) and one suspended box
// beneath it (`underneath`). While `active` is set a box or the overlay is up: the shell then
// sends left clicks and typed characters here only and drops keys, and other parts hold still.
//
// Opening (OpenBox): the current box is suspended under the new one (a box already suspended
// is destroyed first), or with `replace` destroyed at once without a report. The new box is
// made by CreateBoxForType, made current and opened; the current scene's hotspots stop hovering.
// Closing: a box's Confirm or Cancel (or KillBox) sets `closing`; when the box has faded to 0
// the manager reports its command's keyword to the event manager ("cluebox" 8, "storybox" 14,
// "letterbox" 15, "buttonbox" for the rest), destroys it and resumes the suspended box.
//
// The overlay (ShowPause, on losing the focus) darkens the screen with the interface string
// "pause"; the next click or character only fades it out.
//
// The manager is the interface manager's BoxLayer (ui/interface_links.h): whether a box is up,
// and the pause menu on Escape. What the boxes need from the layers above this one comes
// through interfaces those layers implement: the current screen's kind and the "newgame"
// choice through ui/screen_input.h, the settings file and the window through
// ui/boxes/app_services.h.
#pragma once

#include <cstdint>

#include "ui/boxes/app_services.h"
#include "ui/boxes/box.h"
#include "ui/interface_links.h"

class BoxManager final : public BoxLayer {
 public:
  BoxManager();   // sets boxManager
  ~BoxManager();  // destroys both boxes, clears boxManager
  BoxManager(const BoxManager&) = delete;
  BoxManager& operator=(const BoxManager&) = delete;

  // Opens a box of `type` with `text` (may be null) over the current one, or in its place
  // when `replace` is set.
  void OpenBox(int16_t type, const char16_t* text, int replace);
  // The frame loop calls this first of all updates, only while `active`.
  void Update(float dt);
  // The suspended box, the current box, then the overlay; nothing unless `active`.
  void Draw();
  // The application lost the focus: shows the overlay at once (fadeIn 0) or fading in, unless
  // it is up already, the pause menu is open, or the current scene is the main menu.
  void ShowPause(int fadeIn);
  void HidePause();  // starts the overlay's fade-out
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void KeyChar(char16_t ch);
  // The command "killbox": closes the current box at once (no fade-out), with its report.
  void KillBox();
  // Device loss and reset: the current box, then the suspended one.
  void ReleaseDeviceObjects();
  void RestoreDeviceObjects();

  // BoxLayer: `active`; OpenBox(kBoxPauseMenu, null, 0).
  bool IsBoxActive() const override { return active != 0; }
  void OpenPauseMenu() override;

  // The keyword a box of `type` reports when it has gone.
  static const char16_t* CommandKeywordFor(int16_t type);

  int32_t active = 0;
  int32_t closing = 0;
  int16_t pauseState = 0;     // 0 hidden, 1 shown, 2 fading out
  float pauseAlpha = 0.0f;    // 0..224
  Box* current = nullptr;     // owned
  Box* underneath = nullptr;  // owned
};

extern BoxManager* boxManager;

// A box is up: the box manager exists and has an active box.
bool BoxUp();

// --- The box factory (ui/boxes/box_factory.cpp) ---
//
// One row per range of type codes and the function that makes the box class for them; the
// first row whose range holds the type wins, and a type no row takes gets a button box without
// buttons. New box kinds add a row there; nothing else changes.
using BoxMaker = Box* (*)();
struct BoxKind {
  int16_t firstType;
  int16_t lastType;
  BoxMaker make;
};
template <class T>
Box* MakeBox() {
  return new T();
}
// A new box of the class for `type` (never null).
Box* CreateBoxForType(int16_t type);

// Binds the commands "buttonbox" and "killbox" to the box manager.
void BindBoxCommands();
