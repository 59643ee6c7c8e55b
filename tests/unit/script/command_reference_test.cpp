// docs/commands.md against the interpreter: every command keyword has a row in its command
// table and every condition keyword a row in its condition table, so a new keyword cannot
// ship undocumented.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/utf.h"
#include "script/script_bindings.h"

namespace {

// The text of docs/commands.md between the heading `from` and the next "## " heading.
std::string Section(const std::string& from) {
  std::ifstream file(std::string(LARKSPUR_SOURCE_DIR) + "/docs/commands.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  const size_t start = all.find("\n## " + from + "\n");
  if (start == std::string::npos) return "";
  const size_t end = all.find("\n## ", start + 1);
  return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool HasRow(const std::string& section, const std::string& keyword) {
  return section.find("\n| `" + keyword + "` |") != std::string::npos;
}

TEST(CommandReference, EveryCommandKeywordHasARow) {
  const std::string commands = Section("Commands");
  ASSERT_FALSE(commands.empty()) << "docs/commands.md has no section 'Commands'";
  for (const char16_t* keyword : KnownCommandKeywords())
    EXPECT_TRUE(HasRow(commands, ToUtf8(keyword))) << ToUtf8(keyword);
  EXPECT_TRUE(HasRow(commands, "script"));  // expanded when queued, not in the table
}

TEST(CommandReference, EveryConditionKeywordHasARow) {
  const std::string conditions = Section("Conditions");
  ASSERT_FALSE(conditions.empty()) << "docs/commands.md has no section 'Conditions'";
  for (const char16_t* keyword : KnownConditionKeywords())
    EXPECT_TRUE(HasRow(conditions, ToUtf8(keyword))) << ToUtf8(keyword);
}

}  // namespace
