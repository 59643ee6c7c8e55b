// The game window and its input, translated into the game's own events.
//
// One window shows the 1024 x 768 logical screen letterboxed: full screen on the desktop, or
// in a resizable window that starts at 1024 x 768. A headless window has no display at all:
// it draws with the software renderer into memory, needs no video or audio device, and is
// active from the start.
//
// SDL events become InputEvents:
//   focus gained/lost           -> Activate / Deactivate
//   mouse motion                -> MouseMove with the position in logical pixels
//   left down/up, right down    -> LeftDown / LeftUp / RightDown (position of the last move)
//   key down, not a repeat      -> Key, only for Escape 27, Enter 13 (main or keypad), Space 32,
//                                  Backspace 8, Delete (as 8), digits '0'..'9' of the main
//                                  row (by position, whatever the layout prints on them) and
//                                  letters 'A'..'Z' whatever the case; nothing while Alt is
//                                  held (those are system keys). While text input is on, a held
//                                  Backspace repeats, as held letters keep typing
//   text input (while enabled)  -> Char, one event per UTF-16 unit
//   pointer enters/leaves       -> PointerCrossed (MouseInside tells which)
//   window closed / quit        -> Quit
//   render targets/device reset -> DeviceReset: every texture is gone and must be recreated
//   window exposed              -> Expose
//   F5, F9 (not repeated)       -> Reload, DebugView (the author's keys; what they do is the
//                                  shell's: app/author_view.h)
//   Tab, arrows (held repeat)   -> Key kKeyTab, kKeyLeft..kKeyDown, plus kKeyShift with Shift
//   controller button, stick    -> PadDown / PadUp / PadAxis (platform/gamepad.h)
//   controller added / removed  -> PadAdded (after opening it) / PadRemoved (after closing it)
// Middle buttons, right button up, key up, repeats (but of arrows and a typed Backspace) and
// other keys produce nothing.
// The pure translation lives in platform/event_translation.h (tests feed it SDL events).
//
// Device reset: when SDL reports a render reset (or SimulateDeviceReset runs) every texture is
// marked lost at once and a DeviceReset event is queued; Renderer::Present returns false until
// that event has been taken with PollEvent or WaitEvent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/renderer.h"

enum class InputEventType {
  None,
  Activate,
  Deactivate,
  MouseMove,
  LeftDown,
  LeftUp,
  RightDown,
  Key,
  Char,
  Quit,
  DeviceReset,
  Expose,
  PointerCrossed,
  ToggleFullScreen,  // Alt+Enter or F11: switch between full screen and a window
  Reload,            // F5: reread the data archives (an author's edit, rebuilt)
  DebugView,         // F9: the author's hit-area view on or off
  PadDown,           // a controller button pressed: `pad`, `key` the PadButton
  PadUp,             // and released
  PadAxis,           // a stick moved: `pad`, `key` the PadAxis, `value` -32768..32767
  PadAdded,          // a controller was plugged in (and opened): `pad`
  PadRemoved,        // a controller went away: `pad`
};

// Key codes beyond the characters: Tab and the arrows, with kKeyShift added while Shift is held
// (Shift+Tab is kKeyTab | kKeyShift). They move and snap the cursor; no box or screen sees them.
constexpr int kKeyTab = 9;
constexpr int kKeyLeft = 0x125;
constexpr int kKeyUp = 0x126;
constexpr int kKeyRight = 0x127;
constexpr int kKeyDown = 0x128;
constexpr int kKeyShift = 0x1000;

struct InputEvent {
  InputEventType type = InputEventType::None;
  int x = 0, y = 0;   // logical pixels (mouse events)
  int key = 0;        // Key: the accepted key code
  char16_t unit = 0;  // Char: one UTF-16 code unit
  int pad = 0;        // Pad events: the controller's instance id
  int value = 0;      // PadAxis: the stick's value
};

struct WindowConfig {
  std::string title;       // UTF-8
  bool fullScreen = true;  // desktop full screen, letterboxed
  bool headless = false;   // no display: software drawing in memory
  bool vsync = true;       // windowed and full-screen presentation waits for the display
};

class Window {
 public:
  // Opens the window and its renderer: an accelerated renderer (with vsync when asked and
  // available), else SDL's software one. Headless needs no display and no SDL_VIDEODRIVER.
  // Null (with the reason logged and in `error`, which may be null) when the window or its
  // renderer cannot be created; without a display the reason starts with "no display".
  // The caller owns the window; it closes SDL's video and events again when destroyed.
  static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error);
  virtual ~Window() = default;

  // The window's renderer, owned by the window and valid for its whole life.
  virtual Renderer* GetRenderer() = 0;
  virtual bool IsHeadless() const = 0;

  // Next translated event without waiting; false when none is pending. The first event of a
  // headless window is Activate (and of a window that has the focus when it opens).
  virtual bool PollEvent(InputEvent* event) = 0;
  // Waits for an event (used while the game is inactive): true with the event, false when
  // none came within a quarter of a second, so the caller can look at its stop request.
  // Headless, nothing can arrive: false at once when the queue is empty.
  virtual bool WaitEvent(InputEvent* event) = 0;
  // Adds an event to the queue, as if it came from the system (replays and tests).
  virtual void PushEvent(const InputEvent& event) = 0;

  // Switches between desktop full screen and a 1024 x 768 window, centred; the picture stays
  // letterboxed. Returns false when the system refused (the mode is then unchanged).
  // Headless only records the mode.
  virtual bool SetFullScreen(bool fullScreen) = 0;
  virtual bool IsFullScreen() const = 0;
  virtual void SetTitle(const std::string& utf8Title) = 0;
  // The window's icon from ARGB rows (copied; headless windows ignore it).
  virtual void SetIcon(int width, int height, const uint32_t* argb) = 0;

  // Character input (Char events) on or off; boxes that take typed names turn it on.
  virtual void SetTextInput(bool enabled) = 0;
  // Keeps the mouse inside the picture, two logical pixels away from its edges, or releases it.
  // The rectangle follows later size changes. No effect headless.
  virtual void ConfineMouse(bool confine) = 0;
  // Mouse capture on or off: while on, the button release arrives even when the pointer has
  // left the window (a dragged slider). No effect headless.
  virtual void CaptureMouse(bool capture) { (void)capture; }
  // Whether the system cursor is shown over the window (the game draws its own).
  virtual void ShowSystemCursor(bool show) = 0;
  // Whether the system cursor is inside the drawing area (false over the letterbox bars and
  // outside the window). Always true headless.
  virtual bool MouseInside() const = 0;

  // Loses every texture as a real device reset would and queues a DeviceReset event (tests).
  virtual void SimulateDeviceReset() = 0;
};

// The message box of fatal start-up errors (UTF-8 texts); returns when it is closed. Without a
// display (no DISPLAY or WAYLAND_DISPLAY, or SDL's dummy or offscreen driver), or when the box
// cannot be shown, "caption: text" goes to stderr instead.
void ShowMessageBox(const std::string& caption, const std::string& text);
