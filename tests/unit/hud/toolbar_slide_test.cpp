// The toolbar slide: 500 pixels a second between shown (0) and hidden (180); sliding out holds
// it hidden, sliding in comes to rest; drawn lower only while not at rest.
#include "hud/toolbar_slide.h"

#include <gtest/gtest.h>

namespace {

// Each value maps to one call made before the time step: kSlideOutNow to SlideOut(true), kSlideOut
// to SlideOut(false), kSlideIn to SlideIn(). kNone makes no call, so such a row tests Update
// alone.
enum class Op { kNone, kSlideOutNow, kSlideOut, kSlideIn };

TEST(ToolbarSlideTest, StartsAndSteps) {
  struct Case {
    const char* what;
    float offset;
    ToolbarState state;
    Op op;
    float dt;
    float expectedOffset;
    ToolbarState expectedState;
    int drawOffset;
  };
  // At 500 pixels a second, 0.2 s moves 100 pixels: out from 0 to 100, in from 180 to 80. SlideIn
  // starts from 180 even when the offset was 0. A step past either end is clamped: 150 + 500 stops
  // at 180, and 80 - 100 stops at 0.
  const Case cases[] = {
      {"at rest nothing moves", 0, ToolbarState::kStill, Op::kNone, 1.0f, 0, ToolbarState::kStill,
       0},
      {"slid out at once: hidden", 0, ToolbarState::kStill, Op::kSlideOutNow, 0.0f, 180,
       ToolbarState::kSlidingOut, 180},
      {"slid out from shown", 0, ToolbarState::kStill, Op::kSlideOut, 0.2f, 100,
       ToolbarState::kSlidingOut, 100},
      {"sliding out again changes nothing", 50, ToolbarState::kSlidingOut, Op::kSlideOutNow, 0.0f,
       50, ToolbarState::kSlidingOut, 50},
      {"held hidden at 180", 150, ToolbarState::kSlidingOut, Op::kNone, 1.0f, 180,
       ToolbarState::kSlidingOut, 180},
      {"slid in from hidden", 0, ToolbarState::kStill, Op::kSlideIn, 0.2f, 80,
       ToolbarState::kSlidingIn, 80},
      {"drawn offset is truncated", 80.9f, ToolbarState::kSlidingIn, Op::kNone, 0.0f, 80.9f,
       ToolbarState::kSlidingIn, 80},
      {"sliding in comes to rest at 0", 80, ToolbarState::kSlidingIn, Op::kNone, 0.2f, 0,
       ToolbarState::kStill, 0},
      {"an offset at rest is not drawn", 40, ToolbarState::kStill, Op::kNone, 0.0f, 40,
       ToolbarState::kStill, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolbarSlide slide{c.offset, c.state};
    if (c.op == Op::kSlideOutNow) slide.SlideOut(true);
    if (c.op == Op::kSlideOut) slide.SlideOut(false);
    if (c.op == Op::kSlideIn) slide.SlideIn();
    // Rows with a step of 0 see just what the call itself did.
    slide.Update(c.dt);
    EXPECT_FLOAT_EQ(slide.toolbarOffset, c.expectedOffset);
    EXPECT_EQ(slide.toolbarState, c.expectedState);
    EXPECT_EQ(slide.DrawOffset(), c.drawOffset);
    // A toolbar held hidden at 180 still counts as moving, because its state stays kSlidingOut.
    EXPECT_EQ(slide.IsMoving(), c.expectedState != ToolbarState::kStill);
  }
}

}  // namespace
