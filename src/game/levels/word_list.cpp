// The list level's list: layout, entry texts, the word list and the silhouette strip.
#include "game/levels/word_list.h"

#include <algorithm>

#include "base/utf.h"
#include "game/levels/item_book.h"
#include "hud/level_view.h"
#include "platform/device.h"
#include "platform/renderer.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "ui/state_marks.h"

namespace {

constexpr int kListLeft = 220;
constexpr int kListTop = 654;
constexpr int kRowHeight = 20;
// Five rows of 20 fill y 654 to 754, the same height as the single group cell.
constexpr int kRowsPerColumn = 5;
// The 15 word slots make three columns of 220 and the 10 clue slots two of 330; both span 660 and
// end at kGroupRight, x 880.
constexpr int kWordWidth = 220;
constexpr int kClueWidth = 330;
constexpr int kGroupRight = 880;
constexpr int kGroupBottom = 754;
constexpr int kSilhouetteCell = 100;
// Cells of 100 at a step of 110 leave gaps of 10; six of them span 650, inside the clip width of
// 662.
constexpr int kSilhouetteStep = 110;
constexpr float kSilhouetteFit = 90.0f;
constexpr float kSilhouetteShade = 0.1f;
constexpr int kToolMarkGap = 5;
constexpr float kToolMarkSize = 9.0f;
constexpr float kFoundMarkSize = 12.0f;

// Only the first object is asked, so it decides the look of a whole joined entry.
bool NeedsTool(const ItemRecord& record) {
  return record.objects[0] && record.objects[0]->needsTool != 0;
}

// The mark of a needs-tool entry besides its colour: a small cross left of its text, so that
// the entry is told apart without telling colours apart.
void DrawToolEntryMark(const ListEntry& entry, int alpha) {
  // The alpha goes into the top byte, so it must lie within 0 to 255; EntryAlpha gives 64 to 255.
  const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0xF7FCFBu;
  const float right = static_cast<float>(entry.box.left - kToolMarkGap);
  const float middle = static_cast<float>((entry.box.top + entry.box.bottom) / 2);
  const float half = kToolMarkSize / 2.0f;
  // Each bar is drawn three times, one unit apart, to thicken the cross.
  for (float d = -1.0f; d <= 1.0f; d += 1.0f) {
    DrawLine(right - kToolMarkSize, middle + d, right, middle + d, colour);
    DrawLine(right - half + d, middle - half, right - half + d, middle + half, colour);
  }
}

}  // namespace

int VisibleSlotsFor(ListMode mode) {
  switch (mode) {
    case ListMode::Silhouettes:
      return 6;
    case ListMode::AudioClues:
      return 10;
    case ListMode::Words:
      break;
  }
  return 15;
}

// The text depends on how many objects are left. Four objects captioned "key" with one found read
// "3 keys", and the last one reads "key". A label from the level's file takes precedence over the
// caption.
void FormatEntryText(WideBuffer out, const ItemRecord& record, ListMode mode, int number,
                     const InterfaceLookup& lookup) {
  if (!out) return;
  out.data[0] = 0;
  if (mode == ListMode::AudioClues) {
    char16_t format[256];
    // The interface string is itself the format and receives the entry's number; without it the
    // text stays empty.
    if (lookup && lookup(u"audio", format)) FormatString(out, format, number);
    return;
  }
  const ItemObject* first = record.objects[0];
  if (!first) return;
  const int left = record.objectCount - record.foundCount;
  const bool several = first->sharesCaption && left > 1;
  if (record.label[0] != 0) {
    if (several)
      FormatString(out, u"%d %s", left, record.pluralLabel);
    else
      CopyWide(out.data, out.capacity, record.label);
    return;
  }
  if (!several) {
    CopyWide(out.data, out.capacity, first->caption);
    return;
  }
  char16_t plural[256];
  // The caption serves as the key for its plural; only when that is missing is an "s" added.
  if (lookup && lookup(first->caption, plural))
    FormatString(out, u"%d %s", left, plural);
  else
    FormatString(out, u"%d %ss", left, first->caption);
}

