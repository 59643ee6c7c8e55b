/*
 * Turns scene actions and fruitless clicks into the effects the searching levels share. A derived
 * level calls TakeLevelName before it fills the book, because the book builds its state names from
 * that name, and it supplies ResetLevel and ChooseHintTarget for what differs. The done flag
 * blocks a late "showtoolbar" and is handed on when the level is destroyed.
 */
#include "game/levels/hidden_object_level.h"

#include "audio/sound_system.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/sidebar_control.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/needed_tool.h"
#include "screens/manager_calls.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"

HiddenObjectLevel::HiddenObjectLevel() {
  kind = kScreenHiddenObject;
  hasSidebar = true;
  hintsEnabled = true;
  clockEnabled = true;
  if (sidebar) sidebar->ShowTab(0);
}

HiddenObjectLevel::~HiddenObjectLevel() {
  book.Clear();
  LeaveLevelScene(levelDone);
}

void HiddenObjectLevel::TakeLevelName(const char16_t* levelName) {
  if (WideLength(levelName) > 31)
    LogMessage("Level name '%s' is longer than 31 characters and was cut",
               ToUtf8(levelName).c_str());
  CopyWide(name, 32, levelName ? levelName : u"");
  // The book gets the cut copy, not the argument, so its tag names agree with the `name` that
  // CompleteLevel uses.
  book.SetLevelName(name);
  currentGroup = 0;
  levelDone = false;
}

void HiddenObjectLevel::HoldToolbarUntilShown() {
  toolbarHeldUntilShown = true;
  toolbar.SlideOut(true);
}

void HiddenObjectLevel::Update(float dt) {
  Screen::Update(dt);
  book.UpdateTimers(dt);
}

void HiddenObjectLevel::OnAction(const char16_t* action, const char16_t*, const char16_t*) {
  if (EqualsNoCase(action, u"reset"))
    ResetLevel();
  else if (EqualsNoCase(action, u"hint"))
    Hint();
  else if (toolbarHeldUntilShown && EqualsNoCase(action, u"showtoolbar") && !levelDone)
    SlideToolbarIn();
}

void HiddenObjectLevel::Miss() {
  PlaySound(u"sounds\\miss.wav");
  // In timed mode the first and second misses in a row end here; the third goes on to the penalty.
  if (misses.Miss(TimedMode()) != MissCounter::Outcome::Penalty) return;
  clock.penaltySeconds = kMissPenaltySeconds;
  if (boxManager) boxManager->OpenBox(kBoxMiss, u"miss", 0);
  if (soundSystem) soundSystem->StopSoundFile(u"penalty");
  PlaySound(u"sounds\\penalty.wav");
}

void HiddenObjectLevel::Hint() {
  // Draining starts before a target is chosen, so a hint that finds nothing to mark still costs
  // the meter.
  hints.StartDraining();
  hintTarget = ChooseHintTarget();
  if (!hintTarget) return;
  PlaySound(u"sounds\\hint1.wav");
  ShowHint(hintTarget);
  // An item found only with a tool: the sidebar also marks the tool it needs.
  if (hintTarget->needsTool && sidebar) sidebar->MarkTool(NeededTool(*hintTarget).c_str());
}
