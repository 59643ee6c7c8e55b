/*
 * Runs the archive tool's pack, list and unpack commands on small folders in a scratch directory
 * and checks exit codes, printed listings and the files left behind. Folders built by the tests go
 * through pack, and the result is read back by list, by unpack or by the game's own ArchiveSet.
 * Archives with hostile names are written directly with WriteArchive, which gives unpack input
 * that does not come from pack. The failure tests also check that a refused command leaves no
 * output.
 */
#include "base/utf.h"
#include "resources/archive.h"
#include "unit/tools/tool_runner.h"

namespace fs = std::filesystem;

namespace {

// Every regular file below `root`, by relative path, with its bytes.
std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      files.emplace_back(fs::relative(entry.path(), root).generic_string(),
                         ReadFileText(entry.path()));
  }
  // Directory iteration has no fixed order, so without sorting two equal trees could compare as
  // different.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ToolArchive, PackListUnpackRoundTripAFolderByteForByte) {
  const fs::path dir = ToolScratch();
  std::string binary;
  // The low byte of 7919 is odd, so each run of 256 bytes holds every byte value once, including
  // NUL, CR and LF. Any text-mode handling on the way would show.
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  // The length 6 is needed because the literal contains NULs; without it the string would end
  // after the 'h'.
  WriteFileText(dir / "in" / "text" / "interface.txt", std::string("\xFF\xFEh\0i\0", 6));
  WriteFileText(dir / "in" / "text" / "scripts" / "intro.txt", "script");
  WriteFileText(dir / "in" / "text" / "b\xC3\xA9" / "bin.dat", binary);
  WriteFileText(dir / "in" / "text" / "empty", "");

  // The trailing slash is deliberate: the entries must still begin with "text", not with an empty
  // folder name. The second pack below leaves the slash out and must give the same bytes.
  ASSERT_EQ(
      RunTool({"pack", (dir / "in" / "text").string() + "/", (dir / "text.dat").string()}).exitCode,
      0);
  const ToolResult list = RunTool({"list", (dir / "text.dat").string()});
  // The first offset is 32 bytes plus the directory: 32 + 4 * 520 = 2112. Each later one adds the
  // size before it: 2112 + 5000 = 7112, and the empty file takes no room, so interface.txt starts
  // at 7112 too.
  ASSERT_EQ(list.exitCode, 0);
  // Sorted names with the folder's name first; data follows the 4 x 520-byte directory.
  EXPECT_EQ(list.out,
            "text\\b\xC3\xA9\\bin.dat\t2112\t5000\n"
            "text\\empty\t7112\t0\n"
            "text\\interface.txt\t7112\t6\n"
            "text\\scripts\\intro.txt\t7118\t6\n");

  ASSERT_EQ(RunTool({"unpack", (dir / "text.dat").string(), (dir / "out").string()}).exitCode, 0);
  EXPECT_EQ(Snapshot(dir / "out" / "text"), Snapshot(dir / "in" / "text"));
  ASSERT_EQ(
      RunTool({"pack", (dir / "out" / "text").string(), (dir / "again.dat").string()}).exitCode, 0);
  EXPECT_EQ(ReadFileText(dir / "again.dat"), ReadFileText(dir / "text.dat"));

  // The game finds the packed entries under their names.
  fs::create_directories(dir / "game" / "data");
  fs::copy_file(dir / "text.dat", dir / "game" / "data" / "text.dat");
  ArchiveSet set((dir / "game").string());
  uint32_t size = 0;
  // The lookup is spelled partly in capitals although the entry was packed in lower case, so it
  // also checks that case is ignored. The buffer belongs to the caller until FreeArchiveBuffer.
  uint8_t* data = ReadArchiveFile(u"TEXT\\SCRIPTS\\intro.txt", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "script");
  FreeArchiveBuffer(data);
}

