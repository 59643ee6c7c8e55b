// ListLevel: the main hidden-object level. The player searches the scene for the item objects
// the list on the toolbar's list tab names.
//
// The list comes as words (scene word and puzzle word "ho"), as silhouettes of the items
// ("sil") or as numbered audio clues that speak a hint when clicked ("ac"):
//   "ho NAME COUNT [GROUPS]"   in a scene's puzzle text or after "puzzle".
// COUNT items are chosen: the always-chosen items of the level's group first, then items drawn
// at random among those of group 0 that suit the presentation (a silhouette for "sil", a clue
// for "ac"). Objects that share a caption form one entry with a count of those left (at most
// 11; not in silhouette mode, where each is its own entry). A COUNT of 0 with GROUPS above 0
// is group mode: every item of a group other than 0 is listed, in scene order, in one wide
// cell. The labels come from scenes\NAME.txt (game/levels/level_labels.h); without one an
// entry shows its caption.
//
// Only the first 15 open entries (6 silhouettes, 10 clues) can be found; a later one becomes
// findable as earlier ones are found. An item that needs a tool is found only when the
// sidebar's tool is applied to it: its click command variant with a "use TOOL" condition runs
// (the tool is used up); a variant whose text contains "nomatch" runs, uses up the tool and
// counts as a miss; an item whose command contains "noflash" skips the found animation. A hint
// on such an item also marks the tool it needs in the sidebar (scene/needed_tool.h). A
// click on a clue entry plays "sounds\clues\CAPTION.wav" and is never a miss. Misses,
// penalties, hints, leaving and coming back, and the completion event work as in the
// difference level (game/levels/difference_level.h); the items fade in when the level
// starts and out when it is done.
//
// Actions: "reset" (a fresh list; the hint meter is kept) and "hint".
#pragma once

#include <vector>

#include "game/levels/clue_words.h"
#include "game/levels/hidden_object_level.h"
#include "game/levels/item_book.h"
#include "game/levels/word_list.h"
#include "screens/screen_factory.h"

class ItemObject;

class ListLevel : public HiddenObjectLevel {
 public:
  explicit ListLevel(ListMode listMode = ListMode::Words);
  ~ListLevel() override;

  // name: at most 31 units (a longer one is cut); count: the entries to choose; groups above 0
  // with a count of 0 is group mode.
  void Start(const char16_t* levelName, int count, int groups);

  void Draw() override;
  void OnMouseDown(int x, int y) override;

  ListMode Mode() const { return mode; }
  bool IsGroupMode() const { return currentGroup != 0; }
  int VisibleSlots() const { return visibleSlots; }
  // The list as it stands now (texts, cells and boxes).
  const std::vector<ListEntry>& Entries();
  // The entries not yet found, one a line, as the list shows them (words and audio clues
  // alike; silhouettes by their captions).
  std::u16string SpokenList() const override;
  // How the list measures its texts: the interface manager's fonts unless replaced.
  void UseMeasure(ListMeasure listMeasure) { measure = std::move(listMeasure); }

  static constexpr int kToolbarTop = 640;  // clicks below this belong to the toolbar

 private:
  void ResetLevel() override;
  ItemObject* ChooseHintTarget() const override;
  void ChooseItems();
  void LoadLabels();
  void CheckLevelDone(bool forced);
  void PlayClue(int x, int y);
  // Tries to find `object` through the open entries in play; true when the click is spent
  // (found, or a wrong tool used: a miss already counted).
  bool TryFind(ItemObject& object);
  void Found(ItemRecord& record, ItemObject& object, const char16_t* command);

  ListMode mode;
  int16_t visibleSlots;
  ListMeasure measure;
  std::vector<ListEntry> entries;
  std::vector<SilhouettePlace> silhouettes;
  std::vector<const ItemObject*> quietFinds;  // found without the animation ("noflash")
  bool reportedMissingClue = false;
  ClueWords clueWords;  // the clues played, for "Show spoken clues as text"
};

// The makers of the kinds list's "ho" (words), "sil" (silhouettes) and "ac" (audio clues) rows:
// "ho NAME COUNT [GROUPS]".
void MakeWordLevel(const ScreenWords& words);
void MakeSilhouetteLevel(const ScreenWords& words);
void MakeClueLevel(const ScreenWords& words);
