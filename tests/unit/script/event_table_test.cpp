// Event table lookups: first row wins, case, quoting, missing columns, missing file.
#include "script/event_table.h"
#include "script_fixture.h"

class EventTableTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // Mixes line endings, a blank line and a second intro_talk row in other letter case, whose
    // "lock" fields must not show up in a lookup.
    UseTextFiles({{u"text\\events.txt",
                   u"intro_talk\t-\tfade out\ttag seen_intro 1\r\n"
                   u"\r\n"
                   u"Intro_Talk\tlock\tlock\tlock\n"
                   u"case1_start\t\t\"fade out, tag current_case 1, scene case1_intro, fade in\"\n"
                   u"short\t\tstate a \"\"b\"\"\n"
                   u"level_ward\tx\ty\t\"\"\n"}});
  }
};

// Because a run of tabs counts as one separator, the text of case1_start lands in the start column
// and the other two stay empty. A column left unused before a filled one therefore needs a
// placeholder such as "-", which comes back unchanged. A doubled quote inside a field reads as one
// quote.
TEST_F(EventTableTest, LooksUpRows) {
  struct Case {
    const char16_t* name;
    bool found;
    const char* start;
    const char* lastLine;
    const char* end;
  } cases[] = {
      // The first of two rows of the same name wins, whatever the case.
      {u"INTRO_talk", true, "-", "fade out", "tag seen_intro 1"},
      // A run of tabs is one separator; quotes come off; commas stay inside the field.
      {u"case1_start", true, "fade out, tag current_case 1, scene case1_intro, fade in", "", ""},
      {u"short", true, "state a \"b\"", "", ""},
      {u"level_ward", true, "x", "y", ""},
      {u"missing", false, "", "", ""},
      {u"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    EventRow row;
    EXPECT_EQ(LookUpEventRow(c.name, &row), c.found) << ToUtf8(c.name);
    EXPECT_EQ(ToUtf8(row.startCommands), c.start) << ToUtf8(c.name);
    EXPECT_EQ(ToUtf8(row.lastLineCommands), c.lastLine) << ToUtf8(c.name);
    EXPECT_EQ(ToUtf8(row.endCommands), c.end) << ToUtf8(c.name);
  }
}

TEST_F(EventTableTest, EndColumnRunsAsOneLine) {
  char16_t end[256];
  ASSERT_TRUE(LookUpEventEnd(u"intro_talk", end));
  EXPECT_EQ(ToUtf8(end), "tag seen_intro 1");
  // The buffer still holds the text of the lookup before, so the check after this one shows that a
  // miss clears it.
  EXPECT_FALSE(LookUpEventEnd(u"nothing", end));
  EXPECT_EQ(end[0], 0);

  EventRow row;
  ASSERT_TRUE(LookUpEventRow(u"case1_start", &row));
  events.RunCommandLine(row.startCommands, nullptr);
  EXPECT_EQ(events.QueueLength(), 4u);
}

TEST_F(EventTableTest, MissingFileGivesEmptyRows) {
  archives.reset();
  // The archive is present but holds a different file, so the row of the same name in it must not
  // be found.
  UseTextFiles({{u"text\\other.txt", u"intro_talk\ta\tb\tc\n"}});
  EventRow row;
  EXPECT_FALSE(LookUpEventRow(u"intro_talk", &row));
  EXPECT_EQ(row.endCommands[0], 0);
}

TEST_F(EventTableTest, LongFieldsAreCut) {
  archives.reset();
  const std::u16string longLine(400, u'x');
  UseTextFiles({{u"text\\events.txt", u"big\t" + longLine + u"\tb\n"}});
  LogLines log;
  EventRow row;
  ASSERT_TRUE(LookUpEventRow(u"big", &row));
  EXPECT_EQ(WideLength(row.startCommands), 255u);
  // The 400-unit field is cut to 255 units, yet the next column is still read from its own place.
  EXPECT_EQ(ToUtf8(row.lastLineCommands), "b");
  EXPECT_TRUE(log.Contains("longer than 255"));
}
