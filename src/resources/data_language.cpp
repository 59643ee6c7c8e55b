// The current language and the paths of its data.
#include "resources/data_language.h"

#include <cstdlib>

#include "resources/archive.h"
#include "resources/strings.h"

namespace {

// Kept in lower case and never empty, because LanguagePathFor compares it with the base code unit
// by unit.
std::u16string currentLanguage = kBaseLanguage;

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z'); }

}  // namespace

const std::u16string& DataLanguage() { return currentLanguage; }

void SetDataLanguage(const std::u16string& code) {
  std::u16string lower;
  for (char16_t c : code) lower += Lower(c);
  currentLanguage = lower.empty() ? std::u16string(kBaseLanguage) : lower;
}

std::u16string LanguagePath(const char16_t* path) { return LanguagePathFor(path, currentLanguage); }

std::u16string LanguagePathFor(const char16_t* path, const std::u16string& code) {
  if (!path || code.empty() || code == kBaseLanguage) return {};
  const std::u16string whole = path;
  const size_t slash = whole.rfind(u'\\');
  if (slash == std::u16string::npos) return {};
  // With the code "de", "text\interface.txt" is cut after its backslash and becomes
  // "text\de\interface.txt".
  return whole.substr(0, slash + 1) + code + u"\\" + whole.substr(slash + 1);
}

std::u16string LocalizedDataPath(const char16_t* path) {
  const std::u16string local = LanguagePath(path);
  // Entry names hold at most 255 units, so a longer path cannot be in an archive.
  if (!local.empty() && local.size() < 256 && ArchiveFileExists(local.c_str())) return local;
  return path ? path : u"";
}

std::vector<std::u16string> OfferedLanguages() {
  std::vector<std::u16string> codes{kBaseLanguage};
  // This takes over the program-wide archive search, so it must not be called while another search
  // is being walked.
  if (!BeginArchiveSearch(u"text\\interface.txt")) return codes;
  char16_t name[256];
  const std::u16string tail = u"\\interface.txt";
  while (NextArchiveMatch(u"text\\", name, tail.c_str())) {
    const std::u16string entry = name;
    // "text\CODE\interface.txt" exactly: a code of letters, one folder deep.
    if (entry.size() <= 5 + tail.size() ||
        entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
      continue;
    // "text\de\interface.txt" has 21 units; without the 5 in front and the 14 of the tail, 2
    // remain: "de".
    std::u16string code = entry.substr(5, entry.size() - 5 - tail.size());
    for (char16_t& c : code) c = Lower(c);
    bool letters = code.size() >= 2 && code.size() <= 3;
    for (char16_t c : code) letters = letters && IsLetter(c);
    // The search finds "text\" anywhere in a name, so its place at the front is checked here. A
    // deeper folder leaves a backslash in the code and fails the letter test.
    if (!letters || !EqualsNoCase(entry.substr(0, 5).c_str(), u"text\\")) continue;
    bool known = false;
    // Folders that differ only in case give the same lowered code, which is listed once.
    for (const std::u16string& seen : codes) known = known || seen == code;
    if (!known) codes.push_back(code);
  }
  return codes;
}

std::u16string LocaleLanguage(const char* locale) {
  if (!locale) return {};
  std::u16string code;
  for (const char* p = locale; *p && *p != '_' && *p != '.' && *p != '@' && *p != '-'; ++p) {
    const char16_t c = Lower(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    if (!IsLetter(c)) return {};
    code += c;
  }
  // This turns away "C" with its one letter and "POSIX" with its five.
  if (code.size() < 2 || code.size() > 3) return {};
  return code;
}

std::u16string SystemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set decides, even if it names no language: LC_ALL=C gives an
    // empty result whatever LANG says.
    if (value && value[0]) return LocaleLanguage(value);
  }
  return {};
}
