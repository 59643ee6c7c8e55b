// larkspur-tool scene build / scene dump with particle systems: all 28 parameters by name, the
// 'SYST' extension in the built bytes, dumps that give the same bytes back, mistakes refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "unit/tools/tool_runner.h"

namespace {

// Every parameter away from its default.
const char* kSystems = R"(name = "case1_lab"

[[object]]
type = "PART"
name = 'scenes\particles\spark.tga'
position = [120, -40, 500]
sound_file = 'sounds\crackle.wav'
sound_loop = 1
particle_colour = [1, 0.75, 0.25]
speed = [30, 80, 20]
burst_count = 12
emit_interval = 0.05
draw_repeat = 3
spread = 7
bounce_factor = 0.5
max_bounces = 2
point_size = 6.5
lifetime = 12
motion_mode = 2
pulsed = 1
on_time = 1.25
off_time = 4.5
no_floor = 1
pre_warm = 0
sway_amount = 2.5
sway_rate = 0.75
gravity = 30
fade_in_time = 0.5
fade_out_time = 1.5
direction_x = 1
direction_y = 2
direction_z = 2

[[object]]
type = "PART"
name = 'scenes\particles\dust.tga'
motion_mode = 1
gravity = nan

[[object]]
type = "2DOB"
name = 'scenes\lab\bench.png'
)";

TEST(ParticleTool, DumpThenBuildGivesTheSameBytes) {
  const auto dir = ToolScratch();
  // The chain is text a, bytes a, dumped text b, bytes b. Equal bytes at both ends show that the
  // dump loses nothing the builder needs.
  WriteFileText(dir / "a.toml", kSystems);
  ASSERT_EQ(
      RunTool({"scene", "build", (dir / "a.toml").string(), (dir / "a.mm1").string()}).exitCode, 0);
  // Kept for the comparison with the second build.
  const std::string bytes = ReadFileText(dir / "a.mm1");
  // The first system's record: its tag, then 'SYST' with 28 parameters (96 bytes).
  const size_t syst = bytes.find("TSYS");
  // Needed before the indexing below, which would run far outside the string if the tag were not
  // found.
  ASSERT_NE(syst, std::string::npos);
  // The count is 16 bits, low byte first. It counts single values: particle_colour and speed give
  // three each, the other 22 keys one each, which makes 28.
  EXPECT_EQ(bytes[syst + 4], 28);
  EXPECT_EQ(bytes[syst + 5], 0);
  // The tag takes 4 bytes and the count 2, so the parameters start at syst + 6. "TRAP" is the
  // reversed 'PART' tag of the second system, which proves the size of the block.
  EXPECT_EQ(bytes.compare(syst + 6 + 96, 4, "TRAP"), 0) << "the next record follows the 96 bytes";

  const ToolResult dump = RunTool({"scene", "dump", (dir / "a.mm1").string()});
  ASSERT_EQ(dump.exitCode, 0);
  // Fractional parameters come back with a decimal point, so lifetime = 12 is dumped as 12.0,
  // while whole-number ones such as burst_count stay plain. The search covers the whole dump:
  // gravity = 30.0 comes from the first system and gravity = nan from the second.
  for (const char* line : {"particle_colour = [1.0, 0.75, 0.25]",
                           "speed = [30.0, 80.0, 20.0]",
                           "burst_count = 12",
                           "emit_interval = 0.05",
                           "draw_repeat = 3",
                           "spread = 7",
                           "bounce_factor = 0.5",
                           "max_bounces = 2",
                           "point_size = 6.5",
                           "lifetime = 12.0",
                           "motion_mode = 2",
                           "pulsed = 1",
                           "on_time = 1.25",
                           "off_time = 4.5",
                           "no_floor = 1",
                           "pre_warm = 0",
                           "sway_amount = 2.5",
                           "sway_rate = 0.75",
                           "gravity = 30.0",
                           "fade_in_time = 0.5",
                           "fade_out_time = 1.5",
                           "direction_x = 1",
                           "direction_y = 2",
                           "direction_z = 2",
                           "gravity = nan",
                           "type = 'PART'",
                           "position = [120.0, -40.0, 500.0]"})
    EXPECT_NE(dump.out.find(line), std::string::npos) << line;
  // Only values that differ from a kind's starting value are dumped, so an unlocked system must
  // not mention the key.
  EXPECT_EQ(dump.out.find("locked"), std::string::npos) << "particle systems start unlocked";
  WriteFileText(dir / "b.toml", dump.out);
  ASSERT_EQ(
      RunTool({"scene", "build", (dir / "b.toml").string(), (dir / "b.mm1").string()}).exitCode, 0);
  // Also covers the nan gravity, which has to survive the trip through text.
  EXPECT_EQ(ReadFileText(dir / "b.mm1"), bytes);
  // The two built files hold the same bytes, so only their paths differ, and the path must not
  // reach the dump.
  EXPECT_EQ(RunTool({"scene", "dump", (dir / "b.mm1").string()}).out, dump.out);
}

TEST(ParticleTool, MistakesInParametersAreRefused) {
  const auto dir = ToolScratch();
  // In order: a number too large for 16 bits, text where a number belongs, two values for the
  // three of speed, a key that particle systems do not have, and a particle key on a plain picture
  // object.
  const std::string cases[] = {
      "[[object]]\ntype = \"PART\"\nmotion_mode = 70000\n",
      "[[object]]\ntype = \"PART\"\npulsed = 'yes'\n",
      "[[object]]\ntype = \"PART\"\nspeed = [1, 2]\n",
      "[[object]]\ntype = \"PART\"\ncolour = [1, 1, 1]\n",  // particle systems have no colour group
      "[[object]]\ntype = \"2DOB\"\npoint_size = 4\n",
  };
  for (const std::string& text : cases) {
    WriteFileText(dir / "bad.toml", text);
    // A refusal is exit code 1 exactly, so a crash with another code does not pass as one.
    EXPECT_EQ(RunTool({"scene", "build", (dir / "bad.toml").string(), (dir / "bad.mm1").string()})
                  .exitCode,
              1)
        << text;
    // A refused build must leave no output behind, not even a partial one. All cases share this
    // path, so a file left by one would also fail those after it.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.mm1")) << text;
  }
}

}  // namespace
