/*
 * Turns controller events into cursor movement and maps buttons and axes to their text names and
 * back. Axis, Down and Up record state per controller id, and Step, called with the elapsed time,
 * turns that state into whole pixels. Down returns the first d-pad nudge itself, while Step adds
 * only the repeats. The sub-pixel remainder is shared by all controllers, since they move one
 * cursor.
 */
#include "platform/gamepad.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by PadButton value, so the order must follow the enum. The assert below checks only the
// count: two swapped names would still compile.
constexpr std::string_view kButtonNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "BACK",
    "START",
    "LEFTSHOULDER",
    "RIGHTSHOULDER",
    "DPAD_UP",
    "DPAD_DOWN",
    "DPAD_LEFT",
    "DPAD_RIGHT",
    "RIGHTSTICK",
};
static_assert(std::size(kButtonNames) == static_cast<size_t>(PadButton::Count));
constexpr std::string_view kAxisNames[] = {"LEFTX", "LEFTY"};
static_assert(std::size(kAxisNames) == static_cast<size_t>(PadAxis::Count));

// The d-pad direction of a button: (0, 0) for the other buttons.
void DpadDirection(PadButton button, int* dx, int* dy) {
  *dx = button == PadButton::DpadLeft ? -1 : (button == PadButton::DpadRight ? 1 : 0);
  *dy = button == PadButton::DpadUp ? -1 : (button == PadButton::DpadDown ? 1 : 0);
}

// A stick value past the dead zone as -1..1, rising from 0 at the zone's edge.
float Push(int value) {
  // Widened to int, so -32768 has a valid magnitude; the clamp below then keeps the result within
  // -1..1. A value of 20383 gives 12383 / 24767, about 0.5.
  const int magnitude = std::abs(value);
  if (magnitude <= PadCursor::kDeadZone) return 0.0f;
  const float push = static_cast<float>(std::min(magnitude, 32767) - PadCursor::kDeadZone) /
                     static_cast<float>(32767 - PadCursor::kDeadZone);
  return value < 0 ? -push : push;
}

}  // namespace

std::string_view PadButtonName(PadButton button) {
  const auto i = static_cast<size_t>(button);
  return i < std::size(kButtonNames) ? kButtonNames[i] : std::string_view();
}

PadButton PadButtonNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kButtonNames); ++i)
    if (kButtonNames[i] == name) return static_cast<PadButton>(i);
  return PadButton::Count;
}

std::string_view PadAxisName(PadAxis axis) {
  const auto i = static_cast<size_t>(axis);
  return i < std::size(kAxisNames) ? kAxisNames[i] : std::string_view();
}

PadAxis PadAxisNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kAxisNames); ++i)
    if (kAxisNames[i] == name) return static_cast<PadAxis>(i);
  return PadAxis::Count;
}

void PadCursor::Axis(int pad, PadAxis axis, int value) {
  // Count is what an unknown name maps to, and as an index it would lie one past the array.
  if (axis == PadAxis::Count) return;
  pads_[pad].axis[static_cast<int>(axis)] = value;
}

void PadCursor::Down(int pad, PadButton button, int* dx, int* dy) {
  int x = 0, y = 0;
  if (button != PadButton::Count) {
    Pad& state = pads_[pad];
    state.held[static_cast<int>(button)] = true;
    DpadDirection(button, &x, &y);
    if (x != 0 || y != 0) {
      // Restarts the delay for the whole pad, so pressing a second direction also postpones the
      // repeats of one already held.
      state.dpadRepeat = kNudgeDelay;
    }
  }
  *dx = x * kNudgeStep;
  *dy = y * kNudgeStep;
}

void PadCursor::Up(int pad, PadButton button) {
  if (button == PadButton::Count) return;
  // Looked up without inserting, so a release arriving after Removed does not bring the controller
  // back.
  auto it = pads_.find(pad);
  if (it != pads_.end()) it->second.held[static_cast<int>(button)] = false;
}

bool PadCursor::Removed(int pad) {
  auto it = pads_.find(pad);
  if (it == pads_.end()) return false;
  // Read before the erase, which invalidates the iterator.
  const bool pressing = it->second.held[static_cast<int>(PadButton::A)];
  pads_.erase(it);
  return pressing;
}

bool PadCursor::IsHeld(int pad, PadButton button) const {
  auto it = pads_.find(pad);
  return it != pads_.end() && button != PadButton::Count &&
         it->second.held[static_cast<int>(button)];
}

bool PadCursor::IsMoving() const {
  for (const auto& [id, pad] : pads_) {
    for (int value : pad.axis)
      if (std::abs(value) > kDeadZone) return true;
    for (PadButton b :
         {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight})
      if (pad.held[static_cast<int>(b)]) return true;
  }
  return false;
}

void PadCursor::Step(float dt, int* dx, int* dy) {
  float moveX = 0.0f, moveY = 0.0f;
  for (auto& [id, pad] : pads_) {
    const float pushX = Push(pad.axis[static_cast<int>(PadAxis::LeftX)]);
    const float pushY = Push(pad.axis[static_cast<int>(PadAxis::LeftY)]);
    if (pushX == 0.0f && pushY == 0.0f) {
      pad.stickSeconds = 0.0f;
    } else {
      // Full speed is reached after (900 - 160) / 1200, about 0.62 seconds.
      const float speed =
          std::min(kStickMaxSpeed, kStickStartSpeed + kStickAcceleration * pad.stickSeconds);
      moveX += pushX * speed * dt;
      moveY += pushY * speed * dt;
      // Added after the speed is used, so the first step of a push runs at the start speed.
      pad.stickSeconds += dt;
    }
    // Held d-pad directions repeat their nudge after a delay.
    int dirX = 0, dirY = 0;
    for (PadButton b :
         {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight}) {
      if (!pad.held[static_cast<int>(b)]) continue;
      int x, y;
      DpadDirection(b, &x, &y);
      dirX += x;
      dirY += y;
    }
    // Opposite directions cancel out, and the repeat timer then stands still.
    if (dirX == 0 && dirY == 0) continue;
    pad.dpadRepeat -= dt;
    // Catches up on long frames: with 0.05 s left and dt 0.1, the timer goes to -0.05, -0.017,
    // then 0.017, giving two nudges.
    while (pad.dpadRepeat <= 0.0f) {
      moveX += static_cast<float>(dirX * kNudgeStep);
      moveY += static_cast<float>(dirY * kNudgeStep);
      pad.dpadRepeat += kNudgeRepeat;
    }
  }
  restX_ += moveX;
  restY_ += moveY;
  // Truncation works alike in both directions: -2.67 moves -2 and keeps -0.67.
  const float wholeX = std::trunc(restX_);
  const float wholeY = std::trunc(restY_);
  restX_ -= wholeX;
  restY_ -= wholeY;
  // With nothing pushed the leftover fraction is dropped, so a later push starts clean.
  if (moveX == 0.0f) restX_ = 0.0f;
  if (moveY == 0.0f) restY_ = 0.0f;
  *dx = static_cast<int>(wholeX);
  *dy = static_cast<int>(wholeY);
}
