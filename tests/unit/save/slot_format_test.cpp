// The byte layout of slot files, independent of the disk.
#include <gtest/gtest.h>

#include <cstring>

#include "save/save_slot.h"

namespace {

// Little-endian building blocks for hand-made slot files.
struct Bytes {
  // Holds the bytes written so far. Each method appends here and returns *this, so a slot file can
  // be written as one chain that ends in .data.
  std::vector<uint8_t> data;
  // Low byte first: 0xFFFE is stored as FE FF.
  Bytes& U16(uint16_t v) {
    data.push_back(v & 0xFF);
    data.push_back(v >> 8);
    return *this;
  }
  // Shifts by 0, 8, 16 and 24 bits, so the lowest byte goes out first.
  Bytes& U32(uint32_t v) {
    for (int s = 0; s < 32; s += 8) data.push_back(static_cast<uint8_t>(v >> s));
    return *this;
  }
  // Writes exactly `units` code units: a shorter text is padded with zeros, a longer one is cut. A
  // text that fills the field leaves no terminator, which the overlong cases below depend on.
  Bytes& Text(std::u16string_view text, size_t units) {
    for (size_t i = 0; i < units; ++i) U16(i < text.size() ? text[i] : 0);
    return *this;
  }
  // 4 bytes of record code and 32 units of text, 68 bytes in all. The tag and state offsets below
  // start from this size.
  Bytes& Name(std::u16string_view name) { return U32(kSlotNameRecord).Text(name, 32); }
  // One entry is 64 * 2 + 2 = 130 bytes. The record code and the count before the list are written
  // separately.
  Bytes& Tag(std::u16string_view name, uint16_t value) { return Text(name, 64).U16(value); }
  // One entry is 64 * 2 + 256 * 2 = 640 bytes.
  Bytes& State(std::u16string_view name, std::u16string_view text) {
    return Text(name, 64).Text(text, 256);
  }
};

}  // namespace

// The 80 bytes are 68 for the name record plus 4 + 2 for each of the two empty lists, whose codes
// and counts are written even without entries.
TEST(SlotFormat, EmptyProfileIsEightyBytes) {
  TagStore store;
  const std::vector<uint8_t> bytes = EncodeSlot(u"Ann", store);
  const std::vector<uint8_t> expected =
      Bytes().Name(u"Ann").U32(kSlotTagsRecord).U16(0).U32(kSlotStatRecord).U16(0).data;
  // An assert, because the memcmp calls below read up to offset 78 and must not run on a shorter
  // buffer.
  ASSERT_EQ(bytes.size(), 80u);
  EXPECT_EQ(bytes, expected);
  // `expected` is built from the same constants as the encoder's output, so only these literal
  // bytes would notice a changed record code.
  EXPECT_EQ(std::memcmp(bytes.data(), "EMAN", 4), 0);  // the tag's bytes as they lie in the file
  EXPECT_EQ(std::memcmp(bytes.data() + 68, "SGAT", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 74, "TATS", 4), 0);
}

TEST(SlotFormat, RecordsLieAtTheirOffsets) {
  TagStore store;
  // A negative value is stored as 16-bit two's complement, so -2 must appear as 0xFFFE.
  store.SetTag(u"current_case", -2);
  store.SetState(u"case1_location", u"lobby");
  const std::vector<uint8_t> bytes = EncodeSlot(u"Ann", store);
  const std::vector<uint8_t> expected = Bytes()
                                            .Name(u"Ann")
                                            .U32(kSlotTagsRecord)
                                            .U16(1)
                                            .Tag(u"current_case", 0xFFFE)
                                            .U32(kSlotStatRecord)
                                            .U16(1)
                                            .State(u"case1_location", u"lobby")
                                            .data;
  // The 80 bytes of an empty slot already include both counts, so one tag adds just 130 and one
  // state 640.
  ASSERT_EQ(bytes.size(), 80u + 130 + 640);
  EXPECT_EQ(bytes, expected);
}

