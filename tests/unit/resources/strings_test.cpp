/*
 * Pins down the string helpers that work on UTF-16 text in caller-owned buffers: cutting text into
 * words, unquoting, comparing without case, reading numbers, formatting, and resolving loose file
 * paths. Most tests run a table of inputs and compare the buffer afterwards, with null input,
 * cut-off lengths and untouched memory among the cases. Some state is program-wide: the NextToken
 * scan, the list of formats already reported and the current archive set, so the order of calls
 * matters in the tests that touch them.
 */
#include "resources/strings.h"

#include <unistd.h>

#include "base/utf.h"
#include "resources/archive.h"
#include "unit/resources/resources_fixture.h"

namespace {

// Gives a null token a visible text, so that the end of a scan compares unequal to an empty word
// and never reaches the std::u16string constructor.
std::u16string Str(const char16_t* text) { return text ? std::u16string(text) : u"<null>"; }

TEST(NextToken, BehavesLikeTheStandardWideTokenizer) {
  // Runs of delimiters count as one and are skipped at both ends, so the commas yield two tokens
  // and no empty ones. The space before "tag" stays because it is not a delimiter here.
  char16_t text[] = u",,fade out,, tag x,";
  EXPECT_EQ(Str(NextToken(text, u",")), u"fade out");
  EXPECT_EQ(Str(NextToken(nullptr, u",")), u" tag x");
  EXPECT_EQ(Str(NextToken(nullptr, u",")), u"<null>");
  EXPECT_EQ(Str(NextToken(nullptr, u",")), u"<null>");  // stays at the end

  // The delimiters may change between calls of one scan; the text is cut in place.
  char16_t words[] = u"a b,c d";
  // After "a" the rest is "b,c d". Cutting that at the comma leaves "c d", and an empty delimiter
  // set then returns the whole remainder.
  EXPECT_EQ(Str(NextToken(words, u" ")), u"a");
  EXPECT_EQ(Str(NextToken(nullptr, u",")), u"b");
  EXPECT_EQ(Str(NextToken(nullptr, u"")), u"c d");
  // The space after "a" has been overwritten with a terminator, which is why the text must be a
  // writable array and not a literal.
  EXPECT_EQ(words[1], 0);

  char16_t empty[] = u"";
  EXPECT_EQ(Str(NextToken(empty, u",")), u"<null>");
}

TEST(NextToken, HasOneProgramWideScanThatOtherHelpersLeaveAlone) {
  char16_t outer[] = u"one,two,three";
  char16_t inner[] = u"x y";
  EXPECT_EQ(Str(NextToken(outer, u",")), u"one");
  // A nested NextToken scan replaces the state: the outer scan must restart ...
  EXPECT_EQ(Str(NextToken(inner, u" ")), u"x");
  // Passing null continues with the inner text, whose remainder is "y"; the outer text is
  // forgotten.
  EXPECT_EQ(Str(NextToken(nullptr, u",")), u"y");
  // ... while SplitWords and NextTokenR keep their own.
  char16_t again[] = u"one,two,three";
  EXPECT_EQ(Str(NextToken(again, u",")), u"one");
  char16_t w1[32], w2[32];
  SplitWords(u"fade in", u" ", w1, w2);
  char16_t other[] = u"p q";
  char16_t* state = nullptr;
  EXPECT_EQ(Str(NextTokenR(other, u" ", &state)), u"p");
  // "two" shows that the scan of the second text survived both the SplitWords call and the start
  // of the NextTokenR scan, whose position lives in the caller's variable.
  EXPECT_EQ(Str(NextToken(nullptr, u",")), u"two");
  EXPECT_EQ(Str(NextTokenR(nullptr, u" ", &state)), u"q");
  EXPECT_EQ(Str(NextTokenR(nullptr, u" ", &state)), u"<null>");
}

// The fifth word collects what follows the fourth with the delimiters dropped: in "a b c d e f g"
// it becomes "efg". Missing words come out empty.
TEST(SplitWords, SplitsIntoFiveWords) {
  const struct {
    const char16_t* text;
    const char16_t* delimiters;
    std::u16string words[5];
  } cases[] = {
      {u"fade color 0", u" ", {u"fade", u"color", u"0", u"", u""}},
      {u"   fade    color     0  ", u" ", {u"fade", u"color", u"0", u"", u""}},
      {u"a b c d e f", u" ", {u"a", u"b", u"c", u"d", u"ef"}},
      {u"a b c d e f g", u" ", {u"a", u"b", u"c", u"d", u"efg"}},
      {u"name\t\ttext\n", u"\t\n", {u"name", u"text", u"", u"", u""}},
      {u"", u" ", {u"", u"", u"", u"", u""}},
      {nullptr, u" ", {u"", u"", u"", u"", u""}},
  };
  for (const auto& c : cases) {
    char16_t w[5][32];
    // Old contents make sure that outputs without a word are really emptied and not just left
    // alone.
    for (auto& word : w) CopyWide(word, 32, u"stale");
    SplitWords(c.text, c.delimiters, w[0], w[1], w[2], w[3], w[4]);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(std::u16string(w[i]), c.words[i]) << ToUtf8(c.text) << " word " << i;
  }
}

TEST(SplitWords, StopsAtNullOutputsAndCutsToEachBuffer) {
  char16_t w1[32], w2[32], w3[32] = u"untouched";
  SplitWords(u"a b c", u" ", w1, w2, nullptr, w3);
  EXPECT_EQ(std::u16string(w2), u"b");
  EXPECT_EQ(std::u16string(w3), u"");  // emptied, but nothing stored past the null output

  // Each output is cut to its own array size, terminator included. The fifth word would be
  // "xxyyzz", and four units leave room for "xxy".
  char16_t small[4], tail[4];
  SplitWords(u"abcdef 1 2 3 xx yy zz", u" ", small, w1, w2, w3, tail);
  EXPECT_EQ(std::u16string(small), u"abc");
  EXPECT_EQ(std::u16string(tail), u"xxy");

  // Only the first 255 units are looked at.
  const std::u16string text = std::u16string(250, u'a') + u" bbbbbbbbbb";
  char16_t first[256], second[32];
  SplitWords(text.c_str(), u" ", first, second);
  EXPECT_EQ(std::u16string(second), u"bbbb");
}

// The enclosing pair goes first, and only if both ends have a quote; then each run of quotes
// shrinks to one. Four quotes thus become two, then one. Three quotes between a and b also give
// one, so runs are not counted in pairs.
TEST(Unquote, RemovesEnclosingQuotesAndCollapsesRuns) {
  const struct {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"\"He said \"\"hi\"\"\"", u"He said \"hi\""},
      {u"\"\"\"\"", u"\""},
      {u"\"", u""},
      {u"\"\"", u""},
      {u"plain", u"plain"},
      {u"\"open only", u"\"open only"},
      {u"a\"\"\"b", u"a\"b"},
      {u"", u""},
      {nullptr, u""},
  };
  for (const auto& c : cases) {
    char16_t out[64];
    Unquote(out, c.text);
    EXPECT_EQ(std::u16string(out), c.expected) << ToUtf8(c.text);
  }
  // The opening quote takes no room: two letters and the terminator fill the three units.
  char16_t tiny[3];
  Unquote(tiny, u"\"abcdef\"");
  EXPECT_EQ(std::u16string(tiny), u"ab");
}

