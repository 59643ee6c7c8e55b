// The interpreter: runs the queued commands one at a time from the head.
//
// Idle (nothing queued), pending (the head starts on the next Update) or running (the head
// has started and waits for its report). A command that completes at once is reported before
// SpawnNextEvent returns; the next one then waits for the next frame, unless it is a "fade",
// which starts at once. Starting a command locks mouse input, unless the command completed
// just before it was "unlock"; the lock lifts when the queue runs empty.
//
// Reports re-enter: a handler's immediate completion runs CommandDone inside SpawnNextEvent,
// and a following "fade" would start inside that. SpawnNextEvent loops instead of recursing,
// so a long run of immediately completing fades cannot exhaust the stack; and a handler that
// clears or refills the queue is detected by the start serial.
#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"

void EventManager::Update(float dt) {
  if (!busy) {
    if (!queue.empty()) SpawnNextEvent();
    return;
  }
  char16_t running[64];
  CopyWide(running, 64, current->keyword);
  if (EqualsNoCase(running, u"waitfortalk")) {
    if (!DialogueIsActive()) CommandDone(running);
    return;
  }
  if (waitTimer > 0.0f) {
    waitTimer -= dt;
    if (waitTimer <= 0.0f) {
      waitTimer = 0.0f;
      CommandDone(running);
    }
  }
}

void EventManager::SpawnNextEvent() {
  if (spawning) {
    spawnAgain = true;  // the loop below starts it once the running handler has returned
    return;
  }
  spawning = true;
  do {
    spawnAgain = false;
    if (busy || queue.empty()) break;  // never restart a command that is running
    StartHead();
  } while (spawnAgain && !busy);
  spawning = false;
}

void EventManager::StartHead() {
  busy = true;
  current = queue.front().get();
  if (!EqualsNoCase(lastDone, u"unlock")) locked = true;
  LogMessage("SpawnNextEvent: %s %s %s %s %s", ToUtf8(current->keyword).c_str(),
             ToUtf8(current->param1).c_str(), ToUtf8(current->param2).c_str(),
             ToUtf8(current->param3).c_str(), ToUtf8(current->param4).c_str());
  if (startWatcher) startWatcher(*current, startWatcherContext);

  const CommandRecord command = *current;
  const uint64_t serial = ++startSerial;
  const CommandHandler handler = FindCommandHandler(command.keyword);
  const CommandResult result = handler ? handler(*this, command) : CommandResult::kDone;
  if (result == CommandResult::kDone && busy && startSerial == serial) CommandDone(command.keyword);
}

void EventManager::CommandDone(const char16_t* keyword) {
  if (!busy || !current || !keyword || !EqualsNoCase(keyword, current->keyword)) {
    LogMessage("event done: %s current event: %s", ToUtf8(keyword).c_str(),
               current ? ToUtf8(current->keyword).c_str() : "");
    return;
  }
  CopyWide(lastDone, 64, current->keyword);
  if (EqualsNoCase(lastDone, u"scene")) thisObject = nullptr;
  queue.pop_front();
  busy = false;
  current = nullptr;
  waitTimer = 0.0f;  // a wait ended early must not count down under the next command
  if (queue.empty())
    locked = false;
  else if (EqualsNoCase(queue.front()->keyword, u"fade"))
    SpawnNextEvent();
}

bool EventManager::IsInputBlocked() const {
  // A line queued while nothing ran starts locked on the next update (unless an "unlock" was
  // the last command done): a click before that would clear it unseen, as a click in the frame
  // after a talk ends would drop the talk's end commands.
  if (!busy && !queue.empty() && !locked) return !EqualsNoCase(lastDone, u"unlock");
  if (!locked) return false;
  if (busy) return !EqualsNoCase(current->keyword, u"waitfortalk");
  return !queue.empty();
}

bool EventManager::IsRunningUnlocked() const { return !locked && (busy || !queue.empty()); }