TEST(SlotFormat, DuplicatesUnknownTagsAndOverlongFieldsAreTamed) {
  const std::u16string longName(64, u'n');  // no terminator within the field
  const std::u16string longText(256, u't');
  const auto bytes = Bytes()
                         .U32(0xDEADBEEF)  // not a record: skipped
                         .Name(std::u16string(32, u'p'))
                         .U32(kSlotTagsRecord)
                         .U16(3)
                         .Tag(u"Case", 1)
                         .Tag(u"CASE", 2)
                         .Tag(longName, 3)
                         .U32(kSlotStatRecord)
                         .U16(3)
                         .State(u"loc", u"first")
                         .State(u"LOC", u"second")
                         .State(u"other", longText)
                         .data;
  const SlotContents contents = DecodeSlot(bytes.data(), bytes.size());
  // Neither the unknown leading value nor duplicate names make a slot incomplete, as both counts
  // still match their records.
  EXPECT_TRUE(contents.complete);
  // The last unit of a field is given up for the terminator: 32 letters come back as 31, and
  // likewise 64 as 63 and 256 as 255 below.
  EXPECT_EQ(std::u16string(contents.name), std::u16string(31, u'p'));
  TagStore store;
  // Set beforehand to show that ApplySlot replaces what the store held instead of merging into it.
  store.SetTag(u"stale", 9);
  ApplySlot(contents, store);
  // Three records give two tags: "Case" and "CASE" differ only in case, so they share one entry
  // and the later value, 2, wins.
  ASSERT_EQ(store.Tags().size(), 2u);
  EXPECT_EQ(store.GetTag(u"case"), 2);
  EXPECT_EQ(store.GetTag(std::u16string(63, u'n').c_str()), 3);
  // -1 is the answer for a tag that is not in the store.
  EXPECT_EQ(store.GetTag(u"stale"), -1);
  ASSERT_EQ(store.States().size(), 2u);
  char16_t text[256];
  ASSERT_TRUE(store.GetState(u"loc", text));
  EXPECT_EQ(std::u16string(text), u"second");
  ASSERT_TRUE(store.GetState(u"other", text));
  EXPECT_EQ(std::u16string(text), std::u16string(255, u't'));
}

TEST(SlotFormat, CountsBeyondTheDataStopAtTheEnd) {
  // The count promises 1000 tags, but the data ends after two. Those two are kept and the slot is
  // reported incomplete.
  const auto tags = Bytes().Name(u"Ann").U32(kSlotTagsRecord).U16(1000).Tag(u"a", 1).Tag(u"b", 2);
  SlotContents contents = DecodeSlot(tags.data.data(), tags.data.size());
  EXPECT_FALSE(contents.complete);
  EXPECT_TRUE(contents.hasName);
  EXPECT_EQ(contents.tags.size(), 2u);

  auto states = Bytes().Name(u"Ann").U32(kSlotTagsRecord).U16(0).U32(kSlotStatRecord).U16(0xFFFF);
  states.State(u"s", u"x");
  // 600 is less than the 640 bytes of a state, so the partial entry must not be counted.
  states.data.resize(states.data.size() + 600);  // most of a second state
  contents = DecodeSlot(states.data.data(), states.data.size());
  EXPECT_FALSE(contents.complete);
  EXPECT_EQ(contents.states.size(), 1u);

  EXPECT_FALSE(DecodeSlot(nullptr, 0).complete);
  // Ends cleanly after an empty tag list, yet without the state record the slot is not complete.
  const auto noStates = Bytes().Name(u"Ann").U32(kSlotTagsRecord).U16(0);
  EXPECT_FALSE(DecodeSlot(noStates.data.data(), noStates.data.size()).complete);
}

// Every prefix of a slot parses without reading past it, is never taken for whole, and holds
// exactly the records that lie completely inside it.
TEST(SlotFormat, EveryCutIsIncompleteAndKeepsThePrefix) {
  TagStore store;
  store.SetTag(u"a", 1);
  store.SetTag(u"b", 2);
  store.SetState(u"s", u"x");
  store.SetState(u"t", u"y");
  const std::vector<uint8_t> whole = EncodeSlot(u"Ann", store);
  ASSERT_TRUE(DecodeSlot(whole.data(), whole.size()).complete);
  // Stops before whole.size(), since the full length is the one that is complete.
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    // A copy of exactly `length` bytes, so a sanitizer build sees any read beyond it.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
    const SlotContents contents = DecodeSlot(cut.data(), cut.size());
    ASSERT_FALSE(contents.complete);
    ASSERT_EQ(contents.hasName, length >= 68);
    // The list starts at 74 (68 + 4 + 2), so the first tag counts from length 204 on. The length
    // check keeps the unsigned subtraction from wrapping, and the limit of 2 is needed because
    // later bytes belong to the states.
    const size_t tags = length < 74 ? 0 : std::min<size_t>(2, (length - 74) / 130);
    // 340 is 74 + 2 * 130 + 6, where the first state begins. It counts from length 980, while the
    // longest cut, 1619 bytes, still lacks the last byte of the second.
    const size_t states = length < 340 ? 0 : std::min<size_t>(2, (length - 340) / 640);
    ASSERT_EQ(contents.tags.size(), tags);
    ASSERT_EQ(contents.states.size(), states);
  }
  // One to three stray bytes after the last record are no record: the slot stays whole, so
  // the newest save is used rather than its backup.
  for (size_t extra = 1; extra <= 3; ++extra) {
    SCOPED_TRACE(extra);
    std::vector<uint8_t> longer = whole;
    longer.insert(longer.end(), extra, 0x7F);
    const SlotContents contents = DecodeSlot(longer.data(), longer.size());
    EXPECT_TRUE(contents.complete);
    EXPECT_EQ(contents.states.size(), 2u);
  }
}

