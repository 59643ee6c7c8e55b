/*
 * Checks reading of UTF-16 text files held in memory, whether built from bytes or opened from an
 * archive. Lines, raw bytes and seeking share one position in the file, and a failed read leaves
 * it where it was. The line tests go through one helper that collects lines until null; the last
 * test packs an archive and follows entries through opening, the check of the two-byte mark and
 * its diagnostic.
 */
#include "resources/text_file.h"

#include "base/utf.h"
#include "resources/archive.h"
#include "unit/resources/resources_fixture.h"

namespace {

// Every line ReadTextLine (or ReadRawLine) gives for `bytes` at `capacity`.
std::vector<std::u16string> Lines(const std::vector<uint8_t>& bytes, int capacity,
                                  bool raw = false) {
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  std::vector<std::u16string> lines;
  // One unit more than the reader is told about; it must still hold '#' after each line.
  std::vector<char16_t> buffer(static_cast<size_t>(capacity) + 1, u'#');
  while (char16_t* line = raw ? ReadRawLine(buffer.data(), capacity, file)
                              : ReadTextLine(buffer.data(), capacity, file)) {
    lines.emplace_back(line);
    EXPECT_EQ(buffer[static_cast<size_t>(capacity)], u'#') << "wrote past the capacity";
  }
  CloseTextFile(file);
  return lines;
}

using LineList = std::vector<std::u16string>;

// Capacity includes the terminator, so 4 holds three units. In "abc\nd\n" the LF no longer fits,
// yet it is consumed with its line and does not come back as an empty one. With capacity 1 each
// line is empty but reading still moves on.
TEST(TextFile, ReadsLines) {
  const std::u16string longLine(600, u'L');
  const struct {
    const char* what;
    std::u16string text;
    int capacity;
    bool raw;
    LineList expected;
  } cases[] = {
      {"LF and CR LF", u"one\ntwo\r\nthree", 256, false, {u"one", u"two", u"three"}},
      {"raw keeps LF", u"one\r\ntwo", 256, true, {u"one\r\n", u"two"}},
      {"empty lines", u"\r\n\n\r\nx\n", 256, false, {u"", u"", u"", u"x"}},
      {"lone CR inside", u"a\rb\n", 256, false, {u"a\rb"}},
      {"CR only before LF is removed", u"a\r\r\n", 256, false, {u"a\r"}},
      {"long line cut, rest skipped",
       longLine + u"\nnext\n",
       256,
       false,
       {std::u16string(255, u'L'), u"next"}},
      {"LF counts towards capacity", u"abc\nd\n", 4, true, {u"abc", u"d\n"}},
      {"cut line loses its LF", u"abc\nd\n", 4, false, {u"abc", u"d"}},
      {"capacity 1 gives empty lines", u"abc\nd", 1, false, {u"", u""}},
      {"nothing", u"", 256, false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lines(Utf16Bytes(c.text, false), c.capacity, c.raw), c.expected) << c.what;
  }
}

TEST(TextFile, IgnoresAnOddLastByteAndBadCapacities) {
  auto bytes = Utf16Bytes(u"ab\ncd", false);
  bytes.push_back('z');
  EXPECT_EQ(Lines(bytes, 256), (LineList{u"ab", u"cd"}));
  EXPECT_EQ(Lines({'z'}, 256), LineList{});

  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  char16_t buffer[4];
  EXPECT_EQ(ReadRawLine(buffer, 0, file), nullptr);
  EXPECT_EQ(ReadRawLine(nullptr, 4, file), nullptr);
  EXPECT_EQ(ReadRawLine(buffer, 4, nullptr), nullptr);
  // An odd position never reads the half unit after the last byte.
  SetFilePosition(file, static_cast<uint32_t>(bytes.size() - 2));
  // Five units and the extra byte make 11 bytes, so the position is 9. Bytes 9 and 10 form one
  // last unit, and then the end is reached.
  EXPECT_NE(ReadRawLine(buffer, 4, file), nullptr);
  EXPECT_EQ(ReadRawLine(buffer, 4, file), nullptr);
  CloseTextFile(file);
}

TEST(TextFile, ReadBytesIsAllOrNothing) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
  TextFile* file = OpenMemoryFile(bytes, sizeof bytes);
  uint8_t out[8] = {};
  // The arguments are item size and item count, and the result counts items, not bytes: two items
  // of two bytes move the position to 4.
  EXPECT_EQ(ReadBytes(out, 2, 2, file), 2u);
  uint32_t position = 0;
  EXPECT_EQ(GetFilePosition(file, &position), 0);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(ReadBytes(out, 1, 3, file), 0u);  // only two left: nothing copied, position kept
  EXPECT_EQ(file->position, 4u);
  // With a 64-bit size_t the product wraps to 4 below 2^64, and adding position 4 would give 0,
  // which looks like a read within the file.
  EXPECT_EQ(ReadBytes(out, SIZE_MAX / 2, 4, file), 0u);  // a product that overflows
  EXPECT_EQ(ReadBytes(out, 2, 1, file), 1u);
  // The fifth byte shows that the failed reads did not move the position.
  EXPECT_EQ(out[0], 5);
  EXPECT_EQ(SetFilePosition(file, 1000), 0);  // past the end: reads find nothing
  EXPECT_EQ(ReadBytes(out, 1, 1, file), 0u);
  char16_t line[8];
  EXPECT_EQ(ReadTextLine(line, 8, file), nullptr);
  SetFilePosition(file, 0);
  EXPECT_EQ(ReadBytes(out, 6, 1, file), 1u);
  CloseTextFile(file);
  // Closing returns null, so assigning the result to the file variable clears it in one step.
  EXPECT_EQ(CloseTextFile(nullptr), nullptr);
}

