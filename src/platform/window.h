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
//   key down, not a repeat      -> Key, only for Escape 27, Enter 13, Space 32, Backspace 8,
//                                  Delete (as 8), digits '0'..'9' and letters 'A'..'Z'
//   text input (while enabled)  -> Char, one event per UTF-16 unit
//   window closed / quit        -> Quit
//   render targets/device reset -> DeviceReset: every texture is gone and must be recreated
//   window exposed              -> Expose
// Middle buttons, right button up, key up, repeats and other keys produce nothing.
#pragma once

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
};

struct InputEvent {
  InputEventType type = InputEventType::None;
  int x = 0, y = 0;    // logical pixels (mouse events)
  int key = 0;         // Key: the accepted key code
  char16_t unit = 0;   // Char: one UTF-16 code unit
};

struct WindowConfig {
  std::string title;        // UTF-8
  bool fullScreen = true;   // desktop full screen, letterboxed
  bool headless = false;    // no display: software drawing in memory
  bool vsync = true;        // windowed and full-screen presentation waits for the display
};

class Window {
 public:
  // Opens the window and its renderer. Null (with the reason logged and in `error`) when
  // there is no display or the renderer cannot be created.
  static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error);
  virtual ~Window() = default;

  virtual Renderer* GetRenderer() = 0;
  virtual bool IsHeadless() const = 0;

  // Next translated event without waiting; false when none is pending.
  virtual bool PollEvent(InputEvent* event) = 0;
  // Blocks until an event arrives (used while the game is inactive).
  virtual bool WaitEvent(InputEvent* event) = 0;
  // Adds an event to the queue, as if it came from the system (replays and tests).
  virtual void PushEvent(const InputEvent& event) = 0;

  // Switches between desktop full screen and a 1024 x 768 window; the picture stays
  // letterboxed. Returns false when the system refused (the mode is then unchanged).
  virtual bool SetFullScreen(bool fullScreen) = 0;
  virtual bool IsFullScreen() const = 0;
  virtual void SetTitle(const std::string& utf8Title) = 0;

  // Character input (Char events) on or off; boxes that take typed names turn it on.
  virtual void SetTextInput(bool enabled) = 0;
  // Keeps the mouse inside the window (full screen) or releases it.
  virtual void ConfineMouse(bool confine) = 0;
  // Whether the system cursor is shown over the window (the game draws its own).
  virtual void ShowSystemCursor(bool show) = 0;
  // Whether the system cursor is inside the drawing area (false over the letterbox bars).
  virtual bool MouseInside() const = 0;

  // Loses every texture as a real device reset would and queues a DeviceReset event (tests).
  virtual void SimulateDeviceReset() = 0;
};

// The message box of fatal start-up errors. Printed to stderr when there is no display.
void ShowMessageBox(const std::string& caption, const std::string& text);
