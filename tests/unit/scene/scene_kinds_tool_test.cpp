// larkspur-tool scene build / scene dump with the animation, hotspot and item kinds: their
// extension keys are known, dumps give the same bytes back, and mistakes in them are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "unit/tools/tool_runner.h"

namespace {

std::filesystem::path KindsScratch() {
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The test's own name keeps tests of this file out of each other's files.
  auto path = std::filesystem::path(base ? base : "/tmp") / "scene_kinds_tool" / info->name();
  // Old output must go, since the refusal test checks that no file exists.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps line ends as they are. The temporary stream closes at the end of this
  // statement, so the text is on disk before the tool starts.
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads to the end of the file, zero bytes included. A file that cannot be opened gives an empty
  // string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The raw string keeps each backslash single, and so do TOML's single quotes. The last item sets
// no extension key at all, so it covers the defaults.
const char* kKinds = R"(name = "case1_ward"

[[object]]
type = "2DAN"
name = 'pictures\ward\monitor01.png'
position = [300, 200, 20]
anim_flags = 0x242
frame_rate = 12.5
delay = 3
loop_count = 2
step_length = 4
start_frame = 1
sound_direction = 2
sound_file = 'sounds\beep.wav'
sound_frame = 3

[[object]]
type = "SPOT"
hit_polygon = [[10, 10], [90, 10], [50, 80]]
click_command = "scene hall"
linked_name = "door_glow"
hover_sound = 'sounds\hum.wav'
click_sound = 'sounds\knock.wav'
hover_sound_loop = 1
key_name = "VK_ESCAPE"

[[object]]
type = "ITEM"
name = 'pictures\ward\pen.png'
caption = "Pen"
shares_caption = 1
group = 2
always_chosen = 1
needs_tool = 1
has_audio_clue = 1
has_silhouette = 0

[[object]]
type = "ITEM"
name = 'pictures\ward\cup.png'
caption = "Cup"
)";

TEST(SceneKindsTool, DumpThenBuildGivesTheSameBytes) {
  const auto dir = KindsScratch();
  WriteText(dir / "a.toml", kKinds);
  // Must succeed before anything is compared, as the dump needs this file.
  ASSERT_EQ(
      RunTool({"scene", "build", (dir / "a.toml").string(), (dir / "a.mm1").string()}).exitCode, 0);
  const ToolResult dump = RunTool({"scene", "dump", (dir / "a.mm1").string()});
  ASSERT_EQ(dump.exitCode, 0);
  // Flags are written here in hex but dumped in decimal: 0x242 is 512 + 64 + 2 = 578.
  for (const char* line :
       {"anim_flags = 578", "frame_rate = 12.5", "sound_direction = 2", "key_name = 'VK_ESCAPE'",
        "hover_sound_loop = 1", "group = 2", "has_silhouette = 0", "type = 'SPOT'"})
    EXPECT_NE(dump.out.find(line), std::string::npos) << line;
  // The first item sets this key to 1, so only the second, which leaves it at 0, could produce
  // this line.
  EXPECT_EQ(dump.out.find("has_audio_clue = 0"), std::string::npos) << "defaults are left out";
  EXPECT_EQ(dump.out.find("locked"), std::string::npos) << "animations and items start locked";
  WriteText(dir / "b.toml", dump.out);
  ASSERT_EQ(
      RunTool({"scene", "build", (dir / "b.toml").string(), (dir / "b.mm1").string()}).exitCode, 0);
  // Covers what the list of lines above does not name, such as the polygon and the captions.
  EXPECT_EQ(ReadBytes(dir / "a.mm1"), ReadBytes(dir / "b.mm1"));
  EXPECT_EQ(RunTool({"scene", "dump", (dir / "b.mm1").string()}).out, dump.out);
}

TEST(SceneKindsTool, MistakesInExtensionKeysAreRefused) {
  const auto dir = KindsScratch();
  // The first three break a value: 40000 is above the 16-bit maximum of 32767, 'fast' is not a
  // number, and a key name of 32 characters is too long. The last three use a key that belongs to
  // a different kind.
  const std::string cases[] = {
      "[[object]]\ntype = \"2DAN\"\nloop_count = 40000\n",
      "[[object]]\ntype = \"2DAN\"\nframe_rate = 'fast'\n",
      "[[object]]\ntype = \"SPOT\"\nkey_name = \"" + std::string(32, 'K') + "\"\n",
      "[[object]]\ntype = \"SPOT\"\nanim_flags = 1\n",
      "[[object]]\ntype = \"2DOB\"\ngroup = 1\n",
      "[[object]]\ntype = \"ITEM\"\nlinked_name = 'x'\n",
  };
  // The same two paths serve each case, so an output file left by one would fail the following
  // ones too.
  for (const std::string& text : cases) {
    WriteText(dir / "bad.toml", text);
    EXPECT_EQ(RunTool({"scene", "build", (dir / "bad.toml").string(), (dir / "bad.mm1").string()})
                  .exitCode,
              1)
        << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.mm1")) << text;
  }
}

}  // namespace
