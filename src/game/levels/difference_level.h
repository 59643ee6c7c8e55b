// DifferenceLevel: the spot-the-difference level (scene puzzle word "std").
//
// The scene shows two 512-pixel-wide versions of one picture; the differences are its item
// objects. A click is tested where it falls and, above the toolbar's tabs (y below 608), also
// at the mirrored point in the other half. Three misses in a row in timed mode cost a penalty
// (the clock runs ten times as fast for 3 seconds, and the "miss" box opens). The list of
// differences survives leaving the scene through the tag store (game/levels/item_book.h);
// a level finished before completes again at once when it is entered. When every difference
// of the current group is found, the completion event named after the level runs after a
// short pause and after any dialogue.
//
// Actions: "reset" (a fresh list; the hint meter is kept), "hint", "showtoolbar".
#pragma once

#include "game/levels/hidden_object_level.h"
#include "game/levels/item_book.h"
#include "screens/screen_factory.h"

class ItemObject;

class DifferenceLevel : public HiddenObjectLevel {
 public:
  DifferenceLevel();
  ~DifferenceLevel() override;

  // name: at most 31 units (a longer one is cut); count: the differences to find.
  void Start(const char16_t* levelName, int count);

  void Draw() override;
  // The count of differences left, as the list tab shows it.
  std::u16string SpokenList() const override;
  void OnMouseDown(int x, int y) override;

  // The point in the other half: x + 512 left of the middle, x - 512 right of it.
  static int MirrorX(int x) { return x < 512 ? x + 512 : x - 512; }

  static constexpr int kToolbarTop = 640;    // clicks below this belong to the toolbar
  static constexpr int kMirrorBottom = 608;  // the mirror works above the tab strip

 private:
  void ResetLevel() override;
  ItemObject* ChooseHintTarget() const override;
  void ChooseItems();
  void Find(ItemRecord& record, ItemObject& object);
  // Ends the level when every item of the current group is found (or `forced`).
  void CheckLevelDone(bool forced);
  // The record and object under (x, y) that can still be found, if any.
  bool ItemUnder(int x, int y, ItemRecord** record, ItemObject** object);
};

// The maker of the kinds list's "std" row: "std NAME COUNT", in a scene or after "puzzle".
void MakeDifferenceLevel(const ScreenWords& words);
