// SkipIntro: Escape or Space on the opening's heartbeat and cast screens jumps to the main
// menu at once, dropping every queued command.
#pragma once

constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;

// For Escape or Space: clears the event queue and queues the way to the main menu (returns
// true); other keys do nothing (false).
bool SkipIntro(int key);
