#include "app/data_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each case builds a folder and expects a problem naming it (and what is missing), or none.
TEST(DataCheck, NamesTheFolderAndWhatIsMissing) {
  const fs::path scratch =
      fs::temp_directory_path() / ("larkspur_data_check." + std::to_string(getpid()));
  fs::remove_all(scratch);
  const struct {
    const char* name;
    std::vector<const char*> files;  // created below the case's folder; "dir/" makes a folder
    const char* expected;            // a part of the problem, or "" for none
  } cases[] = {
      {"absent", {}, "does not exist"},
      {"empty", {"./"}, "folder 'data' is missing"},
      {"no_archives", {"data/", "data/readme.txt", "data/text.dat.old"}, "holds no archive"},
      {"game", {"data/", "data/text.dat"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = scratch / c.name;
    for (const char* file : c.files) {
      const std::string f = file;
      if (f.back() == '/')
        fs::create_directories(root / f);
      else
        std::ofstream(root / f) << "x";
    }
    const std::string problem = DataFolderProblem(root.string());
    if (c.expected[0] == 0) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
      EXPECT_NE(problem.find(root.string()), std::string::npos) << problem;
    }
  }
  // --data naming a file: it is there, but not a folder.
  std::ofstream(scratch / "game.dat") << "x";
  const std::string problem = DataFolderProblem((scratch / "game.dat").string());
  EXPECT_NE(problem.find("is not a folder"), std::string::npos) << problem;
  fs::remove_all(scratch);
}

}  // namespace
