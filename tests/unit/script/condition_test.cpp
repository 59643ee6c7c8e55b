// The condition language: every keyword, negation, AND and OR, sub-conditions, bindings.
#include "base/utf.h"
#include "resources/strings.h"
#include "script/script_bindings.h"
#include "script_fixture.h"

namespace {

bool ActionIsPlayer(const char16_t* a, const char16_t*) { return EqualsNoCase(a, u"player"); }
bool LevelIsWard(const char16_t* a, const char16_t*) { return EqualsNoCase(a, u"ward"); }
// The parameter is the text searched for inside a fixed scene name: "lobby" occurs in
// "case1_lobby" and gives true, "map" does not and gives false.
bool SceneIsLobby(const char16_t* a, const char16_t*) { return ContainsNoCase(u"case1_lobby", a); }
bool ToolIsTweezers(const char16_t* a, const char16_t*) { return EqualsNoCase(a, u"tweezers"); }

}  // namespace

// Seeds the values the tables below rely on: a is 1, b is 5, neg is -3 and the state "seen"
// exists. The names zz and other stay unset for the rows that test absence.
class ConditionTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    tags.SetTag(u"a", 1);
    tags.SetTag(u"b", 5);
    tags.SetTag(u"neg", -3);
    tags.SetState(u"seen", u"yes");
  }
  void BindAll() {
    BindCondition(u"action", &ActionIsPlayer);
    BindCondition(u"level", &LevelIsWard);
    BindCondition(u"scene", &SceneIsLobby);
    BindCondition(u"use", &ToolIsTweezers);
  }
};

