/*
 * Maps the record list to cells, once for clicks and once for drawing. Both walks use the found
 * flags and timers as they stand at the call, so the icons move only while ItemBook::UpdateTimers
 * advances those timers.
 */
#include "game/levels/icon_strip.h"

ItemRecord* IconStrip::RecordAt(const Records& records, int x, int y, int yOff) const {
  int cell = 0;
  for (const auto& record : records) {
    if (cell >= visibleSlots) break;
    if (record->found) {
      if (record->foundTimer < ItemRecord::kFoundTimerEnd) return nullptr;
      continue;
    }
    // With yOff 0, cell 1 answers for x from 335 to 424 and y from 659 to 748.
    const int left = kLeft + kStep * cell + kCellMargin;
    const int top = kTop + yOff + kCellMargin;
    const int inner = kCellSize - 2 * kCellMargin;
    if (x >= left && x < left + inner && y >= top && y < top + inner) return record.get();
    ++cell;
  }
  return nullptr;
}

std::vector<IconPlacement> IconStrip::Layout(const Records& records, const ItemRecord* carried,
                                             int yOff) const {
  std::vector<IconPlacement> out;
  float slide = 0.0f;
  int cell = 0;     // cells taken so far, fading icons included
  int waiting = 0;  // icons still to be put back drawn so far
  for (const auto& record : records) {
    if (waiting >= visibleSlots) break;
    const bool fading = record->found != 0;
    if (fading && record->foundTimer >= kFadeSeconds) continue;
    IconPlacement place;
    place.record = record.get();
    place.x = static_cast<float>(kLeft + kStep * cell) - slide;
    place.y = static_cast<float>(kTop + yOff);
    if (fading) {
      place.alpha = static_cast<int>(kHalfOpacity - kHalfOpacity * record->foundTimer);
      // Added after this icon's own x is set, so only later icons move. At 0.25 s they shift 27.5
      // pixels; near 1 s the shift approaches 110, a whole cell, so dropping the record then
      // causes no jump.
      slide += kStep * record->foundTimer;
    } else {
      place.alpha = record.get() == carried ? kHalfOpacity : 255;
      ++waiting;
    }
    ++cell;
    out.push_back(place);
  }
  return out;
}
