// The game's entry point: parses the options and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/shell.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
  ReturnLargeBlocksWhenFreed();
  std::vector<std::string> args(argv + 1, argv + argc);
  AppOptions options;
  std::string error;
  if (!ParseOptions(args, &options, &error)) {
    std::fprintf(stderr, "larkspur: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  return RunGame(options);
}
