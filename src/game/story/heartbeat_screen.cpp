/*
 * Adds up frame time until the limit is passed, then runs one command line, with `fired`
 * preventing a repeat; a skip key sets the count back to zero.
 */
#include "game/story/heartbeat_screen.h"

#include "game/story/story_skip.h"
#include "script/event_manager.h"

void HeartbeatScreen::Update(float dt) {
  logoTimer += dt;
  if (fired || logoTimer <= kHeartbeatSeconds) return;
  fired = true;
  if (eventManager)
    eventManager->RunCommandLine(u"sounda level, fade color 1, fade out, scene cast, fade in",
                                 nullptr);
}

void HeartbeatScreen::OnKey(int key) {
  if (SkipIntro(key)) logoTimer = 0.0f;
}

void MakeHeartbeatScreen(const ScreenWords&) { new HeartbeatScreen(); }
