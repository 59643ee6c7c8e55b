// SplashScreen: the makers' logos shown one after another at start-up ("splash" scenes).
//
// The scene holds one picture object whose name contains "logo". Every logo stays five
// seconds; then, when the loose file "logo<N>.jpg" of the next number exists, the screen
// queues "fade out, action splash, fade in" and the "splash" action swaps the picture for
// that file; when it does not, "fade out, scene intro, fade in" hands over to the intro. A
// click or key ends every logo after the first at once. No cursor is shown.
#pragma once

#include <cstdint>

#include "screens/screen.h"
#include "screens/screen_factory.h"

constexpr float kSplashLogoSeconds = 5.0f;

class SplashScreen : public Screen {
 public:
  SplashScreen();

  void Update(float dt) override;
  void OnMouseDown(int x, int y) override;
  void OnKey(int key) override;
  // "splash": reloads the scene's logo object from "logo<logoNumber>.jpg".
  void OnAction(const char16_t* action, const char16_t* a, const char16_t* b) override;
  int16_t HasOwnCursor() override { return 1; }
  void DrawCursor(int, int) override {}

  int16_t logoNumber = 1;
  float logoTimer = 0.0f;

 private:
  void CutLogoShort();
};

// The maker of the kinds list's "splash" row.
void MakeSplashScreen(const ScreenWords& words);
