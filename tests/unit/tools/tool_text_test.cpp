/*
 * Checks the tool's text build and text dump commands from outside, through their exit codes,
 * files and standard output. Each test works in its own scratch folder: it writes an input file,
 * runs the tool on it and compares raw bytes, so the byte-order mark and line ends count. The
 * first test sends build's output back through dump; the second covers input that is malformed or
 * absent.
 */
#include "unit/tools/tool_runner.h"

namespace fs = std::filesystem;

namespace {

// Low byte first: U+00E9 becomes E9 00. A character above U+FFFF is already two units in the
// string and comes out as four bytes.
std::string Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST(ToolText, BuildWritesUtf16WithMarkAndCrLf) {
  const fs::path dir = ToolScratch();
  const struct {
    const char* what;
    std::string input;
    std::u16string expected;  // after the mark
    std::string dumped;       // text dump of the result
  } cases[] = {
      {"LF lines", "key\tvalue\nnext\t\"q\"\n", u"key\tvalue\r\nnext\t\"q\"\r\n",
       "key\tvalue\nnext\t\"q\"\n"},
      {"CR LF kept single", "a\r\nb\r\n", u"a\r\nb\r\n", "a\nb\n"},
      {"last line without LF", "a\nb", u"a\r\nb", "a\nb"},
      {"UTF-8 mark dropped", "\xEF\xBB\xBFx\n", u"x\r\n", "x\n"},
      {"non-ASCII", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\n", u"\u00E9t\u00E9 \U0001F600\r\n",
       "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\n"},
      {"empty", "", u"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileText(dir / "in.tsv", c.input);
    // All cases reuse the same two file names, so a failed build must stop the test before an
    // earlier case's out.txt is read.
    ASSERT_EQ(
        RunTool({"text", "build", (dir / "in.tsv").string(), (dir / "out.txt").string()}).exitCode,
        0);
    EXPECT_EQ(ReadFileText(dir / "out.txt"), "\xFF\xFE" + Le(c.expected));
    const ToolResult dump = RunTool({"text", "dump", (dir / "out.txt").string()});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out, c.dumped);
  }
}

TEST(ToolText, RefusesInvalidInputAndDumpsWhatItCan) {
  const fs::path dir = ToolScratch();
  // C3 opens a two-byte UTF-8 sequence, but "(" (28) is no continuation byte. The good first line
  // does not rescue the build: no output file may exist afterwards.
  WriteFileText(dir / "bad.tsv", "fine\nbroken \xC3(\n");
  EXPECT_EQ(
      RunTool({"text", "build", (dir / "bad.tsv").string(), (dir / "bad.txt").string()}).exitCode,
      1);
  EXPECT_FALSE(fs::exists(dir / "bad.txt"));
  EXPECT_EQ(
      RunTool({"text", "build", (dir / "missing.tsv").string(), (dir / "m.txt").string()}).exitCode,
      1);
  EXPECT_EQ(RunTool({"text", "dump", (dir / "missing.txt").string()}).exitCode, 1);

  // No mark and an odd last byte: read as UTF-16LE anyway, with a warning on stderr.
  WriteFileText(dir / "plain.txt", Le(u"ab\r\n") + "z");
  // Stderr is discarded here, so the warning cannot mix into the output compared below.
  const ToolResult dump = RunTool({"text", "dump", (dir / "plain.txt").string()});
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_EQ(dump.out, "ab\n");
}

}  // namespace
