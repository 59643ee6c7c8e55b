// The screen base: case statistics, level clock, hint meter, fades, effects and the shared
// services of the levels and mini-games.
#include "screens/screen.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "save/save_slot.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"
#include "ui/interface_manager.h"
#include "ui/text/text_draw.h"

Screen* currentScreen = nullptr;
ScreenHooks screenHooks;

namespace {

// The tag, or -1 when it or the tag store is missing.
int16_t Tag(const char16_t* name) { return tagStore ? tagStore->GetTag(name) : -1; }

int16_t CaseNumber() { return Tag(u"current_case"); }

void StatName(WideBuffer out, const char16_t* format, int caseNumber) {
  FormatString(out, format, caseNumber);
}

bool BoxPaused() { return screenHooks.boxPaused && screenHooks.boxPaused(); }
bool BoxActive() { return screenHooks.boxActive && screenHooks.boxActive(); }
bool DialogueShowing() { return DialogueIsActive(); }
bool TimedMode() { return Tag(u"timed_mode") > 0; }

}  // namespace

Screen::Screen() {
  const int c = CaseNumber();
  char16_t tag[64];
  StatName(tag, u"case%d_level_time", c);
  clockSeconds = Tag(tag);
  if (clockSeconds == -1) clockSeconds = kDefaultLevelSeconds;
  StatName(tag, u"case%d_hint_delta", c);
  const int16_t delta = Tag(tag);
  hintMeter = delta == -1 ? 0.0f : static_cast<float>(delta);
  StatName(tag, u"case%d_hint_status", c);
  hintStatus = Tag(tag);
  if (hintStatus == -1) hintStatus = 0;
  StatName(tag, u"case%d_hint_count", c);
  hintCount = Tag(tag);
  if (hintCount == -1) hintCount = 0;

  currentScreen = this;
  currentScreenInput = this;
}

Screen::~Screen() {
  const int c = CaseNumber();
  char16_t tag[64];
  if (tagStore && clockEnabled) {
    StatName(tag, u"case%d_level_time", c);
    tagStore->SetTag(tag, clockSeconds);
  }
  if (tagStore && hintsEnabled) {
    StatName(tag, u"case%d_hint_delta", c);
    tagStore->SetTag(tag, static_cast<int>(hintMeter));
    StatName(tag, u"case%d_hint_status", c);
    tagStore->SetTag(tag, hintStatus);
    StatName(tag, u"case%d_hint_count", c);
    tagStore->SetTag(tag, hintCount);
  }
  if (auto* ring = dynamic_cast<ScreenEffect*>(hintEffect)) ring->StopEffect();
  hintEffect = nullptr;
  for (auto it = effects.rbegin(); it != effects.rend(); ++it) delete *it;
  effects.clear();
  if (currentScreen == this) {
    currentScreen = nullptr;
    currentScreenInput = nullptr;
  }
}

void DeleteCurrentScreen() {
  Screen* screen = currentScreen;
  currentScreen = nullptr;
  currentScreenInput = nullptr;
  delete screen;
}

void Screen::Update(float dt) {
  if (BoxPaused()) return;
  UpdateEffects(dt);
  UpdateClock(dt);
  if (BoxActive()) return;
  if (hintsEnabled) UpdateHintMeter(dt);
  UpdateFades(dt);
  if (hasSidebar && screenHooks.sidebarUpdate) screenHooks.sidebarUpdate(dt);
}

void Screen::UpdateEffects(float dt) {
  for (SceneObject* effect : effects) effect->Update(dt);
  size_t kept = 0;
  for (SceneObject* effect : effects) {
    const auto* life = dynamic_cast<const ScreenEffect*>(effect);
    if (life && life->IsFinished()) {
      if (effect == hintEffect) hintEffect = nullptr;
      delete effect;
    } else {
      effects[kept++] = effect;
    }
  }
  effects.resize(kept);
}

