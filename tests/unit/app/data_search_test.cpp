#include "app/data_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A scratch tree with a build tree (build/src/app/larkspur, build/game) and an installation
// (usr/bin/larkspur, usr/share/larkspur); each case gives the one holding game data, or none.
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
  const auto folders = DefaultDataFolders("/opt/game/usr/bin/larkspur");
  const std::vector<std::string> expected = {"/opt/game/game", "/opt/game/usr/bin/game",
                                             "/opt/game/usr/share/larkspur", ""};
  EXPECT_EQ(folders, expected);
}

TEST_F(DataSearchTest, FirstFolderWithGameDataWins) {
  const fs::path build = scratch_ / "build";
  const fs::path usr = scratch_ / "usr";
  const struct {
    const char* name;
    bool buildTree, installed, brokenInstalled;
    std::string executable, expected;  // expected root; "" = none found
  } cases[] = {
      {"build tree first", true, true, false, (build / "src/app/larkspur").string(),
       (build / "game").string()},
      {"installed", false, true, false, (usr / "bin/larkspur").string(),
       (usr / "share/larkspur").string()},
      {"only the installation beside the executable", false, true, false,
       (build / "src/app/larkspur").string(), ""},
      {"installed folder without archives", false, false, true, (usr / "bin/larkspur").string(),
       ""},
      {"nothing installed", false, false, false, (usr / "bin/larkspur").string(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(build);
    fs::remove_all(usr);
    if (c.buildTree) MakeData(build / "game", true);
    if (c.installed || c.brokenInstalled) MakeData(usr / "share/larkspur", c.installed);
    // The current folder stands last; here it is a folder without game data.
    std::vector<std::string> folders = DefaultDataFolders(c.executable);
    folders.back() = (scratch_ / "cwd").string();
    const DataSearch found = FindDataFolder("", folders);
    if (!c.expected.empty()) {
      EXPECT_EQ(found.root, c.expected);
      EXPECT_EQ(found.problem, "");
      continue;
    }
    EXPECT_NE(found.problem, "");
    for (const std::string& folder : folders)
      EXPECT_NE(found.problem.find("'" + folder + "'"), std::string::npos) << found.problem;
    if (c.brokenInstalled) {
      EXPECT_NE(found.problem.find("holds no archive"), std::string::npos) << found.problem;
    }
  }
}

TEST_F(DataSearchTest, GivenFolderIsTheOnlyOneLookedIn) {
  MakeData(scratch_ / "usr/share/larkspur", true);
  const auto folders = DefaultDataFolders((scratch_ / "usr/bin/larkspur").string());
  const std::string given = (scratch_ / "elsewhere").string();
  const DataSearch found = FindDataFolder(given, folders);
  EXPECT_EQ(found.root, given);
  EXPECT_NE(found.problem.find("'" + given + "' does not exist"), std::string::npos)
      << found.problem;
  EXPECT_EQ(found.problem.find("share/larkspur"), std::string::npos) << found.problem;
  MakeData(scratch_ / "elsewhere", true);
  EXPECT_EQ(FindDataFolder(given, folders).problem, "");
}

}  // namespace
