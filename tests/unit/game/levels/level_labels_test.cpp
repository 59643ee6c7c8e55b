// The word file of a list level: reading rules, cuts and diagnostics.
#include "game/levels/level_labels.h"

#include <gtest/gtest.h>

#include "game/levels/item_book.h"
#include "level_fixture.h"

namespace {

// Checks how a level's tab-separated word file fills the labels of item records. A test builds its
// records first, each with one captioned object, because the loader fills the records it is handed
// and creates none. Load then opens an archive holding scenes\lvl.txt and runs the loader over the
// whole record list. The outcome is read from each record's label and plural label, and from the
// captured log where a line is cut or the file is absent.
class LevelLabelsTest : public LevelTest {
 protected:
  // Both lists hold pointers to heap objects, so a returned reference stays valid when later calls
  // grow the lists.
  ItemRecord& Record(const char16_t* caption, bool shared) {
    auto* object = new ItemObject;
    objects.emplace_back(object);
    CopyWide(object->caption, 256, caption);
    object->sharesCaption = shared ? 1 : 0;
    records.push_back(std::make_unique<ItemRecord>());
    records.back()->objects[0] = object;
    records.back()->objectCount = 1;
    return *records.back();
  }
  void Load(const std::u16string& file) {
    UseArchive("scenes", {{u"scenes\\lvl.txt", Utf16File(file)}});
    LoadLevelLabels(u"lvl", records);
  }
  std::vector<std::unique_ptr<ItemObject>> objects;
  std::vector<std::unique_ptr<ItemRecord>> records;
};

TEST_F(LevelLabelsTest, CaptionsMatchIgnoringCaseAndOnlySharedItemsTakeThePlural) {
  ItemRecord& pills = Record(u"Pill", true);
  ItemRecord& cup = Record(u"cup", false);
  ItemRecord& other = Record(u"Kettle", false);
  // No line of the file names this caption, so the old text must be cleared, not kept.
  CopyWide(other.label, 64, u"stale");
  Load(u"Words of the level\r\npill\ta pill\tpills\r\nCUP\tthe cup\tcups\r\n");
  EXPECT_EQ(ToUtf8(pills.label), "a pill");
  EXPECT_EQ(ToUtf8(pills.pluralLabel), "pills");
  EXPECT_EQ(ToUtf8(cup.label), "the cup");
  EXPECT_EQ(ToUtf8(cup.pluralLabel), "");
  EXPECT_EQ(ToUtf8(other.label), "");  // emptied: shows its caption
}

TEST_F(LevelLabelsTest, AShortLineEndsTheReading) {
  ItemRecord& cup = Record(u"Cup", false);
  ItemRecord& pen = Record(u"Pen", false);
  LogLines log;
  // "abcd" has exactly four characters, the longest line that still ends the reading, so the Pen
  // line below it is not reached.
  Load(u"heading\nCup\ta cup\nabcd\nPen\ta pen\n");
  EXPECT_EQ(ToUtf8(cup.label), "a cup");
  EXPECT_EQ(ToUtf8(pen.label), "");
  EXPECT_TRUE(log.Contains("4 characters or fewer"));
  // Five characters do not end it.
  Load(u"heading\nabcde\nPen\ta pen\n");
  EXPECT_EQ(ToUtf8(pen.label), "a pen");
}

TEST_F(LevelLabelsTest, LongLabelsAndLinesAreCutAndReportedOnce) {
  ItemRecord& cup = Record(u"Cup", false);
  ItemRecord& pen = Record(u"Pen", false);
  ItemRecord& far = Record(u"Far", false);
  const std::u16string label(70, u'x');
  // The line has 304 characters. Cut to 255, it still leaves 251 for the label, which is then cut
  // to 63 like the others.
  const std::u16string longLine = u"Far\t" + std::u16string(300, u'y');
  LogLines log;
  Load(u"heading\nCup\t" + label + u"\nPen\t" + label + u"\n" + longLine + u"\n");
  EXPECT_EQ(WideLength(cup.label), 63u);
  EXPECT_EQ(WideLength(pen.label), 63u);
  EXPECT_EQ(WideLength(far.label), 63u);
  int cuts = 0;
  // Each matching line adds 1. Three labels are too long, yet only one report may appear.
  for (const std::string& line : log.lines) cuts += line.find("field") != std::string::npos;
  EXPECT_EQ(cuts, 1);
  EXPECT_TRUE(log.Contains("255"));  // the line cut names the limit
}

TEST_F(LevelLabelsTest, AMissingFileLeavesCaptionsAndIsReported) {
  ItemRecord& cup = Record(u"Cup", false);
  CopyWide(cup.label, 64, u"old");
  // The archive itself opens, so the one report is about the file absent from it.
  UseArchive("scenes", {{u"scenes\\other.txt", Utf16File(u"x\n")}});
  LogLines log;
  LoadLevelLabels(u"lvl", records);
  EXPECT_EQ(ToUtf8(cup.label), "");
  EXPECT_TRUE(log.Contains("scenes\\lvl.txt is missing"));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(LevelLabelsTest, ALaterLineForTheSameCaptionWins) {
  ItemRecord& cup = Record(u"Cup", false);
  // The last line has no tab and matches no record; it must leave the label alone.
  Load(u"heading\nCup\tfirst\nCup\tsecond\nlonely caption\n");
  EXPECT_EQ(ToUtf8(cup.label), "second");
}

}  // namespace