void Screen::UpdateClock(float dt) {
  if (!clockEnabled || !TimedMode()) return;
  if (BoxActive() && penaltySeconds <= 0.0f) return;
  if (DialogueShowing()) return;
  clockFraction += dt;
  if (penaltySeconds > 0.0f) {
    clockFraction += 9.0f * dt;
    penaltySeconds -= dt;
    if (penaltySeconds <= 0.0f) penaltySeconds = 0.0f;
  }
  while (clockFraction >= 1.0f) {
    clockFraction -= 1.0f;
    if (clockSeconds <= 0) continue;
    --clockSeconds;
    if (clockSeconds <= 0) {
      if (screenHooks.openTimeoutBox) screenHooks.openTimeoutBox();
      else LogMessage("The level clock ran out; there is no box manager for the timeout box");
    }
  }
}

void Screen::UpdateHintMeter(float dt) {
  switch (hintStatus) {
    case 0: {
      const float rate = std::max(0.5f, 3.0f - 0.5f * static_cast<float>(hintCount));
      hintMeter += dt * rate;
      if (hintMeter >= kHintMeterFull) {
        hintMeter = kHintMeterFull;
        hintStatus = 1;
      }
      break;
    }
    case 2:
      hintMeter -= 25.0f * dt;
      if (hintMeter <= 0.0f) {
        hintMeter = 0.0f;
        ++hintCount;
        hintStatus = 0;
      }
      break;
    default:
      break;
  }
}

void Screen::UpdateFades(float dt) {
  if (itemFadeState == 1) {
    itemFade -= 500.0f * dt;
    if (itemFade <= 0.0f) {
      itemFade = 0.0f;
      itemFadeState = 0;
    }
  } else if (itemFadeState == 2) {
    itemFade = std::min(255.0f, itemFade + 500.0f * dt);
  }
  if (toolbarState == 1) {
    toolbarOffset -= 500.0f * dt;
    if (toolbarOffset <= 0.0f) {
      toolbarOffset = 0.0f;
      toolbarState = 0;
    }
  } else if (toolbarState == 2) {
    toolbarOffset = std::min(kToolbarHidden, toolbarOffset + 500.0f * dt);
  }
}

void Screen::FormatClock(WideBuffer out, int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  char16_t digits[8] = {};
  const int values[2] = {minutes, rest};
  // "%02d:%02d": FormatString has no width, so the two digits are made here.
  int at = 0;
  for (int part = 0; part < 2; ++part) {
    int value = values[part];
    char16_t text[16];
    FormatString(text, u"%d", value);
    if (value >= 0 && value < 10 && at < 6) digits[at++] = u'0';
    for (int i = 0; text[i] != 0 && at < 7; ++i) digits[at++] = text[i];
    if (part == 0 && at < 7) digits[at++] = u':';
  }
  digits[at] = 0;
  CopyWide(out.data, out.capacity, digits);
}

void Screen::Draw() {
  if (hasSidebar && screenHooks.sidebarDraw) screenHooks.sidebarDraw();
  if (clockEnabled && TimedMode() && interfaceManager) {
    TextRect rect{907, 668, 1006, 697};
    if (toolbarState > 0) {
      rect.top += static_cast<int>(toolbarOffset);
      rect.bottom += static_cast<int>(toolbarOffset);
    }
    char16_t text[16];
    FormatClock(text, clockSeconds);
    DrawTextInRect(interfaceManager->fontList, 8, rect, 1, text, 255, kTextCentre | kTextMiddle);
  }
  for (SceneObject* effect : effects) effect->Draw();
}

void Screen::OnMouseDown(int x, int y) {
  if (hasSidebar && screenHooks.sidebarMouseDown) screenHooks.sidebarMouseDown(x, y);
}

void Screen::OnRightMouseDown(int x, int y) {
  if (hasSidebar && screenHooks.sidebarRightMouseDown) screenHooks.sidebarRightMouseDown(x, y);
}

void Screen::ReleaseDeviceObjects() {
  for (SceneObject* effect : effects) effect->OnDeviceLost();
}

void Screen::RestoreDeviceObjects() {
  for (SceneObject* effect : effects) effect->OnDeviceReset();
}

void Screen::SlideToolbarOut(bool immediate) {
  if (!hasSidebar || toolbarState == 2) return;
  toolbarState = 2;
  toolbarOffset = immediate ? kToolbarHidden : 0.0f;
}

