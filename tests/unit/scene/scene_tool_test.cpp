// larkspur-tool scene build / scene dump, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "unit/tools/tool_runner.h"

namespace {

std::filesystem::path Scratch() {
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto path = std::filesystem::path(base ? base : "/tmp") / "scene_tool" / info->name();
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* kScene = R"(name = "case1_lobby"
puzzle = "ho lobby 7"
fake = 2

[[music]]
condition = "!tag quiet"
file = 'sound\music\lobby.mp3'

[[event]]
condition = ""
command = "dialogue nurse_hello, tag met_nurse 1"

[[object]]
type = "2DOB"
name = 'pictures\lobby\background.jpg'

[[object]]
type = "2DOB"
name = 'pictures\lobby\chart.png'
caption = "Patient chart — Ward 3"
position = [512.5, 300, 10]
colour = [1, 0.25, 0.1]
scale = 2
hit_rect = [500, 290, 600, 400]
click_command = "cluebox chart"
command_variants = [ { condition = "use stethoscope", text = "action listen" } ]
caption_variants = [ { condition = "tag read 1", text = "Quote \" and tab\t" } ]
hit_polygon = [[1, 2], [30, 2], [30, 40]]
scroll_mode = 1
scroll_speed = 0.1
rotation = [0, 0, 0.3]
locked = 0
depth = -1e-7
)";

TEST(SceneTool, DumpThenBuildGivesTheSameBytes) {
  const auto dir = Scratch();
  Write(dir / "a.toml", kScene);
  ASSERT_EQ(
      RunTool({"scene", "build", (dir / "a.toml").string(), (dir / "a.mm1").string()}).exitCode, 0);
  const ToolResult dump = RunTool({"scene", "dump", (dir / "a.mm1").string()});
  ASSERT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.out.find("scroll_speed = 0.1"), std::string::npos);
  EXPECT_NE(dump.out.find("locked"), std::string::npos) << "differs from the sprite default";
  EXPECT_EQ(dump.out.find("spare_float"), std::string::npos) << "defaults are left out";
  Write(dir / "b.toml", dump.out);
  ASSERT_EQ(
      RunTool({"scene", "build", (dir / "b.toml").string(), (dir / "b.mm1").string()}).exitCode, 0);
  EXPECT_EQ(Read(dir / "a.mm1"), Read(dir / "b.mm1"));
  EXPECT_EQ(RunTool({"scene", "dump", (dir / "b.mm1").string()}).out, dump.out);
}

TEST(SceneTool, MistakesAreRefusedWithoutOutput) {
  const auto dir = Scratch();
  const std::string cases[] = {
      "[[object]]\ntype = \"2DOB\"\nposiiton = [1, 2, 3]\n",
      "[[object]]\ntype = \"ABCD\"\n",
      "[[object]]\nname = 'x'\n",
      "[[object]]\ntype = \"2DOB\"\nposition = [1, 2]\n",
      "[[object]]\ntype = \"2DOB\"\ncursor = 40000\n",
      "name = \"" + std::string(300, 'x') + "\"\n",
      "name = \"unterminated\n",
      "title = 'unknown key'\n",
  };
  for (const std::string& text : cases) {
    Write(dir / "bad.toml", text);
    EXPECT_EQ(RunTool({"scene", "build", (dir / "bad.toml").string(), (dir / "bad.mm1").string()})
                  .exitCode,
              1)
        << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.mm1")) << text;
  }
  Write(dir / "junk.mm1", "NECS not a scene");
  EXPECT_EQ(RunTool({"scene", "dump", (dir / "junk.mm1").string()}).exitCode, 1);
  EXPECT_EQ(RunTool({"scene", "dump"}).exitCode, 2);
}

}  // namespace
