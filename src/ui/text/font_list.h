// The font list: the fonts and text colours of text\font.txt, addressed by index.
//
// text\font.txt is a UTF-16 table; its first line is a heading and is skipped. Reading stops
// at the end of the file, at the first line shorter than 5 characters, or when a tenth colour
// line comes. Every other line is
//   a colour line, when its first column is a whole number from 1 to 255:
//       alpha, red, green, blue (decimal, the low 8 bits of each) -> the next colour;
//   a font line otherwise:
//       face name, size in points, style ("bold", "italic"), effects ("shadow", "stroke")
//       -> the next font; lines after the eleventh font are ignored.
// Columns are separated by tabs (empty columns collapse, as the tokenizer skips runs of
// delimiters); words are matched ignoring case.
//
// FontList holds the fonts (null where no font was read or no face opens) and the colours (0
// where none was read). A font's face is opened the first time the font is asked for (Font,
// SizedFont), not when the list is read: a screen pays only for the fonts it shows, and the
// first frame, which shows no text, for none. Fonts shipped in the archives under
// interface\fonts (.ttf, .otf) are registered for this process just before the first face is
// opened. The interface manager owns one and forwards the device release and restore to it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/text/atlas_font.h"

struct TextFile;

constexpr int kFontSlots = 11;
constexpr int kColourSlots = 9;
constexpr int kOutlineColour = 2;  // the shadow and stroke colour
constexpr int kFontListLineLength = 512;
// The smallest size a text steps down to when it does not fit its rectangle in its own font
// (see text_fit.h): 8 points, or the font's own size when that is smaller.
constexpr int kSmallestFitPointSize = 8;

struct FontSpec {
  char16_t faceName[80] = {};
  int32_t pointSize = 0;
  int32_t fontFlags = 0;
};

// What text\font.txt says, before any font is built.
struct FontListData {
  FontSpec fonts[kFontSlots];
  int fontCount = 0;
  uint32_t colours[kColourSlots] = {};
  int colourCount = 0;
};

// Reads the font list from `file` (positioned after the byte-order mark) into `out`, which is
// reset first. Oversized values and lines are cut and logged; nothing else can fail.
void ReadFontList(TextFile* file, FontListData* out);

// Registers every archived font under interface\fonts: .ttf files first, then .otf. Returns
// how many were registered; unusable files are skipped (logged).
int InstallArchivedFonts();

class FontList {
 public:
  FontList() = default;
  ~FontList();  // releases and deletes every font
  FontList(const FontList&) = delete;
  FontList& operator=(const FontList&) = delete;

  // Reads text\font.txt; the archived fonts are installed and each face opened on first use
  // (glyphs are rasterised when text first uses them, see atlas_font.h). A missing file
  // leaves every slot empty. Fonts loaded before are released first.
  void LoadFonts();
  // Takes the fonts of already-read data (LoadFonts without the files); the faces open on
  // first use, without installing archived fonts (the caller has done that when it needs to).
  void Load(const FontListData& data);
  void Clear();

  // The font or colour at `index`; null or 0 when the index is out of range or the slot empty.
  // The font's face is opened here the first time (null, logged once, when it cannot be).
  AtlasFont* Font(int index) const;
  uint32_t Colour(int index) const;
  // Font `index` at `pointSize` points: the font itself at its own size; a smaller size of the
  // same face and style is opened on first use and kept until the list is cleared. Null when
  // the slot is empty, the size is not below the font's own, or no face opens.
  AtlasFont* SizedFont(int index, int pointSize) const;

  // Device reset: every opened font's texture is released, then made again from its kept
  // atlas. Fonts not opened yet are left alone.
  void ReleaseDeviceObjects();
  void RestoreDeviceObjects();

  // Whether font `index` has been asked for and its face opened (tests).
  bool IsOpened(int index) const;

  uint32_t colours[kColourSlots] = {};

 private:
  // A line of the list: what it asks for and, once asked for, its font (null when no face
  // opened; `tried` keeps a failed face from being tried again).
  struct Slot {
    FontSpec request;
    bool listed = false;
    bool tried = false;
    std::unique_ptr<AtlasFont> font;
  };
  mutable Slot slots[kFontSlots];
  // LoadFonts read the list: the archived fonts are installed before the first face opens.
  mutable bool installPending = false;

  // The smaller sizes made by SizedFont, a cache filled while texts are laid out.
  mutable std::vector<std::unique_ptr<AtlasFont>> sizedFonts;
};
