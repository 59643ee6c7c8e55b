/*
 * Checks how the settings, save and lock paths are derived from environment variables, from an
 * override folder and from the game's title. The environment and the override are shared by the
 * whole process, so the fixture records the variables before each test and puts them back
 * afterwards, which leaves a test free to change them. Most checks compare path strings only; the
 * last test works on a real scratch folder, because there the result depends on what can be
 * created on disk.
 */
#include "platform/user_dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "unit/platform/scratch.h"

namespace {

// Saves and restores the variables the folders depend on.
class UserDirs : public ::testing::Test {
 protected:
  // A variable that a test changes must be listed here, or its new value leaks into the tests that
  // run later in the same process.
  static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                               "XDG_RUNTIME_DIR"};
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      // An unset variable is kept as nullopt, distinct from one set to an empty string, so that
      // TearDown can restore either state exactly.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
    SetUserDirOverride("");
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

}  // namespace

TEST_F(UserDirs, FollowsTheXdgVariablesWithHomeFallbacks) {
  struct Case {
    const char* config;
    const char* data;
    const char* runtime;
    std::string settings, game, lock;
  } cases[] = {
      {"/cfg", "/dat", "/run/u", "/cfg/Corvane/Clara/settings.ini",
       "/dat/Corvane Files/Clara Trace", "/run/u/Clara.lock"},
      {nullptr, nullptr, nullptr, "/home/p/.config/Corvane/Clara/settings.ini",
       "/home/p/.local/share/Corvane Files/Clara Trace",
       "/tmp/Clara-" + std::to_string(getuid()) + ".lock"},
      // Relative or empty values are not valid XDG folders and are ignored.
      {"rel/cfg", "", "run", "/home/p/.config/Corvane/Clara/settings.ini",
       "/home/p/.local/share/Corvane Files/Clara Trace",
       "/tmp/Clara-" + std::to_string(getuid()) + ".lock"},
  };
  Set("HOME", "/home/p");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    Set("XDG_CONFIG_HOME", c.config);
    Set("XDG_DATA_HOME", c.data);
    Set("XDG_RUNTIME_DIR", c.runtime);
    EXPECT_EQ(SettingsFilePath("Clara"), c.settings);
    EXPECT_EQ(SaveGameFolder(), c.game);
    EXPECT_EQ(LockFilePath("Clara"), c.lock);
  }
}

TEST_F(UserDirs, OverridePutsEverythingInOneFolder) {
  SetUserDirOverride("/some/where");
  EXPECT_EQ(SettingsFilePath("Clara"), "/some/where/settings.ini");
  EXPECT_EQ(SaveGameFolder(), "/some/where");
  EXPECT_EQ(SaveBaseFolder(), "/some/where");
  EXPECT_EQ(LockFilePath("Clara"), "/some/where/Clara.lock");
  // An empty override hands control back to the variables, and the base folder is then the data
  // folder itself, without the game's subfolders.
  SetUserDirOverride("");
  Set("XDG_DATA_HOME", "/dat");
  EXPECT_EQ(SaveBaseFolder(), "/dat");
}

TEST_F(UserDirs, TitlesCannotClimbOutOfTheirFolder) {
  const struct {
    std::string title, safe;
  } cases[] = {
      {"Clara Trace", "Clara Trace"},
      {"../../etc", "_._.._etc"},
      {"..", "_."},
      {".hidden", "_hidden"},
      {"/etc/passwd", "_etc_passwd"},
      {"a\\b", "a_b"},
      {std::string("a\0b\n", 4), "a_b_"},
      {"", "_"},
      {"Caf\xC3\xA9", "Caf\xC3\xA9"},
  };
  // In "../../etc" the slashes and the leading dot become underscores while the later dots stay,
  // giving "_._.._etc". The explicit length of 4 keeps the embedded NUL in the test string.
  for (const auto& c : cases) EXPECT_EQ(SafeFileComponent(c.title), c.safe) << c.title;
  // Long titles are cut on a character boundary.
  std::string longTitle(199, 'a');
  // The title is now 203 bytes, with the first two-byte character at bytes 200 and 201. The
  // expected 199 bytes show that it is dropped whole, not split.
  longTitle += "\xC3\xA9\xC3\xA9";
  EXPECT_EQ(SafeFileComponent(longTitle), std::string(199, 'a'));
  Set("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(SettingsFilePath("../../x"), "/cfg/Corvane/_._.._x/settings.ini");
}

TEST_F(UserDirs, SaveFolderFallsBackToTheBaseFolder) {
  const std::string folder = FreshFolder();
  Set("XDG_DATA_HOME", folder.c_str());
  EXPECT_EQ(SaveFolder(), folder + "/Corvane Files/Clara Trace");
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/Corvane Files/Clara Trace"));

  const std::string blocked = folder + "/blocked";
  std::filesystem::create_directory(blocked);
  // A plain file already holding the folder's name makes creating the subfolders fail, so the base
  // folder is expected instead.
  WriteText(blocked + "/Corvane Files", "not a folder");
  Set("XDG_DATA_HOME", blocked.c_str());
  EXPECT_EQ(SaveFolder(), blocked);
}
