// The list level's list: cells, entry texts, fading, the silhouette strip's places.
#include "game/levels/word_list.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf.h"
#include "game/levels/item_book.h"
#include "resources/strings.h"
#include "scene/item_object.h"

namespace {

// Entries run down a column before starting the next. In Words and Silhouettes modes index 7 is
// column 1, row 2, so left = 220 + 220 and top = 654 + 2 * 20. AudioClues columns are 330 wide,
// which puts index 6 at 550. The last field of the look is added to top and bottom: index 3 with
// 90 gives 654 + 60 + 90 = 804. With the second field true the index no longer matters and the
// cell is the whole 660 x 100 area.
TEST(WordListCells, FillColumnsOfFiveAndFollowTheToolbar) {
  struct Case {
    int index;
    ListLook look;
    TextRect cell;
  } cases[] = {
      {0, {ListMode::Words, false, 0}, {220, 654, 440, 674}},
      {4, {ListMode::Words, false, 0}, {220, 734, 440, 754}},
      {5, {ListMode::Words, false, 0}, {440, 654, 660, 674}},
      {14, {ListMode::Words, false, 0}, {660, 734, 880, 754}},
      {7, {ListMode::Silhouettes, false, 0}, {440, 694, 660, 714}},
      {6, {ListMode::AudioClues, false, 0}, {550, 674, 880, 694}},
      {3, {ListMode::Words, false, 90}, {220, 804, 440, 824}},
      {9, {ListMode::Words, true, 12}, {220, 666, 880, 766}},
  };
  for (const Case& c : cases) {
    const TextRect cell = EntryCell(c.index, c.look);
    EXPECT_EQ(cell.left, c.cell.left) << c.index;
    EXPECT_EQ(cell.top, c.cell.top) << c.index;
    EXPECT_EQ(cell.right, c.cell.right) << c.index;
    EXPECT_EQ(cell.bottom, c.cell.bottom) << c.index;
  }
}

// The counts must agree with the cell sizes: three columns of five words, two columns of five
// clues, and six silhouettes at 110 pixels each across the same 660 pixels.
TEST(WordListCells, VisibleSlotsPerMode) {
  EXPECT_EQ(VisibleSlotsFor(ListMode::Words), 15);
  EXPECT_EQ(VisibleSlotsFor(ListMode::Silhouettes), 6);
  EXPECT_EQ(VisibleSlotsFor(ListMode::AudioClues), 10);
}

class EntryTexts : public ::testing::Test {
 protected:
  // The record borrows pointers to the fixture's own objects. The capitalised caption "Swab"
  // differs from the label "swab", so a result shows which of the two it came from.
  void SetUp() override {
    for (auto& object : objects) CopyWide(object.caption, 256, u"Swab");
    record.objectCount = 3;
    for (int i = 0; i < 3; ++i) record.objects[i] = &objects[i];
  }
  std::string Text(ListMode mode = ListMode::Words, int number = 1) {
    char16_t out[128];
    FormatEntryText(out, record, mode, number, lookup);
    return ToUtf8(out);
  }
  ItemObject objects[3];
  ItemRecord record;
  // Stands in for the interface strings. It reads the strings member at call time, so a test can
  // refill or clear the list between calls. A missing key must give both an empty buffer and
  // false.
  InterfaceLookup lookup = [this](const char16_t* key, WideBuffer out) {
    for (const auto& [k, v] : strings)
      if (EqualsNoCase(k.c_str(), key)) {
        CopyWide(out.data, out.capacity, v.c_str());
        return true;
      }
    out.data[0] = 0;
    return false;
  };
  std::vector<std::pair<std::u16string, std::u16string>> strings;
};

// What counts is objectCount minus foundCount: with three objects, one found leaves "2 swabs",
// while two found leaves one and drops the number. With empty labels the caption is used, and its
// plural is the caption plus "s". The lookup list is empty here, so it supplies no plural.
TEST_F(EntryTexts, CountAndPluralWhileSeveralAreLeftElseTheSingular) {
  struct Case {
    int16_t shares;
    int16_t found;
    const char16_t* label;
    const char16_t* plural;
    const char* text;
  } cases[] = {
      {1, 0, u"swab", u"swabs", "3 swabs"},
      {1, 1, u"swab", u"swabs", "2 swabs"},
      {1, 2, u"swab", u"swabs", "swab"},
      {1, 3, u"swab", u"swabs", "swab"},
      {0, 0, u"swab", u"swabs", "swab"},  // not multiple: never counted
      {1, 0, u"", u"", "3 Swabs"},
      {1, 2, u"", u"", "Swab"},
      {0, 0, u"", u"", "Swab"},
  };
  for (const Case& c : cases) {
    objects[0].sharesCaption = c.shares;
    record.foundCount = c.found;
    CopyWide(record.label, 64, c.label);
    CopyWide(record.pluralLabel, 64, c.plural);
    EXPECT_EQ(Text(), c.text) << ToUtf8(c.label) << " found " << c.found;
  }
}

// Here the labels are left unset, so the plural comes from the string keyed by the caption; the
// key differs from "Swab" in case only. The number argument fills the %d of the "audio" string.
TEST_F(EntryTexts, TheCaptionsInterfaceStringNamesThePluralAndAudioEntriesAreNumbered) {
  objects[0].sharesCaption = 1;
  strings = {{u"swab", u"cotton swabs"}, {u"audio", u"Clue %d"}};
  EXPECT_EQ(Text(), "3 cotton swabs");
  EXPECT_EQ(Text(ListMode::AudioClues, 7), "Clue 7");
  strings.clear();
  EXPECT_EQ(Text(ListMode::AudioClues, 7), "");  // no "audio": empty entries
}

TEST(WordListLayout, WideTextsFallBackToTheSmallerFontAndBoxesAreCentred) {
  ItemObject shortOne, longOne;
  CopyWide(shortOne.caption, 256, u"Cup");
  CopyWide(longOne.caption, 256, u"A very long caption indeed here");
  std::vector<std::unique_ptr<ItemRecord>> records;
  for (ItemObject* object : {&shortOne, &longOne}) {
    records.push_back(std::make_unique<ItemRecord>());
    records.back()->objects[0] = object;
    records.back()->objectCount = 1;
  }
  std::vector<int> fontsAsked;
  ListMeasure measure = [&](int font, const char16_t* text, int* width, int* height) {
    fontsAsked.push_back(font);
    *width = (font == kListFont ? 8 : 6) * WideLength(text);
    *height = 12;
  };
  std::vector<ListEntry> entries;
  LayOutEntries(records, ListLook{}, measure, nullptr, entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0].wide);
  EXPECT_EQ(entries[0].box.left, 220 + (220 - 24) / 2);
  EXPECT_EQ(entries[0].box.top, 654 + 4);
  EXPECT_TRUE(entries[1].wide);  // 31 units x 8 = 248 > 220
  EXPECT_EQ(entries[1].width, 186);
  // One request for "Cup", then two for the long caption: the smaller font is measured only after
  // the first one proves too wide.
  EXPECT_EQ(fontsAsked, (std::vector<int>{5, 5, 6}));
  EXPECT_EQ(EntryAt(entries, entries[0].box.left, entries[0].box.top), &entries[0]);
  // The right edge is exclusive, so a point exactly on it hits nothing.
  EXPECT_EQ(EntryAt(entries, entries[0].box.right, entries[0].box.top), nullptr);
  EXPECT_EQ(EntryAt(entries, 250, 680), &entries[1]);
}

