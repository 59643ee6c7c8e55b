// The command line of the game.
//
// The game itself needs no options; these make it testable and scriptable:
//   --data DIR        folder holding data/ and the loose files
//   --user-dir DIR    settings.ini and the save slots go there instead of the user's folders
//   --windowed        this run only, not saved
//   --fullscreen      this run only, not saved
//   --headless        no window: software drawing in memory, silent audio, active at once
//   --frames N        quit after N frames through the normal shutdown
//   --dt S            fixed frame time in seconds instead of the clock
//   --seed N          seed of the pseudo-random generator instead of the tick count
//   --replay FILE     timed input events (see app/replay.h)
//   --screenshot FILE PNG of the last frame
//   --log FILE        the debug log goes there instead of nowhere
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  std::string dataDir;  // "" = the default data folder
  std::string userDir;
  std::optional<bool> fullScreen;  // set by --windowed / --fullscreen
  bool headless = false;
  int64_t frames = -1;  // -1 = run until quit
  float fixedDt = 0;    // 0 = use the clock
  std::optional<uint32_t> seed;
  std::string replayFile;
  std::string screenshotFile;
  std::string logFile;
  bool help = false;
};

// Parses argv. Returns false with a message in `error` for an unknown option, a missing or
// bad value; the caller prints the usage and exits with 2.
bool ParseOptions(const std::vector<std::string>& args, AppOptions* options, std::string* error);
const char* UsageText();
