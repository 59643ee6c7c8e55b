// The event manager: the one queue through which every command line of the game runs.
//
// A command line ("fade out, tag current_case 1, scene case1_intro, fade in") is split at
// commas; conditions in parentheses decide whether the commands after them are queued at all;
// "script NAME" expands the lines of text\scripts\NAME.txt in place. The queued CommandRecords
// then run strictly one at a time from the head (the interpreter, interpreter.cpp): each frame
// Update starts the head, which either completes at once or blocks until the subsystem that
// carries it out calls CommandDone with the command's keyword, or until its own wait runs out.
// The queue advances by at most one command per frame, except that a "fade" following a
// completed command starts in the same frame. While a line runs, mouse input is locked unless
// the script says "unlock".
//
// What each keyword does lives in the command table (script/script_bindings.h); subsystems
// bind their own handlers there, so this class knows none of them. The condition language is
// here too (EvaluateCondition), since scene objects, scene switching and the sidebar use it.
//
// Limits: a command line holds at most 511 units, a condition and a command 255, a keyword
// and param2..param4 63, param1 255. Longer text is cut and logged. Scripts nest at most
// kMaxScriptDepth deep and the queue holds at most kMaxQueuedCommands records, so data that
// includes itself or explodes cannot exhaust memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "base/notify.h"

class SceneObject;

// One queued command: a keyword and four argument words. param4 holds the fourth argument
// followed directly by any further words.
struct CommandRecord {
  char16_t keyword[64];
  char16_t param1[256];
  char16_t param2[64];
  char16_t param3[64];
  char16_t param4[64];
};

class EventManager : public CommandListener {
 public:
  static constexpr int kMaxScriptDepth = 16;
  static constexpr size_t kMaxQueuedCommands = 4096;

  EventManager();           // sets the program-wide eventManager pointer
  virtual ~EventManager();  // clears the queue and the pointer
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  // --- Queuing (command_line.cpp) ---

  // Queues the commands of `line` whose conditions pass, after whatever is queued already,
  // and makes `object` (may be null) the object that "this" refers to.
  void RunCommandLine(const char16_t* line, SceneObject* object);
  // As RunCommandLine, but the commands go ahead of the first waiting (not running) command
  // whose keyword is `keyword`, when one is queued; else at the end. A dialogue's start
  // commands use it so that they run before the "waitfortalk" that waits for that dialogue.
  void RunCommandLineBefore(const char16_t* line, const char16_t* keyword, SceneObject* object);
  // One command: "script NAME" expands the script, anything else is enqueued.
  void QueueCommand(const char16_t* text);
  // Appends a record; null words become empty texts. Nothing starts here.
  void EnqueueCommand(const char16_t* keyword, const char16_t* param1, const char16_t* param2,
                      const char16_t* param3, const char16_t* param4);
  // Enqueues the lines of text\scripts\<name>.txt, one command per line; a missing script
  // queues nothing.
  void RunScriptFile(const char16_t* name);
  // Drops every record, the running one included, without a completion notice; reports that
  // arrive later for it are ignored.
  void ClearQueue();

  // --- Conditions (condition.cpp) ---

  // True for a null or empty text and for "1". Terms are separated by ',' (all must hold) or,
  // when the text holds a '|', by either (one must hold); one "( )" group is evaluated first.
  bool EvaluateCondition(const char16_t* text);
  // One term: [!]KEYWORD [A [B]].
  bool EvaluateTerm(const char16_t* term);

  // --- Running (interpreter.cpp) ---

  // Once per frame: starts the head when idle, or counts down a running wait.
  void Update(float dt);
  // Starts the command at the head of the queue (no-op when the queue is empty).
  void SpawnNextEvent();
  // A blocking command reports that it has finished. Ignored when nothing runs or when
  // `keyword` is not the running command's keyword (ignoring case).
  void CommandDone(const char16_t* keyword) override;

  // Mouse input is to be ignored: locked, and a line runs (a running "waitfortalk" lets the
  // player click through the dialogue); or a line was queued while nothing ran and will start
  // locked on the next update.
  bool IsInputBlocked() const;
  // A line runs with input unlocked (Escape then does not open the pause menu).
  bool IsRunningUnlocked() const;
  // A command runs or is queued.
  bool IsBusy() const { return busy || !queue.empty(); }

  // --- State, for handlers, tests and tools ---

  bool IsRunning() const { return busy; }
  bool IsLocked() const { return locked; }
  const CommandRecord* Current() const { return current; }
  const char16_t* LastDone() const { return lastDone; }
  float WaitTimer() const { return waitTimer; }
  SceneObject* ThisObject() const { return thisObject; }
  size_t QueueLength() const { return queue.size(); }
  const CommandRecord& QueuedAt(size_t index) const { return *queue[index]; }

  // Called with each command as it starts, before its handler runs (the shell's --trace
  // writes the commands down with it); null, the default, calls nothing.
  using StartWatcher = void (*)(const CommandRecord& command, void* context);
  void SetStartWatcher(StartWatcher watcher, void* context) {
    startWatcher = watcher;
    startWatcherContext = context;
  }

 private:
  friend struct EngineCommands;  // the built-in commands (lock, unlock, wait) set the state

  void StartHead();
  void RunScriptFileAt(const char16_t* name, int depth);
  bool QueueFull(const char16_t* dropped);  // logs the first refusal

  bool busy = false;
  bool locked = false;
  CommandRecord* current = nullptr;
  char16_t lastDone[64] = {};
  std::deque<std::unique_ptr<CommandRecord>> queue;
  float waitTimer = 0.0f;
  SceneObject* thisObject = nullptr;

  // Bumped by every start and by ClearQueue: after a handler returns, the interpreter knows
  // whether its command is still the one running.
  uint64_t startSerial = 0;
  bool spawning = false;    // inside SpawnNextEvent
  bool spawnAgain = false;  // a completion inside it asked for the following "fade" to start
  bool queueFullLogged = false;
  StartWatcher startWatcher = nullptr;
  void* startWatcherContext = nullptr;
};

extern EventManager* eventManager;
