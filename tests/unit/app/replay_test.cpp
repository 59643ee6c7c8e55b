/*
 * Feeds replay scripts to ParseReplay as text, and to LoadReplay as files, and checks the list of
 * events that comes out. A line holds a frame number, absolute or relative to the line before,
 * then a word for the event and its arguments. The parser turns these into the InputEvent fields
 * that each kind uses, and a line it cannot read fails the whole parse with a message naming that
 * line.
 */
#include <gtest/gtest.h>

#include "app/replay.h"
#include "platform/gamepad.h"

TEST(Replay, ParsesEveryEventKind) {
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(
      ParseReplay("# comment\n"
                  "\n"
                  "1 move 10 20\n"
                  "2 down\r\n"
                  "2 up\n"
                  "3 rdown\n"
                  "4 key ESC\n"
                  "4 key a\n"
                  "4 key DELETE\n"
                  "5 text \xC3\xA9t\n"
                  "6 deactivate\n"
                  "7 activate\n"
                  "8 reset\n"
                  "9 quit\n",
                  &events, &error))
      << error;
  // Twelve event lines give 13 events, because the text line yields one Char for each character:
  // the bytes C3 A9 become U+00E9, then comes 't'. The comment and the empty line yield nothing,
  // and the CRLF after the first "down" is accepted.
  ASSERT_EQ(events.size(), 13u);
  EXPECT_EQ(events[0].frame, 1);
  EXPECT_EQ(events[0].event.type, InputEventType::MouseMove);
  EXPECT_EQ(events[0].event.x, 10);
  EXPECT_EQ(events[0].event.y, 20);
  EXPECT_EQ(events[1].event.type, InputEventType::LeftDown);
  EXPECT_EQ(events[2].event.type, InputEventType::LeftUp);
  EXPECT_EQ(events[3].event.type, InputEventType::RightDown);
  EXPECT_EQ(events[4].event.key, 27);
  // A letter key is stored in upper case, whichever case the script uses.
  EXPECT_EQ(events[5].event.key, 'A');
  // DELETE gives code 8, the ASCII backspace.
  EXPECT_EQ(events[6].event.key, 8);
  EXPECT_EQ(events[7].event.type, InputEventType::Char);
  EXPECT_EQ(events[7].event.unit, u'\u00E9');
  EXPECT_EQ(events[8].event.unit, u't');
  EXPECT_EQ(events[9].event.type, InputEventType::Deactivate);
  EXPECT_EQ(events[10].event.type, InputEventType::Activate);
  EXPECT_EQ(events[11].event.type, InputEventType::DeviceReset);
  EXPECT_EQ(events[12].event.type, InputEventType::Quit);
}

// The author's events: reload with or without a folder (the rest of the line, spaces kept),
// and the debug view.
TEST(Replay, ReloadAndDebugViewEvents) {
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(ParseReplay("1 reload\n2 reload   /tmp/second build\n3 debugview\n", &events, &error))
      << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].event.type, InputEventType::Reload);
  EXPECT_EQ(events[0].folder, "");
  EXPECT_EQ(events[1].event.type, InputEventType::Reload);
  // The spaces before the folder are dropped, while the one inside it stays.
  EXPECT_EQ(events[1].folder, "/tmp/second build");
  EXPECT_EQ(events[2].event.type, InputEventType::DebugView);
}

TEST(Replay, NamesTheBadLine) {
  for (const char* text :
       {"x move 1 2\n", "1 move 1\n", "1 key F1\n", "1 jump\n", "-1 down\n", "1 key SHIFT+A\n",
        "1 pad\n", "1 pad x down A\n", "1 pad 0 down GUIDE\n", "1 pad 0 down\n",
        "1 pad 0 axis RIGHTX 5\n", "1 pad 0 axis LEFTX 32768\n", "1 pad 0 axis LEFTX\n",
        "1 pad 0 wiggle\n"}) {
    std::vector<ReplayEvent> events;
    std::string error;
    EXPECT_FALSE(ParseReplay(std::string("1 down\n") + text, &events, &error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// A file that never ends (a device) or is far too long for a replay is refused after a bounded
// read, with a message saying why; a missing one says it cannot be read.
TEST(Replay, EndlessOrMissingFilesAreRefusedWithAMessage) {
  std::vector<ReplayEvent> events;
  std::string error;
  // /dev/zero never reports an end of file, so without the size limit this call would not return.
  EXPECT_FALSE(LoadReplay("/dev/zero", &events, &error));
  EXPECT_NE(error.find("longer than 16 MiB"), std::string::npos) << error;
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(LoadReplay("/nonexistent/larkspur.replay", &events, &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(Replay, ControllerEventsAndCursorKeys) {
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(
      ParseReplay("1 pad 0 added\n"
                  "2 pad 0 down A\n"
                  "3 pad 1 up DPAD_LEFT\n"
                  "4 pad 1 axis LEFTY -32768\n"
                  "5 pad 0 removed\n"
                  "6 key TAB\n"
                  "6 key SHIFT+TAB\n"
                  "6 key SHIFT+DOWN\n",
                  &events, &error))
      << error;
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].event.type, InputEventType::PadAdded);
  EXPECT_EQ(events[1].event.type, InputEventType::PadDown);
  EXPECT_EQ(events[1].event.key, static_cast<int>(PadButton::A));
  // The key field holds the button for PadDown and PadUp but the axis for PadAxis, so it has to be
  // read together with the type. The pad field holds the number written after "pad", and value
  // holds the axis position.
  EXPECT_EQ(events[2].event.type, InputEventType::PadUp);
  EXPECT_EQ(events[2].event.pad, 1);
  EXPECT_EQ(events[2].event.key, static_cast<int>(PadButton::DpadLeft));
  EXPECT_EQ(events[3].event.type, InputEventType::PadAxis);
  EXPECT_EQ(events[3].event.key, static_cast<int>(PadAxis::LeftY));
  EXPECT_EQ(events[3].event.value, -32768);
  EXPECT_EQ(events[4].event.type, InputEventType::PadRemoved);
  EXPECT_EQ(events[5].event.key, kKeyTab);
  // Shift is a flag added to the key code with a bitwise or, so a plain comparison with kKeyTab
  // does not match SHIFT+TAB.
  EXPECT_EQ(events[6].event.key, kKeyTab | kKeyShift);
  EXPECT_EQ(events[7].event.key, kKeyDown | kKeyShift);
}

// A relative line counts from the line before it, so a replay segment can follow a walk of
// any length; absolute lines still mean their own frame.
TEST(Replay, RelativeFramesFollowTheLineBefore) {
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(
      ParseReplay("+5 down\n+0 up\n100 move 1 2\n  +20 text ab\n+1 key ESC\n", &events, &error))
      << error;
  std::vector<long long> frames;
  for (const ReplayEvent& e : events) frames.push_back(e.frame);
  // The first +5 counts from 0 and gives 5, +0 stays at 5, and 100 is absolute. Then +20 gives 120
  // for both letters of "ab", and +1 gives 121: the offset is added once for the line, not once
  // for each event.
  EXPECT_EQ(frames, (std::vector<long long>{5, 5, 100, 120, 120, 121}));
  EXPECT_FALSE(ParseReplay("+-3 down\n", &events, &error));
  EXPECT_FALSE(ParseReplay("+ down\n", &events, &error));
}
