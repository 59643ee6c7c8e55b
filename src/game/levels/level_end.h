// The end of a hidden-object level, shared by the difference and put-back levels.
#pragma once

class ItemBook;
class Screen;

// Completes `level`: its progress tags and states are forgotten and the tag named after the
// level set to 0 (a later start completes it again at once); then, in this order, a pause of
// 1.5 s (only with `pause` and only when no command line is running or queued), a wait for
// any dialogue, and the completion event named after the level are queued, `levelDone` is
// set and "sounds\level.wav" plays.
void CompleteLevel(Screen& level, ItemBook& book, bool pause);
