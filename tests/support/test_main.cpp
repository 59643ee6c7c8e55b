// The main of every unit-test executable: sets the environment the tests expect (no display,
// no sound card, a scratch folder under the build tree) unless the caller set it, then runs
// GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LARKSPUR_TEST_TMP", LARKSPUR_TEST_TMP_DIR, 0);
  std::error_code ec;
  std::filesystem::create_directories(std::getenv("LARKSPUR_TEST_TMP"), ec);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
