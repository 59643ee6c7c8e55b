// Handlers of "scene", "updatemusic", "puzzle", "action", "update" and the "action" and
// "level" conditions.
#include "screens/screen_commands.h"

#include "base/utf.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "screens/note_line.h"
#include "screens/scene_cache.h"
#include "screens/screen.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"

namespace {

// Turns script words into calls on the scene cache, the current scene and the current screen.
// BindScreenCommands ties each handler to its word, and the handlers are reached only through
// those bindings. They look the globals up at the moment they run, so a command acts on whatever
// screen is current then, and they report kDone even when there was nothing to act on.
CommandResult SceneCommand(EventManager&, const CommandRecord& command) {
  char16_t name[256];
  ResolveSceneName(command.param1, name);
  if (sceneCache) sceneCache->LoadScene(name);
  return CommandResult::kDone;
}

CommandResult UpdateMusicCommand(EventManager&, const CommandRecord&) {
  if (currentScene) StartSceneMusic(*currentScene);
  return CommandResult::kDone;
}

CommandResult PuzzleCommand(EventManager&, const CommandRecord& command) {
  ScreenWords words;
  // A parameter can be longer than a screen word, which holds 31 units and the terminator, so the
  // copy is bounded by 32.
  CopyWide(words.word[0], 32, command.param1);
  CopyWide(words.word[1], 32, command.param2);
  CopyWide(words.word[2], 32, command.param3);
  CopyWide(words.word[3], 32, command.param4);
  CreatePuzzleScreen(words);
  return CommandResult::kDone;
}

CommandResult ActionCommand(EventManager&, const CommandRecord& command) {
  // Only three parameters are passed on; a fourth one in the command is ignored.
  if (currentScreen) currentScreen->OnAction(command.param1, command.param2, command.param3);
  return CommandResult::kDone;
}

CommandResult UpdateCommand(EventManager&, const CommandRecord&) {
  // The objects come first, so the screen's own update already finds their visibility refreshed.
  if (currentScene) currentScene->RefreshObjects();
  if (currentScreen) currentScreen->OnUpdateCommand();
  return CommandResult::kDone;
}

bool ActionCondition(const char16_t* a, const char16_t*) {
  return currentScreen && currentScreen->IsActionTrue(a) != 0;
}

bool LevelCondition(const char16_t* a, const char16_t*) {
  // Compares the whole name, not a part of it; without a screen the condition is false.
  return currentScreen && EqualsNoCase(currentScreen->name, a);
}

}  // namespace

void BindScreenCommands() {
  BindCommand(u"scene", &SceneCommand);
  BindCommand(u"updatemusic", &UpdateMusicCommand);
  BindCommand(u"puzzle", &PuzzleCommand);
  BindCommand(u"action", &ActionCommand);
  BindCommand(u"update", &UpdateCommand);
  BindNoteCommand();
  BindCondition(u"action", &ActionCondition);
  BindCondition(u"level", &LevelCondition);
}
