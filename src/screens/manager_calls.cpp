/*
 * Looks up the global manager pointers on every call, so managers may come and go; TimedMode
 * relies on Tag's -1 counting as not timed.
 */
#include "screens/manager_calls.h"

#include "audio/sound_system.h"
#include "script/event_manager.h"
#include "script/tag_store.h"

int16_t Tag(const char16_t* name) { return tagStore ? tagStore->GetTag(name) : -1; }

bool TimedMode() { return Tag(u"timed_mode") > 0; }

void PlaySound(const char16_t* path) {
  if (soundSystem) soundSystem->PlaySoundFile(path, 0, nullptr);
}

void RunLine(const char16_t* line) {
  if (eventManager) eventManager->RunCommandLine(line, nullptr);
}
