/*
 * Handles the skip keys: the queue is emptied first, since clearing it afterwards would drop the
 * jump too.
 */
#include "game/story/story_skip.h"

#include "script/event_manager.h"

bool SkipIntro(int key) {
  if (key != kKeyEscape && key != kKeySpace) return false;
  if (!eventManager) return true;
  eventManager->ClearQueue();
  eventManager->RunCommandLine(u"fade color 0, fade out, scene mainmenu, action player, fade in",
                               nullptr);
  return true;
}
