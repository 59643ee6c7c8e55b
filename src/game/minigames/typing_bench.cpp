// The blood-typing bench's rules: reagents, variants, the step machine and the judgement.
#include "game/minigames/typing_bench.h"

#include <algorithm>
#include <iterator>

#include "resources/strings.h"

namespace {

// Which types each reagent makes clump: anti-A the types carrying the A antigen (A, AB),
// anti-B those carrying B (B, AB), anti-D the Rh-positive ones.
constexpr bool kReacts[kReagentCount][kBloodTypeCount] = {
    // A-    A+     B-     B+     AB-    AB+    O-     O+
    {true, true, false, false, true, true, false, false},  // anti-A
    {false, false, true, true, true, true, false, false},  // anti-B
    {false, true, false, true, false, true, false, true},  // anti-D
};

// The right answers differ in their reaction pattern: B- clumps with reagent 1 only, A+ with 0 and
// 2, AB- with 0 and 1. A changed answer changes which dialogues Petri picks.
constexpr TypingVariant kVariants[] = {
    {u"case1_bloodlab_v2", 1, BloodType::BNeg},
    {u"case2_bloodlab_v1", 2, BloodType::APos},
    {u"case3_bloodlab_v2", 3, BloodType::ABNeg},
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

// Accepts exactly one digit between blanks: " 2 " gives 2, while "12" reads 1, then meets a second
// digit and gives -1.
int ParseReagent(const char16_t* word) {
  if (!word) return -1;
  const char16_t* p = word;
  while (IsBlank(*p)) ++p;
  if (*p < u'0' || *p > u'2') return -1;
  const int number = *p - u'0';
  ++p;
  while (IsBlank(*p)) ++p;
  return *p == 0 ? number : -1;
}

// The range checks come before the table lookup because Petri passes on whatever number Antigen
// stored, including the -1 that ParseReagent gives for a bad word.
bool ReagentReacts(int reagent, int bloodType) {
  if (reagent < 0 || reagent >= kReagentCount) return false;
  if (bloodType < 0 || bloodType >= kBloodTypeCount) return false;
  return kReacts[reagent][bloodType];
}

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const TypingVariant* FindTypingVariant(const char16_t* name) {
  if (!name) return nullptr;
  for (const TypingVariant& row : kVariants)
    if (EqualsNoCase(row.name, name)) return &row;
  return nullptr;
}

bool TypingBench::Tested(int reagentIndex) const {
  return reagentIndex >= 0 && reagentIndex < kReagentCount && tested[reagentIndex];
}

bool TypingBench::AllTested() const {
  for (bool done : tested)
    if (!done) return false;
  return true;
}

// Mirrors the step checks inside the moves. The dish is offered with an empty syringe too, since
// that click leads to the "noblood" dialogue.
bool TypingBench::IsOffered(const char16_t* name) const {
  if (!name) return false;
  if (EqualsNoCase(name, u"syringe")) return step == BenchStep::EmptyHands;
  if (EqualsNoCase(name, u"blood")) return step == BenchStep::EmptySyringe;
  if (EqualsNoCase(name, u"petri"))
    return step == BenchStep::EmptySyringe || step == BenchStep::SyringeWithBlood ||
           step == BenchStep::Dropper;
  if (EqualsNoCase(name, u"antigen")) return step == BenchStep::BloodInDish;
  return false;
}

std::u16string TypingBench::Format(const char16_t* format, int number) const {
  char16_t line[512];
  FormatString(line, format, number);
  return line;
}

// Toggles between the first two steps; the tray picture fades out while the syringe is held and
// back in when it returns.
BenchEffect TypingBench::Syringe() {
  if (step == BenchStep::EmptyHands) {
    step = BenchStep::EmptySyringe;
    return {u"sounds\\syringe.wav", u"fade out typing_syringe"};
  }
  if (step == BenchStep::EmptySyringe) {
    step = BenchStep::EmptyHands;
    return {u"sounds\\syringe.wav", u"fade in typing_syringe"};
  }
  return {};
}

BenchEffect TypingBench::Blood() {
  if (step != BenchStep::EmptySyringe) return {};
  step = BenchStep::SyringeWithBlood;
  return {u"sounds\\blood2.wav", u""};
}

BenchEffect TypingBench::Petri() {
  switch (step) {
    case BenchStep::EmptySyringe:
      // The step stays at EmptySyringe, so blood can still be drawn after the talk.
      return {nullptr, Format(u"dialogue case%d_typing_noblood", variantNumber)};
    case BenchStep::SyringeWithBlood:
      step = BenchStep::BloodInDish;
      return {u"sounds\\blood.wav", u"fadea in typing_syringe, fade in typing_blood"};
    case BenchStep::Dropper: {
      // The step changes before the returned line runs, but `reagent` is kept, because the later
      // "action test" needs it to know which test to mark.
      step = BenchStep::EmptyHands;
      // The trailing "action test" marks the reagent once the talk and the wait are over.
      char16_t line[512];
      // With the A+ variant, reagents 0 and 2 take this branch and 1 falls through to the
      // "noreaction" line.
      if (ReagentReacts(reagent, static_cast<int>(correctType))) {
        // The arguments follow the order of the %d marks: bottle first, then variant. The
        // "noreaction" line below has them the other way round.
        FormatString(line,
                     u"fadea in typing_%d, fadea out typing_blood, fade in typing_reaction, "
                     u"dialogue case%d_typing_reaction, wait .5, action test",
                     reagent, variantNumber);
        return {u"sounds\\dropper2.wav", line, u"sounds\\cell1.wav"};
      }
      // A number outside the range has no bottle picture to bring back, so its line leaves out the
      // fade.
      if (reagent >= 0 && reagent < kReagentCount)
        FormatString(line,
                     u"dialogue case%d_typing_noreaction, fade in typing_%d, wait .5, "
                     u"action test",
                     variantNumber, reagent);
      else
        FormatString(line, u"dialogue case%d_typing_noreaction, wait .5, action test",
                     variantNumber);
      return {u"sounds\\dropper2.wav", line, u"sounds\\cell2.wav"};
    }
    default:
      return {};
  }
}

BenchEffect TypingBench::Antigen(int index) {
  if (step != BenchStep::BloodInDish) return {};
  step = BenchStep::Dropper;
  // Stored unchecked; ReagentReacts, Petri and Test each check the range again before using it.
  reagent = index;
  if (index < 0 || index >= kReagentCount) return {u"sounds\\dropper.wav", u""};
  return {u"sounds\\dropper.wav", Format(u"fade out typing_%d", index)};
}

// Does not look at the step, as Petri has already gone back to EmptyHands by the time this runs.
void TypingBench::Test() {
  if (reagent >= 0 && reagent < kReagentCount) tested[reagent] = true;
}

// `reagent` keeps its old number: Antigen is the only way into the Dropper step and overwrites it
// there.
void TypingBench::Reset() {
  step = BenchStep::EmptyHands;
  std::fill(std::begin(tested), std::end(tested), false);
}

Verdict TypingBench::Judge(int selected) const {
  // Checked before the tests, so submitting without a choice gives Nothing even when reagents are
  // still untested.
  if (selected < 0 || selected >= kBloodTypeCount) return Verdict::Nothing;
  if (!AllTested()) return Verdict::Premature;
  return selected == static_cast<int>(correctType) ? Verdict::Right : Verdict::Wrong;
}
