// The cast screen: the phases of each character, the logo, and drawing them.
#include "game/story/cast_screen.h"

#include "game/story/story_skip.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "screens/manager_calls.h"
#include "script/event_manager.h"

namespace {

// Gives null without a current scene, so callers must expect a missing picture.
SceneObject* Find(const char16_t* format, int number) {
  if (!currentScene) return nullptr;
  char16_t name[64];
  FormatString(name, format, number);
  return currentScene->FindObject(name, 1, 0);
}

// `dx` shifts the picture from the object's own position without moving the object. The opacity is
// clamped to 0..255 before it is narrowed to 16 bits.
void DrawPicture(SceneObject* picture, float dx, int alpha) {
  if (!picture) return;
  picture->DrawAt(picture->position[0] + dx, picture->position[1], picture->position[2],
                  static_cast<int16_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha)));
}

}  // namespace

CastScreen::CastScreen() { LookUpCharacter(); }

// Only the base picture decides whether a character exists; a missing blur or name is simply not
// drawn. The first number without a base ends the cast, so a gap in the numbering hides all later
// characters.
void CastScreen::LookUpCharacter() {
  base = Find(u"char%d_base.png", characterNumber);
  blur = Find(u"char%d_blur.png", characterNumber);
  firstName = Find(u"char%d_name1.png", characterNumber);
  secondName = Find(u"char%d_name2.png", characterNumber);
  if (base) {
    Enter(CastPhase::kBaseFadeIn, 0.0f);
    return;
  }
  PlaySound(u"sounds\\hint1.wav");
  // The logo takes over `base`, so Draw fades it with the same code as a portrait.
  base = currentScene ? currentScene->FindObject(u"logo.png", 1, 0) : nullptr;
  Enter(CastPhase::kLogoFadeIn, 0.0f);
}

// Each phase starts from a set value, so time overshot in the previous phase is dropped.
void CastScreen::Enter(CastPhase next, float value) {
  phase = next;
  phaseValue = value;
}

void CastScreen::Update(float dt) {
  // Frame time that passes while a command line runs is not counted, so the phase resumes where it
  // stopped.
  if (eventManager && eventManager->IsBusy()) return;
  switch (phase) {
    case CastPhase::kIdle:
    case CastPhase::kDone:
      return;
    // Opacity rises from 0 to 255 at 250 a second, about 1.02 seconds.
    case CastPhase::kBaseFadeIn:
      phaseValue += 250.0f * dt;
      if (phaseValue >= 255.0f) Enter(CastPhase::kNamesSlide, 500.0f);
      return;
    case CastPhase::kNamesSlide:
      phaseValue -= 350.0f * dt;
      if (phaseValue <= 0.0f) Enter(CastPhase::kNamesHold, 0.0f);
      return;
    case CastPhase::kNamesHold:
      phaseValue += dt;
      if (phaseValue >= 1.5f) {
        Enter(CastPhase::kBlurIn, 0.0f);
        // Odd characters, starting with the first, get match2 and even ones match1.
        PlaySound(characterNumber % 2 == 1 ? u"sounds\\match2.wav" : u"sounds\\match1.wav");
      }
      return;
    case CastPhase::kBlurIn:
      phaseValue += 500.0f * dt;
      if (phaseValue >= 255.0f) Enter(CastPhase::kBlurHold, 0.0f);
      return;
    case CastPhase::kBlurHold:
      phaseValue += dt;
      // At 60 updates a second one step of about 0.017 already passes this limit, so the hold
      // lasts a single update.
      if (phaseValue >= 0.01f) Enter(CastPhase::kBlurOut, 255.0f);
      return;
    case CastPhase::kBlurOut:
      phaseValue -= 500.0f * dt;
      if (phaseValue <= 0.0f) Enter(CastPhase::kPause, 0.0f);
      return;
    case CastPhase::kPause:
      phaseValue += dt;
      if (phaseValue >= 0.5f) {
        ++characterNumber;
        LookUpCharacter();
      }
      return;
    case CastPhase::kLogoFadeIn:
      phaseValue += 250.0f * dt;
      if (phaseValue >= 255.0f) Enter(CastPhase::kLogoHold, 0.0f);
      return;
    case CastPhase::kLogoHold:
      phaseValue += dt;
      if (phaseValue >= 2.5f) {
        // kDone is entered before the command line runs, so it is sent only once; Draw still shows
        // the logo in kDone, which keeps it visible during the fade out.
        Enter(CastPhase::kDone, phaseValue);
        if (eventManager)
          eventManager->RunCommandLine(
              u"fade out, scene mainmenu, action player, fade in, fade color 0", nullptr);
      }
      return;
  }
}

void CastScreen::Draw() {
  // The range tests below rely on the numeric order of CastPhase; renumbering or inserting a phase
  // means revising them.
  const int p = static_cast<int>(phase);
  const int value = static_cast<int>(phaseValue);
  if (p >= 2 && p <= 4) {
    // At value 200 the first name is drawn 200 pixels left of its place and the second 200 right;
    // both meet at 0.
    const float apart = phase == CastPhase::kNamesSlide ? static_cast<float>(value) : 0.0f;
    const int alpha = phase == CastPhase::kBlurIn ? 255 - value : 255;
    DrawPicture(firstName, -apart, alpha);
    DrawPicture(secondName, apart, alpha);
  }
  if ((p >= 1 && p <= 4) || (p >= 8 && p <= 10)) {
    int alpha = 255;
    if (phase == CastPhase::kBaseFadeIn || phase == CastPhase::kLogoFadeIn) alpha = value;
    if (phase == CastPhase::kBlurIn) alpha = 255 - value;
    DrawPicture(base, 0.0f, alpha);
  }
  if (p >= 4 && p <= 6) DrawPicture(blur, 0.0f, phase == CastPhase::kBlurHold ? 255 : value);
}

void CastScreen::OnKey(int key) {
  // Zero restarts the phases that count up, so a skip during the logo hold also puts off its own
  // menu command. Phases that count down end at the next update.
  if (SkipIntro(key)) phaseValue = 0.0f;
}

void MakeCastScreen(const ScreenWords&) { new CastScreen(); }
