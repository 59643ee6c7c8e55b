// Spoken clues as text: the words of an audio clue shown in its list entry, for a player who
// cannot hear the clue (no sound, or hard of hearing).
//
// A clue's words are the interface string "spoken_CAPTION", CAPTION being the caption that also
// names its sound "sounds\clues\CAPTION.wav". While the options box's "Show spoken clues as
// text" is on (showClueText, base/globals.h), an entry whose clue has been played reads
// "Voice clue 3: WORDS" (its usual text, a colon and the words); while the game has no sound
// device, every entry reads so at once. While any entry shows words and the list fits one
// column (at most five entries), every cell spans the whole strip (x 220 to 880) so that a
// sentence stands on one line; a text still too wide falls back to the list's small font as
// any wide entry does. With the option off nothing changes. A clue without words keeps its
// usual text.
#pragma once

#include <vector>

#include "game/levels/word_list.h"

class ItemObject;

class ClueWords {
 public:
  // The clue of `object` has been played.
  void Heard(const ItemObject* object);
  bool WasHeard(const ItemObject* object) const;
  // Adds the words to the laid-out entries that show them (nothing while the option is off).
  // `soundOpen`: the game has a sound device.
  void Apply(std::vector<ListEntry>& entries, bool soundOpen, const ListMeasure& measure,
             const InterfaceLookup& lookup) const;

 private:
  std::vector<const ItemObject*> heard_;
};
