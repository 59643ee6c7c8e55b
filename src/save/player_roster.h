// The player roster: the saved players as a list without gaps.
//
// The players box lists the players by slot and relies on the slots in use being exactly 1 to
// the player count: row i is slot i + 1. These operations keep the files that way and a list
// of names in step with them. ReadRoster reads every slot's name and closes a gap it finds
// (a slot after a missing one is renamed down); RemoveFromRoster deletes one player and renames
// every later slot one down. A slot that cannot be renamed is logged and stays where it is
// (ReadRoster then leaves it out of the list).
#pragma once

#include "save/save_slot.h"

// Entry i is the name of the player in slot i + 1; entries past the last player are empty.
using RosterNames = char16_t[kSlotCount][32];

// Fills `names` from the slots, closing gaps, and returns the number of players. When the
// slot `*currentSlot` moves, `*currentSlot` follows it (the caller saves the settings).
int ReadRoster(RosterNames& names, int* currentSlot);

// Deletes the save of `slot` (1 to `count`), renames each later slot one down and moves the
// names with them; the last entry is emptied. False, with nothing changed, for a slot outside
// 1 to `count`.
bool RemoveFromRoster(RosterNames& names, int count, int slot);
