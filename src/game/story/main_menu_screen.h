// MainMenuScreen: the screen of the main menu scene ("mainmenu").
//
// The menu entries are scene pictures with command lines; this screen adds the greeting of the
// current player at the bottom left ("welcome" with the name; "welcome_new" for a player who
// has not played yet, when the interface strings have it), opens the players box when the
// greeting's place is clicked, and on the action "player" makes sure a player exists: it loads
// the current player's slot, or the first slot that loads, and only when no slot can be loaded
// at all clears the unusable slots and asks for a first name ("buttonbox 1").
#pragma once

#include "screens/screen.h"
#include "screens/screen_factory.h"
#include "ui/text/text_draw.h"

class MainMenuScreen : public Screen {
 public:
  MainMenuScreen();

  void Draw() override;  // the greeting only; the screen base draws nothing here
  void OnMouseDown(int x, int y) override;
  void OnAction(const char16_t* action, const char16_t* a, const char16_t* b) override;

  // Where the greeting is drawn and clicked.
  static constexpr TextRect kGreetingRect = {10, 728, 400, 758};
};

// The greeting: the first "%s" of `format` replaced by `name`, "%%" by "%"; any other '%' is
// copied as it is, so the data cannot ask for arguments that are not there.
void FormatGreeting(WideBuffer out, const char16_t* format, const char16_t* name);

// The interface string of the greeting: "welcome_new" while the current player's progress is
// empty (no tag and no state: nothing played yet) and that string exists, else "welcome".
const char16_t* GreetingKey();

// The maker of the kinds list's "mainmenu" row.
void MakeMainMenuScreen(const ScreenWords& words);
