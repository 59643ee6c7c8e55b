// The main menu screen: greeting, players box, and making sure a player exists.
#include "game/story/main_menu_screen.h"

#include <string>

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "save/save_slot.h"
#include "scene/scene.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_draw.h"

MainMenuScreen::MainMenuScreen() = default;

// The text is built in a string that can grow and is cut to the buffer only by the final copy.
// With the name Ann, "100%% %s %s" becomes "100% Ann %s": the pair gives one sign, the first "%s"
// gives the name, and the second is copied because nameUsed is already set.
void FormatGreeting(WideBuffer out, const char16_t* format, const char16_t* playerText) {
  if (!out) return;
  std::u16string text;
  bool nameUsed = false;
  for (const char16_t* p = format ? format : u""; *p != 0; ++p) {
    if (p[0] == u'%' && p[1] == u'%') {
      text += u'%';
      ++p;
    } else if (p[0] == u'%' && p[1] == u's' && !nameUsed) {
      text += playerText ? playerText : u"";
      nameUsed = true;
      ++p;
    } else {
      text += *p;
    }
  }
  CopyWide(out.data, out.capacity, text);
}

const char16_t* GreetingKey() {
  // Without a tag store the player counts as new.
  const bool played = tagStore && (!tagStore->Tags().empty() || !tagStore->States().empty());
  // Only the result of the lookup matters here; Draw fetches the text itself with the returned
  // key.
  char16_t unused[512];
  if (!played && interfaceManager && interfaceManager->GetInterfaceText(u"welcome_new", unused))
    return u"welcome_new";
  return u"welcome";
}

void MainMenuScreen::Draw() {
  if (playerName[0] == 0 || !interfaceManager) return;
  char16_t format[512];
  interfaceManager->GetInterfaceText(GreetingKey(), format);
  char16_t greeting[600];
  FormatGreeting(greeting, format, playerName);
  DrawTextInRect(interfaceManager->fontList, 2, kGreetingRect, 0, greeting, 255, kTextBottom);
}

void MainMenuScreen::OnMouseDown(int x, int y) {
  if (!RectContains(kGreetingRect, x, y)) return;
  PlayClickSound();
  if (eventManager) eventManager->RunCommandLine(u"buttonbox 3", nullptr);
}

void MainMenuScreen::OnAction(const char16_t* action, const char16_t*, const char16_t*) {
  if (!action || !EqualsNoCase(action, u"player")) return;
  // The range is tested first, so LoadSlot gets only numbers from 1 to kSlotCount. LoadSlot is
  // both the test and the loading: when it succeeds, nothing more is needed.
  if (currentSlot < 1 || currentSlot > kSlotCount || !LoadSlot(currentSlot)) {
    // The remembered player is gone: take the first player that can be loaded.
    int found = 0;
    for (int slot = 1; slot <= kSlotCount && !found; ++slot)
      if (LoadSlot(slot)) found = slot;
    if (found) {
      // Logged before currentSlot is overwritten, so that both numbers appear.
      LogMessage("Main menu: slot %d cannot be loaded; slot %d is the current player", currentSlot,
                 found);
      currentSlot = found;
      if (AppServices* app = CurrentAppServices()) app->SaveSettings();
    } else {
      // No slot can be used: start over with a first player.
      for (int slot = 1; slot <= kSlotCount; ++slot) DeleteSlot(slot);
      // Slot 0 lies outside the valid range, so a later "player" action searches again, and the
      // empty name keeps Draw from showing a greeting.
      currentSlot = 0;
      playerName[0] = 0;
      if (eventManager) eventManager->RunCommandLine(u"buttonbox 1", nullptr);
    }
  }
  // Reached on every path of the "player" action, also when no slot could be loaded.
  if (currentScene) currentScene->RefreshObjects();
}

void MakeMainMenuScreen(const ScreenWords&) { new MainMenuScreen(); }
