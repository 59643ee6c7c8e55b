/*
 * Formats each message once into a fixed buffer and passes that line to the file and the callback,
 * whichever are set. The two are independent: closing the file leaves the callback in place.
 */
#include "base/log.h"

#include <cstdio>

namespace {
FILE* logFile = nullptr;
LogCallback logCallback = nullptr;
void* logContext = nullptr;
}  // namespace

bool SetLogFile(const std::string& path) {
  CloseLog();
  if (path.empty()) return false;
  logFile = std::fopen(path.c_str(), "w");
  return logFile != nullptr;
}

void SetLogCallback(LogCallback callback, void* context) {
  logCallback = callback;
  logContext = context;
}

void CloseLog() {
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
}

void LogMessageV(const char* format, va_list args) {
  if (!logFile && !logCallback) return;
  char line[2048];
  // Text beyond 2047 characters is cut; the line is still terminated.
  std::vsnprintf(line, sizeof line, format, args);
  if (logFile) {
    std::fputs(line, logFile);
    std::fputc('\n', logFile);
    // Flushed per line so that the last messages survive a crash.
    std::fflush(logFile);
  }
  if (logCallback) logCallback(line, logContext);
}

void LogMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogMessageV(format, args);
  va_end(args);
}
