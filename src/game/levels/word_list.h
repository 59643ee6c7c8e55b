// The list a list level shows on the toolbar's list tab: where each entry stands, what it
// says, and how the word list and the silhouette strip are drawn.
//
// Words (and numbered audio clues) fill columns of five rows from (220, 654): word cells are
// 220 by 20 pixels, three columns; audio cells 330 by 20, two columns. In group mode every
// entry uses the whole strip (220, 654)-(880, 754). The text of an entry is its label; when
// several of its objects are left, the count and the plural label ("3 pills"), or without
// labels the count and the caption's interface string, or the caption with an "s"; audio
// clues read the interface string "audio" with the entry's number. A text wider than its cell
// in font 5 is set in font 6. An entry whose item needs a tool is drawn in the tool colour and
// font with a small cross left of its text (so it is not told by colour alone). A found entry fades
// to a quarter and is struck through by a line that grows over a second.
//
// Silhouettes stand in 100 by 100 cells 110 pixels apart from (220, 654): each record's first
// object drawn dark, scaled down to fit 90 pixels. A found one fades out while the ones after
// it slide left into its place; at most six are counted.
//
// The layout is computed fresh from the records each time it is asked for (a frame's draw or a
// click), so it always follows the toolbar's slide and the found marks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "resources/wide_buffer.h"
#include "ui/text/text_draw.h"

class FontList;
class ItemObject;
struct ItemRecord;
struct ScreenViewport;

// How a list level presents its list.
enum class ListMode : int16_t {
  Words = 0,        // "ho": labels
  Silhouettes = 1,  // "sil": dark pictures of the items
  AudioClues = 2,   // "ac": numbered entries that play a spoken clue when clicked
};

// How many unfound entries are in play at once: 15 words, 6 silhouettes, 10 audio clues.
int VisibleSlotsFor(ListMode mode);

// The text's size in a font of the font list.
using ListMeasure = std::function<void(int font, const char16_t* text, int* width, int* height)>;
// An interface string by key: true with its text, false (out empty) when the key is missing.
using InterfaceLookup = std::function<bool(const char16_t* key, WideBuffer out)>;

struct ListLook {
  ListMode mode = ListMode::Words;
  bool groupMode = false;
  int yOff = 0;  // the toolbar's slide, while it moves
};

struct ListEntry {
  const ItemRecord* record = nullptr;
  TextRect cell;
  TextRect box;  // the measured text centred in the cell
  int width = 0, height = 0;
  bool wide = false;  // wider than the cell in font 5: set in font 6
  char16_t text[128] = {};
};

constexpr int kListFont = 5;
constexpr int kListWideFont = 6;
constexpr int kListToolFont = 7;
constexpr int kListColour = 1;
constexpr int kListToolColour = 3;
constexpr uint32_t kStrikeColour = 0x40FFFFFF;
constexpr uint32_t kToolStrikeColour = 0x40FF0000;

// The text of the entry numbered `number` (from 1).
void FormatEntryText(WideBuffer out, const ItemRecord& record, ListMode mode, int number,
                     const InterfaceLookup& lookup);
// The cell of the entry at `index` (from 0).
TextRect EntryCell(int index, const ListLook& look);
// Every record as an entry, in list order, into `out` (cleared first).
void LayOutEntries(const std::vector<std::unique_ptr<ItemRecord>>& records, const ListLook& look,
                   const ListMeasure& measure, const InterfaceLookup& lookup,
                   std::vector<ListEntry>& out);
// Measures the entry's text for its cell (font 5, or 6 when wider than the cell) and centres
// its box in the cell.
void MeasureEntry(ListEntry& entry, const ListMeasure& measure);
// The first entry whose box holds the point, or null.
const ListEntry* EntryAt(const std::vector<ListEntry>& entries, int x, int y);
// The opacity of an entry: 255 while open, fading by 191 a second once found, down to 64.
int EntryAlpha(const ItemRecord& record);
void DrawWordList(const std::vector<ListEntry>& entries, FontList& fonts, bool groupMode);

struct SilhouettePlace {
  ItemObject* object = nullptr;
  float x = 0, y = 0;
  float scale = 1.0f;
  int alpha = 255;
};

// Where the strip draws each record's first object: `yOff` as in ListLook, at most
// `visibleSlots` records counted (a found one fading out does not count).
void PlaceSilhouettes(const std::vector<std::unique_ptr<ItemRecord>>& records, int yOff,
                      int visibleSlots, std::vector<SilhouettePlace>& out);
// Draws the places dark; with `clip` only inside the strip, then back to `full`.
void DrawSilhouettes(const std::vector<SilhouettePlace>& places, bool clip,
                     const ScreenViewport& full);
