// What the boxes (and the main menu) ask of the application shell: the settings file, the
// full-screen switch, mouse capture and the window's character input.
//
// The shell implements AppServices and registers it at start-up, before any box can open, and
// clears it at shutdown after the last box is gone. While none is registered each request is
// skipped: nothing is saved, the mode does not change, the mouse is not captured.
#pragma once

#include <string>

class AppServices {
 public:
  // Writes the settings file (volumes, full screen, current slot).
  virtual void SaveSettings() = 0;
  // Switches between full screen and a window and stores the new mode.
  virtual void ToggleFullScreen() = 0;
  // Mouse capture while a slider is dragged, so the release arrives outside the window.
  virtual void CaptureMouse(bool capture) = 0;
  // The window's character input, on while a name is typed.
  virtual void SetTextInput(bool enabled) = 0;
  // Shows the game's words in the language `code` from now on: the interface strings at once,
  // the pictures with words as they are read again, and stores it in the settings file.
  virtual void ChangeLanguage(const std::u16string& code) = 0;

 protected:
  ~AppServices() = default;
};

// Registration, by the shell; null clears.
void SetAppServices(AppServices* services);
// The registered services, or null.
AppServices* CurrentAppServices();