TEST(CaseFolding, ContainsAndCompareFoldAsciiOnly) {
  // The Z sits at index 1023, the first unit beyond the part that is searched.
  const std::u16string longText = std::u16string(1023, u'a') + u"Z";
  const struct {
    const char16_t* text;
    const char16_t* part;
    bool expected;
  } cases[] = {
      {u"mainmenu", u"MAIN", true},
      {u"MainMenu", u"nmen", true},
      {u"anything", u"", true},
      {u"", u"", true},
      {nullptr, u"", true},
      {u"", u"a", false},
      {u"case1_intro", u"case2", false},
      {u"\u00C9cole", u"\u00E9cole", false},  // no folding beyond A-Z
      {longText.c_str(), u"z", false},        // only 1023 units are looked at
      {longText.c_str(), u"AAA", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContainsNoCase(c.text, c.part), c.expected)
        << ToUtf8(c.text) << " / " << ToUtf8(c.part);

  EXPECT_TRUE(EqualsNoCase(u"Text\\Interface.TXT", u"text\\interface.txt"));
  EXPECT_TRUE(EqualsNoCase(nullptr, u""));
  // Without folding the order would be reversed, since the code of a lower-case a is greater than
  // that of a capital A.
  EXPECT_LT(CompareNoCase(u"abc", u"ABD"), 0);
  EXPECT_GT(CompareNoCase(u"abcd", u"ABC"), 0);
  // '[' directly follows 'Z' in ASCII, so it catches a folding range that is one too long.
  EXPECT_EQ(FoldCase(u'['), u'[');
}

// Both conversions stop at the first unit that does not fit, which gives 250 and 2 for "2.5e2".
// Integers beyond 32 bits are held at the nearest limit instead of wrapping.
TEST(Numbers, ParseLikeTheStandardConversions) {
  const struct {
    const char16_t* text;
    float number;
    int32_t integer;
  } cases[] = {
      {u"1.5", 1.5f, 1},
      {u"-3x", -3.0f, -3},
      {u"", 0.0f, 0},
      {nullptr, 0.0f, 0},
      {u"  \t+42", 42.0f, 42},
      {u"abc", 0.0f, 0},
      {u"2.5e2", 250.0f, 2},
      {u"99999999999", 99999999999.0f, INT32_MAX},
      {u"-99999999999", -99999999999.0f, INT32_MIN},
      {u"12\u00E934", 12.0f, 12},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ParseNumber(c.text), c.number) << ToUtf8(c.text);
    EXPECT_EQ(ParseInteger(c.text), c.integer) << ToUtf8(c.text);
  }
  // Only the first 19 (integer) and 31 (number) units count.
  EXPECT_EQ(ParseInteger(u"0000000000000000001234"), 1);
  // The 1 and its 30 zeros are exactly 31 units. Reading the last three digits too would make the
  // value about a thousand times larger.
  const std::u16string longNumber = u"1" + std::u16string(30, u'0') + u"123";
  EXPECT_FLOAT_EQ(ParseNumber(longNumber.c_str()), 1e30f);
}

