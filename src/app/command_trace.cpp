#include "app/command_trace.h"

#include "base/utf.h"
#include "script/event_manager.h"

CommandTrace::~CommandTrace() {
  if (attached && attached == eventManager) attached->SetStartWatcher(nullptr, nullptr);
  if (file) std::fclose(file);
}

bool CommandTrace::Open(const std::string& path) {
  if (file) std::fclose(file);
  file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  return file != nullptr;
}

void CommandTrace::Attach(EventManager* events) {
  attached = events;
  if (events && file) events->SetStartWatcher(&CommandTrace::Write, this);
}

std::string CommandTrace::Line(const CommandRecord& command) {
  std::string line = ToUtf8(command.keyword);
  std::string words;  // the arguments so far, an empty one kept only when a later one follows
  for (const char16_t* word : {command.param1, command.param2, command.param3, command.param4}) {
    words += ' ';
    if (word[0] == 0) continue;
    words += ToUtf8(word);
    line += words;
    words.clear();
  }
  return line;
}

void CommandTrace::Write(const CommandRecord& command, void* self) {
  std::FILE* file = static_cast<CommandTrace*>(self)->file;
  if (!file) return;
  const std::string line = Line(command);
  std::fprintf(file, "%s\n", line.c_str());
  std::fflush(file);  // a run that ends abnormally still shows what it played
}
