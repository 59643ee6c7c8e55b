// The message box of fatal errors: a system dialog when a display exists, stderr otherwise.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/window.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool IsNullDriver(const char* driver) {
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// A dialog can only be shown on a real display: X11 or Wayland, not SDL's null drivers.
bool DisplayAvailable() {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
  if (IsNullDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
  return !IsNullDriver(SDL_GetCurrentVideoDriver());
}

}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
  if (DisplayAvailable() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0)
    return;
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
}
