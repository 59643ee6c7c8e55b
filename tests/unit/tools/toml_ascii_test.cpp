// Scene sources are made ASCII before the TOML parser reads them: same meaning, no letter
// beyond ASCII left for the parser to stumble on.
#define TOML_EXCEPTIONS 0
#include "tools/toml_ascii.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <string>

namespace {

// Each case compares the exact ASCII text and, where a value is given, parses it and compares key
// "k" with the UTF-8 original. A literal string has no escapes, so one holding a letter beyond
// ASCII must become a basic string, with its own backslashes and double quotes escaped. A literal
// that is already ASCII keeps its single quotes.
TEST(TomlAscii, RewritesStringsAndCommentsIntoAsciiWithTheSameValue) {
  const struct {
    const char* what;
    std::string source;
    std::string ascii;
    std::string value;  // of key "k" after parsing the ASCII text ("" = not checked)
  } cases[] = {
      {"ASCII stays as it is", "k = 'a\\b' # note\n", "k = 'a\\b' # note\n", "a\\b"},
      {"basic string", "k = \"caf\xC3\xA9 \xF0\x9F\x98\x80\"", "k = \"caf\\u00E9 \\U0001F600\"",
       "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"literal string becomes basic", "k = 'a\\b \"\xC3\xA9\"'", "k = \"a\\\\b \\\"\\u00E9\\\"\"",
       "a\\b \"\xC3\xA9\""},
      {"quoted key", "'\xC3\xA9' = 1\nk = 'x'", "\"\\u00E9\" = 1\nk = 'x'", "x"},
      {"multi-line basic with a line-ending backslash", "k = \"\"\"a \\\n  \xC3\xA9\"\"\"",
       "k = \"\"\"a \\\n  \\u00E9\"\"\"", "a \xC3\xA9"},
      {"multi-line literal ending in quotes", "k = '''\n\xC3\xA9\\n''''",
       "k = \"\"\"\n\\u00E9\\\\n'\"\"\"", "\xC3\xA9\\n'"},
      {"comment", "# \xC3\xA9t\xC3\xA9\nk = 1", "# ?t?\nk = 1", ""},
      {"byte-order mark dropped", "\xEF\xBB\xBFk = 'x'", "k = 'x'", "x"},
      {"unclosed literal keeps its error", "k = '\xC3\xA9\nj = 1", "k = '?\nj = 1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string ascii, error;
    ASSERT_TRUE(MakeTomlAscii(c.source, &ascii, &error)) << error;
    EXPECT_EQ(ascii, c.ascii);
    // Two cases stop here: in the comment case k is a number, and the unclosed literal must stay
    // an error, so neither has a string to compare.
    if (c.value.empty()) continue;
    // With TOML_EXCEPTIONS at 0 a parse error comes back inside the result instead of being
    // thrown, so the result must be tested before table() is used.
    toml::parse_result parsed = toml::parse(ascii);
    ASSERT_TRUE(parsed) << parsed.error().description();
    EXPECT_EQ(parsed.table()["k"].value_or(std::string("<none>")), c.value);
  }
}

TEST(TomlAscii, RefusesWhatTomlNeverAllows) {
  const struct {
    const char* what;
    std::string source;
    std::string error;
  } cases[] = {
      {"bare key", "k = 1\ncaf\xC3\xA9 = 2",
       "line 2: a character beyond ASCII outside a string or a comment"},
      {"after a value", "k = [30\xC6\xBD]",
       "line 1: a character beyond ASCII outside a string or a comment"},
      {"not UTF-8", "k = 'a'\n\n'\xC3('", "line 3: not valid UTF-8"},
      {"cut short", "k = \"\xE2\x82", "line 1: not valid UTF-8"},
      {"surrogate", "k = \"\xED\xA0\x80\"", "line 1: not valid UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string ascii, error;
    EXPECT_FALSE(MakeTomlAscii(c.source, &ascii, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
