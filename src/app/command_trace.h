// The command trace: with --trace FILE the game writes one line to FILE for every command the
// event manager starts, in the order they start: the keyword and its argument words separated
// by single spaces, empty trailing words left out, in UTF-8 ("scene case_map", "buttonbox 18
// startcase1"). The integration tests read it to learn which commands a run played; it holds
// nothing else, so its lines do not change when the debug log's wording does.
#pragma once

#include <cstdio>
#include <string>

class EventManager;
struct CommandRecord;

class CommandTrace {
 public:
  CommandTrace() = default;
  ~CommandTrace();  // detaches and closes the file
  CommandTrace(const CommandTrace&) = delete;
  CommandTrace& operator=(const CommandTrace&) = delete;

  // Creates or truncates `path`. False when it cannot be written.
  bool Open(const std::string& path);
  // Writes the commands `events` starts from now on (nothing while no file is open).
  void Attach(EventManager* events);

  // The trace line of one command.
  static std::string Line(const CommandRecord& command);

 private:
  static void Write(const CommandRecord& command, void* self);

  std::FILE* file = nullptr;
  EventManager* attached = nullptr;
};