// Cells fill downwards, then to the right. Word entry 7 is in column 1, row 2: left 440, top 694
// plus the offset. Group mode ignores the index and gives one cell for all.
TextRect EntryCell(int index, const ListLook& look) {
  if (look.groupMode)
    return {kListLeft, kListTop + look.yOff, kGroupRight, kGroupBottom + look.yOff};
  const int width = look.mode == ListMode::AudioClues ? kClueWidth : kWordWidth;
  const int left = kListLeft + (index / kRowsPerColumn) * width;
  const int top = kListTop + (index % kRowsPerColumn) * kRowHeight + look.yOff;
  return {left, top, left + width, top + kRowHeight};
}

void LayOutEntries(const std::vector<std::unique_ptr<ItemRecord>>& records, const ListLook& look,
                   const ListMeasure& measure, const InterfaceLookup& lookup,
                   std::vector<ListEntry>& out) {
  out.resize(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    ListEntry& entry = out[i];
    // A plain pointer into the book, valid only as long as the record is.
    entry.record = records[i].get();
    entry.cell = EntryCell(static_cast<int>(i), look);
    // Numbers follow the position in the whole list, found entries included, so the clues still
    // open keep theirs.
    FormatEntryText(entry.text, *entry.record, look.mode, static_cast<int>(i) + 1, lookup);
    MeasureEntry(entry, measure);
  }
}

// Sets the box that EntryAt tests. A text 250 wide in a cell of 220 is measured again in the wide
// font; if that gives 180, the box starts 20 in from the cell's left edge. If it is still wider
// than the cell, the box sticks out equally on both sides.
void MeasureEntry(ListEntry& entry, const ListMeasure& measure) {
  int width = 0, height = 0;
  if (measure) measure(kListFont, entry.text, &width, &height);
  entry.wide = width > entry.cell.right - entry.cell.left;
  if (entry.wide && measure) measure(kListWideFont, entry.text, &width, &height);
  entry.width = width;
  entry.height = height;
  const int left = entry.cell.left + (entry.cell.right - entry.cell.left - width) / 2;
  const int top = entry.cell.top + (entry.cell.bottom - entry.cell.top - height) / 2;
  entry.box = {left, top, left + width, top + height};
}

const ListEntry* EntryAt(const std::vector<ListEntry>& entries, int x, int y) {
  for (const ListEntry& entry : entries)
    if (x >= entry.box.left && x < entry.box.right && y >= entry.box.top && y < entry.box.bottom)
      return &entry;
  return nullptr;
}

int EntryAlpha(const ItemRecord& record) {
  if (!record.found) return 255;
  // Fades from 255 at timer 0 through 159 at 0.5 to 64 at 1; the lower bound holds it there if the
  // timer runs on.
  const int alpha = static_cast<int>(255.0f - 191.0f * record.foundTimer);
  return std::max(alpha, 64);
}

void DrawWordList(const std::vector<ListEntry>& entries, FontList& fonts, bool groupMode) {
  for (const ListEntry& entry : entries) {
    const ItemRecord& record = *entry.record;
    const bool tool = NeedsTool(record);
    const int colour = tool ? kListToolColour : kListColour;
    const int alpha = EntryAlpha(record);
    if (tool) DrawToolEntryMark(entry, alpha);
    // The found entry fades; its check mark stays, so the state stays plain to see.
    if (record.found && StateMarksShown())
      DrawStateMark(StateMark::Found,
                    static_cast<float>(entry.box.right + kToolMarkGap) + kFoundMarkSize / 2.0f,
                    static_cast<float>(entry.box.top + entry.box.bottom) / 2.0f, kFoundMarkSize);
    // Wide entries are struck through by the text flag as soon as they are found, so they skip the
    // growing line below.
    if (entry.wide) {
      const uint32_t flags =
          kTextCentre | kTextMiddle | kTextTightLines | (record.found ? kTextStrike : 0u);
      DrawTextInRect(fonts, kListWideFont, entry.cell, colour, entry.text, alpha, flags);
      continue;
    }
    DrawTextInRect(fonts, tool ? kListToolFont : kListFont, entry.cell, colour, entry.text, alpha,
                   kTextCentre | kTextMiddle);
    if (!record.found) continue;
    // The strike grows with the timer: at 0.5, a text 80 wide has a line of 40.
    const float grown = std::min(record.foundTimer, 1.0f);
    // The group cell is 100 high, so 50 is its middle.
    const float y = static_cast<float>(entry.cell.top + (groupMode ? 50 : entry.height / 2));
    const float x = static_cast<float>(entry.box.left);
    DrawLine(x, y, x + entry.width * grown, y, tool ? kToolStrikeColour : kStrikeColour);
  }
}

