// Runs larkspur-tool from the tests and captures its exit code and standard output.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// exitCode stays -1 unless the shell that popen starts exits normally, so -1 means there is no
// exit status to compare.
struct ToolResult {
  int exitCode = -1;
  std::string out;
};

// Wraps the argument in single quotes so the shell takes spaces, tabs and $ literally. A quote
// inside has to close the string, add an escaped quote and reopen it: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the tool; `out` is its stdout, with its stderr after it when `withErrors` is set.
inline ToolResult RunTool(const std::vector<std::string>& args, bool withErrors = false) {
  std::string command = Quote(LARKSPUR_TOOL);
  for (const auto& arg : args) command += " " + Quote(arg);
  command += withErrors ? " 2>&1" : " 2>/dev/null";
  ToolResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.out.append(chunk, got);
  // The pipe has been read to its end, so the tool cannot block on a full pipe while pclose waits.
  // pclose returns a wait status, not the exit code itself.
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::filesystem::path ToolScratch() {
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  // Null outside a running test, so call this only from a test body or fixture. The folder is
  // named Suite.Test and emptied on each call: a second call in one test deletes its files.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto path = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
              "tools" / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

// A file that cannot be opened reads as an empty string. Binary mode keeps CR LF visible to the
// comparison.
inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of its statement, so a tool started next sees the whole
// text.
inline void WriteFileText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
