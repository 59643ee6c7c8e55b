// Where the player's files live.
//
//   settings:    $XDG_CONFIG_HOME/Corvane/<title>/settings.ini   (default ~/.config)
//   save slots:  $XDG_DATA_HOME/Corvane Files/Clara Trace/       (default ~/.local/share)
//   lock file:   $XDG_RUNTIME_DIR/<title>.lock                   (else /tmp/<title>-<uid>.lock)
// SetUserDirOverride (the --user-dir option) puts settings, saves and the lock file in that
// one folder, so separate user folders are separate players' worlds that may run side by side.
// XDG variables that are empty or not absolute are ignored, as the XDG rules ask; without HOME
// the password database gives the home folder.
// The title comes from the interface strings; characters that cannot be part of a file
// name ('/', '\', NUL, control characters, and a leading '.') are replaced, so a title cannot
// make a path climb out.
#pragma once

#include <string>

void SetUserDirOverride(const std::string& folder);  // "" clears it
std::string SettingsFilePath(const std::string& utf8Title);
// The folder of the save slots; when the game folder cannot be made, the base data folder
// itself. Created on demand.
std::string SaveFolder();
// The two candidates SaveFolder chooses from, without creating anything: the game folder
// ("<base>/Corvane Files/Clara Trace") and the base data folder. Both are the override folder
// when one is set.
std::string SaveGameFolder();
std::string SaveBaseFolder();
std::string LockFilePath(const std::string& utf8Title);
// `text` made safe as one path component (never empty, at most 200 bytes).
std::string SafeFileComponent(const std::string& text);
