// The command trace: one line per started command, in the order they start, and nothing for
// what is only queued.
#include "app/command_trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "base/utf.h"
#include "script/event_manager.h"
#include "unit/platform/scratch.h"

namespace {

CommandRecord Record(const char16_t* keyword, const char16_t* p1 = u"", const char16_t* p2 = u"",
                     const char16_t* p3 = u"", const char16_t* p4 = u"") {
  // The empty braces zero the whole record first, so members not copied into below hold no
  // leftovers. Parameters left at their empty default are what the trace must leave off the end of
  // a line.
  CommandRecord record{};
  CopyWide(record.keyword, 64, keyword);
  CopyWide(record.param1, 256, p1);
  CopyWide(record.param2, 64, p2);
  CopyWide(record.param3, 64, p3);
  CopyWide(record.param4, 64, p4);
  return record;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(CommandTrace, ALineIsTheKeywordAndTheWordsUpToTheLastOneGiven) {
  // An empty parameter is dropped only after the last one given. With "slow" in the fourth place,
  // the three empty ones before it still get their separators, hence four spaces in "fade
  // slow". The accented case expects UTF-8: each é becomes the two bytes C3 A9.
  const struct {
    CommandRecord record;
    const char* line;
  } cases[] = {
      {Record(u"unlock"), "unlock"},
      {Record(u"scene", u"case_map"), "scene case_map"},
      {Record(u"buttonbox", u"18", u"startcase1"), "buttonbox 18 startcase1"},
      {Record(u"fade", u"", u"", u"", u"slow"), "fade    slow"},
      {Record(u"storybox", u"\u00e9t\u00e9"), "storybox \xc3\xa9t\xc3\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandTrace::Line(c.record), c.line);
}

TEST(CommandTrace, WritesEachCommandAsItStarts) {
  const std::string path = FreshFolder() + "/trace.txt";
  EventManager events;
  {
    // The inner block ends the trace's life while the event manager lives on, which the update
    // after the block relies on.
    CommandTrace trace;
    ASSERT_TRUE(trace.Open(path));
    trace.Attach(&events);
    events.RunCommandLine(u"scene case_map, buttonbox 18 startcase1, tag seen 1", nullptr);
    events.Update(0.02f);
    events.Update(0.02f);
    // The file is read while the trace is still open, so a started command's line has to reach it
    // without waiting for the close.
    EXPECT_EQ(ReadFile(path), "scene case_map\nbuttonbox 18 startcase1\n");  // "tag" waits
  }
  events.Update(0.02f);  // the trace is gone: nothing more is written, nothing breaks
  EXPECT_EQ(ReadFile(path), "scene case_map\nbuttonbox 18 startcase1\n");
  // Open must report failure when the parent folder does not exist, not create it.
  EXPECT_FALSE(CommandTrace().Open(FreshFolder() + "/missing/trace.txt"));
}
