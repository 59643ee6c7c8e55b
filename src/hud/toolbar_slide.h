// ToolbarSlide: how far the in-level toolbar (the sidebar and the clock) is pushed down.
//
// The offset runs from 0 (fully shown) to 180 pixels (out of sight) at 500 pixels a second.
// Sliding in ends at 0 and the slide comes to rest; sliding out stops at 180 and stays there,
// holding the toolbar hidden until it is slid in again. While the slide is not at rest the
// sidebar ignores the mouse and draws itself (and the clock) pushed down by DrawOffset.
#pragma once

#include <cstdint>

enum class ToolbarState : int16_t {
  kStill = 0,       // at rest, fully shown
  kSlidingIn = 1,   // moving toward 0
  kSlidingOut = 2,  // moving toward 180, then held hidden
};

constexpr float kToolbarHidden = 180.0f;
constexpr float kToolbarSlidePerSecond = 500.0f;

struct ToolbarSlide {
  float toolbarOffset = 0.0f;  // 0 to kToolbarHidden pixels
  ToolbarState toolbarState = ToolbarState::kStill;

  void Update(float dt);
  // Starts sliding out: from fully hidden when `immediate`, else from fully shown. Nothing
  // while it is already sliding out (or held hidden).
  void SlideOut(bool immediate);
  // Starts sliding in from fully hidden.
  void SlideIn();
  // Not at rest: sliding in, sliding out or held hidden.
  bool IsMoving() const { return toolbarState != ToolbarState::kStill; }
  // The whole pixels by which the toolbar is drawn lower: the offset while moving, else 0.
  int DrawOffset() const { return IsMoving() ? static_cast<int>(toolbarOffset) : 0; }
};
