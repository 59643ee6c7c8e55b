#include "app/data_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test works in a scratch folder of its own.
class DataSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("larkspur_data_search." + std::to_string(getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Makes `folder` hold game data (a data folder with an archive), or only an empty data folder.
  void MakeData(const fs::path& folder, bool withArchive) {
    fs::create_directories(folder / "data");
    if (withArchive) std::ofstream(folder / "data" / "text.dat") << "x";
  }

  fs::path scratch_;
};

TEST_F(DataSearchTest, FoldersLookedInAreBuildTreeThenInstalledThenCurrent) {
  const std::string exe = "/opt/game/usr/games/larkspur";
  const std::vector<std::string> expected = {"/opt/game/game", "/opt/game/usr/games/game",
                                             InstalledDataFolder(exe), ""};
  EXPECT_EQ(DefaultDataFolders(exe), expected);
  // The installed folder is one of the prefix's own, whatever the prefix.
  EXPECT_EQ(InstalledDataFolder(exe).rfind("/opt/game/usr/", 0), 0u) << InstalledDataFolder(exe);
  EXPECT_EQ(InstalledDataFolder("/usr/games/larkspur").rfind("/usr/", 0), 0u);
}

TEST_F(DataSearchTest, FirstFolderWithGameDataWins) {
  // Folders 0 and 1 are the build tree's, 2 the installed one, 3 the current folder (here a
  // scratch folder, so that the test's own current folder plays no part).
  const std::string exe = (scratch_ / "usr/games/larkspur").string();
  std::vector<std::string> folders = DefaultDataFolders(exe);
  folders.back() = (scratch_ / "cwd").string();
  const struct {
    const char* name;
    std::vector<int> withData;  // folders that hold game data
    int broken;                 // a folder with an empty data folder, or -1
    int expected;               // the folder chosen, or -1 for none
  } cases[] = {
      {"build tree before the installation", {1, 2}, -1, 1},
      {"installation before the current folder", {2, 3}, -1, 2},
      {"the installation alone", {2}, -1, 2},
      {"a broken installation is passed over", {3}, 2, 3},
      {"broken installation, nothing else", {}, 2, -1},
      {"nothing anywhere", {}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& folder : folders) fs::remove_all(folder);
    for (int i : c.withData) MakeData(folders[i], true);
    if (c.broken >= 0) MakeData(folders[c.broken], false);
    const DataSearch found = FindDataFolder("", folders);
    if (c.expected >= 0) {
      EXPECT_EQ(found.root, folders[c.expected]);
      EXPECT_EQ(found.problem, "");
      continue;
    }
    for (const std::string& folder : folders)
      EXPECT_NE(found.problem.find("'" + folder + "'"), std::string::npos) << found.problem;
    if (c.broken >= 0) {
      EXPECT_NE(found.problem.find("'" + folders[c.broken] + "': its folder 'data' holds no"),
                std::string::npos)
          << found.problem;
    }
  }
}

TEST_F(DataSearchTest, GivenFolderIsTheOnlyOneLookedIn) {
  const std::string exe = (scratch_ / "usr/games/larkspur").string();
  MakeData(InstalledDataFolder(exe), true);
  const auto folders = DefaultDataFolders(exe);
  const std::string given = (scratch_ / "elsewhere").string();
  const DataSearch found = FindDataFolder(given, folders);
  EXPECT_EQ(found.root, given);
  EXPECT_NE(found.problem.find("'" + given + "' does not exist"), std::string::npos)
      << found.problem;
  EXPECT_EQ(found.problem.find(InstalledDataFolder(exe)), std::string::npos) << found.problem;
  MakeData(scratch_ / "elsewhere", true);
  EXPECT_EQ(FindDataFolder(given, folders).problem, "");
}

}  // namespace
