/*
 * Checks that a seed fixes the random sequence, that values stay within 0 to 32767, and how text
 * conversion and bounded copying treat malformed, oversized and null input.
 */
#include <gtest/gtest.h>

#include "base/random.h"
#include "base/utf.h"

TEST(Random, FollowsTheClassicSequence) {
  // The first values of the sequence seeded with 1.
  SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(Random(), value);
}

TEST(Random, StaysInRange) {
  SeedRandom(12345);
  for (int i = 0; i < 10000; ++i) {
    const int v = Random();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST(Utf, RoundTripsAndReplacesInvalidInput) {
  const std::string text = "Clara \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80";
  EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
  EXPECT_EQ(ToUtf16("\xC3"), u"\uFFFD");  // truncated sequence
  // The literal is split because the hex escape would otherwise take the letter a as another
  // digit.
  EXPECT_EQ(ToUtf16("\x80"
                    "a"),
            u"\uFFFDa");                                         // stray continuation byte
  EXPECT_EQ(ToUtf8(std::u16string(1, 0xD800)), "\xEF\xBF\xBD");  // lone surrogate
}

TEST(Utf, CopyWideCutsAndTerminates) {
  char16_t buffer[4];
  CopyWide(buffer, 4, u"abcdef");
  EXPECT_EQ(std::u16string(buffer), u"abc");
  // The buffer still holds abc from the first copy, so a zero here shows that a null source writes
  // an empty string.
  CopyWide(buffer, 4, static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(buffer[0], 0);
}
