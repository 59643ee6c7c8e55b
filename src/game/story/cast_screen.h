// CastScreen: the characters presented one by one, then the game logo ("cast" scenes).
//
// The pictures are objects of the scene, found by name (the first whose name contains the
// text, any type): for character N "char<N>_base.png", "char<N>_blur.png", "char<N>_name1.png"
// and "char<N>_name2.png"; after the last character "logo.png". The scene should keep them
// hidden: the screen draws them itself, moved and faded. Each character runs the phases
// below; after the last one the logo fades in (with "sounds\hint1.wav"), stays 2.5 seconds,
// and the main menu follows. Nothing advances while a command line runs. Escape or Space skip
// to the main menu (game/story/story_skip.h); clicks do nothing; no cursor is shown.
#pragma once

#include <cstdint>

#include "screens/screen.h"
#include "screens/screen_factory.h"

class SceneObject;

enum class CastPhase : int16_t {
  kIdle = 0,
  kBaseFadeIn = 1,  // the portrait fades in (250 a second)
  kNamesSlide = 2,  // the name halves slide together from 500 pixels apart (350 a second)
  kNamesHold = 3,   // 1.5 s
  kBlurIn = 4,      // the match sound; the blurred copy fades in over it, the names out
  kBlurHold = 5,    // 0.01 s
  kBlurOut = 6,     // the blurred copy fades out (500 a second)
  kPause = 7,       // 0.5 s of nothing, then the next character
  kLogoFadeIn = 8,  // the game logo fades in (250 a second)
  kLogoHold = 9,    // 2.5 s, then the main menu
  kDone = 10,
};

class CastScreen : public Screen {
 public:
  CastScreen();  // looks up character 1

  void Update(float dt) override;
  void Draw() override;
  void OnMouseDown(int, int) override {}
  void OnKey(int key) override;
  int16_t HasOwnCursor() override { return 1; }
  void DrawCursor(int, int) override {}

  int16_t characterNumber = 1;
  CastPhase phase = CastPhase::kIdle;
  float phaseValue = 0.0f;
  SceneObject* base = nullptr;  // the logo in phases 8 to 10
  SceneObject* blur = nullptr;
  SceneObject* firstName = nullptr;
  SceneObject* secondName = nullptr;

 private:
  // Finds character `characterNumber`'s pictures, or goes on to the logo.
  void LookUpCharacter();
  void Enter(CastPhase next, float value);
};

// The maker of the kinds list's "cast" row.
void MakeCastScreen(const ScreenWords& words);
