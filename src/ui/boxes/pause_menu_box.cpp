// The pause menu and the mode choice.
#include "ui/boxes/pause_menu_box.h"

#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"

// Builds two menus on Box. The pause menu acts on its buttons in its own MouseDown, where the
// button's index selects the action, so the order of kPictures and the cases of the switch must
// agree. The mode choice has no click code of its own here and only says what Confirm and Cancel
// record.
void PauseMenuBox::Open(int16_t newType, const char16_t*) {
  BeginOpen(newType);
  dimStrength = kPauseMenuDim;
  LoadBackground(u"interface\\menubox.png");
  static const char16_t* const kPictures[4][2] = {
      {u"interface\\resume.png", u"interface\\resume_over.png"},
      {u"interface\\options.png", u"interface\\options_over.png"},
      {u"interface\\help.png", u"interface\\help_over.png"},
      {u"interface\\quit.png", u"interface\\quit_over.png"}};
  for (int i = 0; i < 4; ++i) {
    SetButton(i, kPictures[i][0], kPictures[i][1], nullptr);
    // Buttons are 42 high and 60 apart: button 1 spans y 112 to 154 and button 2 starts at 172.
    PlaceButtonAt(i, {88, 52 + 60 * i, 332, 94 + 60 * i});
  }
}

void PauseMenuBox::MouseDown(int x, int y) {
  if (!AcceptsInput()) return;
  if (interfaceManager && interfaceManager->FadeMode() != 0) return;
  const int16_t hit = HitButton(x, y);
  if (hit == -1) return;
  PlayClickSound();
  switch (hit) {
    case 0:
      Cancel();
      break;
    case 1:
      if (boxManager) boxManager->OpenBox(kBoxOptions, nullptr, 0);
      break;
    case 2:
      if (boxManager) boxManager->OpenBox(kBoxHelp, nullptr, 0);
      break;
    case 3:
      if (eventManager) {
        // Emptied before the quit line is run, so that commands still waiting do not run on into
        // the main menu.
        eventManager->ClearQueue();
        eventManager->RunCommandLine(u"fade out, killbox, scene mainmenu, fade in", nullptr);
      }
      break;
    default:
      break;
  }
}

void ModeBox::Open(int16_t newType, const char16_t*) {
  BeginOpen(newType);
  LoadBackground(u"interface\\modebox.png");
  SetButton(0, u"interface\\timed.png", u"interface\\timed_over.png", nullptr);
  SetButton(1, u"interface\\relaxed.png", u"interface\\relaxed_over.png", nullptr);
  PlaceButtonAt(0, {92, 59, 328, 93});
  PlaceButtonAt(1, {92, 112, 328, 146});
}

void ModeBox::Confirm() {
  Close();
  if (tagStore) tagStore->SetTag(u"timed_mode", 1);
}

void ModeBox::Cancel() {
  Close();
  // Relaxed play is the absence of the tag, not the value 0; removing it also undoes an earlier
  // timed choice.
  if (tagStore) tagStore->RemoveTag(u"timed_mode");
}
