// The settings store: ten integers in a small INI file.
//
//   [Settings]
//   Music=7
//   Sound=7
//   Fullscreen=1
//   Slot=0
//   ReadAloud=0
//   ClueText=0
//   Magnifier=0
//   Outline=0
//   OutlineInLevels=0
//   ColourBlind=0
//   Language=de
//
// Loading starts from the defaults (7, 7, 1, 0, then 0 for every switch); a value that is
// missing, not a number or out of its range (volumes 0 to 10, Fullscreen 0 or 1, Slot 0 to 5,
// the switches ReadAloud to ColourBlind 0 or 1) keeps its default. Language is the code of the
// language the game's words are shown in: two or three letters, kept in lower case; it is
// absent (empty) until a language has been chosen, and any other value is ignored (logged).
// Unknown keys and lines, and keys of other sections, are ignored; key and section names
// ignore case; ';' and '#' start comment lines. Saving writes the whole file crash-safely
// (file_io.h),
// creating its folder when needed. A file over 64 KiB is not read (defaults, logged).
#pragma once

#include <string>

struct Settings {
  int music = 7;
  int sound = 7;
  int fullScreen = 1;
  int slot = 0;
  int readAloud = 0;  // the options box's "Read texts aloud"
  int clueText = 0;   // the options box's "Show spoken clues as text"
  // The assists of base/player_options.h, 0 or 1 each.
  int magnifier = 0;
  int outline = 0;
  int outlineInLevels = 0;
  int colourBlind = 0;
  std::string language;  // the options box's "Language" ("de"); empty: never chosen
};

// Reads `path` into `settings` (defaults first). False when the file is absent or unreadable.
bool LoadSettingsFile(const std::string& path, Settings* settings);
bool SaveSettingsFile(const std::string& path, const Settings& settings);
// The same parsing on text already in memory (tests, fuzzing).
Settings ParseSettings(const std::string& text);
// The file's text for `settings`.
std::string FormatSettings(const Settings& settings);
bool operator==(const Settings& a, const Settings& b);
