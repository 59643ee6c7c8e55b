// ClueBox (type 8): an item the player has found or earned, framed, with a short description
// and an ok button, announced by "sounds\special.wav".
//
// The name given to the box names both the picture "scenes\special\<name>.png" and the line of
// text\items.txt that describes it: item name, description, replacement (TAB separated; the
// replacement is used when longer than one unit). An item the table does not list gets an
// empty description; the box still opens. The ok button or Enter or Escape close it, and the
// waiting "cluebox" command goes on. The description keeps to its rectangle between the top
// of the frame and the picture (ui/text/text_fit.h).
#pragma once

#include "resources/text_table.h"
#include "resources/wide_buffer.h"
#include "ui/boxes/box.h"

// The item table: no heading, lines of up to 1023 units, read to the end; a language's
// version is laid over it.
constexpr char16_t kItemTablePath[] = u"text\\items.txt";
constexpr TableRules kItemTableRules{1024, false, kNoEndLine, true};

// The description of `name` from text\items.txt (at most 255 units) into `out`; empty when
// the file or the item is missing.
void ReadItemDescription(const char16_t* name, WideBuffer out);

// "scenes\special\<name>.png" into `out` (cut to the buffer).
void SpecialPicturePath(const char16_t* name, WideBuffer out);

// The description's rectangle in a clue box whose picture is `boxWidth` wide, from its corner.
TextRect ClueDescriptionArea(int boxWidth);
constexpr int kClueDescriptionFont = 4;

class ClueBox : public Box {
 public:
  void Open(int16_t type, const char16_t* name) override;
  void Draw() override;
  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;
  std::u16string SpokenText() const override { return description; }

  // Where the description is drawn, in screen pixels.
  TextRect DescriptionRect() const;

  char16_t description[256] = {};
  SpriteObject picture;
};

// Binds the commands "cluebox", "storybox" and "letterbox": each opens its box (types 8, 14,
// 15) with its argument and blocks until the box has gone.
void BindInfoBoxCommands();
