// The button box: its layout by type and each type's answers.
#include "ui/boxes/button_box.h"

#include "base/utf.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/screen_input.h"

namespace {

// Lays out a message box and carries out its answers, both chosen by the type code. Open loads the
// message and the picture and places the buttons ButtonsFor picks; Confirm and Cancel later switch
// on the type again, so a new type may need a case in all three places. An answer queues a command
// line, calls the current screen or calls the box beneath, and the box then closes.
enum class ButtonSet { None, YesNo, Ok };

ButtonSet ButtonsFor(int16_t type) {
  switch (type) {
    case kBoxQuit:
    case kBoxConfirmDelete:
    case kBoxNewGame:
    case kBoxNewGameOrMap:
    case kBoxStartCase1:
    case kBoxStartCase1 + 1:
    case kBoxStartCase1 + 2:
      return ButtonSet::YesNo;
    // Types 9, 10 and kBoxMiss have no case in Confirm or Cancel, so their button does nothing but
    // close the box.
    case 9:
    case 10:
    case kBoxMiss:
    case kBoxTimeout:
      return ButtonSet::Ok;
    default:
      return ButtonSet::None;
  }
}

void Queue(const char16_t* line) {
  if (eventManager) eventManager->RunCommandLine(line, nullptr);
}

// The current screen's action `name` with two empty words, as "action NAME" would give it.
void ScreenAction(const char16_t* name) {
  if (currentScreenInput) currentScreenInput->OnAction(name, u"", u"");
}

// Forgets case `number`'s progress and queues its start.
void StartCase(int number) {
  static const char16_t* const kCaseText[] = {u"case1_", u"case2_", u"case3_"};
  static const char16_t* const kStartLine[] = {
      u"fade out, tag current_case 1, scene case1_intro, fade in",
      u"fade out, tag current_case 2, scene case2_intro, fade in",
      u"fade out, tag current_case 3, scene case3_intro, fade in"};
  // Guards the table lookups by number - 1 below. Number 2, for example, removes what contains
  // "case2_" and queues the line for case2_intro.
  if (number < 1 || number > 3) return;
  if (tagStore) {
    tagStore->RemoveTagsContaining(kCaseText[number - 1]);
    tagStore->RemoveStatesContaining(kCaseText[number - 1]);
  }
  Queue(kStartLine[number - 1]);
}

}  // namespace

TextRect ButtonMessageArea(int boxWidth) { return {70, 60, boxWidth - 70, 172}; }

void ButtonBox::Open(int16_t newType, const char16_t* text) {
  BeginOpen(newType);
  message[0] = 0;
  if (text && text[0] != 0) {
    if (interfaceManager)
      interfaceManager->GetInterfaceText(text, message);
    else
      CopyWide(message, 256, kInterfaceTextNotFound);
  }
  LoadBackground(u"interface\\buttonbox.png");
  // The width is that of the picture, so the background has to be loaded before this.
  messageRect = OffsetRect(ButtonMessageArea(BoxWidth()), BoxX(), BoxY());

  switch (ButtonsFor(newType)) {
    case ButtonSet::YesNo: {
      SetButton(0, u"interface\\yes.png", u"interface\\yes_over.png", nullptr);
      SetButton(1, u"interface\\no.png", u"interface\\no_over.png", nullptr);
      // Both buttons start on the same centre and are then pulled apart. At 90 wide each moves 58
      // (58.5 cut to a whole number), which leaves a gap of 26.
      PlaceButtonCentred(0, 70);
      PlaceButtonCentred(1, 70);
      // Moved apart, each by 0.65 of its own width.
      const int yesShift = static_cast<int>(0.65f * static_cast<float>(ButtonWidth(0)));
      const int noShift = static_cast<int>(0.65f * static_cast<float>(ButtonWidth(1)));
      buttonRects[0] = OffsetRect(buttonRects[0], -yesShift, 0);
      buttonRects[1] = OffsetRect(buttonRects[1], noShift, 0);
      break;
    }
    case ButtonSet::Ok:
      SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", nullptr);
      PlaceButtonCentred(0, 70);
      break;
    case ButtonSet::None:
      buttonCount = 0;
      break;
  }
}

void ButtonBox::Confirm() {
  switch (type) {
    case kBoxQuit:
      Queue(u"fade out, quit");
      break;
    case kBoxConfirmDelete:
      // Counts on the asking box being suspended, that is on this one having been opened without
      // replace. It gets the answer now, before Update resumes it.
      if (boxManager && boxManager->underneath) boxManager->underneath->OnDeleteConfirmed();
      break;
    case kBoxTimeout:
      Queue(u"fade out, action reset, fade in");
      break;
    case kBoxNewGame:
    case kBoxNewGameOrMap:
      ScreenAction(u"newgame");
      break;
    case kBoxStartCase1:
    case kBoxStartCase1 + 1:
    case kBoxStartCase1 + 2:
      // Turns the consecutive types into 1, 2 and 3: kBoxStartCase1 + 1 gives case 2.
      StartCase(type - kBoxStartCase1 + 1);
      break;
    default:
      break;
  }
  Close();
}

void ButtonBox::Cancel() {
  switch (type) {
    // Repeats the line from Confirm, so Escape cannot skip the reset.
    case kBoxTimeout:
      Queue(u"fade out, action reset, fade in");
      break;
    case kBoxNewGameOrMap:
      Queue(u"fade out, scene map, fade in");
      break;
    default:
      break;
  }
  Close();
}