TEST(TextFile, OpensTextEntriesWithOrWithoutTheMark) {
  const auto root = ScratchFolder();
  // The mark and one letter take four bytes; the fifth makes the length odd while the mark stays
  // valid.
  auto odd = Utf16Bytes(u"x");
  odd.push_back(0);
  std::filesystem::create_directories(root / "data");
  ASSERT_TRUE(WriteArchive((root / "data" / "text.dat").string(),
                           {{u"text\\good.txt", Utf16Bytes(u"a\tb\r\nc")},
                            {u"text\\plain.txt", {'a', 'b', 'c', 'd', '\n', 0}},
                            {u"text\\odd.txt", odd},
                            {u"text\\scene.mm1", {'M', 'M', '1'}}}));
  ArchiveSet set(root.string());
  char16_t line[64];

  LogCapture log;
  TextFile* file = OpenTextFile(u"text\\good.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::u16string(ReadTextLine(line, 64, file)), u"a\tb");
  EXPECT_EQ(std::u16string(ReadTextLine(line, 64, file)), u"c");
  EXPECT_EQ(ReadTextLine(line, 64, file), nullptr);
  file = CloseTextFile(file);
  EXPECT_TRUE(log.lines.empty());

  // Without the mark: still returned, first two bytes gone, one diagnostic naming it.
  file = OpenTextFile(u"text\\plain.txt");
  ASSERT_NE(file, nullptr);
  // The two bytes are skipped whether or not they are a mark, so "ab" is lost and reading starts
  // at "cd".
  EXPECT_EQ(file->position, 2u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "ERROR - Non-Unicode file (text\\plain.txt)");
  while (ReadTextLine(line, 64, file)) {
  }
  CloseTextFile(file);

  // Emptied so that the count below covers the odd entry alone.
  log.lines.clear();
  file = OpenTextFile(u"text\\odd.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  CloseTextFile(file);

  // Binary files are opened as they are.
  file = OpenDataFile(u"text\\scene.mm1");
  ASSERT_NE(file, nullptr);
  // OpenDataFile neither skips a mark nor minds an odd size: the three bytes remain and reading
  // starts at the first.
  EXPECT_EQ(file->size, 3u);
  EXPECT_EQ(file->position, 0u);
  CloseTextFile(file);

  EXPECT_EQ(OpenDataFile(u""), nullptr);
  EXPECT_EQ(OpenDataFile(nullptr), nullptr);
  EXPECT_EQ(OpenTextFile(u"text\\missing.txt"), nullptr);
}

}  // namespace
