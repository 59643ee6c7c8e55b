#include "platform/gamepad.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The cursor's move over `frames` frames.
void StepFrames(PadCursor& cursor, int frames, int* x, int* y) {
  *x = *y = 0;
  for (int i = 0; i < frames; ++i) {
    int dx, dy;
    cursor.Step(kFrame, &dx, &dy);
    *x += dx;
    *y += dy;
  }
}

}  // namespace

TEST(PadCursor, StickMovesFasterTheLongerItIsHeldAndRestsInTheDeadZone) {
  PadCursor cursor;
  int x, y;
  cursor.Axis(0, PadAxis::LeftX, PadCursor::kDeadZone);  // at the zone's edge: nothing
  EXPECT_FALSE(cursor.IsMoving());
  StepFrames(cursor, 30, &x, &y);
  EXPECT_EQ(x, 0);
  cursor.Axis(0, PadAxis::LeftX, 32767);
  int first, second;
  StepFrames(cursor, 15, &first, &y);
  StepFrames(cursor, 15, &second, &y);
  EXPECT_EQ(y, 0);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first + 20);  // accelerating
  // Held long it stops accelerating.
  StepFrames(cursor, 120, &x, &y);
  StepFrames(cursor, 60, &x, &y);
  EXPECT_NEAR(x, PadCursor::kStickMaxSpeed, 2);
  // Released and pushed again, it starts slow; pushed up-left, it goes up-left.
  cursor.Axis(0, PadAxis::LeftX, 0);
  StepFrames(cursor, 1, &x, &y);
  EXPECT_EQ(x, 0);
  cursor.Axis(0, PadAxis::LeftX, -32768);
  cursor.Axis(0, PadAxis::LeftY, -32768);
  StepFrames(cursor, 15, &x, &y);
  EXPECT_EQ(x, -first);
  EXPECT_EQ(y, -first);
}

TEST(PadCursor, SlowPushesStillMove) {
  PadCursor cursor;
  cursor.Axis(0, PadAxis::LeftY, 12000);  // a little past the dead zone: under a pixel a frame
  int x, y;
  StepFrames(cursor, 60, &x, &y);
  EXPECT_GT(y, 10);
}

TEST(PadCursor, TwoControllersBothDrive) {
  PadCursor one, two;
  one.Axis(1, PadAxis::LeftX, 32767);
  two.Axis(1, PadAxis::LeftX, 32767);
  two.Axis(2, PadAxis::LeftX, 32767);
  int alone, both, y;
  StepFrames(one, 20, &alone, &y);
  StepFrames(two, 20, &both, &y);
  EXPECT_NEAR(both, 2 * alone, 1);
  // Either one alone drives too.
  two.Axis(1, PadAxis::LeftX, 0);
  StepFrames(two, 20, &both, &y);
  EXPECT_GT(both, 0);
}

TEST(PadCursor, DpadNudgesOnceThenRepeatsWhileHeld) {
  PadCursor cursor;
  int dx, dy;
  cursor.Down(0, PadButton::DpadRight, &dx, &dy);
  EXPECT_EQ(dx, PadCursor::kNudgeStep);
  EXPECT_EQ(dy, 0);
  int x, y;
  StepFrames(cursor, 20, &x, &y);  // a third of a second: still within the delay
  EXPECT_EQ(x, 0);
  StepFrames(cursor, 30, &x, &y);  // then one step every thirtieth of a second
  EXPECT_GE(x, 12 * PadCursor::kNudgeStep);
  EXPECT_TRUE(cursor.IsMoving());
  cursor.Up(0, PadButton::DpadRight);
  EXPECT_FALSE(cursor.IsMoving());
  StepFrames(cursor, 30, &x, &y);
  EXPECT_EQ(x, 0);
  cursor.Down(0, PadButton::A, &dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST(PadCursor, RemovalTellsWhetherADragWasHeld) {
  PadCursor cursor;
  int dx, dy;
  cursor.Down(4, PadButton::A, &dx, &dy);
  cursor.Down(5, PadButton::B, &dx, &dy);
  EXPECT_TRUE(cursor.IsHeld(4, PadButton::A));
  EXPECT_FALSE(cursor.Removed(5));  // B held: no drag
  EXPECT_TRUE(cursor.Removed(4));
  EXPECT_FALSE(cursor.IsHeld(4, PadButton::A));
  EXPECT_FALSE(cursor.Removed(4));  // gone already
  cursor.Down(6, PadButton::A, &dx, &dy);
  cursor.Up(6, PadButton::A);
  EXPECT_FALSE(cursor.Removed(6));  // released before it went
}

TEST(PadCursor, ButtonAndAxisNamesRoundTrip) {
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
    const auto button = static_cast<PadButton>(i);
    EXPECT_EQ(PadButtonNamed(PadButtonName(button)), button);
  }
  for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i) {
    const auto axis = static_cast<PadAxis>(i);
    EXPECT_EQ(PadAxisNamed(PadAxisName(axis)), axis);
  }
  EXPECT_EQ(PadButtonNamed("a"), PadButton::Count);  // names are upper case
  EXPECT_EQ(PadButtonNamed(""), PadButton::Count);
  EXPECT_EQ(PadAxisNamed("RIGHTX"), PadAxis::Count);
}
