// The blood-typing bench's rules: the reagents against every blood type, the variants, the
// step machine (each action in each step), the "action" conditions and the judgement.
#include "game/minigames/typing_bench.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf.h"

namespace {

// The types as the player reads them ("type1".."type8").
const char* const kTypeNames[kBloodTypeCount] = {"A-", "A+", "B-", "B+", "AB-", "AB+", "O-", "O+"};

// What medicine says: anti-A clumps cells carrying antigen A (groups A and AB), anti-B those
// carrying B (B and AB), anti-D those carrying D (Rh positive).
bool Medicine(int reagent, const std::string& type) {
  // Cuts off the Rh sign: "AB-" gives the group "AB" and leaves '-' for the last case. "AB"
  // contains both letters and so clumps with anti-A and anti-B, while "O" contains neither.
  const std::string group = type.substr(0, type.size() - 1);
  switch (reagent) {
    case 0:
      return group.find('A') != std::string::npos;
    case 1:
      return group.find('B') != std::string::npos;
    default:
      return type.back() == '+';
  }
}

// The expected answer is worked out from the letters of the type's name, not from a second copy of
// the table, so a slip in the table cannot repeat itself here.
TEST(TypingReagents, EveryReagentOnEveryTypeAgreesWithMedicine) {
  for (int reagent = 0; reagent < kReagentCount; ++reagent)
    for (int type = 0; type < kBloodTypeCount; ++type)
      EXPECT_EQ(ReagentReacts(reagent, type), Medicine(reagent, kTypeNames[type]))
          << "reagent " << reagent << " on " << kTypeNames[type];
}

TEST(TypingReagents, NumbersOutsideTheTablesReactWithNothing) {
  // Each pair has one number out of range and one valid, so each bound is tried alone. Type 5 is
  // AB+, which reacts with all three reagents; a false there can only come from the reagent
  // number.
  for (auto [reagent, type] : {std::pair{-1, 5}, {3, 5}, {1000, 0}, {0, -1}, {0, 8}, {2, 99}})
    EXPECT_FALSE(ReagentReacts(reagent, type)) << reagent << " on " << type;
}

TEST(TypingReagents, OnlyDigitsZeroToTwoNameAReagent) {
  struct Case {
    const char16_t* word;
    int reagent;
  };
  // Blanks around the digit are dropped, but then exactly one digit from 0 to 2 must remain. A
  // sign, a leading zero or a trailing letter gives -1, even where the value would be in range, as
  // in "+1" and "01".
  const Case cases[] = {{u"0", 0},    {u"1", 1},   {u"2", 2},   {u" 2 ", 2}, {u"\t1", 1},
                        {u"3", -1},   {u"-1", -1}, {u"+1", -1}, {u"01", -1}, {u"1x", -1},
                        {u"abc", -1}, {u"", -1},   {u" ", -1},  {u"22", -1}};
  for (const Case& c : cases) EXPECT_EQ(ParseReagent(c.word), c.reagent) << ToUtf8(c.word);
  EXPECT_EQ(ParseReagent(nullptr), -1);
}

TEST(TypingVariants, TheThreeVariantsAndTheirAnswersIgnoringCase) {
  struct Case {
    const char16_t* name;
    int variant;
    BloodType answer;
  };
  const Case cases[] = {{u"case1_bloodlab_v2", 1, BloodType::BNeg},
                        {u"CASE2_BloodLab_V1", 2, BloodType::APos},
                        {u"case3_bloodlab_v2", 3, BloodType::ABNeg}};
  for (const Case& c : cases) {
    const TypingVariant* row = FindTypingVariant(c.name);
    ASSERT_NE(row, nullptr) << ToUtf8(c.name);
    EXPECT_EQ(row->variant, c.variant);
    EXPECT_EQ(row->correctType, c.answer);
  }
  // A near miss is refused: the first name differs from a known one only in its last digit, and
  // the trailing x shows that the whole name has to match.
  for (const char16_t* unknown : {u"case1_bloodlab_v1", u"", u"case1_bloodlab_v2x"})
    EXPECT_EQ(FindTypingVariant(unknown), nullptr) << ToUtf8(unknown);
  EXPECT_EQ(FindTypingVariant(nullptr), nullptr);
}

// A player can reason every answer out: no other type shows the same three reactions.
TEST(TypingVariants, TheThreeTestsSingleOutEachAnswer) {
  for (const char16_t* name : {u"case1_bloodlab_v2", u"case2_bloodlab_v1", u"case3_bloodlab_v2"}) {
    // The enum's value is also the row in kTypeNames and the type number that ReagentReacts takes.
    const int answer = static_cast<int>(FindTypingVariant(name)->correctType);
    for (int other = 0; other < kBloodTypeCount; ++other) {
      if (other == answer) continue;
      // Stays true only if all three reactions agree. B- shows no, yes, no; B+ shows no, yes, yes,
      // so the third reagent alone tells them apart.
      bool same = true;
      for (int reagent = 0; reagent < kReagentCount; ++reagent)
        same = same && ReagentReacts(reagent, other) == ReagentReacts(reagent, answer);
      EXPECT_FALSE(same) << ToUtf8(name) << " looks like " << kTypeNames[other];
    }
  }
}

// A bench of variant 1 (answer B-) brought to `step` the way a player gets there.
TypingBench BenchAt(BenchStep step, int reagent = 1) {
  TypingBench bench(1, BloodType::BNeg);
  // Each return stops one action later than the one before. The order cannot change, since an
  // action out of turn leaves the bench where it is. The reagent matters only for the Dropper
  // step.
  if (step == BenchStep::EmptyHands) return bench;
  bench.Syringe();
  if (step == BenchStep::EmptySyringe) return bench;
  bench.Blood();
  if (step == BenchStep::SyringeWithBlood) return bench;
  bench.Petri();
  if (step == BenchStep::BloodInDish) return bench;
  bench.Antigen(reagent);
  return bench;
}

enum class Action { Syringe, Blood, Petri, Antigen };

// Lets a table row name the action to run. The reagent here is 2 while BenchAt takes 1, so the
// rows can tell the bottle picked up by the tested action from one already in the dropper.
BenchEffect Apply(TypingBench& bench, Action action) {
  switch (action) {
    case Action::Syringe:
      return bench.Syringe();
    case Action::Blood:
      return bench.Blood();
    case Action::Petri:
      return bench.Petri();
    case Action::Antigen:
      return bench.Antigen(2);
  }
  return {};
}

// Turns a null path into text, so a row can state that no sound is expected and a failure prints
// readable words.
std::string Sound(const char16_t* path) { return path ? ToUtf8(path) : "(none)"; }

TEST(TypingBenchSteps, EachActionInEachStep) {
  using S = BenchStep;
  using A = Action;
  // The second sound is left out in all rows but the last, since only dripping a reagent into the
  // dish makes one.
  struct Case {
    S from;
    A action;
    S to;
    const char* sound;
    const char16_t* commands;
    const char* secondSound = "(none)";
  };
  // Five steps by four actions give twenty rows. A refused action keeps the step and returns an
  // empty effect; the one exception is the empty syringe on the dish, which keeps the step but
  // starts a dialogue.
  const Case cases[] = {
      // Empty hands: only the syringe can be taken.
      {S::EmptyHands, A::Syringe, S::EmptySyringe, "sounds\\syringe.wav",
       u"fade out typing_syringe"},
      {S::EmptyHands, A::Blood, S::EmptyHands, "(none)", u""},
      {S::EmptyHands, A::Petri, S::EmptyHands, "(none)", u""},
      {S::EmptyHands, A::Antigen, S::EmptyHands, "(none)", u""},
      // The empty syringe goes back, fills, or finds the dish says there is no blood.
      {S::EmptySyringe, A::Syringe, S::EmptyHands, "sounds\\syringe.wav",
       u"fade in typing_syringe"},
      {S::EmptySyringe, A::Blood, S::SyringeWithBlood, "sounds\\blood2.wav", u""},
      {S::EmptySyringe, A::Petri, S::EmptySyringe, "(none)", u"dialogue case1_typing_noblood"},
      {S::EmptySyringe, A::Antigen, S::EmptySyringe, "(none)", u""},
      // The full syringe only goes into the dish.
      {S::SyringeWithBlood, A::Syringe, S::SyringeWithBlood, "(none)", u""},
      {S::SyringeWithBlood, A::Blood, S::SyringeWithBlood, "(none)", u""},
      {S::SyringeWithBlood, A::Petri, S::BloodInDish, "sounds\\blood.wav",
       u"fadea in typing_syringe, fade in typing_blood"},
      {S::SyringeWithBlood, A::Antigen, S::SyringeWithBlood, "(none)", u""},
      // Blood in the dish: only a reagent can be picked up.
      {S::BloodInDish, A::Syringe, S::BloodInDish, "(none)", u""},
      {S::BloodInDish, A::Blood, S::BloodInDish, "(none)", u""},
      {S::BloodInDish, A::Petri, S::BloodInDish, "(none)", u""},
      {S::BloodInDish, A::Antigen, S::Dropper, "sounds\\dropper.wav", u"fade out typing_2"},
      // The dropper (anti-B, which makes B- clump) only goes into the dish.
      {S::Dropper, A::Syringe, S::Dropper, "(none)", u""},
      {S::Dropper, A::Blood, S::Dropper, "(none)", u""},
      {S::Dropper, A::Antigen, S::Dropper, "(none)", u""},
      {S::Dropper, A::Petri, S::EmptyHands, "sounds\\dropper2.wav",
       u"fadea in typing_1, fadea out typing_blood, fade in typing_reaction, "
       u"dialogue case1_typing_reaction, wait .5, action test",
       "sounds\\cell1.wav"},
  };
  for (const Case& c : cases) {
    // A new bench for each row, so no row depends on the one before.
    TypingBench bench = BenchAt(c.from);
    // Checks the starting point first; if BenchAt stopped short, the results below would say
    // nothing about this row.
    ASSERT_EQ(bench.Step(), c.from);
    const BenchEffect effect = Apply(bench, c.action);
    const std::string where = "from step " + std::to_string(static_cast<int>(c.from)) +
                              ", action " + std::to_string(static_cast<int>(c.action));
    EXPECT_EQ(bench.Step(), c.to) << where;
    EXPECT_EQ(Sound(effect.sound), c.sound) << where;
    EXPECT_EQ(ToUtf8(effect.commands), ToUtf8(c.commands)) << where;
    EXPECT_EQ(Sound(effect.secondSound), c.secondSound) << where;
    // This holds for the dripping row too. Its commands end with "action test", and the mark waits
    // until that action has been carried out.
    EXPECT_FALSE(bench.AllTested() || bench.Tested(0) || bench.Tested(1) || bench.Tested(2))
        << where << ": only \"action test\" marks a reagent";
  }
}

TEST(TypingBenchSteps, AReagentThatDoesNotReactSaysSoAndPutsTheBottleBack) {
  for (int reagent : {0, 2}) {  // anti-A and anti-D leave B- smooth
    TypingBench bench = BenchAt(BenchStep::Dropper, reagent);
    const BenchEffect effect = bench.Petri();
    EXPECT_EQ(Sound(effect.sound), "sounds\\dropper2.wav");
    EXPECT_EQ(Sound(effect.secondSound), "sounds\\cell2.wav");
    // Without a reaction the dialogue comes first and the bottle fades back in under its own
    // number. There is no typing_reaction, and the blood is not faded out.
    EXPECT_EQ(ToUtf8(effect.commands), "dialogue case1_typing_noreaction, fade in typing_" +
                                           std::to_string(reagent) + ", wait .5, action test");
    // The bench returns to empty hands whether or not the blood reacted, so each reagent needs a
    // new syringe of blood.
    EXPECT_EQ(bench.Step(), BenchStep::EmptyHands);
  }
}

TEST(TypingBenchSteps, TheDialogueIdsCarryTheVariantNumber) {
  TypingBench bench(3, BloodType::ABNeg);
  bench.Syringe();
  // Asking for the dish with an empty syringe only brings the dialogue and leaves the step alone,
  // so the same bench can go on to Blood on the next line.
  EXPECT_EQ(ToUtf8(bench.Petri().commands), "dialogue case3_typing_noblood");
  bench.Blood();
  bench.Petri();
  bench.Antigen(2);  // anti-D leaves AB- smooth
  EXPECT_EQ(ToUtf8(bench.Petri().commands),
            "dialogue case3_typing_noreaction, fade in typing_2, wait .5, action test");
}

TEST(TypingBenchSteps, ABadReagentTakesTheDropperButReactsWithAndMarksNothing) {
  // One number just below the range, one just above it and one further out.
  for (int bad : {-1, 3, 7}) {
    TypingBench bench(2, BloodType::APos);
    bench.Syringe();
    bench.Blood();
    bench.Petri();
    const BenchEffect pick = bench.Antigen(bad);
    EXPECT_EQ(Sound(pick.sound), "sounds\\dropper.wav");
    EXPECT_EQ(ToUtf8(pick.commands), "") << "no bottle to fade for " << bad;
    EXPECT_EQ(bench.Step(), BenchStep::Dropper);
    const BenchEffect drop = bench.Petri();
    EXPECT_EQ(Sound(drop.secondSound), "sounds\\cell2.wav");
    // The same commands as for an ordinary reagent that does not react, less the "fade in
    // typing_N": no bottle was faded out, so none comes back.
    EXPECT_EQ(ToUtf8(drop.commands), "dialogue case2_typing_noreaction, wait .5, action test");
    // Test now runs with the bad number as the last reagent applied, and must leave all three
    // marks unset.
    bench.Test();
    for (int k = 0; k < kReagentCount; ++k) EXPECT_FALSE(bench.Tested(k)) << bad;
  }
}

TEST(TypingBenchSteps, TestMarksTheReagentAppliedAndResetClearsEverything) {
  TypingBench bench(1, BloodType::BNeg);
  // Reagent 2 comes before 0 and 1 is left out, so the checks below show that a mark belongs to
  // its own reagent and is neither a count nor tied to an order.
  for (int reagent : {2, 0}) {
    bench.Syringe();
    bench.Blood();
    bench.Petri();
    bench.Antigen(reagent);
    bench.Petri();
    bench.Test();
  }
  EXPECT_TRUE(bench.Tested(0));
  EXPECT_FALSE(bench.Tested(1));
  EXPECT_TRUE(bench.Tested(2));
  EXPECT_FALSE(bench.AllTested());
  // Asking about a number outside 0 to 2 is allowed and answers false.
  EXPECT_FALSE(bench.Tested(-1));
  EXPECT_FALSE(bench.Tested(3));
  // Takes the bench off its first step, so that Reset has a step to undo as well as the marks.
  bench.Syringe();
  bench.Reset();
  EXPECT_EQ(bench.Step(), BenchStep::EmptyHands);
  for (int k = 0; k < kReagentCount; ++k) EXPECT_FALSE(bench.Tested(k));
}

TEST(TypingBenchConditions, EachConditionInEachStep) {
  using S = BenchStep;
  struct Case {
    const char16_t* name;
    bool offered[5];  // steps 0..4
  };
  // Offered is narrower than possible: an empty syringe can be put back, yet "syringe" is offered
  // with empty hands only. "petri" is offered with an empty syringe, where it leads to the
  // no-blood dialogue, but not once the blood is in the dish. "test" and "reset" are offered at no
  // step. Case does not matter.
  const Case cases[] = {
      {u"syringe", {true, false, false, false, false}},
      {u"SYRINGE", {true, false, false, false, false}},
      {u"blood", {false, true, false, false, false}},
      {u"petri", {false, true, true, false, true}},
      {u"Antigen", {false, false, false, true, false}},
      {u"test", {false, false, false, false, false}},
      {u"reset", {false, false, false, false, false}},
      {u"", {false, false, false, false, false}},
  };
  for (const Case& c : cases)
    for (S step :
         {S::EmptyHands, S::EmptySyringe, S::SyringeWithBlood, S::BloodInDish, S::Dropper}) {
      const TypingBench bench = BenchAt(step);
      // The step's number is the column, so the columns must keep the enum's order.
      EXPECT_EQ(bench.IsOffered(c.name), c.offered[static_cast<int>(step)])
          << ToUtf8(c.name) << " at step " << static_cast<int>(step);
    }
  // A null name is answered with false, like an unknown one.
  EXPECT_FALSE(BenchAt(S::EmptyHands).IsOffered(nullptr));
}

TEST(TypingBenchJudge, NothingChosenPrematureWrongAndRight) {
  TypingBench bench(1, BloodType::BNeg);
  // One full round for a reagent. It starts and ends with empty hands, so it can be called again
  // at once, and it works on the shared bench so that the marks add up.
  auto test = [&bench](int reagent) {
    bench.Syringe();
    bench.Blood();
    bench.Petri();
    bench.Antigen(reagent);
    bench.Petri();
    bench.Test();
  };
  EXPECT_EQ(bench.Judge(-1), Verdict::Nothing);
  // 8 is one past the last type, so it counts as no choice, just like -1.
  EXPECT_EQ(bench.Judge(8), Verdict::Nothing);
  test(0);
  test(1);
  EXPECT_EQ(bench.Judge(2), Verdict::Premature) << "two of three tested, even the right type";
  // A missing choice is reported ahead of missing tests: the bench still lacks one reagent here,
  // yet the verdict is Nothing and not Premature.
  EXPECT_EQ(bench.Judge(-1), Verdict::Nothing);
  test(2);
  // With all three reagents marked, each type gets a real verdict. Type 2 is B-, the bench's
  // answer and the same choice that was premature above. Judging changes nothing, so one bench
  // serves for all eight.
  for (int type = 0; type < kBloodTypeCount; ++type)
    EXPECT_EQ(bench.Judge(type), type == 2 ? Verdict::Right : Verdict::Wrong) << type;
}

}  // namespace
