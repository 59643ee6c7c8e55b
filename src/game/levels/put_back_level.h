// PutBackLevel: the level where things go back where they belong (scene puzzle word "putback").
//
// Every item object of the scene starts out missing; its icon, the scene object whose name
// contains "item_CAPTION.png" (the item's caption), waits in the strip on the toolbar's list
// tab (game/levels/icon_strip.h). The player picks an icon up with a click, carries it
// over the scene and drops it with a click on the item's hit area: the item fades into the
// picture, its click command runs and its icon leaves the strip. A drop anywhere else only
// plays the miss sound and the icon stays in hand; a right click or a click on the toolbar
// (y 645 and below) returns it to the strip. No miss is ever counted, so timed mode costs
// nothing for wrong drops. A hint points at the carried item's place, or at the place of one
// of the items the strip offers; the sidebar ignores the mouse while an icon is carried, so the
// level passes a click on the ready hint button on as "action hint" itself.
//
// Which items are put back lives in the tag store like every level's list
// (game/levels/item_book.h); what is carried does not, so leaving the scene with an icon
// in hand returns it. The level decides whether each item object shows: items not put back
// stay hidden whatever their visibility condition says, also after an "update" command.
// When every item is back the completion event named after the level runs after a short
// pause and after any dialogue; a finished level entered again shows every item and
// completes at once.
//
// Actions: "reset" (every item missing again; the hint meter is kept), "hint", "showtoolbar"
// (the level starts with its toolbar held hidden).
#pragma once

#include "game/levels/hidden_object_level.h"
#include "game/levels/icon_strip.h"
#include "game/levels/item_book.h"
#include "screens/screen_factory.h"

class ItemObject;

class PutBackLevel : public HiddenObjectLevel {
 public:
  PutBackLevel();
  ~PutBackLevel() override;

  // name: at most 31 units (a longer one is cut); the count is kept but every item of the
  // scene is listed.
  void Start(const char16_t* levelName, int count);

  void Draw() override;
  void OnMouseDown(int x, int y) override;
  void OnRightMouseDown(int x, int y) override;
  void OnUpdateCommand() override { ApplyItemVisibility(); }

  const IconStrip& Strip() const { return strip; }
  // The record whose icon is carried, or null.
  const ItemRecord* Carried() const { return draggedRecord; }

  static constexpr int kToolbarTop = 645;        // a click from here down returns a carried icon
  static constexpr int kCarriedIconOffset = 50;  // the carried icon's top-left from the mouse

 private:
  void ResetLevel() override;
  ItemObject* ChooseHintTarget() const override;
  void ChooseItems();
  // Finds every record's icon by its item's caption; logs the items that have none.
  void AttachIcons();
  // Item objects put back show, every other item object of the scene is hidden.
  void ApplyItemVisibility();
  void Drop(int x, int y);
  void ReturnIcon();
  void CheckLevelDone(bool forced);
  void DrawIcons();

  IconStrip strip;
  ItemRecord* draggedRecord = nullptr;  // one of the book's records, or null
};

// The maker of the kinds list's "putback" row: "putback NAME COUNT", in a scene or after
// "puzzle".
void MakePutBackLevel(const ScreenWords& words);
