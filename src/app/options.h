// The command line of the game.
//
// The game itself needs no options; these make it testable and scriptable:
//   --data DIR        folder holding data/ and the loose files
//   --user-dir DIR    settings.ini and the save slots go there instead of the user's folders
//   --windowed        this run only, not saved
//   --fullscreen      this run only, not saved
//   --headless        no window: software drawing in memory, silent audio, active at once
//   --frames N        quit after N frames through the normal shutdown
//   --dt S            fixed frame time in seconds instead of the clock; a headless run
//                     without --dt steps 1/60 s per frame (its frames would otherwise pass in
//                     a fraction of the time they show)
//   --seed N          seed of the pseudo-random generator instead of the tick count
//   --replay FILE     timed input events (see app/replay.h)
//   --screenshot FILE PNG of the last frame
//   --log FILE        the debug log goes there instead of nowhere
//   --trace FILE      the commands the scripts run, one a line (app/command_trace.h)
//   --scene NAME      start at scene NAME (no splash, no main menu), for authors and tests
//   --tag NAME=VALUE  set the tag NAME to the integer VALUE before the first scene; repeatable
//   --debug           F9 (or the replay event "debugview") turns the hit-area view on and off
//                     (app/author_view.h); without it F9 does nothing
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
  std::string traceFile;
  std::string startScene;  // "" = the splash or the main menu
  std::vector<std::pair<std::string, int>> startTags;
  bool debug = false;  // the hit-area view may be turned on
  bool help = false;
};

// The frame time of a headless run that gives no --dt.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// Parses argv. Returns false with a message in `error` for an unknown option, a missing or
// bad value; the caller prints the usage and exits with 2.
bool ParseOptions(const std::vector<std::string>& args, AppOptions* options, std::string* error);
const char* UsageText();
