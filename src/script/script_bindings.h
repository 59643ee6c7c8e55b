// The seam between the script engine and the subsystems that carry out its commands.
//
// The command table has one row per keyword the interpreter knows. The engine's own commands
// (tag, state, removetag, removestate, wait, waitfortalk, lock, unlock, quit, noflash, nomatch,
// fade, fadea) work from the start. The rows of other subsystems (scenes, boxes, dialogue,
// screens, sound) start unbound: such a command completes at once without effect, the same as
// a command whose target is missing. At start-up each subsystem binds its rows:
//
//   BindCommand(u"scene", &SceneCommand);
//   BindCondition(u"level", &IsCurrentLevel);
//
// Conditions work the same way: "action", "level", "scene" and "use" are false until bound.
//
// Three services of the engine's own commands belong to pieces above this layer: the
// full-screen fade (ScreenFader), object fades (ObjectFader) and whether a dialogue runs
// (DialogueState). Each is a small interface declared here; the piece implements it and the
// application registers it at start-up and clears it at shutdown. An unregistered service
// behaves as the missing piece would: fades complete at once, "fade color" does nothing,
// "waitfortalk" ends on the next update.
//
// Bindings and registrations are program-wide (subsystems are created before and after the
// event manager) and are plain pointers; ResetScriptBindings restores the defaults (tests use
// it).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "resources/wide_buffer.h"

class CommandListener;
class EventManager;
class SceneObject;
struct CommandRecord;

enum class CommandResult {
  kDone,    // completed at once: the interpreter reports completion before Update returns
  kBlocks,  // runs on; whoever carries it out calls CommandDone with the keyword later
};

// Carries out one command. `command` is a copy: the handler may clear or extend the queue.
using CommandHandler = CommandResult (*)(EventManager& events, const CommandRecord& command);
// Evaluates one condition term "KEYWORD A B" (A at most 255 units, B at most 63).
using ConditionHandler = bool (*)(const char16_t* a, const char16_t* b);

// Replaces the handler of a known keyword (null restores the built-in one, which for another
// subsystem's command completes at once). False for a keyword the table does not have.
bool BindCommand(const char16_t* keyword, CommandHandler handler);
bool BindCondition(const char16_t* keyword, ConditionHandler handler);
void ResetScriptBindings();     // every command and condition row, and every registered service
void ResetConditionBindings();  // the condition rows only

// The handler for `keyword` (ignoring case), or null for a keyword the table does not have.
CommandHandler FindCommandHandler(const char16_t* keyword);
ConditionHandler FindConditionHandler(const char16_t* keyword);

// Every keyword a command may start with, "script" included; every condition keyword. The
// content linter checks data against these.
std::span<const char16_t* const> KnownCommandKeywords();
std::span<const char16_t* const> KnownConditionKeywords();
bool IsKnownCommandKeyword(const char16_t* keyword);
bool IsKnownConditionKeyword(const char16_t* keyword);

// What a condition reads from the player's progress: each "tag NAME ..." and "state NAME"
// term (negated, grouped or not), in order, each pair once. The keyword is as written.
struct ConditionRead {
  std::u16string keyword;  // "tag" or "state"
  std::u16string name;
};
std::vector<ConditionRead> ConditionReads(const char16_t* condition);

// The full-screen fade, as the "fade" command sees it (the interface manager implements it).
class ScreenFader {
 public:
  virtual int FadeMode() const = 0;   // 0: nothing is faded
  virtual int FadeAlpha() const = 0;  // 0..255; 255: fully covered
  // direction 1 out, 2 in; the alpha moves by `step` every `interval` seconds; `target` gets
  // CommandDone("fade") at the end.
  virtual void StartScreenFade(int direction, CommandListener* target, int step,
                               float interval) = 0;
  virtual void SetFadeColour(int16_t colour) = 0;  // 0 black, anything else white

 protected:
  ~ScreenFader() = default;
};

// Object fades, as "fade in NAME" and "fade out NAME" see them (the scene layer implements it).
class ObjectFader {
 public:
  // Starts a fade of `target` when not null, else of the first object of the current scene
  // whose name contains `name`. `notify` (may be null) gets CommandDone("fade") at the end.
  // Returns false when there is no such object.
  virtual bool StartObjectFade(SceneObject* target, const char16_t* name, bool fadeIn,
                               CommandListener* notify) = 0;

 protected:
  ~ObjectFader() = default;
};

// Whether a dialogue runs (the dialogue system implements it): "waitfortalk" lasts while it
// does, and the screens and the interface hold still or hand it the clicks.
class DialogueState {
 public:
  virtual bool IsDialogueActive() const = 0;

 protected:
  ~DialogueState() = default;
};

// Registration, by the application at start-up; null clears (at shutdown).
void SetScreenFader(ScreenFader* fader);
void SetObjectFader(ObjectFader* fader);
void SetDialogueState(const DialogueState* state);
// The registered services, or null.
ScreenFader* CurrentScreenFader();
ObjectFader* CurrentObjectFader();
// True while a registered dialogue state says a dialogue runs; false when none is registered.
bool DialogueIsActive();

// Helpers for the handlers other subsystems bind.

// The scene a "scene" command names: a name containing "last_location" reads that state, "map"
// becomes "node<current_node>_map", anything else is itself.
void ResolveSceneName(const char16_t* param1, WideBuffer out);
// The sound a "sound" command plays: "sounds\" + name, with ".wav" appended unless the path
// already holds ".wav" or ".mp3" (ignoring case).
void SoundCommandPath(const char16_t* param1, WideBuffer out);
