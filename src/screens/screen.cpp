// The screen base: case statistics, level clock, hint meter, fades, effects and the shared
// services of the levels and mini-games.
#include "screens/screen.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/dialogue_control.h"
#include "hud/sidebar_control.h"
#include "resources/strings.h"
#include "save/save_slot.h"
#include "scene/effects/hint_ring.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "screens/manager_calls.h"
#include "screens/screen_factory.h"
#include "script/event_table.h"
#include "script/tag_store.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_draw.h"

// Carries a case's statistics through the life of a screen: the constructor loads them from the
// tag store, the destructor writes them back, and in between Update and Draw pass each frame on to
// the effects, clock, hint meter, fades and sidebar. Both ends read the "current_case" tag afresh,
// so the values go to the case that is current at destruction. `effects` owns the effects;
// `hintEffect` only points into it and must be cleared or replaced before its effect is destroyed.
// The four pointers to the current screen change together, through MakeCurrent.
Screen* currentScreen = nullptr;

namespace {

int16_t CaseNumber() { return Tag(u"current_case"); }

// The statistics' tag names are formed with the case number as it is (-1 when no case).

// A statistic, or `fallback` when its tag is missing.
int16_t Statistic(const char16_t* format, int caseNumber, int16_t fallback) {
  char16_t tag[64];
  FormatString(tag, format, caseNumber);
  const int16_t value = Tag(tag);
  // A stored -1 cannot be told from a missing tag, so it gives the fallback too.
  return value == -1 ? fallback : value;
}

void SaveStatistic(const char16_t* format, int caseNumber, int value) {
  char16_t tag[64];
  FormatString(tag, format, caseNumber);
  tagStore->SetTag(tag, value);
}

// The pause overlay is fading in, shown or fading out.
bool PauseShown() { return boxManager && boxManager->pauseState != 0; }

void OpenTimeoutBox() {
  if (boxManager)
    boxManager->OpenBox(kBoxTimeout, u"timeout", 1);
  else
    LogMessage("The level clock ran out; there is no box manager for the timeout box");
}

// Every view of the current screen points at `screen` (or at nothing).
void MakeCurrent(Screen* screen) {
  currentScreen = screen;
  currentScreenInput = screen;
  currentLevelView = screen;
  currentItemView = screen;
}

}  // namespace

Screen::Screen() {
  // Loading is unconditional because the enabling flags are still false here; a subclass sets them
  // later, and they only decide what is saved.
  LoadStatistics();
  MakeCurrent(this);
}

Screen::~Screen() {
  SaveStatistics();
  // The ring has to be stopped while `effects` still owns it; after the loop below the pointer
  // would dangle.
  if (hintEffect) hintEffect->StopEffect();
  hintEffect = nullptr;
  while (!effects.empty()) effects.pop_back();  // last to first
  // A screen constructed in the meantime has already made itself current and must stay so.
  if (currentScreen == this) MakeCurrent(nullptr);
}

void DeleteCurrentScreen() {
  Screen* screen = currentScreen;
  // Cleared before the delete, so code reached from the destructors finds no current screen. With
  // no screen at all, deleting null does nothing.
  MakeCurrent(nullptr);
  delete screen;
}

void Screen::LoadStatistics() {
  const int c = CaseNumber();
  clock.clockSeconds = Statistic(u"case%d_level_time", c, kDefaultLevelSeconds);
  hints.hintMeter = static_cast<float>(Statistic(u"case%d_hint_delta", c, 0));
  const int16_t status = Statistic(u"case%d_hint_status", c, 0);
  if (status < 0 || status > static_cast<int16_t>(HintStatus::kDraining))
    LogMessage("Case %d: hint status %d is not a known state; the meter stands still", c, status);
  // A number out of range is only logged: it is cast and kept, not replaced by a known state.
  hints.hintStatus = static_cast<HintStatus>(status);
  hints.hintCount = Statistic(u"case%d_hint_count", c, 0);
}

void Screen::SaveStatistics() const {
  if (!tagStore) return;
  const int c = CaseNumber();
  // A screen that leaves a flag off has loaded these values too, but must not write them over the
  // case's own.
  if (clockEnabled) SaveStatistic(u"case%d_level_time", c, clock.clockSeconds);
  if (hintsEnabled) {
    // The fraction of the meter is dropped.
    SaveStatistic(u"case%d_hint_delta", c, static_cast<int>(hints.hintMeter));
    SaveStatistic(u"case%d_hint_status", c, static_cast<int16_t>(hints.hintStatus));
    SaveStatistic(u"case%d_hint_count", c, hints.hintCount);
  }
}

void Screen::Update(float dt) {
  if (PauseShown()) return;
  // Effects and clock come before the box test: effects go on moving under a box, and UpdateClock
  // has its own rule for boxes.
  UpdateEffects(dt);
  UpdateClock(dt);
  if (BoxUp()) return;
  if (hintsEnabled) hints.Update(dt);
  itemFading.Update(dt);
  toolbar.Update(dt);
  if (hasSidebar && sidebar) sidebar->Update(dt);
}

void Screen::UpdateEffects(float dt) {
  // An effect's Update must not add to `effects`, since growing the vector would invalidate this
  // loop.
  for (const auto& effect : effects) effect->Update(dt);
  std::erase_if(effects, [this](const std::unique_ptr<ScreenEffect>& effect) {
    if (!effect->IsFinished()) return false;
    // The effect is destroyed by this erase, so the plain pointer to it has to go first.
    if (effect.get() == hintEffect) hintEffect = nullptr;
    return true;
  });
}