// Alpha falls linearly over one second and then holds: at 0.5 it is 255 - 0.5 * 191 = 159.5, cut
// to 159. An entry not yet found stays at 255.
TEST(WordListLayout, AFoundEntryFadesToAQuarter) {
  ItemRecord record;
  EXPECT_EQ(EntryAlpha(record), 255);
  record.found = 1;
  for (auto [timer, alpha] : {std::pair{0.0f, 255}, {0.5f, 159}, {1.0f, 64}, {1.5f, 64}}) {
    record.foundTimer = timer;
    EXPECT_EQ(EntryAlpha(record), alpha) << timer;
  }
}

TEST(Silhouettes, ScaledToNinetyAndSlidingLeftAsAFoundOneFades) {
  ItemObject objects[8];
  std::vector<std::unique_ptr<ItemRecord>> records;
  for (ItemObject& object : objects) {
    object.imageWidth = 180;
    object.imageHeight = 60;
    records.push_back(std::make_unique<ItemRecord>());
    records.back()->objects[0] = &object;
    records.back()->objectCount = 1;
  }
  objects[2].imageWidth = 40;
  objects[2].imageHeight = 50;
  std::vector<SilhouettePlace> places;
  // Pictures are fitted to 90 pixels and centred in a 100 x 100 area at the start of each
  // 110-pixel cell. 180 x 60 becomes 90 x 30, so y gains (100 - 30) / 2 = 35. The 40 x 50 picture
  // is already small enough and is not enlarged.
  PlaceSilhouettes(records, 0, 6, places);
  ASSERT_EQ(places.size(), 6u);
  EXPECT_FLOAT_EQ(places[0].scale, 0.5f);
  EXPECT_EQ(places[0].x, 225.0f);  // (100 - 90) / 2
  EXPECT_EQ(places[0].y, 654.0f + 35);
  EXPECT_FLOAT_EQ(places[2].scale, 1.0f);
  EXPECT_EQ(places[2].x, 440.0f + 30);
  EXPECT_EQ(places[2].y, 654.0f + 25);

  // The second is found: half faded, the ones after it half a cell to the left, and the
  // seventh comes into play.
  records[1]->found = 1;
  records[1]->foundTimer = 0.5f;
  PlaceSilhouettes(records, 0, 6, places);
  // The call replaces the earlier contents of the vector; otherwise there would be thirteen
  // places.
  ASSERT_EQ(places.size(), 7u);
  EXPECT_EQ(places[1].alpha, 127);
  EXPECT_EQ(places[3].x, 225.0f + 330 - 55);
  EXPECT_EQ(places[6].object, &objects[6]);
  // Gone after a second: no cell for it.
  records[1]->foundTimer = 1.0f;
  // The second argument moves the strip down by 20. With the faded record skipped, the third
  // object takes the second cell, at 220 + 110 = 330.
  PlaceSilhouettes(records, 20, 6, places);
  ASSERT_EQ(places.size(), 6u);
  EXPECT_EQ(places[1].object, &objects[2]);
  EXPECT_EQ(places[1].x, 330.0f + 30);
  EXPECT_EQ(places[1].y, 674.0f + 25);
}

}  // namespace
