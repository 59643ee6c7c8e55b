// The text-table reader: splitting rows, headings, stop lines, cuts and their diagnostics,
// quoting, and opening tables by path.
#include "resources/text_table.h"

#include "base/utf.h"
#include "resources/archive.h"
#include "resources/text_file.h"
#include "unit/resources/resources_fixture.h"

namespace {

using Row = std::vector<std::u16string>;
using Rows = std::vector<Row>;

// Every row of `text` (UTF-16, no mark) read under `rules`.
Rows ReadRows(const std::u16string& text, const TableRules& rules) {
  // The bytes stay in scope until the file over them is closed at the end.
  const std::vector<uint8_t> bytes = Utf16Bytes(text, false);
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  Rows rows;
  {
    // The inner scope ends the table's life before its file is closed.
    TextTable table(file, u"text\\test.txt", rules);
    EXPECT_TRUE(table.IsOpen());
    while (table.NextRow()) {
      Row row;
      // Fields are copied into strings of their own, so the rows can be compared after the table
      // has moved on and is gone.
      for (int i = 0; i < table.FieldCount(); ++i) row.emplace_back(table.Field(i));
      // One past the last field must be null, not an empty string, so that a caller can tell a
      // missing field from an empty one.
      EXPECT_EQ(table.Field(table.FieldCount()), nullptr);
      rows.push_back(row);
    }
    // A further call after the end must also give false, so a loop that asks once too often does
    // no harm.
    EXPECT_FALSE(table.NextRow()) << "the end is final";
  }
  CloseTextFile(file);
  return rows;
}

// The defaults: no heading is skipped and no short line ends the table, so blank lines come
// through as rows without fields.
constexpr TableRules kPlain{};
constexpr TableRules kHeaded{512, true, kNoEndLine};
// After the heading, a line of four units or fewer ends the table: "1234" stops it and "12345" is
// still a row. The line ending is not counted, so a blank CR LF line has length 0.
constexpr TableRules kHeadedStop{512, true, 4};
// One of the eight units goes to the terminator, so seven characters of a line remain:
// "abcdefghij" becomes "abcdefg".
constexpr TableRules kShortLines{8, false, kNoEndLine};

TEST(TextTable, ReadsRows) {
  const struct {
    const char* what;
    std::u16string text;
    TableRules rules;
    // Runs of tabs collapse, so an empty column cannot be written as two tabs: "a", three tabs,
    // "b" gives b index 1, not 3. Quotes do not hold a field together either; they are removed
    // only by the calls tested further down.
    Rows expected;
    // Cuts are reported once per table, so the case with two long lines still expects a single
    // message. A long heading is skipped with no message at all.
    const char* logged;  // a part of the one diagnostic, or null for none
  } cases[] = {
      {"fields at tabs", u"a\tb\nc\td\te\n", kPlain, {{u"a", u"b"}, {u"c", u"d", u"e"}}, nullptr},
      {"a run of tabs is one separator; edge tabs vanish",
       u"\ta\t\t\tb\t\n",
       kPlain,
       {{u"a", u"b"}},
       nullptr},
      {"blank and tab-only lines are rows without fields",
       u"a\n\n\t\t\nb\n",
       kPlain,
       {{u"a"}, {}, {}, {u"b"}},
       nullptr},
      {"CR LF ends a line; a lone CR is text",
       u"a\tb\r\nc\rd\n",
       kPlain,
       {{u"a", u"b"}, {u"c\rd"}},
       nullptr},
      {"only the CR before LF goes", u"a\r\r\n", kPlain, {{u"a\r"}}, nullptr},
      {"a last line without LF", u"a\nb", kPlain, {{u"a"}, {u"b"}}, nullptr},
      {"empty file", u"", kPlain, {}, nullptr},
      {"spaces stay inside fields", u" a b \tc\n", kPlain, {{u" a b ", u"c"}}, nullptr},
      {"quotes are kept by Field and do not protect a tab",
       u"\"a\tb\"\t\"c\"\"d\"\n",
       kPlain,
       {{u"\"a", u"b\"", u"\"c\"\"d\""}},
       nullptr},
      {"fields past the eighth are ignored",
       u"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n",
       kPlain,
       {{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}},
       nullptr},
      {"the heading is skipped", u"KEY\tTEXT\na\tA\n", kHeaded, {{u"a", u"A"}}, nullptr},
      {"a heading alone is no row", u"KEY\tTEXT", kHeaded, {}, nullptr},
      {"a line of four units ends the table",
       u"h\nalpha\tA\nab\nafter\tB\n",
       kHeadedStop,
       {{u"alpha", u"A"}},
       nullptr},
      {"four units end it, five do not",
       u"h\n12345\n1234\nlater\n",
       kHeadedStop,
       {{u"12345"}},
       nullptr},
      {"a blank line ends it, CR LF not counted",
       u"h\r\nkey\tx\r\n\r\nlater\tx\r\n",
       kHeadedStop,
       {{u"key", u"x"}},
       nullptr},
      {"the heading is never a stop line",
       u"\nalpha\tA\n",
       kHeadedStop,
       {{u"alpha", u"A"}},
       nullptr},
      {"a long line is cut, its rest skipped",
       u"abcdefghij\tk\nnext\n",
       kShortLines,
       {{u"abcdefg"}, {u"next"}},
       "text\\test.txt line 1 is longer than 7 characters"},
      {"every long line cut, reported once",
       u"abcdefghij\n1234567890\n",
       kShortLines,
       {{u"abcdefg"}, {u"1234567"}},
       "line 1 is longer than 7"},
      {"a line that just fits is not cut",
       u"abcdefg\r\nabcdefg",
       kShortLines,
       {{u"abcdefg"}, {u"abcdefg"}},
       nullptr},
      {"a long heading is skipped without a word",
       u"a very long heading\nrow\n",
       TableRules{8, true, kNoEndLine},
       {{u"row"}},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the count below covers this table alone.
    LogCapture log;
    EXPECT_EQ(ReadRows(c.text, c.rules), c.expected);
    if (c.logged) {
      // The count is asserted first because the next line indexes the list; a failure here ends
      // the whole test, not only this case.
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    } else {
      // The streamed text is evaluated only when the check fails, and then the list has a first
      // line, so indexing it is valid.
      EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    }
  }
}

// A table over `text` (no mark) that the test then reads row by row.
class TableOver {
 public:
  TableOver(const std::u16string& text, const TableRules& rules = kPlain)
      : bytes(Utf16Bytes(text, false)),
        file(OpenMemoryFile(bytes.data(), bytes.size())),
        table(file, u"text\\fields.txt", rules) {}
  ~TableOver() { CloseTextFile(file); }
  // Members are initialised in the order they are declared here: the file is opened over the bytes
  // and the table is built over the file. Reordering these three lines would use a member before
  // it is set.
  std::vector<uint8_t> bytes;
  TextFile* file;
  TextTable table;
};

TEST(TextTable, TakesFieldsUnquotedPickedAndCut) {
  TableOver over(
      u"Key\t\"Said \"\"hi\"\"\"\t0\n"
      u"k2\tOld\t\"New text\"\n"
      u"k3\tKept\tx\n"
      u"lonely\n");
  TextTable& table = over.table;
  char16_t out[64];

  ASSERT_TRUE(table.NextRow());
  EXPECT_EQ(table.LineNumber(), 1);
  // The comparison ignores case but covers the whole field, so the prefix "Ke" does not match
  // "Key".
  EXPECT_TRUE(table.FieldIs(0, u"KEY"));
  EXPECT_FALSE(table.FieldIs(0, u"Ke"));
  EXPECT_FALSE(table.FieldIs(3, u""));  // a missing field equals nothing, not even ""
  // Unquoting drops the outer quotes and turns each doubled quote inside into one, while CopyField
  // below returns the same field exactly as it stands in the file.
  ASSERT_TRUE(table.UnquoteField(1, out));
  EXPECT_EQ(std::u16string(out), u"Said \"hi\"");
  ASSERT_TRUE(table.CopyField(1, out));
  EXPECT_EQ(std::u16string(out), u"\"Said \"\"hi\"\"\"");
  // PickText prefers the second field when it has more than one character and otherwise falls back
  // to the first; either way the result is unquoted.
  ASSERT_TRUE(table.PickText(1, 2, out));  // "0" is one character: no replacement
  EXPECT_EQ(std::u16string(out), u"Said \"hi\"");

  ASSERT_TRUE(table.NextRow());
  ASSERT_TRUE(table.PickText(1, 2, out));
  EXPECT_EQ(std::u16string(out), u"New text");

  ASSERT_TRUE(table.NextRow());
  // The "x" in the second field is again a single character, so the first field is used.
  ASSERT_TRUE(table.PickText(1, 2, out));
  EXPECT_EQ(std::u16string(out), u"Kept");

  ASSERT_TRUE(table.NextRow());
  EXPECT_EQ(table.LineNumber(), 4);
  // The buffer is filled first so that the check for emptying means something. This copy writes
  // four characters and no terminator; the one left after "Kept" still closes the string.
  std::u16string(u"junk").copy(out, 5);
  EXPECT_FALSE(table.UnquoteField(1, out));
  EXPECT_EQ(out[0], 0);  // emptied
  // Neither field exists in this one-field row, so there is no text to fall back to.
  EXPECT_FALSE(table.PickText(1, 2, out));
  EXPECT_FALSE(table.CopyField(5, out));
  EXPECT_TRUE(table.UnquoteField(0, nullptr));  // a null buffer: only whether the field exists
  EXPECT_FALSE(table.NextRow());
}

TEST(TextTable, FieldsAreCutToTheBufferWithOneDiagnosticPerTable) {
  TableOver over(
      u"abcdef\t\"quoted long\"\n"
      u"ghijkl\n");
  TextTable& table = over.table;
  LogCapture log;
  // Room for three characters and the terminator.
  char16_t small[4] = {};

  ASSERT_TRUE(table.NextRow());
  // A cut still counts as success: the return value tells only that the field exists, and the log
  // tells of the cut.
  ASSERT_TRUE(table.CopyField(0, small));
  EXPECT_EQ(std::u16string(small), u"abc");
  // Unquoting comes first, then the cut: no quote is left at the front.
  ASSERT_TRUE(table.UnquoteField(1, small));
  // Cutting before unquoting would have kept the opening quote and left only two letters of the
  // text.
  EXPECT_EQ(std::u16string(small), u"quo");
  ASSERT_TRUE(table.NextRow());
  ASSERT_TRUE(table.CopyField(0, small));
  EXPECT_EQ(std::u16string(small), u"ghi");

  // Three fields were cut over two rows, yet only the first cut is reported.
  ASSERT_EQ(log.lines.size(), 1u);
  // The message counts fields from 1, so index 0 in the call appears as field 1.
  EXPECT_EQ(log.lines[0],
            "text\\fields.txt line 1: field 1 is longer than 3 characters; cut to 3 (later cuts "
            "in this file are not reported)");

  // A field that fits exactly is not a cut.
  TableOver exact(u"abc\n");
  log.lines.clear();
  ASSERT_TRUE(exact.table.NextRow());
  // Three characters and the terminator fill the four units exactly, the longest text that passes
  // without a message.
  ASSERT_TRUE(exact.table.CopyField(0, small));
  EXPECT_EQ(std::u16string(small), u"abc");
  EXPECT_TRUE(log.lines.empty());
}

// A table without a file behaves like an empty one, so a reading loop needs no check of its own
// before it starts.
TEST(TextTable, WithoutAFileThereAreNoRows) {
  TextTable table(static_cast<TextFile*>(nullptr), u"none", kHeadedStop);
  EXPECT_FALSE(table.IsOpen());
  EXPECT_FALSE(table.NextRow());
  EXPECT_EQ(table.FieldCount(), 0);
  EXPECT_EQ(table.Field(0), nullptr);
}

TEST(TextTable, OpensArchiveEntriesByPath) {
  const auto root = ScratchFolder();
  std::filesystem::create_directories(root / "data");
  // Utf16Bytes writes the mark unless told otherwise. The second entry goes without it and starts
  // with a spare "x" that the reader will take in its place.
  ASSERT_TRUE(WriteArchive((root / "data" / "text.dat").string(),
                           {{u"text\\marked.txt", Utf16Bytes(u"h\r\nkey\tvalue\r\n")},
                            {u"text\\unmarked.txt", Utf16Bytes(u"xkey\tvalue\n", false)}}));
  // Opened after the archive is written, and declared before the tables so that it outlives them.
  ArchiveSet set(root.string());
  LogCapture log;
  {
    TextTable table(u"text\\marked.txt", kHeaded);
    ASSERT_TRUE(table.IsOpen());
    ASSERT_TRUE(table.NextRow());
    // The CR of the line ending is not part of the last field.
    EXPECT_EQ(std::u16string(table.Field(1)), u"value");
    EXPECT_EQ(table.LineNumber(), 2);
    EXPECT_FALSE(table.NextRow());
  }
  EXPECT_TRUE(log.lines.empty());
  {
    // Without the mark the first unit is taken for it: still read, one diagnostic.
    TextTable table(u"text\\unmarked.txt", kPlain);
    ASSERT_TRUE(table.NextRow());
    // "xkey" has lost its first unit; the rest of the line is intact.
    EXPECT_EQ(std::u16string(table.Field(0)), u"key");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Non-Unicode"), std::string::npos);
  }
  log.lines.clear();
  {
    TextTable table(u"text\\missing.txt", kPlain);
    // A path that no archive holds gives a closed table without rows, the same state as a null
    // file.
    EXPECT_FALSE(table.IsOpen());
    EXPECT_FALSE(table.NextRow());
  }
  EXPECT_TRUE(log.lines.empty());  // a missing table is the caller's to report
}

}  // namespace
