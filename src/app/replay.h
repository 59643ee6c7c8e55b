// Replay files: timed input events for headless runs and tests.
//
// One event per line, "FRAME EVENT [ARGS]", fed to the game just before frame FRAME (0 is the
// first frame) is updated, in file order. Blank lines and lines starting with '#' are skipped.
// "+N EVENT" is N frames after the line before it (after frame 0 on the first line), so a
// replay written in relative frames can follow any other replay, however long that one is.
//   120 move 512 384     mouse moved to logical pixel (512, 384)
//   121 down             left button down at the last mouse position
//   122 up               left button up
//   130 rdown            right button down
//   140 key ESC          a key: ESC, ENTER, SPACE, BACKSPACE, DELETE, a digit or a letter,
//                        TAB, LEFT, UP, RIGHT, DOWN, and SHIFT+ before Tab or an arrow
//   150 text Ana Lucía   typed text (UTF-8), the rest of the line
//   160 deactivate       the window lost the focus
//   170 activate         the window got it back
//   180 reset            the renderer lost its textures (device reset)
//   190 quit             the window was closed
//   195 fullscreen       Alt+Enter or F11: full screen on or off
//   196 reload           F5: reread the data archives and enter the current scene again
//   197 reload DIR       the same, reading the archives from DIR/data from now on
//   198 debugview        F9: the hit-area view on or off (with --debug)
//   200 pad 0 added      controller 0 plugged in (any number names a controller)
//   201 pad 0 down A     its button pressed: A, B, X, Y, BACK, START, LEFTSHOULDER,
//   202 pad 0 up A       RIGHTSHOULDER, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, RIGHTSTICK;
//                        and released
//   203 pad 0 axis LEFTX 32767   its left stick (LEFTX, LEFTY) pushed, -32768..32767
//   210 pad 0 removed    controller 0 unplugged
//   +30 down             thirty frames after the event before
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/window.h"

struct ReplayEvent {
  long long frame = 0;
  InputEvent event;
  std::string folder;  // "reload DIR": the data folder the archives are read from
};

// The most a replay file may hold. Replays are short texts (a whole case is a few hundred
// kilobytes); the bound stops a read of a device or pipe that never ends (--replay /dev/zero).
constexpr size_t kMaxReplayBytes = 16u * 1024u * 1024u;

// Reads `path`. False with a message naming the line for a malformed line, or saying why the
// file cannot be used: unreadable, or longer than kMaxReplayBytes (nothing past the bound is read).
bool LoadReplay(const std::string& path, std::vector<ReplayEvent>* events, std::string* error);
bool ParseReplay(const std::string& text, std::vector<ReplayEvent>* events, std::string* error);
