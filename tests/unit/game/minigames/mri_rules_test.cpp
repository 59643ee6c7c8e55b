// The MRI puzzle's rules: the variants' tables, answer places and the organ draw.
#include "game/minigames/mri_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "base/random.h"

namespace {

// Checks the functions the MRI puzzle relies on, without a screen or a scene. A name selects a
// variant with its answer table, a word or a whole click command is turned into a place, and a
// draw picks the next organ from the previous one. The table is indexed by place and holds organs,
// and -1 stands for no place. Only the draw depends on shared state, the random generator, which
// is why its case sets the seed first.
TEST(MriRules, EachVariantHasItsAnswerTableTargetLimitAndRoundTime) {
  using Places = std::array<int16_t, kMriOrganCount>;
  struct Case {
    const char16_t* name;
    int16_t variant;
    Places slotOrgan;
    int16_t rightTarget;
  } cases[] = {
      {u"case1_mri_v1", 1, {2, 4, 1, 5, 6, 7, 3, 0}, 10},
      {u"case2_mri_v1", 2, {4, 6, 7, 2, 5, 1, 0, 3}, 15},
      {u"case3_mri_v1", 3, {5, 3, 4, 1, 7, 0, 2, 6}, 15},
      {u"CASE2_MRI_v1", 2, {4, 6, 7, 2, 5, 1, 0, 3}, 15},  // the name ignores case
  };
  for (const Case& c : cases) {
    // Starts at the opposite of the expected answer, so the function has to write it.
    bool known = false;
    const MriVariant v = FindMriVariant(c.name, &known);
    EXPECT_TRUE(known);
    EXPECT_EQ(v.variant, c.variant);
    EXPECT_EQ(v.slotOrgan, c.slotOrgan) << v.variant;
    EXPECT_EQ(v.rightTarget, c.rightTarget);
    EXPECT_EQ(v.wrongLimit, 3);
    EXPECT_EQ(v.roundTime, 10.0f);
    // Every organ has exactly one place: each organ can be answered right.
    Places sorted = v.slotOrgan;
    // Sorting a copy turns the check for a permutation into one comparison: a repeated or missing
    // organ would break the run from 0 to 7.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Places{0, 1, 2, 3, 4, 5, 6, 7})) << v.variant;
  }
}

TEST(MriRules, ANameThatIsNoVariantHasNoAnswerTable) {
  for (const char16_t* name :
       {u"case4_mri_v1", u"case1_mri", u"", static_cast<const char16_t*>(nullptr)}) {
    // Starts as true for the same reason as above, the other way round; the null name must be
    // reported as unknown as well.
    bool known = true;
    const MriVariant v = FindMriVariant(name, &known);
    EXPECT_FALSE(known);
    EXPECT_EQ(v.variant, 0);
    for (int16_t organ : v.slotOrgan) EXPECT_EQ(organ, kNoOrgan);
    EXPECT_GT(v.wrongLimit, 0);  // it can still be lost
    EXPECT_GT(v.roundTime, 0.0f);
  }
}

TEST(MriRules, AnInsertWordNamesAPlaceOnlyAsADecimalFromZeroToSeven) {
  struct Case {
    const char16_t* word;
    int place;
  } cases[] = {
      {u"0", 0},
      {u"7", 7},
      {u"007", 7},
      {u"8", -1},
      {u"9", -1},
      {u"-1", -1},
      {u"+3", -1},
      {u"3x", -1},
      {u"x3", -1},
      {u"", -1},
      {u"99999999999999999999", -1},  // no overflow into a place
      {nullptr, -1},
  };
  // Leading zeros are accepted, but a sign or a stray letter spoils the whole word instead of
  // being skipped.
  for (const Case& c : cases) EXPECT_EQ(AnswerPlace(c.word), c.place);
}

TEST(MriRules, AClickCommandSendsAPlaceWhenItHoldsActionInsert) {
  struct Case {
    const char16_t* line;
    int place;
  } cases[] = {
      {u"action insert 3", 3},
      {u"ACTION Insert 6", 6},
      {u"sounda click, action insert 5", 5},
      {u"(tag x), action insert 1, wait 1", 1},
      {u"action insert 12", -1},
      {u"action reset", -1},
      {u"insert 2", -1},
      {u"", -1},
  };
  // The command may stand anywhere in a comma-separated line. The number is read as a whole, so
  // "insert 12" gives -1 and not place 1.
  for (const Case& c : cases) EXPECT_EQ(AnswerPlaceOfCommand(c.line), c.place);
}

TEST(MriRules, TheSameOrganNeverComesTwiceInARowAndEveryOrganComes) {
  for (uint32_t seed : {1u, 2u, 7u, 12345u}) {
    SeedRandom(seed);
    std::set<int16_t> seen;
    // With no previous organ, the first draw has nothing to avoid.
    int16_t previous = kNoOrgan;
    for (int round = 0; round < 400; ++round) {
      const int16_t organ = DrawNextOrgan(previous);
      ASSERT_GE(organ, 0);
      ASSERT_LT(organ, kMriOrganCount);
      ASSERT_NE(organ, previous) << "seed " << seed << " round " << round;
      seen.insert(organ);
      previous = organ;
    }
    // With 400 draws for each seed, an organ that cannot be drawn would show up as a missing
    // entry.
    EXPECT_EQ(seen.size(), 8u);
  }
}

}  // namespace
