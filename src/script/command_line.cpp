// Queuing: splitting command lines, expanding scripts, the queue itself.
//
// A line is split at commas; an item holding "(" opens a condition that runs to the first ")"
// (possibly across later items) and decides whether the commands after it, up to the next
// condition, are queued. Scripts are one command per line, never split at commas, and expand
// in place, depth first. The re-entrant tokenizer is used throughout, so evaluating a
// condition or expanding a script in the middle of a scan cannot disturb it.
#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"

EventManager* eventManager = nullptr;

namespace {

constexpr size_t kLineCapacity = 512;
constexpr size_t kConditionCapacity = 256;
constexpr size_t kCommandCapacity = 256;

// Copies `source` into `dest` and logs when it had to be cut.
void CopyChecked(char16_t* dest, size_t capacity, const char16_t* source, const char* what) {
  if (WideLength(source) >= capacity)
    LogMessage("%s longer than %zu characters cut: %s", what, capacity - 1, ToUtf8(source).c_str());
  CopyWide(dest, capacity, source);
}

// Appends `text` to the terminated `dest` of `capacity` units, cutting it; false when cut.
bool AppendWide(char16_t* dest, size_t capacity, const char16_t* text) {
  size_t length = WideLength(dest);
  const size_t extra = WideLength(text);
  size_t i = 0;
  for (; i < extra && length + 1 < capacity; ++i) dest[length++] = text[i];
  dest[length] = 0;
  return i == extra;
}

char16_t* FindChar(char16_t* text, char16_t c) {
  for (; *text; ++text)
    if (*text == c) return text;
  return nullptr;
}

}  // namespace

EventManager::EventManager() { eventManager = this; }

EventManager::~EventManager() {
  ClearQueue();
  if (eventManager == this) eventManager = nullptr;
}

void EventManager::RunCommandLine(const char16_t* line, SceneObject* object) {
  thisObject = object;
  if (!line) return;
  char16_t work[kLineCapacity];
  CopyChecked(work, kLineCapacity, line, "command line");

  bool pass = true;
  bool pending = false;
  char16_t condition[kConditionCapacity] = {};
  char16_t* state = nullptr;
  for (char16_t* item = NextTokenR(work, u",", &state); item;
       item = NextTokenR(nullptr, u",", &state)) {
    if (pending) {
      if (!AppendWide(condition, kConditionCapacity, u",") ||
          !AppendWide(condition, kConditionCapacity, item))
        LogMessage("condition longer than 255 characters cut in: %s", ToUtf8(line).c_str());
      if (char16_t* close = FindChar(condition, u')')) {
        *close = 0;
        pass = EvaluateCondition(condition);
        pending = false;
      }
    } else if (char16_t* open = FindChar(item, u'(')) {
      CopyChecked(condition, kConditionCapacity, open + 1, "condition");
      if (char16_t* close = FindChar(condition, u')')) {
        *close = 0;
        pass = EvaluateCondition(condition);
      } else {
        pending = true;
      }
    } else if (pass) {
      QueueCommand(item);
    }
  }
  if (pending) LogMessage("unclosed condition; rest of line not queued: %s", ToUtf8(line).c_str());
}

void EventManager::RunCommandLineBefore(const char16_t* line, const char16_t* keyword,
                                        SceneObject* object) {
  size_t at = busy ? 1 : 0;  // the running command stays at the head
  while (at < queue.size() && !EqualsNoCase(queue[at]->keyword, keyword ? keyword : u"")) ++at;
  const size_t end = queue.size();
  RunCommandLine(line, object);  // appended, within the queue's limit...
  std::rotate(queue.begin() + static_cast<std::ptrdiff_t>(at),
              queue.begin() + static_cast<std::ptrdiff_t>(end), queue.end());  // ...then moved
}

void EventManager::QueueCommand(const char16_t* text) {
  if (!text) return;
  if (WideLength(text) >= kCommandCapacity)
    LogMessage("command longer than 255 characters cut: %s", ToUtf8(text).c_str());
  CommandRecord words{};
  SplitWords(text, u" ", words.keyword, words.param1, words.param2, words.param3, words.param4);
  if (words.keyword[0] == 0) return;
  if (EqualsNoCase(words.keyword, u"script")) {
    RunScriptFile(words.param1);
    return;
  }
  // Queued all the same (it completes at once and does nothing), but an author wants to know.
  if (!IsKnownCommandKeyword(words.keyword))
    LogMessage("unknown command '%s' in: %s", ToUtf8(words.keyword).c_str(), ToUtf8(text).c_str());
  EnqueueCommand(words.keyword, words.param1, words.param2, words.param3, words.param4);
}

void EventManager::EnqueueCommand(const char16_t* keyword, const char16_t* param1,
                                  const char16_t* param2, const char16_t* param3,
                                  const char16_t* param4) {
  if (QueueFull(keyword)) return;
  auto record = std::make_unique<CommandRecord>();
  CopyChecked(record->keyword, 64, keyword, "command keyword");
  CopyChecked(record->param1, 256, param1, "command argument");
  CopyChecked(record->param2, 64, param2, "command argument");
  CopyChecked(record->param3, 64, param3, "command argument");
  CopyChecked(record->param4, 64, param4, "command argument");
  queue.push_back(std::move(record));
}

bool EventManager::QueueFull(const char16_t* dropped) {
  if (queue.size() < kMaxQueuedCommands) {
    queueFullLogged = false;
    return false;
  }
  if (!queueFullLogged)
    LogMessage("command queue full (%zu commands); dropping %s and what follows",
               kMaxQueuedCommands, ToUtf8(dropped).c_str());
  queueFullLogged = true;
  return true;
}

void EventManager::RunScriptFile(const char16_t* name) { RunScriptFileAt(name, 1); }

void EventManager::RunScriptFileAt(const char16_t* name, int depth) {
  if (depth > kMaxScriptDepth) {
    LogMessage("scripts nested deeper than %d (a script includes itself?): %s", kMaxScriptDepth,
               ToUtf8(name).c_str());
    return;
  }
  if (QueueFull(name)) return;
  char16_t path[256];
  FormatString(path, u"text\\scripts\\%s.txt", name ? name : u"");
  TextFile* file = OpenTextFile(path);
  if (!file) {
    LogMessage("script not found: %s", ToUtf8(path).c_str());
    return;
  }
  char16_t line[256];
  while (ReadTextLine(line, 256, file) && !QueueFull(name)) {
    CommandRecord words{};
    SplitWords(line, u" ", words.keyword, words.param1, words.param2, words.param3, words.param4);
    if (words.keyword[0] == 0) continue;
    if (EqualsNoCase(words.keyword, u"script"))
      RunScriptFileAt(words.param1, depth + 1);
    else
      EnqueueCommand(words.keyword, words.param1, words.param2, words.param3, words.param4);
  }
  CloseTextFile(file);
}

void EventManager::ClearQueue() {
  queue.clear();
  busy = false;
  locked = false;
  current = nullptr;
  waitTimer = 0.0f;
  ++startSerial;
}
