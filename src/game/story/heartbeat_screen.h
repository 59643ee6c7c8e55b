// HeartbeatScreen: the timed opening scene ("heartbeat" scenes) that hands over to the cast.
//
// After 5.25 seconds it queues, once, "sounda level, fade color 1, fade out, scene cast,
// fade in": a white fade into the cast presentation. Escape or Space skip to the main menu
// (game/story/story_skip.h). Clicks do nothing; no cursor is shown. The screen base's
// update does not run.
#pragma once

#include "screens/screen.h"
#include "screens/screen_factory.h"

constexpr float kHeartbeatSeconds = 5.25f;

class HeartbeatScreen : public Screen {
 public:
  void Update(float dt) override;
  void OnMouseDown(int, int) override {}
  void OnKey(int key) override;
  int16_t HasOwnCursor() override { return 1; }
  void DrawCursor(int, int) override {}

  float logoTimer = 0.0f;
  bool fired = false;
};

// The maker of the kinds list's "heartbeat" row.
void MakeHeartbeatScreen(const ScreenWords& words);