TEST(FormatString, FormatsIntoTheBuffer) {
  char16_t out[64];
  // The result counts the units written without the terminator.
  EXPECT_EQ(FormatString(out, u"case%d_hint_count", 2), 16);
  EXPECT_EQ(std::u16string(out), u"case2_hint_count");
  FormatString(out, u"%s\\%s.mm1 %d%% %c", u"scenes", u"case1", -7, u'Z');
  EXPECT_EQ(std::u16string(out), u"scenes\\case1.mm1 -7% Z");
  FormatString(out, u"%02d:%02d|%-3s|%3d|%x|%s", 5, 7, u"a", 4, 255u, nullptr);
  EXPECT_EQ(std::u16string(out), u"05:07|a  |  4|ff|");
  FormatString(out, u"%q %", 1);
  EXPECT_EQ(std::u16string(out), u"%q %");

  char16_t small[6] = u"#####";
  // The buffer claims only four of the six units. The return value is the three units stored, not
  // the eleven of the full text, and the '#' at index 4 shows that nothing was written past the
  // claimed size.
  EXPECT_EQ(FormatString(WideBuffer(small, 4), u"%s", u"overflowing"), 3);
  EXPECT_EQ(std::u16string(small), u"ove");
  EXPECT_EQ(small[4], u'#');
}

// Formats from data meet the arguments the game gives them: whatever does not fit is written
// as it stands, the rest is formatted, and nothing reads an argument that is not there.
TEST(FormatString, WritesWhatDoesNotFitAsItStands) {
  // A conversion that does not suit its argument still uses it up: "%s%d%s" with 7 stays whole,
  // because the 7 belonged to the first %s and none is left for %d.
  const struct {
    const char16_t* format;
    const char16_t* withNumber;  // formatted with the number 7
    const char16_t* withText;    // formatted with the text "ab"
  } cases[] = {
      {u"%d left", u"7 left", u"%d left"},
      {u"%s left", u"%s left", u"ab left"},
      {u"%n left", u"%n left", u"%n left"},
      {u"%ls|%p|%f", u"%ls|%p|%f", u"%ls|%p|%f"},
      {u"%d of %d", u"7 of %d", u"%d of %d"},
      {u"%s%d%s", u"%s%d%s", u"ab%d%s"},
      {u"%05d|%-4s|", u"00007|%-4s|", u"%05d|%-4s|"},  // each conversion takes its own place
      {u"%-4s|", u"%-4s|", u"ab  |"},
      {u"100%% %", u"100% %", u"100% %"},
      {u"%", u"%", u"%"},
  };
  for (const auto& c : cases) {
    char16_t out[64];
    FormatString(out, c.format, 7);
    EXPECT_EQ(std::u16string(out), c.withNumber) << ToUtf8(c.format);
    FormatString(out, c.format, u"ab");
    EXPECT_EQ(std::u16string(out), c.withText) << ToUtf8(c.format);
  }
  char16_t out[64];
  // The null text prints as nothing, leaving the six units of " %d %c" as they stand.
  EXPECT_EQ(FormatString(out, u"%s %d %c", nullptr), 6);  // no arguments at all past the first
  EXPECT_EQ(std::u16string(out), u" %d %c");
}

