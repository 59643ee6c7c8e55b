// Where the player's files live.
//
//   settings:    $XDG_CONFIG_HOME/Corvane/<title>/settings.ini   (default ~/.config)
//   save slots:  $XDG_DATA_HOME/Corvane Files/Clara Trace/       (default ~/.local/share)
//   lock file:   $XDG_RUNTIME_DIR/<title>.lock                   (falls back to /tmp)
// SetUserDirOverride (the --user-dir option) puts settings and saves in that one folder.
// The title comes from the interface strings; characters that cannot be part of a file
// name ('/', NUL, and a leading '.') are replaced, so a title cannot make a path climb out.
#pragma once

#include <string>

void SetUserDirOverride(const std::string& folder);  // "" clears it
std::string SettingsFilePath(const std::string& utf8Title);
// The folder of the save slots; when the base folder cannot be made, the base data folder
// itself. Created on demand.
std::string SaveFolder();
std::string LockFilePath(const std::string& utf8Title);
// `text` made safe as one path component.
std::string SafeFileComponent(const std::string& text);
