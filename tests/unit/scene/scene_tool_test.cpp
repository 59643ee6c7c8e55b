// larkspur-tool scene build / scene dump, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "unit/tools/tool_runner.h"

namespace {

// Each test writes TOML files into a directory of its own, runs larkspur-tool on them as a
// separate process and judges it by exit code, printed text and the files it leaves. One test goes
// from text to scene file, back to text and to a scene file again, and compares the results. The
// other two feed it mistakes and values outside their range, and check that no scene file appears.
// Scratch empties the directory before use, and the checks for absent output depend on that.
std::filesystem::path Scratch() {
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  // The running test's name becomes the directory name, so tests don't overwrite each other's
  // files.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto path = std::filesystem::path(base ? base : "/tmp") / "scene_tool" / info->name();
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

void Write(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps line ends as they are. The stream is a temporary that closes at the end of
  // the statement, so the file is complete before the tool is started.
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths stand in single quotes because TOML then leaves backslashes alone, while the caption with
// \" and \t needs double quotes. The values include a dash outside ASCII, a single number for
// scale and a tiny negative depth, all of which must survive the round trip. The raw string ends
// at the first closing parenthesis followed by a double quote, so the scene text can't contain
// that pair.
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
  // The scene text never sets spare_float, so it holds its default and the dump has to omit it.
  EXPECT_EQ(dump.out.find("spare_float"), std::string::npos) << "defaults are left out";
  Write(dir / "b.toml", dump.out);
  ASSERT_EQ(
      RunTool({"scene", "build", (dir / "b.toml").string(), (dir / "b.mm1").string()}).exitCode, 0);
  // The two TOML texts may differ in layout and in which defaults they spell out; the scene files
  // built from them may not differ in a single byte.
  EXPECT_EQ(Read(dir / "a.mm1"), Read(dir / "b.mm1"));
  EXPECT_EQ(RunTool({"scene", "dump", (dir / "b.mm1").string()}).out, dump.out);
}

TEST(SceneTool, MistakesAreRefusedWithoutOutput) {
  const auto dir = Scratch();
  // Each text holds one mistake. "posiiton" has to stay misspelled, since the right spelling would
  // build. Position needs three numbers, 40000 is above 32767, the largest signed 16-bit value,
  // and 300 characters don't fit a name of 256.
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
    // The output name is the same for all cases, so a file left by one would also fail those after
    // it.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.mm1")) << text;
  }
  // NECS is the SCEN tag in file order, so the file starts like a scene and then breaks off within
  // the name.
  Write(dir / "junk.mm1", "NECS not a scene");
  EXPECT_EQ(RunTool({"scene", "dump", (dir / "junk.mm1").string()}).exitCode, 1);
  // A missing argument is a usage error with exit code 2, apart from the 1 given for bad input.
  EXPECT_EQ(RunTool({"scene", "dump"}).exitCode, 2);
}

// Values the format does not allow are refused with the file, the line and what is allowed;
// the edges of each range build.
TEST(SceneTool, ValuesOutsideTheirRangeAreRefused) {
  const auto dir = Scratch();
  // The message quotes the value at fault: [1, 0.5, 2] reports 2, and the single number -0.25 is
  // checked as well. Every comparison with nan is false, so a check that merely looks for "below
  // 0" or "above 1" would let it through.
  const struct {
    const char* object;  // the [[object]] table's body: its type, then on line 4 the value
    const char* message;
  } bad[] = {
      {"type = 'ITEM'\nalways_chosen = 2", "always_chosen is 2: it must be 0 or 1"},
      {"type = 'ITEM'\nhas_silhouette = -1", "has_silhouette is -1: it must be 0 or 1"},
      {"type = '2DOB'\nfilter = 3", "filter is 3: it must be 0, 1 or 2"},
      {"type = '2DOB'\nscroll_mode = 5", "scroll_mode is 5: it must be 0 to 4"},
      {"type = '2DOB'\ncolour = [1, 0.5, 2]", "colour is 2: it must be 0 to 1"},
      {"type = '2DOB'\ncolour = -0.25", "colour is -0.25: it must be 0 to 1"},
      {"type = '2DOB'\ncolour = nan", "colour is nan: it must be 0 to 1"},
      {"type = '2DOB'\npixel_test = 2", "pixel_test is 2: it must be 0 or 1"},
      {"type = '2DOB'\nlocked = 7", "locked is 7: it must be 0 or 1"},
      {"type = '2DOB'\npriority_hit = -1", "priority_hit is -1: it must be 0 or 1"},
      {"type = '2DAN'\nframe_rate = 0", "frame_rate is 0: it must be above 0"},
      {"type = '2DAN'\nsound_direction = 3", "sound_direction is 3: it must be 0, 1 or 2"},
      {"type = 'SPOT'\nhover_sound_loop = 2", "hover_sound_loop is 2: it must be 0 or 1"},
      {"type = 'PART'\ndraw_repeat = 9", "draw_repeat is 9: it must be 0 to 8"},
      {"type = 'PART'\nspread = 0", "spread is 0: it must be at least 1"},
      {"type = 'PART'\nburst_count = -1", "burst_count is -1: it must be at least 0"},
      {"type = 'PART'\nparticle_colour = [0, 1.5, 0]", "particle_colour is 1.5: it must be 0 to 1"},
      {"type = 'PART'\nmotion_mode = 3", "motion_mode is 3: it must be 0, 1 or 2"},
      {"type = 'PART'\ndirection_y = 3", "direction_y is 3: it must be 0, 1 or 2"},
      {"type = 'PART'\npre_warm = 2", "pre_warm is 2: it must be 0 or 1"},
  };
  for (const auto& c : bad) {
    Write(dir / "bad.toml", std::string("name = 'x'\n[[object]]\n") + c.object + "\n");
    const ToolResult result =
        RunTool({"scene", "build", (dir / "bad.toml").string(), (dir / "bad.mm1").string()}, true);
    EXPECT_EQ(result.exitCode, 1) << c.object;
    EXPECT_NE(result.out.find("bad.toml:4: object 1"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.mm1")) << c.object;
  }

  // These values sit on the last allowed step, such as scroll_mode 4, spread 1 and frame_rate just
  // above 0. The negative group and emit_interval show that those two fields may go below zero.
  Write(dir / "edges.toml", R"(name = 'x'
[[object]]
type = '2DOB'
colour = [0, 1, 0.5]
filter = 2
scroll_mode = 4
[[object]]
type = 'ITEM'
always_chosen = 1
group = -3
[[object]]
type = '2DAN'
frame_rate = 0.001
[[object]]
type = 'PART'
spread = 1
draw_repeat = 0
burst_count = 0
emit_interval = -1
)");
  const ToolResult edges = RunTool(
      {"scene", "build", (dir / "edges.toml").string(), (dir / "edges.mm1").string()}, true);
  EXPECT_EQ(edges.exitCode, 0) << edges.out;
}

}  // namespace
