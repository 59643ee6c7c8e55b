// The toolbar's slide in and out.
#include "hud/toolbar_slide.h"

#include <algorithm>

// Moves the offset by elapsed time until an end stops it, so a full slide takes 0.36 seconds.
void ToolbarSlide::Update(float dt) {
  switch (toolbarState) {
    case ToolbarState::kSlidingIn:
      toolbarOffset -= kToolbarSlidePerSecond * dt;
      if (toolbarOffset <= 0.0f) {
        toolbarOffset = 0.0f;
        toolbarState = ToolbarState::kStill;
      }
      break;
    case ToolbarState::kSlidingOut:
      toolbarOffset = std::min(kToolbarHidden, toolbarOffset + kToolbarSlidePerSecond * dt);
      break;
    case ToolbarState::kStill:
      break;
  }
}

void ToolbarSlide::SlideOut(bool immediate) {
  // Without this return, a repeated call would reset a hidden toolbar to 0 and show it sliding out
  // again.
  if (toolbarState == ToolbarState::kSlidingOut) return;
  toolbarState = ToolbarState::kSlidingOut;
  toolbarOffset = immediate ? kToolbarHidden : 0.0f;
}

void ToolbarSlide::SlideIn() {
  // Starts from 180 whatever the current offset, so a call at rest makes the toolbar jump out of
  // sight first.
  toolbarOffset = kToolbarHidden;
  toolbarState = ToolbarState::kSlidingIn;
}
