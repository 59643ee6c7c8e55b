// Playing without a mouse: controllers and the keyboard drive the game's cursor.
//
// Every controller button and every key that does something here is one row of a table
// (cursor_input.cpp) naming its InputAction:
//   A / Space          click at the cursor (A: pressed and released with the button, so a drag
//                      lasts while A is held; Space: a whole click, after the key has done
//                      what it does today, as skipping the opening; not while a name is typed)
//   B                  Escape; a right click instead while a tool is held or an icon carried
//                      (that drops the tool, returns the icon)
//   shoulders          the sidebar's previous and next tab
//   Start              the pause menu, where Escape would open it
//   Y / Tab            the cursor to the next control in reading order; X / Shift+Tab back
//   Back / L           speaks the open list (L also keeps its meaning as a letter)
//   d-pad / arrows     nudge the cursor (arrows: kArrowStep pixels, with Shift kArrowBigStep)
//   right stick / Z    the magnifier while its assist is on, in a level or mini-game, no box up
//                      (the stick's click holds it, Z turns it on and off; elsewhere Z keeps
//                      its meaning as a letter)
// The left sticks move the cursor (platform/gamepad.h: PadCursor). Clicks, keys and moves are
// handed to HandleInputEvent as the mouse's and keyboard's own would be, so every screen and box
// takes them unchanged.
//
// The cursor snaps (SnapTargets) to the controls of the open box only while a box is up;
// otherwise to the current scene's hotspots and pictures that have a click command and the
// sidebar's buttons, tools and documents. Items to find are never among them: a hotspot is reached
// only at a point where no item lies.
#pragma once

#include <functional>
#include <vector>

#include "platform/gamepad.h"
#include "platform/window.h"
#include "ui/ui_control.h"

enum class InputAction {
  None,
  Click,
  Back,
  PreviousTab,
  NextTab,
  Pause,
  SnapNext,
  SnapPrevious,
  ReadList,
  Nudge,
  Magnify,
};

constexpr int kArrowStep = 4;
constexpr int kArrowBigStep = 32;

// The action of a controller button and of a key (None for keys of the game's own).
InputAction PadButtonAction(PadButton button);
InputAction KeyAction(int key);

// The controls the cursor snaps to now, in reading order.
std::vector<UiControl> SnapTargets();

// Controller events (PadDown, PadUp, PadAxis, PadAdded, PadRemoved).
void HandlePadEvent(const InputEvent& event);
// Before the key goes to the boxes or the screen: true when it is the cursor's alone (Tab,
// the arrows, the shoulders' and Start's keys have none); L speaks the list and goes on.
bool TakeCursorKey(int key);
// After the key went its usual way: Space clicks at the cursor.
void AfterKey(int key);
// Moves the cursor by the sticks and held d-pads for `dt` seconds (once a frame).
void MoveCursorWithPads(float dt);
// A stick is pushed or a d-pad held: the cursor moves every frame though no event comes.
bool CursorMovesByItself();
// Forgets every controller (a new run).
void ResetPadInput();

// Where to click something whose click area is [left, right] x [top, bottom]: (cx, cy) when
// `works` holds there, else the point of a grid of `step` pixels over the area nearest to it
// where `works` holds. False when none does.
bool NearestPointWhere(int cx, int cy, int left, int top, int right, int bottom, int step,
                       const std::function<bool(int, int)>& works, int* x, int* y);
