// A stand-in for the current screen, for tests of the layers below the screens: it records the
// actions it is handed and answers the help page it is given. It becomes the current screen input
// while it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/utf.h"
#include "ui/screen_input.h"

class StandInScreen : public ScreenInput {
 public:
  StandInScreen() { currentScreenInput = this; }
  ~StandInScreen() {
    if (currentScreenInput == this) currentScreenInput = nullptr;
  }
  StandInScreen(const StandInScreen&) = delete;
  StandInScreen& operator=(const StandInScreen&) = delete;

  void OnMouseDown(int, int) override {}
  void OnRightMouseDown(int, int) override {}
  void OnMouseUp(int, int) override {}
  void OnKey(int) override {}
  int16_t HasOwnCursor() override { return 0; }
  void DrawCursor(int, int) override {}
  bool IsDragging() const override { return false; }
  void OnAction(const char16_t* name, const char16_t*, const char16_t*) override {
    actions.push_back(ToUtf8(name));
  }
  const char16_t* HelpPicture() const override { return helpPicture; }

  std::vector<std::string> actions;
  const char16_t* helpPicture = nullptr;
};