TEST(FormatString, LogsAMisfitOncePerStringUntilForgotten) {
  // The record of reported formats outlives a test, so it is emptied before lines are counted.
  ForgetFormatReports();
  LogCapture log;
  char16_t out[64];
  for (int frame = 0; frame < 3; ++frame) {
    FormatString(out, u"%s differences left", 4);
    FormatString(out, u"%d differences left", 4);
    FormatString(out, u"Voice clue %d %n", 2);
  }
  // Three rounds of two misfits give two lines; the format that suits its number gives none.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("%s differences left"), std::string::npos);
  EXPECT_NE(log.lines[1].find("%n"), std::string::npos);
  ForgetFormatReports();  // the strings were loaded again
  FormatString(out, u"%s differences left", 4);
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(FileNameOf, TakesThePartAfterTheLastBackslash) {
  char16_t out[16];
  FileNameOf(out, u"sounds\\music\\theme.mp3");
  EXPECT_EQ(std::u16string(out), u"theme.mp3");
  FileNameOf(out, u"logo1.jpg");
  EXPECT_EQ(std::u16string(out), u"logo1.jpg");
  FileNameOf(out, u"folder\\");
  EXPECT_EQ(std::u16string(out), u"");
}

TEST(LooseFiles, ResolveInsideTheDataRootOnly) {
  const auto root = ScratchFolder();
  WriteBytes(root / "logo1.jpg", {1});
  WriteBytes(root / "Art" / "Splash.PNG", {1});
  std::filesystem::create_directories(root / "folder");
  // This file really exists next to the root, so a 0 for it below means the path was refused, not
  // that nothing was there.
  WriteBytes(root.parent_path() / "outside.txt", {1});
  ArchiveSet set(root.string());
  const struct {
    const char16_t* path;
    int exists;
  } cases[] = {
      {u"logo1.jpg", 1},
      {u"art\\splash.png", 1},  // case as on a case-blind file system
      {u"art/splash.png", 1},
      {u"art\\..\\logo1.jpg", 1},  // stays inside
      {u"logo2.jpg", 0},
      {u"folder", 0},           // a folder is not a file
      {u"..\\outside.txt", 0},  // climbs out
      {u"art\\..\\..\\outside.txt", 0},
      {u"\\etc\\passwd", 0},  // absolute
      {u"/etc/passwd", 0},
      {u"C:\\logo1.jpg", 0},
      {u"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << ToUtf8(c.path);
  // The result carries the spelling found on disk, which a case-sensitive file system needs for
  // opening the file.
  EXPECT_EQ(LooseFilePath(u"art\\splash.png"), (root / "Art" / "Splash.PNG").string());
  EXPECT_EQ(LooseFilePath(u"..\\x"), "");
  EXPECT_EQ(FileExists((u"a" + std::u16string(300, u'b')).c_str()), 0);
}

TEST(LooseFiles, UseTheCurrentFolderWithoutAnArchiveSet) {
  const auto root = ScratchFolder();
  WriteBytes(root / "here.txt", {1});
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(root);
  // The set of the previous test cleared the global pointer when it was destroyed; paths now
  // resolve against the working folder.
  EXPECT_EQ(archiveSet, nullptr);
  EXPECT_EQ(FileExists(u"here.txt"), 1);
  EXPECT_EQ(LooseFilePath(u"here.txt"), "here.txt");
  // The working folder belongs to the whole process. The checks above are non-fatal, so this
  // restore is reached even when one of them fails.
  std::filesystem::current_path(previous);
}

}  // namespace
