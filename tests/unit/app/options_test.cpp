/*
 * Checks how ParseOptions turns command line words into AppOptions. The tests go from a full
 * command line, through an empty one, to words that must be refused, and then to options that
 * influence each other or repeat. Each parse fills a fresh AppOptions, so a value left by one
 * command line cannot hide a failure in the next.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// Without an error pointer the message goes to a local string, so ParseOptions gets a valid
// pointer either way.
bool Parse(std::vector<std::string> args, AppOptions* options, std::string* error = nullptr) {
  std::string ignored;
  return ParseOptions(args, options, error ? error : &ignored);
}

}  // namespace

TEST(Options, ReadsEveryOption) {
  AppOptions o;
  ASSERT_TRUE(Parse(
      {"--data",       "d",     "--user-dir", "u",      "--windowed", "--headless", "--frames",
       "10",           "--dt",  "0.02",       "--seed", "42",         "--replay",   "r.txt",
       "--screenshot", "s.png", "--log",      "l.txt",  "--debug",    "--trace",    "t.txt"},
      &o));
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.userDir, "u");
  // An empty fullScreen means no choice was made, so --windowed has to store false rather than
  // leave it unset.
  ASSERT_TRUE(o.fullScreen.has_value());
  EXPECT_FALSE(*o.fullScreen);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 10);
  EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.replayFile, "r.txt");
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_EQ(o.logFile, "l.txt");
  EXPECT_TRUE(o.debug);
  EXPECT_EQ(o.traceFile, "t.txt");
}

TEST(Options, DefaultsLeaveTheGameAlone) {
  AppOptions o;
  ASSERT_TRUE(Parse({}, &o));
  EXPECT_FALSE(o.fullScreen.has_value());
  EXPECT_FALSE(o.headless);
  // -1 stands for a run without --frames; typing "--frames -1" is refused below.
  EXPECT_EQ(o.frames, -1);
  EXPECT_EQ(o.fixedDt, 0.0f);
  EXPECT_FALSE(o.seed.has_value());
  EXPECT_FALSE(o.debug);
}

TEST(Options, RejectsBadInput) {
  // 4294967296 is 2^32, one past the largest 32-bit unsigned number. A tag needs both a name and a
  // number in range: -5 passes in the last test, 40000 does not.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},          {"--frames"},
      {"--frames", "x"},    {"--frames", "-1"},
      {"--dt", "0"},        {"--dt", "-0.1"},
      {"--dt", "nan"},      {"--dt", "1e9"},
      {"--seed", "-3"},     {"--seed", "4294967296"},
      {"--data", ""},       {"--replay"},
      {"--trace"},          {"--trace", ""},
      {"frames"},           {"--scene"},
      {"--scene", ""},      {"--scene", "a,b"},
      {"--tag", "novalue"}, {"--tag", "=3"},
      {"--tag", "a=x"},     {"--tag", "a="},
      {"--tag", "a=40000"},
  };
  for (const auto& args : bad) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

// A headless run without --dt steps 1/60 s a frame, so that 600 frames show 10 s of the game
// whatever the machine's speed; --dt still wins, and a window keeps the clock.
TEST(Options, HeadlessRunsStepASixtiethOfASecondUnlessTold) {
  // --dt stands on either side of --headless, so the headless default must not overwrite a step
  // that was given earlier.
  const struct {
    std::vector<std::string> args;
    float dt;
  } cases[] = {
      {{"--headless"}, 1.0f / 60.0f},
      {{"--headless", "--dt", "0.02"}, 0.02f},
      {{"--dt", "0.02", "--headless"}, 0.02f},
      {{"--windowed"}, 0.0f},
  };
  for (const auto& c : cases) {
    AppOptions o;
    ASSERT_TRUE(Parse(c.args, &o)) << c.args[0];
    EXPECT_FLOAT_EQ(o.fixedDt, c.dt) << c.args[0];
  }
}

TEST(Options, StartSceneAndTags) {
  AppOptions o;
  ASSERT_TRUE(Parse({"--scene", "case1_diff", "--tag", "case1_spotset=2", "--tag", "timed_mode=1",
                     "--tag", "debt=-5"},
                    &o));
  EXPECT_EQ(o.startScene, "case1_diff");
  const std::vector<std::pair<std::string, int>> tags = {
      {"case1_spotset", 2}, {"timed_mode", 1}, {"debt", -5}};
  EXPECT_EQ(o.startTags, tags);
}
