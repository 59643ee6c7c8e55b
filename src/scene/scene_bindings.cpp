// Handlers binding "show", "hide", "play", "playa" and the "scene" condition; object fades.
#include "scene/scene_bindings.h"

#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "scene/animation_object.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/type_codes.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"

namespace {

// n from the second argument, 1 when it is empty.
int Ordinal(const char16_t* text) { return text[0] == 0 ? 1 : ParseInteger(text); }

CommandResult ShowCommand(EventManager&, const CommandRecord& command) {
  if (currentScene)
    if (SceneObject* object = currentScene->FindObject(command.param1, Ordinal(command.param2), 0))
      object->Show();
  return CommandResult::kDone;
}

CommandResult HideCommand(EventManager& events, const CommandRecord& command) {
  SceneObject* object = nullptr;
  if (EqualsNoCase(command.param1, u"this"))
    object = events.ThisObject();
  else if (currentScene)
    object = currentScene->FindObject(command.param1, Ordinal(command.param2), 0);
  if (object) object->Hide();
  return CommandResult::kDone;
}

// Whether `object` is one of the current scene's, which the scene updates every frame: only
// those can carry a command to its end. "this" may name an object that is no longer there.
bool InCurrentScene(const SceneObject* object) {
  return currentScene && currentScene->objects && currentScene->objects->Holds(object);
}

// The animation a "play" command names: the first animation of the current scene whose name
// contains param1, or without param1 the object the line runs for when it is an animation.
AnimationObject* PlayTarget(EventManager& events, const CommandRecord& command) {
  SceneObject* object = nullptr;
  if (command.param1[0] == 0)
    object = events.ThisObject();
  else if (currentScene)
    object = currentScene->FindObject(command.param1, 1, kType2DAN);
  if (object && !InCurrentScene(object)) {
    LogMessage("%s: its object is not in the current scene; the command ends at once",
               ToUtf8(command.keyword).c_str());
    return nullptr;
  }
  if (!object || object->typeCode != kType2DAN) return nullptr;
  return dynamic_cast<AnimationObject*>(object);
}

// Blocks until the animation reports "play" (its finish, or the end of a step).
CommandResult PlayCommand(EventManager& events, const CommandRecord& command) {
  AnimationObject* animation = PlayTarget(events, command);
  if (!animation) return CommandResult::kDone;
  animation->playTarget = &events;
  animation->Play();
  return CommandResult::kBlocks;
}

// Starts the animation and goes on at once.
CommandResult PlayAsyncCommand(EventManager& events, const CommandRecord& command) {
  if (AnimationObject* animation = PlayTarget(events, command)) {
    animation->playTarget = nullptr;
    animation->Play();
  }
  return CommandResult::kDone;
}

class SceneObjectFader final : public ObjectFader {
 public:
  bool StartObjectFade(SceneObject* target, const char16_t* name, bool fadeIn,
                       CommandListener* notify) override {
    if (!target && currentScene && name) target = currentScene->FindObject(name, 1, 0);
    if (!target) return false;
    if (!InCurrentScene(target)) {
      LogMessage("fade: its object is not in the current scene; the command ends at once");
      return false;
    }
    if (!target->RunsFades()) {
      // Such an object would never report the fade's end: it gets the end state now.
      LogMessage("fade %s %s: a %s object does not fade; it is %s at once and the line goes on",
                 fadeIn ? "in" : "out", ToUtf8(target->name).c_str(),
                 FourCCText(target->typeCode).c_str(), fadeIn ? "shown" : "hidden");
      target->FinishFadeAtOnce(fadeIn);
      return false;
    }
    target->StartFade(fadeIn, notify);
    return true;
  }
};

bool SceneCondition(const char16_t* a, const char16_t*) {
  return currentScene && ContainsNoCase(currentScene->name, a);
}

}  // namespace

void BindSceneCommands() {
  BindCommand(u"show", &ShowCommand);
  BindCommand(u"hide", &HideCommand);
  BindCommand(u"play", &PlayCommand);
  BindCommand(u"playa", &PlayAsyncCommand);
  BindCondition(u"scene", &SceneCondition);
}

ObjectFader& SceneObjectFades() {
  static SceneObjectFader fader;
  return fader;
}
