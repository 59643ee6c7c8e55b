// Game controllers: their buttons and sticks as the game knows them, and the cursor they drive.
//
// The window opens every controller SDL's game controller support knows (at start and when one
// is plugged in) and turns its events into InputEvents (platform/window.h): PadDown and PadUp
// with a PadButton, PadAxis with a PadAxis and its value (-32768..32767), PadAdded and
// PadRemoved. `pad` is the controller's instance id, so two controllers are told apart.
//
// PadCursor is what the left sticks and the d-pads do to the game's cursor, kept apart from SDL
// so that tests and replays drive it with plain events:
//   - a stick pushed past the dead zone moves the cursor at a speed that grows the longer it is
//     held (kStickStartSpeed, rising by kStickAcceleration per second up to kStickMaxSpeed),
//     scaled by how far it is pushed; released, the speed starts low again;
//   - a d-pad press nudges the cursor by kNudgeStep pixels; held past kNudgeDelay it repeats
//     every kNudgeRepeat seconds;
//   - every controller drives the same cursor: two sticks pushed at once add up;
//   - a controller that goes away mid-press of A reports it, so that a drag ends as a release.
#pragma once

#include <map>
#include <string_view>

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  RightStick,  // the right stick pressed in
  Count,
};

enum class PadAxis { LeftX, LeftY, Count };

// The name a replay uses for a button or an axis ("A", "START", "DPAD_UP", "LEFTX", ...), and
// back; the reverse gives Count for an unknown name.
std::string_view PadButtonName(PadButton button);
PadButton PadButtonNamed(std::string_view name);
std::string_view PadAxisName(PadAxis axis);
PadAxis PadAxisNamed(std::string_view name);

class PadCursor {
 public:
  static constexpr int kDeadZone = 8000;                // of 32767
  static constexpr float kStickStartSpeed = 160.0f;     // pixels a second at full push
  static constexpr float kStickAcceleration = 1200.0f;  // pixels a second, per second held
  static constexpr float kStickMaxSpeed = 900.0f;
  static constexpr int kNudgeStep = 4;
  static constexpr float kNudgeDelay = 0.35f;
  static constexpr float kNudgeRepeat = 1.0f / 30.0f;

  // Events of controller `pad`. PadDown returns the nudge of a d-pad press (dx, dy), 0 for
  // other buttons.
  void Axis(int pad, PadAxis axis, int value);
  void Down(int pad, PadButton button, int* dx, int* dy);
  void Up(int pad, PadButton button);
  // Forgets the controller; true when its A was held (the drag it made ends as a release).
  bool Removed(int pad);
  bool IsHeld(int pad, PadButton button) const;

  // A stick is out of its dead zone or a d-pad direction held: the cursor moves frame by
  // frame without any event (a loop that idles until the next event must not idle then).
  bool IsMoving() const;

  // The cursor's move for `dt` seconds of the sticks and held d-pads, in whole pixels (the
  // fractions are kept for the next step, so slow pushes still move).
  void Step(float dt, int* dx, int* dy);

 private:
  struct Pad {
    int axis[static_cast<int>(PadAxis::Count)] = {};
    bool held[static_cast<int>(PadButton::Count)] = {};
    float stickSeconds = 0.0f;  // how long the stick has been out of the dead zone
    float dpadRepeat = 0.0f;    // time to the next repeated nudge
  };
  std::map<int, Pad> pads_;
  float restX_ = 0.0f, restY_ = 0.0f;
};
