// BoxManager: opening, suspending, closing and reporting boxes; the pause overlay; the
// "buttonbox" and "killbox" commands.
#include "ui/boxes/box_manager.h"

#include "base/globals.h"
#include "base/log.h"
#include "platform/speech.h"
#include "resources/strings.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "ui/interface_manager.h"
#include "ui/text/text_fit.h"

// Keeps at most two boxes, one taking input and one suspended beneath it, and turns the end of a
// box into the keyword the event manager gets. OpenBox makes and shows a box; closing is then
// raised, by KillBox for instance, and Update does the rest once the box's alpha is exactly 0. The
// pause overlay runs on its own state beside the boxes, and active stays set until both are gone.
BoxManager* boxManager = nullptr;

bool BoxUp() { return boxManager && boxManager->active; }

namespace {

// From 0 to 224 at this rate takes about 0.45 seconds; a frame of 0.02 seconds adds 10.
constexpr float kPauseFadePerSecond = 500.0f;
constexpr float kPauseAlphaFull = 224.0f;

CommandResult ButtonBoxCommand(EventManager&, const CommandRecord& command) {
  // With no manager nothing could report the end of a box, so the command finishes at once instead
  // of blocking.
  if (!boxManager) return CommandResult::kDone;
  const int32_t type = ParseInteger(command.param1);
  boxManager->OpenBox(static_cast<int16_t>(type), command.param2, 0);
  return CommandResult::kBlocks;
}

CommandResult KillBoxCommand(EventManager&, const CommandRecord&) {
  if (boxManager) boxManager->KillBox();
  return CommandResult::kDone;
}

}  // namespace

void BindBoxCommands() {
  BindCommand(u"buttonbox", &ButtonBoxCommand);
  BindCommand(u"killbox", &KillBoxCommand);
}

BoxManager::BoxManager() { boxManager = this; }

BoxManager::~BoxManager() {
  delete current;
  delete underneath;
  current = underneath = nullptr;
  // Clears the global only if it still points here, so a manager created later stays registered.
  if (boxManager == this) boxManager = nullptr;
}

const char16_t* BoxManager::CommandKeywordFor(int16_t type) {
  switch (type) {
    case kBoxClue:
      return u"cluebox";
    case kBoxStory:
      return u"storybox";
    case kBoxLetter:
      return u"letterbox";
    default:
      return u"buttonbox";
  }
}

void BoxManager::OpenBox(int16_t type, const char16_t* text, int replace) {
  // With A suspended under B, opening C without replace deletes A and suspends B. With replace, B
  // is deleted and A stays suspended under C.
  if (current) {
    if (replace) {
      delete current;
      // A close pending on the deleted box must not carry over to the new one.
      closing = 0;
    } else {
      delete underneath;
      underneath = current;
      underneath->interactive = 0;
    }
    current = nullptr;
  }
  Box* box = CreateBoxForType(type);
  current = box;
  box->Open(type, text);
  // Asked for after Open, which fills the text: a clue box's description is empty until then.
  Speak(box->SpokenText());
  active = 1;
  if (currentScene) ResetHotspots(currentScene);
}

void BoxManager::OpenPauseMenu() { OpenBox(kBoxPauseMenu, nullptr, 0); }

void BoxManager::Update(float dt) {
  if (pauseState == 1 && pauseAlpha < kPauseAlphaFull) {
    pauseAlpha += kPauseFadePerSecond * dt;
    if (pauseAlpha > kPauseAlphaFull) pauseAlpha = kPauseAlphaFull;
  } else if (pauseState == 2) {
    // Also ends an overlay dismissed before its fade-in left 0.
    pauseAlpha -= kPauseFadePerSecond * dt;
    if (pauseAlpha <= 0.0f) {
      pauseAlpha = 0.0f;
      pauseState = 0;
      if (!current) active = 0;
    }
  }
  // Runs ahead of the closing check, so a fade that ends in this frame is also reported in it.
  if (current) current->Update(dt);
  if (!closing) return;
  if (!current) {
    closing = 0;
    return;
  }
  // An exact comparison, so a fade has to stop on 0 itself; KillBox stores that value directly.
  if (current->alpha != 0.0f) return;
  // Gone: the suspended box comes back before the report, so that a command the report starts
  // (another box) finds the manager in its settled state.
  const char16_t* keyword = CommandKeywordFor(current->type);
  closing = 0;
  delete current;
  current = underneath;
  underneath = nullptr;
  if (current)
    current->interactive = 1;
  else if (pauseState == 0)
    active = 0;
  if (eventManager) eventManager->CommandDone(keyword);
}

void BoxManager::Draw() {
  if (!active) return;
  if (underneath) underneath->Draw();
  if (current) current->Draw();
  if (pauseState == 0) return;
  const int opacity = static_cast<int>(pauseAlpha);
  DrawOverlay(opacity, nullptr, false);
  if (!interfaceManager) return;
  char16_t text[512];
  interfaceManager->GetInterfaceText(u"pause", text);
  const TextRect screen{0, 0, kScreenWidth, kScreenHeight};
  DrawTextFitted(interfaceManager->fontList, 4, screen, 1, text, opacity,
                 kTextCentre | kTextMiddle);
}

void BoxManager::ShowPause(int fadeIn) {
  // Also refuses while an overlay is fading out (state 2); that fade runs to its end first.
  if (pauseState != 0) return;
  if ((current && current->type == kBoxPauseMenu) ||
      (underneath && underneath->type == kBoxPauseMenu))
    return;
  if (currentScene && ContainsNoCase(currentScene->name, u"mainmenu")) return;
  active = 1;
  pauseState = 1;
  pauseAlpha = fadeIn ? 0.0f : kPauseAlphaFull;
}

void BoxManager::HidePause() { pauseState = 2; }

void BoxManager::MouseDown(int x, int y) {
  if (pauseState != 0) {
    HidePause();
    return;
  }
  if (current) current->MouseDown(x, y);
}

// Not held back by the overlay: a box pressed before it came up still gets the release.
void BoxManager::MouseUp(int x, int y) {
  if (current) current->MouseUp(x, y);
}

void BoxManager::KeyChar(char16_t ch) {
  if (pauseState != 0) {
    HidePause();
    return;
  }
  if (current) current->KeyChar(ch);
}

// Only marks the box, which outlives this call; the deletion and the report are left to Update.
void BoxManager::KillBox() {
  if (!current) return;
  current->alpha = 0.0f;
  closing = 1;
}

void BoxManager::ReleaseDeviceObjects() {
  if (current) current->ReleaseDeviceObjects();
  if (underneath) underneath->ReleaseDeviceObjects();
}

void BoxManager::RestoreDeviceObjects() {
  if (current) current->RestoreDeviceObjects();
  if (underneath) underneath->RestoreDeviceObjects();
}
