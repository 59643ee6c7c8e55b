// The few calls every screen makes into the program-wide managers, each safe while that
// manager does not exist (then it does nothing, or answers as for an empty store).
#pragma once

#include <cstdint>

// The tag's value in the tag store, -1 when it is not set or there is no store.
int16_t Tag(const char16_t* name);
// The player chose timed play: the tag "timed_mode" is above 0.
bool TimedMode();
// Plays a sound file once, with no listener.
void PlaySound(const char16_t* path);
// Runs a command line through the event manager, with no "this" object.
void RunLine(const char16_t* line);
