// The debug log sink.
//
// Every diagnostic of the program goes through LogMessage. By default the sink discards
// everything (a player never sees a log); --log FILE or SetLogFile points it at a file, which
// is what tests and content authors use to see why data was skipped. Messages are plain
// UTF-8 lines; a newline is added to each.
#pragma once

#include <cstdarg>
#include <string>

// Sends everything logged from now on to `path` (created or truncated). An empty path, or a
// file that cannot be opened, returns false and leaves the sink discarding.
bool SetLogFile(const std::string& path);

// Routes messages to a callback as well (tests capture diagnostics this way); null removes it.
using LogCallback = void (*)(const char* line, void* context);
void SetLogCallback(LogCallback callback, void* context);

// Closes the log file, if any; the sink discards again.
void CloseLog();

// printf-style diagnostic line. Wide text must be converted first (see base/utf.h).
void LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogMessageV(const char* format, va_list args);
