// A stand-in for the current screen, for tests of the layers below the screens: it records the
// input and the actions it is handed, answers the help page, cursor and dragging state it is
// given, and becomes the current screen input while it lives.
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

  void OnMouseDown(int x, int y) override { calls.push_back("down " + Pos(x, y)); }
  void OnRightMouseDown(int x, int y) override { calls.push_back("right " + Pos(x, y)); }
  void OnMouseUp(int x, int y) override { calls.push_back("up " + Pos(x, y)); }
  void OnKey(int key) override { calls.push_back("key " + std::to_string(key)); }
  int16_t HasOwnCursor() override { return ownCursor; }
  void DrawCursor(int x, int y) override { calls.push_back("cursor " + Pos(x, y)); }
  bool IsDragging() const override { return dragging; }
  void OnAction(const char16_t* name, const char16_t*, const char16_t*) override {
    actions.push_back(ToUtf8(name));
  }
  const char16_t* HelpPicture() const override { return helpPicture; }

  static std::string Pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

  // Recorded: the input in order ("down X,Y", "right X,Y", "up X,Y", "key K", "cursor X,Y")
  // and the names of the actions.
  std::vector<std::string> calls;
  std::vector<std::string> actions;
  // Set by the test.
  const char16_t* helpPicture = nullptr;
  int16_t ownCursor = 0;
  bool dragging = false;
};