// Places open silhouettes up to the slot limit, along with found ones still fading. A fading one
// holds a cell but uses no slot, so more than `visibleSlots` may be placed for a while.
void PlaceSilhouettes(const std::vector<std::unique_ptr<ItemRecord>>& records, int yOff,
                      int visibleSlots, std::vector<SilhouettePlace>& out) {
  out.clear();
  float slide = 0.0f;
  int cell = 0;
  int counted = 0;
  for (const auto& record : records) {
    if (counted >= visibleSlots) break;
    if (record->found && record->foundTimer >= 1.0f) continue;
    ItemObject* object = record->objects[0];
    const int left = kListLeft + cell * kSilhouetteStep;
    const int top = kListTop + yOff;
    ++cell;
    if (!object) continue;
    const float width = object->imageWidth, height = object->imageHeight;
    const float largest = std::max(width, height);
    // Large images shrink and small ones keep their size. An image of 180 by 60 gets scale 0.5, so
    // it is drawn 90 by 30, set in by 5 and down by 35.
    const float scale = largest > kSilhouetteFit ? kSilhouetteFit / largest : 1.0f;
    SilhouettePlace place;
    place.object = object;
    place.scale = scale;
    place.x =
        static_cast<float>(left + static_cast<int>((kSilhouetteCell - width * scale) / 2)) - slide;
    place.y = static_cast<float>(top + static_cast<int>((kSilhouetteCell - height * scale) / 2));
    if (record->found) {
      place.alpha = static_cast<int>(255.0f - 255.0f * record->foundTimer);
      // Added after this item's own position is set, so only later ones move. At timer 0.5 they
      // have moved 55; at 1 they have moved a full step, so nothing jumps when the faded item
      // gives up its cell.
      slide += kSilhouetteStep * record->foundTimer;
    } else {
      ++counted;
    }
    out.push_back(place);
  }
}

void DrawSilhouettes(const std::vector<SilhouettePlace>& places, bool clip,
                     const ScreenViewport& full) {
  if (clip && device) device->SetViewport(RectF{kListLeft, kListTop, 662, kSilhouetteCell});
  for (const SilhouettePlace& place : places) {
    ItemObject& object = *place.object;
    float colour[4], scale[3];
    // The strip draws the scene's own objects, so their colour and scale are saved and put back;
    // otherwise the items would stay dark and resized in the scene.
    std::copy(std::begin(object.colour), std::end(object.colour), colour);
    std::copy(std::begin(object.scale), std::end(object.scale), scale);
    object.colour[0] = object.colour[1] = object.colour[2] = kSilhouetteShade;
    object.colour[3] = 1.0f;
    object.scale[0] = object.scale[1] = place.scale;
    object.DrawAt(place.x, place.y, 0.0f, static_cast<int16_t>(std::clamp(place.alpha, 0, 255)));
    std::copy(std::begin(colour), std::end(colour), object.colour);
    std::copy(std::begin(scale), std::end(scale), object.scale);
  }
  // Restores the full viewport so that later drawing is not cut to the strip.
  if (clip && device)
    device->SetViewport(RectF{static_cast<float>(full.x), static_cast<float>(full.y),
                              static_cast<float>(full.width), static_cast<float>(full.height)});
}
