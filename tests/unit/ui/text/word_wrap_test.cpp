// The word wrap routine on a measuring function of fixed advances: where lines break, their
// ranges and widths, and what the routine asks to be measured.
#include "ui/text/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every unit 10 pixels wide, the space alone 4; records what it measured.
struct FixedAdvance {
  // Kept in call order with repeats, so a test can check both what was measured and how often.
  std::vector<std::u16string> measured;
  // The returned function holds a pointer to this object, which must outlive it.
  TextWidthFunction Function() {
    return [this](const char16_t* text) {
      const std::u16string piece(text);
      measured.push_back(piece);
      // A space narrower than a letter makes a wrong count show: "one two" is 30 + 4 + 30 = 64,
      // not 70.
      return piece == u" " ? 4 : static_cast<int>(piece.size()) * 10;
    };
  }
};

// The range is half open and indexes the original text, while the width counts one space between
// words. In "  a   b  " the line is 2 to 7, yet only 10 + 4 + 10 = 24 wide.
struct Expected {
  std::u16string words;
  int start, end, width;
};

TEST(WordWrap, BreaksAtSpacesIntoLinesThatFit) {
  const struct {
    const char* what;
    std::u16string text;
    int width;
    std::vector<Expected> lines;
  } cases[] = {
      {"empty text", u"", 100, {}},
      {"spaces only", u"    ", 100, {}},
      {"one line", u"one two", 100, {{u"one two", 0, 7, 64}}},
      {"exactly the width still fits", u"one two", 64, {{u"one two", 0, 7, 64}}},
      {"one unit less breaks", u"one two", 63, {{u"one", 0, 3, 30}, {u"two", 4, 7, 30}}},
      {"greedy fill", u"one two three", 100, {{u"one two", 0, 7, 64}, {u"three", 8, 13, 50}}},
      {"runs of spaces count as one in the width, stay in the range",
       u"  a   b  ",
       100,
       {{u"a b", 2, 7, 24}}},
      {"a word wider than the width gets its own line",
       u"tiny enormousword x",
       50,
       {{u"tiny", 0, 4, 40}, {u"enormousword", 5, 17, 120}, {u"x", 18, 19, 10}}},
      {"a first word wider than the width leaves no empty line",
       u"enormous",
       10,
       {{u"enormous", 0, 8, 80}}},
      {"zero width: one word a line", u"a b", 0, {{u"a", 0, 1, 10}, {u"b", 2, 3, 10}}},
      {"a line feed is no break: it stays in its word",
       u"ab\ncd ef",
       50,
       {{u"ab\ncd", 0, 5, 50}, {u"ef", 6, 8, 20}}},
      {"a tab is no break either", u"ab\tcd", 10, {{u"ab\tcd", 0, 5, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FixedAdvance advance;
    const std::vector<WrappedLine> lines = WrapText(c.text, c.width, advance.Function());
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].start, c.lines[i].start) << i;
      EXPECT_EQ(lines[i].end, c.lines[i].end) << i;
      EXPECT_EQ(lines[i].width, c.lines[i].width) << i;
      // The words come back from the text and the range, with inner runs of spaces reduced to one.
      EXPECT_EQ(LineWords(c.text, lines[i]), c.lines[i].words) << i;
    }
  }
}

TEST(WordWrap, MeasuresTheSpaceAndEachWordWhole) {
  FixedAdvance advance;
  // At 1000 nothing has to break, so the record holds just the measuring itself. The double space
  // must not add an empty word or a second measurement of the space.
  WrapText(u"ab\ncd  ef", 1000, advance.Function());
  EXPECT_EQ(advance.measured, (std::vector<std::u16string>{u" ", u"ab\ncd", u"ef"}));
}

}  // namespace
