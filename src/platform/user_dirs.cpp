// The user's folders: XDG base folders with home-folder fall-backs, and the --user-dir override.
#include "platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "base/log.h"
#include "platform/file_io.h"

namespace {

std::string userDirOverride;

std::string HomeFolder() {
  const char* home = getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
    return entry->pw_dir;
  return "/tmp";
}

// An XDG variable when it holds an absolute path, else `fallback` below the home folder.
std::string XdgFolder(const char* variable, const char* fallback) {
  const char* value = getenv(variable);
  if (value && value[0] == '/') return value;
  return HomeFolder() + "/" + fallback;
}

}  // namespace

void SetUserDirOverride(const std::string& folder) { userDirOverride = folder; }

std::string SafeFileComponent(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '/' || c == '\\' || byte == 0x7F)
      out += '_';
    else
      out += c;
  }
  if (!out.empty() && out[0] == '.') out[0] = '_';
  if (out.size() > 200) {
    size_t cut = 200;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
    out.resize(cut);
  }
  if (out.empty()) out.push_back('_');  // not = "_": GCC 12 -O2 warns falsely (-Wrestrict)
  return out;
}

std::string SettingsFilePath(const std::string& utf8Title) {
  if (!userDirOverride.empty()) return userDirOverride + "/settings.ini";
  return XdgFolder("XDG_CONFIG_HOME", ".config") + "/Corvane/" + SafeFileComponent(utf8Title) +
         "/settings.ini";
}

std::string SaveBaseFolder() {
  if (!userDirOverride.empty()) return userDirOverride;
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string SaveGameFolder() {
  if (!userDirOverride.empty()) return userDirOverride;
  return SaveBaseFolder() + "/Corvane Files/Clara Trace";
}

std::string SaveFolder() {
  const std::string game = SaveGameFolder();
  if (MakeFolders(game)) return game;
  const std::string base = SaveBaseFolder();
  LogMessage("saves: cannot use %s, saving in %s", game.c_str(), base.c_str());
  MakeFolders(base);
  return base;
}

std::string LockFilePath(const std::string& utf8Title) {
  const std::string name = SafeFileComponent(utf8Title);
  if (!userDirOverride.empty()) return userDirOverride + "/" + name + ".lock";
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + name + ".lock";
  // /tmp is shared by every user: the user id keeps one user from blocking another.
  return "/tmp/" + name + "-" + std::to_string(getuid()) + ".lock";
}
