// The splash screen: logo timing, the logo swap and the hand-over to the intro.
#include "game/story/splash_screen.h"

#include "base/utf.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/sprite_object.h"
#include "script/event_manager.h"
#include "ui/interface_manager.h"

SplashScreen::SplashScreen() = default;

void SplashScreen::Update(float dt) {
  logoTimer += dt;
  if (logoTimer < kSplashLogoSeconds) return;
  // Counted up before the file test, so the name built here is that of the next logo. OnAction
  // later builds the same name from the same number.
  ++logoNumber;
  // Restarting the timer keeps the next frame from queuing the command line a second time.
  logoTimer = 0.0f;
  char16_t file[32];
  FormatString(file, u"logo%d.jpg", static_cast<int>(logoNumber));
  if (!eventManager) return;
  if (FileExists(file))
    eventManager->RunCommandLine(u"fade out, action splash, fade in", nullptr);
  else
    eventManager->RunCommandLine(u"fade out, scene intro, fade in", nullptr);
}

void SplashScreen::OnAction(const char16_t* action, const char16_t*, const char16_t*) {
  if (!EqualsNoCase(action, u"splash") || !currentScene) return;
  SceneObject* logo = currentScene->FindObject(u"logo", 1, 0);
  // The cast of a null pointer gives null, so the one test below covers both a missing object and
  // one of another type.
  auto* sprite = dynamic_cast<SpriteObject*>(logo);
  if (!sprite) return;
  char16_t file[32];
  FormatString(file, u"logo%d.jpg", static_cast<int>(logoNumber));
  sprite->ReleaseImage();
  sprite->Create(file);
}

void SplashScreen::CutLogoShort() {
  const bool fading = interfaceManager && interfaceManager->fadeMode != 0;
  // A full timer makes the next Update move on by the usual path.
  if (!fading && logoNumber > 1) logoTimer = kSplashLogoSeconds;
}

void SplashScreen::OnMouseDown(int, int) { CutLogoShort(); }

void SplashScreen::OnKey(int) { CutLogoShort(); }

void MakeSplashScreen(const ScreenWords&) { new SplashScreen(); }
