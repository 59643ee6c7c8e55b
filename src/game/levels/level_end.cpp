/*
 * Queues a finished level's closing script lines and wipes its saved progress.
 */
#include "game/levels/level_end.h"

#include "audio/sound_system.h"
#include "game/levels/item_book.h"
#include "screens/manager_calls.h"
#include "screens/screen.h"
#include "script/event_manager.h"
#include "script/tag_store.h"

void CompleteLevel(Screen& level, ItemBook& book, bool pause) {
  book.ForgetProgress();
  // Must follow ForgetProgress, which removes every tag containing the book's level name and would
  // take this one too.
  if (tagStore) tagStore->SetTag(level.name, 0);
  if (pause && eventManager && !eventManager->IsBusy()) RunLine(u"wait 1.5");
  RunLine(u"waitfortalk");
  char16_t line[512];
  Screen::LookUpEvent(line, level.name);
  RunLine(line);
  level.levelDone = true;
  if (soundSystem) soundSystem->PlaySoundFile(u"sounds\\level.wav", 0, nullptr);
}
