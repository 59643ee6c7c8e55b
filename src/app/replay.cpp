/*
 * Turns a replay text into a list of input events, each stamped with an absolute frame number, in
 * the order of the lines. LoadReplay reads the file within a size bound and passes the text to
 * ParseReplay, which works line by line and asks KeyCode for the codes of key names. The first
 * malformed line ends the parse with a message; the events of the lines before it stay in the
 * vector.
 */
#include "app/replay.h"

#include <fstream>
#include <sstream>
#include <string>

#include "base/utf.h"
#include "platform/gamepad.h"

namespace {

// Names must match in upper case, but a single letter may have either case: "a" and "A" both give
// 65. An unknown or empty word gives -1.
int KeyCode(std::string word) {
  int shift = 0;
  if (word.rfind("SHIFT+", 0) == 0) {
    word.erase(0, 6);
    shift = kKeyShift;
    // The single-character cases below return no shift flag, so "SHIFT+A" is refused here rather
    // than read as a plain A.
    if (word != "TAB" && word != "LEFT" && word != "UP" && word != "RIGHT" && word != "DOWN")
      return -1;
  }
  if (word == "TAB") return kKeyTab | shift;
  if (word == "LEFT") return kKeyLeft | shift;
  if (word == "UP") return kKeyUp | shift;
  if (word == "RIGHT") return kKeyRight | shift;
  if (word == "DOWN") return kKeyDown | shift;
  if (word == "ESC" || word == "ESCAPE") return 27;
  if (word == "ENTER" || word == "RETURN") return 13;
  if (word == "SPACE") return 32;
  if (word == "BACKSPACE" || word == "DELETE") return 8;
  if (word.size() == 1) {
    const char c = word[0];
    if (c >= '0' && c <= '9') return c;
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  }
  return -1;
}

}  // namespace

bool ParseReplay(const std::string& text, std::vector<ReplayEvent>* events, std::string* error) {
  events->clear();
  std::istringstream input(text);
  std::string line;
  int lineNumber = 0;
  long long lastFrame = 0;
  while (std::getline(input, line)) {
    // Skipped lines count too, so the number in a message matches the line in the file.
    ++lineNumber;
    // getline removes only the newline; a carriage return left behind would be typed by a text
    // event or end up in a reload folder.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    ReplayEvent item;
    std::string name;
    auto fail = [&](const std::string& what) {
      *error = "replay line " + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    const bool relative = line[first] == '+';
    // Read as a number, "+30" would lose its plus sign as 30, so the blanks before it and the sign
    // are passed over first.
    if (relative) words.ignore(static_cast<std::streamsize>(first) + 1);
    if (!(words >> item.frame) || item.frame < 0) return fail("expected a frame number");
    // The negative check came before this sum, so a relative line cannot go backwards. After frame
    // 120, "+30" gives 150 and a following "+5" gives 155.
    if (relative) item.frame += lastFrame;
    lastFrame = item.frame;
    if (!(words >> name)) return fail("expected an event name");
    InputEvent& e = item.event;
    if (name == "move") {
      e.type = InputEventType::MouseMove;
      if (!(words >> e.x >> e.y)) return fail("move needs x and y");
    } else if (name == "down") {
      e.type = InputEventType::LeftDown;
    } else if (name == "up") {
      e.type = InputEventType::LeftUp;
    } else if (name == "rdown") {
      e.type = InputEventType::RightDown;
    } else if (name == "key") {
      std::string key;
      words >> key;
      e.type = InputEventType::Key;
      e.key = KeyCode(key);
      if (e.key < 0) return fail("unknown key '" + key + "'");
    } else if (name == "text") {
      std::string rest;
      std::getline(words, rest);
      // Only the one separating space goes; further spaces are typed.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      // One event per UTF-16 unit, all on the same frame; a character outside the basic plane
      // gives two.
      for (char16_t unit : ToUtf16(rest)) {
        ReplayEvent c = item;
        c.event.type = InputEventType::Char;
        c.event.unit = unit;
        events->push_back(c);
      }
      // The units are already stored, and item itself has no event type to push.
      continue;
    } else if (name == "pad") {
      std::string what;
      if (!(words >> e.pad >> what)) return fail("pad needs a controller number and an event");
      if (what == "down" || what == "up") {
        std::string button;
        words >> button;
        const PadButton b = PadButtonNamed(button);
        if (b == PadButton::Count) return fail("unknown controller button '" + button + "'");
        e.type = what == "down" ? InputEventType::PadDown : InputEventType::PadUp;
        e.key = static_cast<int>(b);
      } else if (what == "axis") {
        std::string axis;
        words >> axis;
        const PadAxis a = PadAxisNamed(axis);
        if (a == PadAxis::Count) return fail("unknown controller axis '" + axis + "'");
        if (!(words >> e.value) || e.value < -32768 || e.value > 32767)
          return fail("axis needs a value from -32768 to 32767");
        e.type = InputEventType::PadAxis;
        e.key = static_cast<int>(a);
      } else if (what == "added") {
        e.type = InputEventType::PadAdded;
      } else if (what == "removed") {
        e.type = InputEventType::PadRemoved;
      } else {
        return fail("unknown controller event '" + what + "'");
      }
    } else if (name == "activate") {
      e.type = InputEventType::Activate;
    } else if (name == "deactivate") {
      e.type = InputEventType::Deactivate;
    } else if (name == "reset") {
      e.type = InputEventType::DeviceReset;
    } else if (name == "quit") {
      e.type = InputEventType::Quit;
    } else if (name == "fullscreen") {
      e.type = InputEventType::ToggleFullScreen;
    } else if (name == "reload") {
      e.type = InputEventType::Reload;
      // The rest of the line is the folder, so its name may contain spaces; without one it stays
      // empty.
      std::getline(words, item.folder);
      const size_t start = item.folder.find_first_not_of(" \t");
      item.folder.erase(0, start == std::string::npos ? item.folder.size() : start);
    } else if (name == "debugview") {
      e.type = InputEventType::DebugView;
    } else {
      return fail("unknown event '" + name + "'");
    }
    events->push_back(item);
  }
  return true;
}

bool LoadReplay(const std::string& path, std::vector<ReplayEvent>* events, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read replay file " + path;
    return false;
  }
  // Read in pieces up to one byte past the bound: a file that reaches it is refused whole.
  std::string text;
  char piece[64 * 1024];
  // A short last piece sets the stream's fail state although its bytes are good, so the loop goes
  // by gcount. The read after it yields 0 and ends the loop.
  while (text.size() <= kMaxReplayBytes &&
         file.read(piece, static_cast<std::streamsize>(sizeof piece)).gcount() > 0)
    text.append(piece, static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxReplayBytes) {
    *error = "replay file " + path + " is longer than " +
             std::to_string(kMaxReplayBytes / (1024 * 1024)) + " MiB; it is not played";
    return false;
  }
  // Reaching the end also sets the fail state, so only bad() tells a real read error.
  if (file.bad()) {
    *error = "cannot read replay file " + path;
    return false;
  }
  return ParseReplay(text, events, error);
}