// An absent tag compares as -1, so "tag zz -1" and "tag zz <0" hold while plain "tag zz", which
// asks for existence, does not. With no terms an AND is true and an OR is false: ",," against "|".
// In "tag a 2, tag b 4|1" the one '|' turns the list into an OR, and the last term carries it. In
// "tag a 1, (1), 0" the 0 stands after the group's ")" and is dropped, so the result is true.
TEST_F(ConditionTest, EvaluatesTermsAndCombinations) {
  BindAll();
  struct Case {
    const char16_t* text;
    bool expected;
  } cases[] = {
      {nullptr, true},
      {u"", true},
      {u"1", true},
      {u"0", false},
      {u"debug", false},
      {u"bogus x", false},
      {u" ", false},
      // tag: existence, equality, comparisons, case of names and keywords
      {u"tag a", true},
      {u"tag zz", false},
      {u"!tag zz", true},
      {u" !tag a", false},
      {u"tag a 1", true},
      {u"TAG A 1", true},
      {u"tag a 2", false},
      {u"tag b <6", true},
      {u"tag b <5", false},
      {u"tag b >4", true},
      {u"tag b >5", false},
      {u"tag neg <0", true},
      {u"tag zz -1", true},
      {u"tag zz <0", true},
      // state
      {u"state seen", true},
      {u"state SEEN", true},
      {u"state other", false},
      // bound keywords
      {u"action player", true},
      {u"action other", false},
      {u"level WARD", true},
      {u"level lab", false},
      {u"scene lobby", true},
      {u"scene map", false},
      {u"use tweezers", true},
      {u"!use scalpel", true},
      // AND and OR; mixing ',' and '|' makes an OR of every term
      {u"tag a 1,tag b 5", true},
      {u"tag a 1, tag b 4", false},
      {u"tag a 2|tag b 5", true},
      {u"tag a 2|tag b 4", false},
      {u"tag a 2, tag b 4|1", true},
      {u",,", true},
      {u"|", false},
      // one group evaluated first; text after its ")" is dropped
      {u"!(tag a 2|tag b 5)", false},
      {u"!(tag a 2|tag b 4)", true},
      {u"tag a 1, (tag a 2|tag b 5)", true},
      {u"tag a 1, (tag a 2|tag b 4)", false},
      {u"tag a 2, (1), tag b 5", false},
      {u"tag a 1, (1), 0", true},
      // a text starting with "(" is its group; a missing ")" closes at the end
      {u"(tag a 1)", true},
      {u"(tag a 2)", false},
      {u"!(tag a 2|tag b 4", true},
      {u"tag a 1, ((tag b 5))", true},
      {u"tag a 1, ()", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(events.EvaluateCondition(c.text), c.expected) << ToUtf8(c.text);
}

// Runs the same four texts through three phases whose order matters: unbound keywords give false,
// BindAll makes them true, and the reset makes them false again. This is why SetUp does not call
// BindAll.
TEST_F(ConditionTest, UnboundKeywordsAreFalseAndBindingsReset) {
  const char16_t* bound[] = {u"action player", u"level ward", u"scene lobby", u"use tweezers"};
  for (const char16_t* text : bound) EXPECT_FALSE(events.EvaluateCondition(text)) << ToUtf8(text);
  BindAll();
  for (const char16_t* text : bound) EXPECT_TRUE(events.EvaluateCondition(text)) << ToUtf8(text);
  // Binding sets the handler of a condition keyword the table already has; it does not add
  // "weather" as a new one, so the call returns false.
  EXPECT_FALSE(BindCondition(u"weather", &LevelIsWard));
  ResetConditionBindings();
  for (const char16_t* text : bound) EXPECT_FALSE(events.EvaluateCondition(text)) << ToUtf8(text);
}

TEST_F(ConditionTest, RandIsTrueOneTimeInA) {
  int hits = 0;
  for (int i = 0; i < 3000; ++i) hits += events.EvaluateCondition(u"rand 3") ? 1 : 0;
  // One in three of 3000 draws is 1000 expected hits. The standard deviation is about 26, so a
  // tolerance of 120 leaves more than four deviations for chance.
  EXPECT_NEAR(hits, 1000, 120);
  EXPECT_TRUE(events.EvaluateCondition(u"rand 1"));
  // A range of 0 would divide by zero: false, with a diagnostic.
  LogLines log;
  EXPECT_FALSE(events.EvaluateCondition(u"rand 0"));
  EXPECT_FALSE(events.EvaluateCondition(u"rand x"));
  EXPECT_TRUE(log.Contains("rand"));
}

TEST_F(ConditionTest, WithoutTagStoreTagTermsAreFalse) {
  TagStore* saved = tagStore;
  tagStore = nullptr;
  EXPECT_FALSE(events.EvaluateCondition(u"tag a"));
  EXPECT_FALSE(events.EvaluateCondition(u"state seen"));
  EXPECT_TRUE(events.EvaluateCondition(u"!tag a 1"));
  // The checks above are EXPECT, which carries on after a failure, so this restore is reached; an
  // ASSERT would return early and skip it.
  tagStore = saved;
}

TEST_F(ConditionTest, KeywordListsMatchTheTables) {
  for (const char16_t* keyword : KnownConditionKeywords()) {
    EXPECT_TRUE(IsKnownConditionKeyword(keyword));
    EXPECT_NE(FindConditionHandler(keyword), nullptr);
  }
  EXPECT_EQ(KnownConditionKeywords().size(), 10u);
  EXPECT_FALSE(IsKnownConditionKeyword(u"script"));
}

// The debug view lists what a condition reads: tag and state terms wherever they stand, once
// each; other keywords and empty names are not reads.
TEST(ConditionReadsTest, ListsTagAndStateTermsOnce) {
  const struct {
    const char16_t* condition;
    std::vector<std::u16string> reads;  // "keyword name"
  } cases[] = {
      {u"", {}},
      {u"tag met_nurse", {u"tag met_nurse"}},
      {u"!tag a 1, state b_item1|tag c >2", {u"tag a", u"state b_item1", u"tag c"}},
      {u"!(tag a 1|tag b 1), tag a 2", {u"tag a", u"tag b"}},
      {u"use magnifier, scene x, level, rand 3, tag", {}},
      {u"TAG Mixed 1, tag Mixed", {u"TAG Mixed"}},
  };
  for (const auto& c : cases) {
    std::vector<std::u16string> got;
    for (const ConditionRead& read : ConditionReads(c.condition))
      got.push_back(read.keyword + u" " + read.name);
    // Compares order as well as content: reads come in order of first appearance. The compared
    // value and '!' are left out, so "tag a 1" and "tag a 2" are one read, and TAG and tag merge
    // under the first spelling.
    EXPECT_EQ(got, c.reads) << ToUtf8(c.condition);
  }
  EXPECT_TRUE(ConditionReads(nullptr).empty());
}
