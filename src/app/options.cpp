/*
 * Turns the argument list into an AppOptions in one pass, then makes two checks that need the
 * whole line. The loop matches each argument by name; options with a value fetch it through the
 * value lambda, and numbers go through ParseInt64 or ParseSeconds, which enforce the ranges. The
 * first bad argument stops the parse with a message in error. After the loop, empty values are
 * refused and a headless run gets its default frame time.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Accepts a decimal number only if it fills the whole text and lies in min to max: "12x" stops at
// the x and fails. On failure out keeps its old value.
bool ParseInt64(const std::string& text, int64_t min, int64_t max, int64_t* out) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  *out = value;
  return true;
}

bool ParseSeconds(const std::string& text, float* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // Overflow needs no errno test here: it gives infinity, which isfinite rejects together with a
  // typed "inf" or "nan".
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value <= 0 || value > 10) return false;
  *out = static_cast<float>(value);
  return true;
}

}  // namespace

// The limits in this text repeat those checked in ParseOptions, so change both together. The
// result is a string literal; callers must not free it.
const char* UsageText() {
  return "usage: larkspur [options]\n"
         "  --data DIR         folder holding data/ and the loose files\n"
         "  --user-dir DIR     keep settings.ini and the save slots in DIR\n"
         "  --windowed         run in a window (this run only)\n"
         "  --fullscreen       run full screen (this run only)\n"
         "  --headless         no window: draw in memory, silent audio\n"
         "  --frames N         quit after N frames\n"
         "  --dt S             fixed frame time in seconds (0 < S <= 10); headless: 1/60\n"
         "  --seed N           seed of the random generator (0 to 4294967295)\n"
         "  --replay FILE      play timed input events from FILE\n"
         "  --screenshot FILE  write the last frame as a PNG\n"
         "  --log FILE         write the debug log to FILE\n"
         "  --trace FILE       write each command the scripts run to FILE\n"
         "  --scene NAME       start at the scene NAME\n"
         "  --tag NAME=VALUE   set a tag (an integer) before the first scene; repeatable\n"
         "  --debug            F9 shows every scene object's hit area, name and kind\n"
         "  --help             show this text\n";
}

// Starts from fresh defaults, so nothing of an earlier parse survives. When it returns false,
// options holds whatever was read before the bad argument.
bool ParseOptions(const std::vector<std::string>& args, AppOptions* options, std::string* error) {
  *options = AppOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    // A reference to this element, so messages still name the option after value() has moved the
    // index on.
    const std::string& arg = args[i];
    // Steps the index over the value, so the loop does not read it as an option. The next argument
    // is taken as it stands, even when it begins with dashes.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = "option " + arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      // The parse goes on, so a bad option after --help still fails.
      options->help = true;
    } else if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--debug") {
      options->debug = true;
    } else if (arg == "--windowed") {
      // When both window options are given, the later one wins; with neither, the field stays
      // unset.
      options->fullScreen = false;
    } else if (arg == "--fullscreen") {
      options->fullScreen = true;
    } else if (arg == "--data") {
      if (!value(&options->dataDir)) return false;
    } else if (arg == "--user-dir") {
      if (!value(&options->userDir)) return false;
    } else if (arg == "--replay") {
      if (!value(&options->replayFile)) return false;
    } else if (arg == "--screenshot") {
      if (!value(&options->screenshotFile)) return false;
    } else if (arg == "--log") {
      if (!value(&options->logFile)) return false;
    } else if (arg == "--trace") {
      if (!value(&options->traceFile)) return false;
    } else if (arg == "--frames") {
      if (!value(&text)) return false;
      // The lower limit of 0 keeps the field's -1, run until quit, from being typed as a count.
      if (!ParseInt64(text, 0, INT64_MAX, &options->frames)) {
        *error = "bad value for --frames: " + text;
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(&text)) return false;
      // Parsed in 64 bits so the full unsigned 32-bit range can be checked before the cast, which
      // then loses nothing.
      int64_t seed = 0;
      if (!ParseInt64(text, 0, UINT32_MAX, &seed)) {
        *error = "bad value for --seed: " + text;
        return false;
      }
      options->seed = static_cast<uint32_t>(seed);
    } else if (arg == "--dt") {
      if (!value(&text)) return false;
      if (!ParseSeconds(text, &options->fixedDt)) {
        *error = "bad value for --dt: " + text;
        return false;
      }
    } else if (arg == "--scene") {
      if (!value(&options->startScene)) return false;
      // One word of a command line: no separators of commands, conditions or words.
      if (options->startScene.find_first_of(",() \t\"") != std::string::npos) {
        *error = "bad value for --scene: " + options->startScene;
        return false;
      }
    } else if (arg == "--tag") {
      if (!value(&text)) return false;
      // The position of the first '=' is also the length of the name: "door=-5" gives 4, the name
      // "door" and the value -5. "a=b=3" fails, since "b=3" is no integer.
      const size_t equals = text.find('=');
      int64_t tagValue = 0;
      // Tags hold 16-bit values; a name is at most 31 characters, as in the scripts.
      if (equals == 0 || equals == std::string::npos || equals > 31 ||
          !ParseInt64(text.substr(equals + 1), -32768, 32767, &tagValue)) {
        *error = "bad value for --tag (NAME=INTEGER): " + text;
        return false;
      }
      options->startTags.emplace_back(text.substr(0, equals), static_cast<int>(tagValue));
    } else {
      *error = "unknown option: " + arg;
      return false;
    }
  }
  // An empty string in these fields means the option was not given, so an explicit empty value
  // must be refused or it would pass for the default.
  for (const auto& [name, path] : {std::pair{"--data", &options->dataDir},
                                   {"--user-dir", &options->userDir},
                                   {"--replay", &options->replayFile},
                                   {"--screenshot", &options->screenshotFile},
                                   {"--log", &options->logFile},
                                   {"--trace", &options->traceFile},
                                   {"--scene", &options->startScene}}) {
    if (path->empty() && std::find(args.begin(), args.end(), std::string(name)) != args.end()) {
      *error = std::string("empty value for ") + name;
      return false;
    }
  }
  // Done after the loop so --headless and --dt may come in either order.
  if (options->headless && options->fixedDt == 0) options->fixedDt = kHeadlessFrameTime;
  return true;
}
