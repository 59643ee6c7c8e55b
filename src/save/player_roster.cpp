// The player roster: closing gaps between save slots and removing a player.
#include "save/player_roster.h"

#include "base/log.h"
#include "base/utf.h"

// Walks the slots upward, renaming files down and keeping the names array in step; RenameSlot
// refuses an existing target, so lower numbers must be free first.
int ReadRoster(RosterNames& names, int* currentSlot) {
  int count = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    char16_t name[32] = {};
    if (!ReadSlotName(slot, name)) continue;
    // With slots 1 and 3 in use, slot 3 arrives with count 1 and gets target 2.
    const int target = count + 1;
    if (slot != target) {
      if (!RenameSlot(slot, target)) {
        LogMessage("Players: slot %d could not move to slot %d", slot, target);
        continue;
      }
      LogMessage("Players: slot %d moved to slot %d to close a gap", slot, target);
      // Later slots are all above target, so the new value cannot match again.
      if (currentSlot && *currentSlot == slot) *currentSlot = target;
    }
    CopyWide(names[count], 32, name);
    ++count;
  }
  for (int i = count; i < kSlotCount; ++i) names[i][0] = 0;
  return count;
}

bool RemoveFromRoster(RosterNames& names, int count, int slot) {
  if (count > kSlotCount) count = kSlotCount;
  // Also rejects a count of 0, keeping names[count - 1] below in range.
  if (slot < 1 || slot > count) return false;
  DeleteSlot(slot);
  for (int later = slot + 1; later <= count; ++later) {
    if (!RenameSlot(later, later - 1))
      LogMessage("Players: slot %d could not move to slot %d", later, later - 1);
    CopyWide(names[later - 2], 32, names[later - 1]);
  }
  names[count - 1][0] = 0;
  return true;
}