int Screen::SlideToolbarIn() {
  if (hasSidebar) {
    toolbarOffset = kToolbarHidden;
    toolbarState = 1;
  }
  return hasSidebar;
}

HintPlacement ComputeHintPlacement(const SceneObject& target) {
  HintPlacement place;
  const int16_t w = target.imageWidth;
  const int16_t h = target.imageHeight;
  place.centreX = static_cast<int>(target.position[0] + static_cast<float>(w / 2));
  place.centreY = static_cast<int>(target.position[1] + static_cast<float>(h / 2));
  int sizeA = h;
  int sizeB = h;
  if (ContainsNoCase(target.name, u"blankitem")) {
    if (!target.hitRect.IsEmpty()) {
      const HitRect& r = target.hitRect;
      sizeA = r.right - r.left;
      sizeB = r.bottom - r.top;
      place.centreX = r.left + sizeA / 2;
      place.centreY = r.top + sizeB / 2;
    } else {
      int minX = 1025, minY = 769, maxX = -1, maxY = -1;
      for (const HitPoint& point : target.hitPolygon) {
        minX = std::min(minX, static_cast<int>(point.x));
        minY = std::min(minY, static_cast<int>(point.y));
        maxX = std::max(maxX, static_cast<int>(point.x));
        maxY = std::max(maxY, static_cast<int>(point.y));
      }
      sizeA = maxX - minX;
      sizeB = maxY - minY;
      place.centreX = minX + sizeA / 2;
      place.centreY = minY + sizeB / 2;
    }
  }
  place.radius = std::min(150, std::max(sizeA / 2, sizeB));
  place.sparkCount = std::clamp(place.radius / 3, 12, 50);
  return place;
}

void Screen::ShowHint(SceneObject* target) {
  if (auto* ring = dynamic_cast<ScreenEffect*>(hintEffect)) ring->StopEffect();
  if (!target) return;
  lastHint = ComputeHintPlacement(*target);
  lastHintTarget = target;
  if (!screenHooks.makeHintRing) return;
  SceneObject* ring = screenHooks.makeHintRing(lastHint);
  if (!ring) return;
  AddEffect(ring);
  hintEffect = ring;
}

void Screen::PlayMatchSound() {
  if (soundSystem) soundSystem->PlaySoundFile(u"sounds\\match1.wav", 0, nullptr);
}

void Screen::LookUpEvent(WideBuffer out, const char16_t* eventName) {
  if (!out) return;
  out.data[0] = 0;
  TextFile* file = OpenTextFile(u"text\\events.txt");
  if (!file) return;
  char16_t line[1025];
  while (ReadTextLine(line, 1025, file)) {
    char16_t* state = nullptr;
    const char16_t* first = NextTokenR(line, u"\t\n", &state);
    if (!first || !EqualsNoCase(first, eventName)) continue;
    const char16_t* field = nullptr;
    for (int i = 0; i < 3; ++i) field = NextTokenR(nullptr, u"\t\n", &state);
    if (field) {
      char16_t text[512];
      Unquote(text, field);
      if (WideLength(field) > 511) LogMessage("Event %s: the command line was cut to 511 units",
                                              ToUtf8(eventName).c_str());
      CopyWide(out.data, out.capacity, text);
    }
    break;
  }
  CloseTextFile(file);
}

void Screen::RecordLastLocation() {
  if (!currentScene || !tagStore) return;
  int c = Tag(u"current_case");
  if (c == -1) c = 1;
  // The scene's file name without its folder and its four-character extension.
  const char16_t* base = currentScene->name;
  for (const char16_t* p = currentScene->name; *p; ++p)
    if (*p == u'\\' || *p == u'/') base = p + 1;
  char16_t location[256];
  CopyWide(location, 256, base);
  const size_t length = WideLength(location);
  location[length >= 4 ? length - 4 : 0] = 0;
  char16_t stateName[64];
  FormatString(stateName, u"last_location%d", c);
  tagStore->SetState(stateName, location);
  if (playerName[0] != 0 && !SaveSlot(currentSlot))
    LogMessage("The last location could not be saved to slot %d", currentSlot);
}

void Screen::AddEffect(SceneObject* effect) {
  if (effect) effects.push_back(effect);
}
