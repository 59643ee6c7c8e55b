/*
 * Builds an ordered list of folders from the executable's path and takes the first that
 * DataFolderProblem accepts, gathering the sentences of the rejected ones for the message.
 */
#include "app/data_search.h"

#include <filesystem>
#include <system_error>

#include "app/data_check.h"

#ifndef LARKSPUR_DATA_FROM_BIN
#define LARKSPUR_DATA_FROM_BIN "../share/games/larkspur"
#endif

namespace fs = std::filesystem;

// Works on the text of the path alone: with the default macro, /usr/games/larkspur gives
// /usr/share/games/larkspur.
std::string InstalledDataFolder(const std::string& executable) {
  return (fs::path(executable).parent_path() / LARKSPUR_DATA_FROM_BIN).lexically_normal().string();
}

std::vector<std::string> DefaultDataFolders(const std::string& executable) {
  const fs::path bin = fs::path(executable).parent_path();
  // For /b/src/app/larkspur, bin is /b/src/app and two parents up is /b, which gives /b/game.
  return {(bin.parent_path().parent_path() / "game").lexically_normal().string(),
          (bin / "game").lexically_normal().string(), InstalledDataFolder(executable), ""};
}

DataSearch FindDataFolder(const std::string& given, const std::vector<std::string>& folders) {
  if (!given.empty()) return {given, DataFolderProblem(given)};
  std::string looked;
  for (const std::string& folder : folders) {
    const std::string problem = DataFolderProblem(folder);
    if (problem.empty()) return {folder, ""};
    looked += "\n  " + problem;
  }
  return {"", "No game data found (name its folder with --data DIR). Looked in, in this order:" +
                  looked};
}

DataSearch FindGameData(const std::string& given) {
  std::error_code ec;
  // Linux keeps this link to the running program; when it cannot be read, only the current folder
  // is tried.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return FindDataFolder(given, ec ? std::vector<std::string>{""} : DefaultDataFolders(exe));
}
