// HiddenObjectLevel: what the hidden-object levels (difference, list, put-back) share.
//
// A level is a screen of the hidden-object kind with the sidebar, hints and the clock. It keeps
// the items to find in an ItemBook (game/levels/item_book.h), counts misses in a row
// (MissCounter), and answers the sidebar's hint button: the meter drains and a hint ring turns
// round the item the level's kind chooses. Its actions are "reset" (the kind's fresh start),
// "hint" and, for the levels that start with the toolbar held hidden, "showtoolbar". Deleting
// it records the scene as the case's last location unless the level is done.
#pragma once

#include "game/levels/item_book.h"
#include "screens/screen.h"

class ItemObject;

class HiddenObjectLevel : public Screen {
 public:
  ~HiddenObjectLevel() override;

  void Update(float dt) override;  // the screen's update, then the found items' timers
  void OnAction(const char16_t* action, const char16_t*, const char16_t*) override;
  int IsLevelDone() override { return levelDone ? 1 : 0; }

  const ItemBook& Book() const { return book; }
  const MissCounter& Misses() const { return misses; }
  ItemObject* HintTarget() const { return hintTarget; }

  static constexpr float kMissPenaltySeconds = 3.0f;

 protected:
  HiddenObjectLevel();

  // The start's name: at most 31 units (a longer one is cut and logged), which the book takes
  // for its tags and states; the group and the done flag start at 0.
  void TakeLevelName(const char16_t* levelName);
  // Holds the toolbar hidden until the scene's "action showtoolbar".
  void HoldToolbarUntilShown();
  // A click that found nothing: the miss sound; the third in a row in timed mode costs the
  // penalty (the clock runs ten times as fast for 3 s, and the "miss" box opens).
  void Miss();
  // The sidebar's hint button: the meter drains and a ring marks ChooseHintTarget's choice.
  void Hint();

  // "action reset": the kind's fresh start (the hint meter is kept).
  virtual void ResetLevel() = 0;
  // The item a hint points at; null for none.
  virtual ItemObject* ChooseHintTarget() const = 0;

  ItemBook book;
  MissCounter misses;
  ItemObject* hintTarget = nullptr;  // plain reference into the scene

 private:
  bool toolbarHeldUntilShown = false;
};
