#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include "unit/platform/scratch.h"

TEST(SettingsFile, RoundTripsThroughANewFolder) {
  const std::string path = FreshFolder() + "/Corvane/Clara/settings.ini";
  const Settings written{3, 10, 0, 5, 1, 1, 1, 0, 1, 1};
  ASSERT_TRUE(SaveSettingsFile(path, written));
  EXPECT_EQ(ReadText(path),
            "[Settings]\nMusic=3\nSound=10\nFullscreen=0\nSlot=5\nReadAloud=1\nClueText=1\n"
            "Magnifier=1\nOutline=0\nOutlineInLevels=1\nColourBlind=1\n");
  Settings read{0, 0, 0, 0};
  ASSERT_TRUE(LoadSettingsFile(path, &read));
  EXPECT_EQ(read, written);
}

TEST(SettingsFile, AChosenLanguageIsWrittenAndReadBack) {
  const std::string path = FreshFolder() + "/settings.ini";
  Settings written;
  written.language = "de";
  ASSERT_TRUE(SaveSettingsFile(path, written));
  EXPECT_NE(ReadText(path).find("\nLanguage=de\n"), std::string::npos);
  Settings read;
  ASSERT_TRUE(LoadSettingsFile(path, &read));
  EXPECT_EQ(read, written);
}

TEST(SettingsFile, MissingUnreadableOrOversizedFilesGiveTheDefaults) {
  const std::string folder = FreshFolder();
  Settings settings{1, 2, 0, 3};
  EXPECT_FALSE(LoadSettingsFile(folder + "/absent.ini", &settings));
  EXPECT_EQ(settings, Settings{});
  settings = {1, 2, 0, 3};
  EXPECT_FALSE(LoadSettingsFile(folder, &settings));  // a folder
  EXPECT_EQ(settings, Settings{});
  WriteText(folder + "/huge.ini", "Music=1\n" + std::string(100000, '#'));
  LogCapture log;
  EXPECT_FALSE(LoadSettingsFile(folder + "/huge.ini", &settings));
  EXPECT_EQ(settings, Settings{});
  EXPECT_TRUE(log.Contains("too large"));
}

TEST(SettingsFile, BadValuesKeepTheirDefaults) {
  const struct {
    const char* text;
    Settings expected;
  } cases[] = {
      {"", {7, 7, 1, 0}},
      {"[Settings]\r\nMusic=0\r\nSound=10\r\nFullscreen=0\r\nSlot=1\r\n", {0, 10, 0, 1}},
      {"  music = 4 \n SOUND=2\n[settings]\nslot=2", {4, 2, 1, 2}},     // no section, any case
      {"Music=11\nSound=-1\nFullscreen=2\nSlot=6", {7, 7, 1, 0}},       // out of range
      {"Music=5x\nSound=\nFullscreen=one\nSlot=0x3", {7, 7, 1, 0}},     // not numbers
      {"Music=99999999999999999999\nSound=-2147483648", {7, 7, 1, 0}},  // overflow
      {"Music=+3\nSound=-0", {3, 0, 1, 0}},
      {"[Other]\nMusic=1\n[Settings]\nSound=2\n[Other", {7, 2, 1, 0}},  // other sections
      {"; Music=1\n# Sound=1\nGarbage line\n=5\nVolume=3", {7, 7, 1, 0}},
      {"Music=2\nMusic=12", {2, 7, 1, 0}},  // a bad later line does not undo a good one
      {"\xFF\xFE\x00\x01Music=1", {7, 7, 1, 0}},
      // The read-aloud option: 0 or 1 only (a file without it leaves it off, as above).
      {"Music=1\nReadAloud=1", {1, 7, 1, 0, 1}},
      {"ReadAloud=2\nreadaloud=yes", {7, 7, 1, 0, 0}},
      // Spoken clues as text: the same.
      {"ClueText=1\nReadAloud=1", {7, 7, 1, 0, 1, 1}},
      {"cluetext=3\nClueText=", {7, 7, 1, 0, 0, 0}},
      // The assists: each 0 or 1, each on its own (a file from before them leaves them off).
      {"Magnifier=1\nColourBlind=1", {7, 7, 1, 0, 0, 0, 1, 0, 0, 1}},
      {"outline=1\nOutlineInLevels=1", {7, 7, 1, 0, 0, 0, 0, 1, 1, 0}},
      {"Magnifier=2\nOutline=-1\nOutlineInLevels=x\nColourBlind=", {7, 7, 1, 0}},
      // The language: a code of two or three letters, kept in lower case; absent until chosen.
      {"Language=de", {7, 7, 1, 0, 0, 0, 0, 0, 0, 0, "de"}},
      {"language = DEU\nMusic=2", {2, 7, 1, 0, 0, 0, 0, 0, 0, 0, "deu"}},
      {"Language=de\nLanguage=d1\nLanguage=german\nLanguage=",
       {7, 7, 1, 0, 0, 0, 0, 0, 0, 0, "de"}},
      {"Language=../x", {7, 7, 1, 0, 0, 0, 0, 0, 0, 0, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettings(c.text), c.expected) << c.text;
}
