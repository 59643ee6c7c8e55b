// Handlers of the sound commands (see sound_commands.h).
//
// Only the blocking "sound" gives the event manager as the notify target. A "sounda" sound
// reports to nobody: its command has completed long before, and its late "sound" report
// would otherwise end whichever "sound" command happened to be running then.
#include "audio/sound_commands.h"

#include "audio/sound_system.h"
#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"

namespace {

CommandResult PlayEffect(EventManager& events, const CommandRecord& command, bool blocking) {
  if (!soundSystem) return CommandResult::kDone;
  char16_t path[256];
  SoundCommandPath(command.param1, path);
  if (path[0] == 0) return CommandResult::kDone;
  const int loop = EqualsNoCase(command.param2, u"loop") ? 1 : 0;
  const int taken = soundSystem->PlaySoundFile(path, loop, blocking ? &events : nullptr);
  return taken && blocking ? CommandResult::kBlocks : CommandResult::kDone;
}

CommandResult Sound(EventManager& events, const CommandRecord& command) {
  return PlayEffect(events, command, true);
}

CommandResult SoundAsync(EventManager& events, const CommandRecord& command) {
  return PlayEffect(events, command, false);
}

CommandResult Music(EventManager&, const CommandRecord& command) {
  if (!soundSystem) return CommandResult::kDone;
  // "sound\music\" + name + ".mp3" must fit the 255 units of a sound path.
  if (WideLength(command.param1) + 16 > 255) {
    LogMessage("musica: name too long: %s", ToUtf8(command.param1).c_str());
    return CommandResult::kDone;
  }
  char16_t path[256];
  FormatString(path, u"sound\\music\\%s.mp3", command.param1);
  soundSystem->PlaySoundFile(path, 1, nullptr);
  return CommandResult::kDone;
}

CommandResult Stop(EventManager&, const CommandRecord& command) {
  if (soundSystem) soundSystem->StopSoundFile(command.param1);
  return CommandResult::kDone;
}

}  // namespace

void BindSoundCommands() {
  BindCommand(u"sound", &Sound);
  BindCommand(u"sounda", &SoundAsync);
  BindCommand(u"musica", &Music);
  BindCommand(u"stop", &Stop);
}
