// Turning SDL events into the game's InputEvents.
//
// This is the pure part of the window's event handling, kept apart so that tests can feed it
// synthetic SDL events. It keeps only the little state the rules need: the position of the
// last mouse move (clicks are reported there, not where the button event says) and whether
// character input is on. The window applies the side effects (textures lost on a render
// reset, the mouse rectangle on a resize) before translating.
//
// Rules:
//   - Alt+Enter (main or keypad) and F11, not repeated: ToggleFullScreen, and no Key
//   - F5 and F9, not repeated: Reload and DebugView, and no Key
//   - key down with repeat set: nothing; key down while Alt is held: nothing (system keys)
//   - accepted keys: Escape 27, Enter (main or keypad) 13, Space 32, Backspace 8, Delete 8,
//     '0'..'9' on the main row, letters as 'A'..'Z' whatever the case; anything else: nothing
//   - text input, while character input is on: one Char per UTF-16 unit of the UTF-8 text
//   - focus gained / lost: Activate / Deactivate; window close and quit: Quit
//   - render targets reset and render device reset: DeviceReset; window exposed: Expose
//   - Tab and the arrows: kKeyTab, kKeyLeft..kKeyDown, plus kKeyShift while Shift is held;
//     held arrows repeat
//   - controller buttons and the left stick: PadDown / PadUp / PadAxis of the controller's
//     instance id; a removed controller: PadRemoved (an added one is the window's: it opens it
//     first, to learn its instance id)
//   - mouse motion: MouseMove at the event's logical position; left down/up and right down:
//     LeftDown / LeftUp / RightDown at the last move's position
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/window.h"

class EventTranslator {
 public:
  // Appends the InputEvents for `event` to `out` (none, one, or one per text unit).
  void Translate(const SDL_Event& event, std::vector<InputEvent>* out);

  void SetTextInput(bool enabled) { textInput_ = enabled; }
  bool TextInput() const { return textInput_; }
  int LastX() const { return lastX_; }
  int LastY() const { return lastY_; }

 private:
  int lastX_ = 400;
  int lastY_ = 300;
  bool textInput_ = false;
};

// The game's key code for an SDL key, or 0 when the key is not one the game takes. The main
// row's digit keys are known by their position (`scancode`), the others by `key`.
int TranslateKey(SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN);