// With a list, only the listed files are packed: a file a deleted source left in the folder
// stays out. A listed path that is missing or leaves the folder fails the pack and names the
// line.
TEST(ToolArchive, PackWithAListTakesOnlyTheListedFiles) {
  const fs::path dir = ToolScratch();
  WriteFileText(dir / "stage" / "scenes" / "room.mm1", "room");
  WriteFileText(dir / "stage" / "scenes" / "room" / "wall.png", "wall");
  WriteFileText(dir / "stage" / "scenes" / "room" / "deleted.png", "stale");
  // This file really exists, so the "../outside.txt" case below is refused for its place and not
  // because the file is missing.
  WriteFileText(dir / "stage" / "outside.txt", "outside");
  // The list mixes a CRLF ending, an empty line and a repeated path; the result must still be two
  // entries, each packed once.
  WriteFileText(dir / "good.files", "room/wall.png\r\n\nroom.mm1\nroom.mm1\n");
  const std::string folder = (dir / "stage" / "scenes").string();
  ASSERT_EQ(RunTool({"pack", folder, (dir / "scenes.dat").string(), (dir / "good.files").string()})
                .exitCode,
            0);
  const ToolResult list = RunTool({"list", (dir / "scenes.dat").string()});
  // Two entries put the data at 32 + 2 * 520 = 1072. room.mm1 sorts before the folder room because
  // '.' is a lower code than the separator.
  EXPECT_EQ(list.out, "scenes\\room.mm1\t1072\t4\nscenes\\room\\wall.png\t1076\t4\n");

  const struct {
    const char* list;
    const char* message;
  } bad[] = {
      {"room.mm1\nroom/gone.png\n", "bad.files:2: 'room/gone.png' is not there"},
      {"../outside.txt\n", "bad.files:1: '../outside.txt' is not below the packed folder"},
      {"/etc/passwd\n", "bad.files:1: '/etc/passwd' is not below the packed folder"},
  };
  for (const auto& c : bad) {
    WriteFileText(dir / "bad.files", c.list);
    const ToolResult result =
        RunTool({"pack", folder, (dir / "bad.dat").string(), (dir / "bad.files").string()}, true);
    EXPECT_EQ(result.exitCode, 1) << c.list;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
    // Even when an earlier line of the list was good, as in the first case, the failed pack may
    // leave no archive.
    EXPECT_FALSE(fs::exists(dir / "bad.dat")) << c.list;
  }
}

TEST(ToolArchive, UnpackRefusesNamesThatLeaveTheTarget) {
  const fs::path dir = ToolScratch();
  for (const char16_t* bad : {u"..\\escape.txt", u"\\absolute.txt", u"/absolute.txt",
                              u"a\\..\\..\\escape.txt", u"C:\\drive.txt"}) {
    SCOPED_TRACE(ToUtf8(bad));
    // The harmless entry comes first on purpose: an unpack that checked names only while writing
    // would already have created a\fine.txt before it met the bad one.
    ASSERT_TRUE(
        WriteArchive((dir / "bad.dat").string(), {{u"a\\fine.txt", {'o', 'k'}}, {bad, {'x'}}}));
    EXPECT_EQ(
        RunTool({"unpack", (dir / "bad.dat").string(), (dir / "out" / "deep").string()}).exitCode,
        1);
    // One level up from out/deep is still inside out, so checking that out itself is absent also
    // catches a file that climbed out of the target.
    EXPECT_FALSE(fs::exists(dir / "out"));  // nothing at all is written
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
  }
  // Climbing down and back up inside the target is fine.
  ASSERT_TRUE(WriteArchive((dir / "ok.dat").string(), {{u"a\\..\\b.txt", {'x'}}}));
  EXPECT_EQ(RunTool({"unpack", (dir / "ok.dat").string(), (dir / "out").string()}).exitCode, 0);
  EXPECT_EQ(ReadFileText(dir / "out" / "b.txt"), "x");
}

TEST(ToolArchive, ReportsBadArgumentsAndFailures) {
  const fs::path dir = ToolScratch();
  WriteFileText(dir / "in" / "x" / "a", "a");
  // Both files can exist side by side only on a case-sensitive file system, which the last pack
  // case below relies on.
  WriteFileText(dir / "in" / "x" / "A", "b");  // same name to a case-blind lookup
  // 4 + 28 + 520 = 552 bytes, just the space that comes before the data in an archive of one
  // entry.
  WriteFileText(dir / "damaged.dat", std::string("\x05\0\0\0", 4) + std::string(28 + 520, '\0'));
  // Exit code 2 means the command line itself is wrong, 1 that a well-formed command failed at its
  // work, and 0 is also the answer to a request for help.
  const struct {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"pack"}, 2},
      {{"pack", "a", "b", "c", "d"}, 2},
      {{"unpack", "a"}, 2},
      {{"list"}, 2},
      {{"text"}, 2},
      {{"text", "build", "in.tsv"}, 2},
      {{"text", "frob", "a"}, 2},
      {{"help"}, 0},
      {{"pack", (dir / "missing").string(), (dir / "o.dat").string()}, 1},
      {{"pack", (dir / "in" / "x").string(), (dir / "no" / "folder" / "o.dat").string()}, 1},
      {{"pack", (dir / "in" / "x").string(), (dir / "o.dat").string()}, 1},
      {{"list", (dir / "missing.dat").string()}, 1},
      {{"list", (dir / "damaged.dat").string()}, 1},
      {{"unpack", (dir / "missing.dat").string(), (dir / "o").string()}, 1},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(RunTool(c.args).exitCode, c.exitCode) << joined;
  }
  EXPECT_FALSE(fs::exists(dir / "o.dat"));
}

}  // namespace