// Damage that leaves every record in place is still found: a count made smaller leaves
// records behind the list, and a flipped byte in a name makes it unprintable. Unknown values
// before the name and up to three stray bytes at the end stay harmless.
TEST(SlotFormat, DamageInsideTheLayoutIsFound) {
  // Always writes three tags and two states whatever counts are passed, so a smaller count leaves
  // real records behind the list.
  const auto slot = [](uint16_t tagCount, uint16_t stateCount, std::u16string_view player,
                       std::u16string_view tagName, std::u16string_view stateName) {
    return Bytes()
        .Name(player)
        .U32(kSlotTagsRecord)
        .U16(tagCount)
        .Tag(tagName, 1)
        .Tag(u"second", 2)
        .Tag(u"third", 3)
        .U32(kSlotStatRecord)
        .U16(stateCount)
        .State(stateName, u"text")
        .State(u"other", u"more")
        .data;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    SlotProblem problem;
    // Tags expected from decoding: as many as the count says, even when a problem is found.
    size_t tags;
  } cases[] = {
      {"whole", slot(3, 2, u"Ann", u"first", u"loc"), SlotProblem::kNone, 3},
      {"tag count made smaller", slot(1, 2, u"Ann", u"first", u"loc"), SlotProblem::kCountMismatch,
       1},
      {"state count made smaller", slot(3, 1, u"Ann", u"first", u"loc"),
       SlotProblem::kCountMismatch, 3},
      {"control character in the player name", slot(3, 2, u"A\x01n", u"first", u"loc"),
       SlotProblem::kUnprintable, 3},
      {"control character in a tag name", slot(3, 2, u"Ann", u"fi\x1Bst", u"loc"),
       SlotProblem::kUnprintable, 3},
      {"non-character in a state name", slot(3, 2, u"Ann", u"first", u"l\xFFFF"),
       SlotProblem::kUnprintable, 3},
      {"letters of other scripts are printable", slot(3, 2, u"\u00c5sa \u4e2d", u"first", u"loc"),
       SlotProblem::kNone, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SlotContents contents = DecodeSlot(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(contents.problem, c.problem);
    EXPECT_EQ(contents.complete, c.problem == SlotProblem::kNone);
    EXPECT_TRUE(contents.hasName);
    EXPECT_EQ(contents.tags.size(), c.tags);
  }
  // The first byte a smaller count left behind is named.
  const auto smaller = slot(1, 2, u"Ann", u"first", u"loc");
  // With a count of 1 the list ends at 74 + 130 = 204, where the second tag lies instead of a
  // record code.
  EXPECT_EQ(DecodeSlot(smaller.data(), smaller.size()).problemAt, 74u + 130);
  EXPECT_STREQ(SlotProblemText(SlotProblem::kCountMismatch), "a count does not match its records");
}

TEST(SlotDigests, ListRoundTripsAndSkipsBadLines) {
  TagStore store;
  store.SetTag(u"a", 1);
  const std::vector<uint8_t> one = EncodeSlot(u"Ann", store);
  // Overwrites the tag instead of adding one, so both slots have the same size and only the hash
  // can tell them apart.
  store.SetTag(u"a", 2);
  const std::vector<uint8_t> two = EncodeSlot(u"Ann", store);
  const SlotDigest first = SlotDigestOf(one);
  const SlotDigest second = SlotDigestOf(two);
  EXPECT_EQ(first.size, one.size());
  EXPECT_NE(first.hash, second.hash);  // one byte differs

  const std::string text = EncodeSlotDigests({first, second});
  // Starts as true so that the check below proves the parser clears it for a good list.
  bool malformed = true;
  auto parsed =
      ParseSlotDigests(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &malformed);
  EXPECT_EQ(parsed, (std::vector<SlotDigest>{first, second}));
  EXPECT_FALSE(malformed);

  // Of the added lines only the first with "12" is accepted. Upper-case hex digits, a size that is
  // no number, a size beyond 32 bits and a trailing space each rule a line out.
  const std::string messy = "\n12 00000000000000ff\n12 00000000000000FF\nx 0\n" + text +
                            "99999999999 0000000000000001\n12 0000000000000001 \n";
  parsed =
      ParseSlotDigests(reinterpret_cast<const uint8_t*>(messy.data()), messy.size(), &malformed);
  EXPECT_TRUE(malformed);
  // Bad lines are dropped one by one, and the good ones around them keep their order.
  EXPECT_EQ(parsed, (std::vector<SlotDigest>{{12, 0xFF}, first, second}));
  EXPECT_TRUE(ParseSlotDigests(nullptr, 0).empty());
}
