// The settings store as a small INI file.
#include "platform/settings_file.h"

#include <cstdint>
#include <vector>

#include "base/log.h"
#include "platform/file_io.h"

namespace {

// Turns the settings into INI text and back, and loads or saves that text as a whole file. One
// table of keys, member pointers and ranges drives comparing, parsing and formatting alike, while
// the language, being a string, is handled beside it in each. Parsing starts from the defaults and
// overwrites a value only once its text has passed the checks, so a bad line costs just that line.
constexpr size_t kMaxSettingsFileSize = 64 * 1024;

struct Field {
  const char* key;
  int Settings::*value;
  int low;
  int high;
};

// A new integer setting needs its member in Settings and a row here; the row order is also the
// order of the lines written.
constexpr Field kFields[] = {
    {"Music", &Settings::music, 0, 10},
    {"Sound", &Settings::sound, 0, 10},
    {"Fullscreen", &Settings::fullScreen, 0, 1},
    {"Slot", &Settings::slot, 0, 5},
    {"ReadAloud", &Settings::readAloud, 0, 1},
    {"ClueText", &Settings::clueText, 0, 1},
    {"Magnifier", &Settings::magnifier, 0, 1},
    {"Outline", &Settings::outline, 0, 1},
    {"OutlineInLevels", &Settings::outlineInLevels, 0, 1},
    {"ColourBlind", &Settings::colourBlind, 0, 1},
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  // Both must end together, otherwise "Slo" would match "Slot".
  return i == a.size() && !b[i];
}

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  // The second search cannot fail, since a non-blank character was found above.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A decimal integer with an optional sign and nothing else; false for anything beyond
// +-999999999 (no value of the file is that large, and it keeps the arithmetic in range).
bool ParseDecimal(const std::string& text, int* out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Refuses a lone sign and more than nine digits; leading zeros count, so "0000000007" is refused
  // too.
  if (i == text.size() || text.size() - i > 9) return false;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  *out = negative ? -value : value;
  return true;
}

// A language code: two or three letters, lower-cased; false for anything else.
bool ParseLanguage(const std::string& text, std::string* out) {
  // `out` is written only on success, so a bad code leaves an earlier valid one standing.
  if (text.size() < 2 || text.size() > 3) return false;
  std::string code;
  for (char c : text) {
    const char lower = Lower(c);
    if (lower < 'a' || lower > 'z') return false;
    code += lower;
  }
  *out = code;
  return true;
}

}  // namespace

bool operator==(const Settings& a, const Settings& b) {
  for (const Field& field : kFields)
    if (a.*field.value != b.*field.value) return false;
  return a.language == b.language;
}

Settings ParseSettings(const std::string& text) {
  Settings settings;
  bool inSettings = true;  // keys before any section header count
  size_t start = 0;
  // With `<=`, empty text or a trailing newline gives one last empty line; `start` then becomes
  // size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      // For "[Settings]" `close` is 9, so the eight characters from index 1 are compared. A header
      // without ']' switches reading off until the next matching one.
      inSettings =
          close != std::string::npos && SameNoCase(Trim(line.substr(1, close - 1)), "Settings");
      continue;
    }
    const size_t equals = line.find('=');
    if (!inSettings || equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    const std::string valueText = Trim(line.substr(equals + 1));
    if (SameNoCase(key, "Language")) {
      if (!ParseLanguage(valueText, &settings.language))
        LogMessage("settings: ignoring Language=%.40s (a code of two or three letters is expected)",
                   valueText.c_str());
      continue;
    }
    // A repeated key overwrites the earlier value only if valid: Music=3 followed by Music=99
    // leaves 3.
    for (const Field& field : kFields) {
      if (!SameNoCase(key, field.key)) continue;
      int value = 0;
      if (ParseDecimal(valueText, &value) && value >= field.low && value <= field.high)
        settings.*field.value = value;
      else
        LogMessage("settings: ignoring %s=%.40s (a number from %d to %d is expected)", field.key,
                   valueText.c_str(), field.low, field.high);
    }
  }
  return settings;
}

std::string FormatSettings(const Settings& settings) {
  std::string text = "[Settings]\n";
  for (const Field& field : kFields)
    text += std::string(field.key) + "=" + std::to_string(settings.*field.value) + "\n";
  // An empty code gets no line, because ParseLanguage would refuse it and log at each load.
  if (!settings.language.empty()) text += "Language=" + settings.language + "\n";
  return text;
}

bool LoadSettingsFile(const std::string& path, Settings* settings) {
  *settings = Settings{};
  std::vector<uint8_t> bytes;
  // On failure the caller keeps the defaults set above; values ignored while parsing still count
  // as success.
  if (!ReadWholeFile(path, &bytes, kMaxSettingsFileSize)) return false;
  *settings = ParseSettings(std::string(bytes.begin(), bytes.end()));
  return true;
}

bool SaveSettingsFile(const std::string& path, const Settings& settings) {
  const std::string folder = ParentFolder(path);
  if (!PathExists(folder) && !MakeFolders(folder)) return false;
  const std::string text = FormatSettings(settings);
  return WriteFileAtomically(path, text.data(), text.size());
}
