// The clue box and the item descriptions of text\items.txt.
#include "ui/boxes/clue_box.h"

#include "audio/sound_system.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_table.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_fit.h"

namespace {

// Shows a named item's picture and description in a box, and supplies the commands that open the
// three information boxes. The one name drives it all: it is turned into the picture's path and
// looked up in the item table. Open has to run before Draw, which uses the picture, positions and
// text it prepares.
constexpr int kClueBoxRaise = 64;
constexpr int kCluePictureTop = 150;
constexpr int kDescriptionColour = 0;

// Blocks only when a box was opened. The manager reports a keyword by box type, and for these
// three types it is the very word bound below, which lets the waiting command end.
CommandResult OpenInfoBox(int16_t type, const CommandRecord& command) {
  if (!boxManager) return CommandResult::kDone;
  boxManager->OpenBox(type, command.param1, 0);
  return CommandResult::kBlocks;
}

CommandResult ClueBoxCommand(EventManager&, const CommandRecord& command) {
  return OpenInfoBox(kBoxClue, command);
}

CommandResult StoryBoxCommand(EventManager&, const CommandRecord& command) {
  return OpenInfoBox(kBoxStory, command);
}

CommandResult LetterBoxCommand(EventManager&, const CommandRecord& command) {
  return OpenInfoBox(kBoxLetter, command);
}

}  // namespace

void BindInfoBoxCommands() {
  BindCommand(u"cluebox", &ClueBoxCommand);
  BindCommand(u"storybox", &StoryBoxCommand);
  BindCommand(u"letterbox", &LetterBoxCommand);
}

void ReadItemDescription(const char16_t* name, WideBuffer out) {
  if (!out) return;
  out.data[0] = 0;
  TextTable table(kItemTablePath, kItemTableRules);
  while (table.NextRow()) {
    if (!table.FieldIs(0, name)) continue;
    table.PickText(1, 2, out);
    // The first match ends the search, so a later row with the same name has no effect.
    break;
  }
}

void SpecialPicturePath(const char16_t* name, WideBuffer out) {
  // A null name is treated as an empty one and gives "scenes\special\.png".
  FormatString(out, u"scenes\\special\\%s.png", name ? name : u"");
}

void ClueBox::Open(int16_t newType, const char16_t* name) {
  BeginOpen(newType);
  if (soundSystem) soundSystem->PlaySoundFile(u"sounds\\special.wav", 0, nullptr);
  LoadBackground(u"interface\\cluebox.png");
  background.position[1] -= static_cast<float>(kClueBoxRaise);
  SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", nullptr);
  PlaceButtonCentred(0, 70);

  char16_t path[256];
  SpecialPicturePath(name, path);
  picture.Create(path);
  // Needs the image width, so Create comes first. In a box 500 wide, a picture 200 wide starts 150
  // from the left edge.
  picture.position[0] = static_cast<float>(BoxX() + (BoxWidth() - picture.imageWidth) / 2);
  picture.position[1] = static_cast<float>(BoxY() + kCluePictureTop);
  picture.active = 1;
  picture.shown = 1;

  ReadItemDescription(name, description);
}

// The area ends at 125, which leaves 25 pixels above the picture's top at 150.
TextRect ClueDescriptionArea(int boxWidth) { return {75, 55, boxWidth - 75, 125}; }

TextRect ClueBox::DescriptionRect() const {
  return OffsetRect(ClueDescriptionArea(BoxWidth()), BoxX(), BoxY());
}

void ClueBox::Draw() {
  // The frame goes first, because the text and the picture lie on top of it.
  Box::Draw();
  if (interfaceManager)
    DrawTextFitted(interfaceManager->fontList, kClueDescriptionFont, DescriptionRect(),
                   kDescriptionColour, description, static_cast<int>(alpha),
                   kTextCentre | kTextMiddle);
  DrawPicture(&picture, static_cast<int>(picture.position[0]),
              static_cast<int>(picture.position[1]));
}

// The picture belongs to this class and not to Box, so both device methods have to pass the call
// on to it.
void ClueBox::ReleaseDeviceObjects() {
  Box::ReleaseDeviceObjects();
  picture.ReleaseDeviceObjects();
}

void ClueBox::RestoreDeviceObjects() {
  Box::RestoreDeviceObjects();
  picture.RestoreDeviceObjects();
}
