#include <gtest/gtest.h>

#include "app/options.h"

namespace {

bool Parse(std::vector<std::string> args, AppOptions* options, std::string* error = nullptr) {
  std::string ignored;
  return ParseOptions(args, options, error ? error : &ignored);
}

}  // namespace

TEST(Options, ReadsEveryOption) {
  AppOptions o;
  ASSERT_TRUE(Parse(
      {"--data", "d", "--user-dir", "u", "--windowed", "--headless", "--frames", "10", "--dt",
       "0.02", "--seed", "42", "--replay", "r.txt", "--screenshot", "s.png", "--log", "l.txt"},
      &o));
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.userDir, "u");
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
}

TEST(Options, DefaultsLeaveTheGameAlone) {
  AppOptions o;
  ASSERT_TRUE(Parse({}, &o));
  EXPECT_FALSE(o.fullScreen.has_value());
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.frames, -1);
  EXPECT_EQ(o.fixedDt, 0.0f);
  EXPECT_FALSE(o.seed.has_value());
}

TEST(Options, RejectsBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},       {"--frames"},
      {"--frames", "x"}, {"--frames", "-1"},
      {"--dt", "0"},     {"--dt", "-0.1"},
      {"--dt", "nan"},   {"--dt", "1e9"},
      {"--seed", "-3"},  {"--seed", "4294967296"},
      {"--data", ""},    {"--replay"},
      {"frames"},
  };
  for (const auto& args : bad) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}
