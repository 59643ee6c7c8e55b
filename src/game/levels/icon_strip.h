// IconStrip: the row of item icons the put-back level offers on the toolbar's list tab.
//
// The strip shows the icons of the items not yet put back, in list order, one per cell of
// 100 by 100 pixels; the first cell's top-left is (220, 654), each next one 110 pixels to the
// right, and at most `visibleSlots` waiting icons are offered at once. When an item is put
// back its icon fades from half opacity to nothing over a second while the icons after it
// slide one cell to the left, so that the next waiting icon enters at the right. For 1.5
// seconds after a put-back nothing at the gap or right of it can be picked up: the icons
// there are still on the move. The carried icon stays in its cell at half opacity.
//
// The strip is layout alone, over the level's records (game/levels/item_book.h): where
// each icon is drawn and how opaque, and which record a click in the strip picks. The level
// owns the records, draws the icons and moves the strip down with the toolbar (`yOff`).
#pragma once

#include <memory>
#include <vector>

#include "game/levels/item_book.h"

struct IconPlacement {
  const ItemRecord* record = nullptr;
  float x = 0.0f;  // the icon's top-left
  float y = 0.0f;
  int alpha = 255;
};

class IconStrip {
 public:
  using Records = std::vector<std::unique_ptr<ItemRecord>>;

  static constexpr int kLeft = 220;
  static constexpr int kTop = 654;
  static constexpr int kCellSize = 100;
  static constexpr int kStep = 110;
  static constexpr int kCellMargin = 5;  // a click must be this far inside a cell
  static constexpr int kDefaultSlots = 6;
  static constexpr float kFadeSeconds = 1.0f;  // a put-back icon's fade and the slide after it
  // The clip of the strip while the toolbar rests: x 220, y 654, 662 by 100.
  static constexpr int kClipWidth = 662;
  static constexpr int kClipHeight = 100;
  static constexpr int kHalfOpacity = 128;

  // The record whose cell (shrunk by kCellMargin on every side) holds the point, or null.
  // Only waiting records take cells; a record put back less than 1.5 seconds ago ends the
  // search, so nothing at or right of a closing gap answers.
  ItemRecord* RecordAt(const Records& records, int x, int y, int yOff) const;

  // The icons to draw, left to right: waiting ones at 255 (the carried one at 128), and
  // those put back less than a second ago fading from 128 to 0, each of them pulling the
  // icons after it to the left by 110 x its timer. Stops after `visibleSlots` waiting icons.
  std::vector<IconPlacement> Layout(const Records& records, const ItemRecord* carried,
                                    int yOff) const;

  int visibleSlots = kDefaultSlots;
};