void Screen::UpdateClock(float dt) {
  if (!clockEnabled || !TimedMode()) return;
  if (BoxUp() && !clock.IsPenalised()) return;
  // Tested after the penalty rule, so a dialogue halts even a clock that is using up a penalty.
  if (DialogueRunning()) return;
  if (clock.Run(dt)) OpenTimeoutBox();
}

bool Screen::IsClockShown() const { return clockEnabled && TimedMode(); }

const char16_t* Screen::HelpPicture() const { return HelpPictureForKind(kind); }

void Screen::Draw() {
  if (hasSidebar && sidebar) sidebar->Draw();
  if (IsClockShown() && interfaceManager) {
    TextRect rect{907, 668, 1006, 697};
    // The text moves with the toolbar: an offset of 20 turns 668 to 697 into 688 to 717.
    rect.top += toolbar.DrawOffset();
    rect.bottom += toolbar.DrawOffset();
    char16_t text[16];
    FormatClock(text, clock.clockSeconds);
    DrawTextInRect(interfaceManager->fontList, 8, rect, 1, text, 255, kTextCentre | kTextMiddle);
  }
  for (const auto& effect : effects) effect->Draw();
}

void Screen::OnMouseDown(int x, int y) {
  if (hasSidebar && sidebar) sidebar->MouseDown(x, y);
}

void Screen::OnRightMouseDown(int x, int y) {
  if (hasSidebar && sidebar) sidebar->RightMouseDown(x, y);
}

void Screen::ReleaseDeviceObjects() {
  for (const auto& effect : effects) effect->ReleaseDeviceObjects();
}

void Screen::RestoreDeviceObjects() {
  for (const auto& effect : effects) effect->RestoreDeviceObjects();
}

void Screen::SlideToolbarOut(bool immediate) {
  if (hasSidebar) toolbar.SlideOut(immediate);
}

int Screen::SlideToolbarIn() {
  if (hasSidebar) toolbar.SlideIn();
  return hasSidebar;
}

// The stopped ring stays in `effects`, and `hintEffect` keeps pointing at it, until UpdateEffects
// finds it finished.
void Screen::StopHint() {
  if (hintEffect) hintEffect->StopEffect();
}

void Screen::ShowHint(SceneObject* target) {
  // Comes before the null test, so a null target still stops the old ring, while the last
  // placement and target stay as they were.
  StopHint();
  if (!target) return;
  lastHint = ComputeHintPlacement(*target);
  lastHintTarget = target;
  std::unique_ptr<ScreenEffect> ring = MakeHintEffect(lastHint);
  if (!ring) return;
  // Taken before the move, which empties `ring` but leaves the effect at its address. An older
  // ring still waiting in `effects` no longer matches `hintEffect`, so its removal does not clear
  // the new pointer.
  hintEffect = ring.get();
  AddEffect(std::move(ring));
}

std::unique_ptr<ScreenEffect> Screen::MakeHintEffect(const HintPlacement& placement) {
  return MakeHintRing(placement);
}

void Screen::PlayMatchSound() {
  if (soundSystem) soundSystem->PlaySoundFile(u"sounds\\match1.wav", 0, nullptr);
}

void Screen::LookUpEvent(WideBuffer out, const char16_t* eventName) {
  LookUpEventEnd(eventName, out);
}

namespace {

// "last_location<case>" of the current case into `stateName`, and the current scene's file name
// without its folder and its four-character extension into `location`.
void LastLocationOfScene(WideBuffer stateName, WideBuffer location) {
  int c = tagStore->GetTag(u"current_case");
  // Without a case the name is "last_location1", unlike the statistics, which use -1 unchanged.
  if (c == -1) c = 1;
  FormatString(stateName, u"last_location%d", c);
  const char16_t* base = currentScene->name;
  for (const char16_t* p = currentScene->name; *p; ++p)
    if (*p == u'\\' || *p == u'/') base = p + 1;
  CopyWide(location.data, location.capacity, base);
  const size_t length = WideLength(location.data);
  // "scenes\ward.mm1" has become "ward.mm1", 8 units, and is cut at 4 to "ward". A name shorter
  // than 4 units becomes empty.
  location.data[length >= 4 ? length - 4 : 0] = 0;
}

}  // namespace

void Screen::RecordLastLocation() {
  if (!currentScene || !tagStore) return;
  char16_t stateName[64];
  char16_t location[256];
  LastLocationOfScene(stateName, location);
  tagStore->SetState(stateName, location);
  // Without a player name the state is still set in the tag store, but no slot is written. A
  // failed save is only logged and the state stays.
  if (playerName[0] != 0 && !SaveSlot(currentSlot))
    LogMessage("The last location could not be saved to slot %d", currentSlot);
}

void Screen::LeaveLevelScene(bool finished) {
  if (!currentScene || !tagStore) return;
  if (!finished) {
    RecordLastLocation();
    return;
  }
  char16_t stateName[64];
  char16_t location[256];
  LastLocationOfScene(stateName, location);
  char16_t recorded[256];
  // A recorded location that names another scene is kept. The slot is not saved here, unlike in
  // RecordLastLocation.
  if (tagStore->GetState(stateName, recorded) && EqualsNoCase(recorded, location))
    tagStore->RemoveState(stateName);
}

void Screen::AddEffect(std::unique_ptr<ScreenEffect> effect) {
  if (effect) effects.push_back(std::move(effect));
}
