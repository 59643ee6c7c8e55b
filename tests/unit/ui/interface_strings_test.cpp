// The interface string table: its reading rules, lookups and the fallback text.
#include <gtest/gtest.h>

#include <string>

#include "resources/text_file.h"
#include "ui/interface_manager.h"
#include "unit/scene/scene_fixture.h"
#include "unit/ui/text_bytes.h"

namespace {

// Runs the table reader on text held in memory, with no archive or manager involved. The byte
// buffer lives until the file is closed.
std::vector<InterfaceString> Read(const std::u16string& text) {
  const std::vector<uint8_t> bytes = Utf16File(text);
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  SetFilePosition(file, 2);  // after the mark
  std::vector<InterfaceString> out;
  ReadInterfaceStrings(file, &out);
  CloseTextFile(file);
  return out;
}

TEST(InterfaceStrings, ColumnRules) {
  struct Case {
    const char16_t* line;
    const char16_t* expected;
  };
  // A third column replaces the second only when it is long enough: "New text" wins, while 0 and x
  // leave the text as it was. Enclosing quotes and a trailing carriage return are dropped.
  const Case cases[] = {
      {u"plain\tHello there", u"Hello there"},
      {u"quoted\t\"Quoted text\"", u"Quoted text"},
      {u"zero\t\"Kept\"\t0", u"Kept"},
      {u"long\tOld\t\"New text\"", u"New text"},
      {u"short\tOld\tx", u"Old"},
      {u"crlf\tWindows line\r", u"Windows line"},
  };
  std::u16string file = u"KEY\tTEXT\tREPLACEMENT\n";
  for (const Case& c : cases) file += std::u16string(c.line) + u"\n";
  const auto table = Read(file);
  // Checked first, because the loop indexes both arrays with the same number.
  ASSERT_EQ(table.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(std::u16string(table[i].text), std::u16string(cases[i].expected)) << i;
}

TEST(InterfaceStrings, HeadingSkippedAndShortLineEndsTheTable) {
  // The heading is skipped whatever it says, and the two-unit line "ab" ends the reading, so the
  // row after it is lost.
  const auto table = Read(u"first\tthe heading row\nalpha\tA text\nab\nafter\tnever read\n");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(std::u16string(table[0].key), u"alpha");
  // Four units is still short; a line without a text is skipped, not an end.
  const auto second = Read(u"h\nkeyonly\n1234\nlater\tx\n");
  // "keyonly" is skipped for want of a text, then the four units of "1234" end the table before
  // "later" is reached.
  EXPECT_TRUE(second.empty());
  const auto third = Read(u"h\nkeyonly\nlater\tnow read\n");
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(std::u16string(third[0].text), u"now read");
}

TEST(InterfaceStrings, OverlongKeysAndTextsAreCut) {
  // Must exist before Read, so that it catches the message about the cut key.
  LogLines log;
  const std::u16string longKey(40, u'k');
  const std::u16string longText(600, u't');
  // The row is 40 + 1 + 600 = 641 units long, more than one line read takes.
  const auto table = Read(u"h\n" + longKey + u"\t" + longText + u"\n");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(std::u16string(table[0].key), std::u16string(31, u'k'));
  // The line itself is read in 512 units: the text keeps what fits.
  EXPECT_LT(std::u16string(table[0].text).size(), 512u);
  EXPECT_TRUE(log.Contains("cut to 31"));
}

TEST(InterfaceStrings, EmptyAndHeadingOnlyFiles) {
  EXPECT_TRUE(Read(u"").empty());
  EXPECT_TRUE(Read(u"only a heading").empty());
}

class InterfaceTextTest : public SceneTest {};

TEST_F(InterfaceTextTest, LookupIgnoresCaseFirstKeyWinsAndFallsBack) {
  // The two keys differ only in case, so the lookup matches both and the order in the file
  // decides.
  UseArchive("text", {{u"text\\interface.txt",
                       Utf16File(u"KEY\tTEXT\nStartGame\tStart\nstartgame\tSecond\n")}});
  InterfaceManager manager;
  char16_t out[64];
  EXPECT_EQ(manager.GetInterfaceText(u"STARTGAME", out), 1);
  EXPECT_EQ(std::u16string(out), u"Start");
  // The result 0 tells that the key is missing, yet the buffer is still filled, so a caller can
  // show it without checking.
  EXPECT_EQ(manager.GetInterfaceText(u"nothing", out), 0);
  EXPECT_EQ(std::u16string(out), u"Interface Text Not Found");
  // A small buffer is filled as far as it goes, never past it.
  char16_t tiny[4];
  EXPECT_EQ(manager.GetInterfaceText(u"startgame", tiny), 1);
  // Four units hold three letters and the terminator.
  EXPECT_EQ(std::u16string(tiny), u"Sta");
}

TEST_F(InterfaceTextTest, MissingFilesLeaveAnEmptyTableAndCursorsThatDrawNothing) {
  // An archive without any files: neither the string table nor the cursor pictures can be found.
  UseArchive("other", {});
  InterfaceManager manager;
  EXPECT_TRUE(manager.interfaceStrings.empty());
  char16_t out[64];
  EXPECT_EQ(manager.GetInterfaceText(u"title", out), 0);
  EXPECT_EQ(std::u16string(out), u"Interface Text Not Found");
  // The cursor objects exist even without their pictures, so code that reaches through these
  // pointers finds no null.
  ASSERT_TRUE(manager.cursors[0] && manager.cursors[1]);
  manager.DrawGameCursor(11);  // no scene: nothing
  EXPECT_TRUE(renderer.draws.empty());
}

// The inner block ends the manager's life before the last check, which sees the pointer after the
// destructor has run.
TEST_F(InterfaceTextTest, ConstructorAndDestructorOwnTheProgramWidePointers) {
  {
    InterfaceManager manager(false);
    EXPECT_EQ(interfaceManager, &manager);
  }
  EXPECT_EQ(interfaceManager, nullptr);
}

}  // namespace
