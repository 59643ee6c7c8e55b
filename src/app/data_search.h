// Where the game finds its data: the folder holding "data/*.dat" and the loose files.
//
// A folder named with --data is the only one looked in. Without it the game looks, in this
// order, in the build tree beside the executable (<build>/game for <build>/src/app/larkspur,
// and a "game" folder next to the executable), in the installed data folder (the one
// `cmake --install` fills, found from the executable's own folder, so an installation under
// any prefix or below a DESTDIR finds its data) and last in the current folder. The
// first folder that holds game data wins; when none does, the problem names every folder
// looked in and what is missing there, and the game ends with it (exit 1).
#pragma once

#include <string>
#include <vector>

struct DataSearch {
  std::string root;     // the data folder chosen ("" = the current folder)
  std::string problem;  // "" when `root` holds game data; otherwise the message to show
};

// The installed data folder of an installed executable at `executable` (its full path):
// share/games/larkspur beside the games folder that holds it, as packaging/ installs them.
std::string InstalledDataFolder(const std::string& executable);

// The folders looked in without --data, in order, for the executable at `executable` (its
// full path); "" stands for the current folder.
std::vector<std::string> DefaultDataFolders(const std::string& executable);

// `given` alone when it is not empty (its problem worded as app/data_check.h words it);
// otherwise the first of `folders` that holds game data.
DataSearch FindDataFolder(const std::string& given, const std::vector<std::string>& folders);

// FindDataFolder over DefaultDataFolders of this process's executable.
DataSearch FindGameData(const std::string& given);
