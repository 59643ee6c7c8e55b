// TypingBench: the rules of the blood-typing bench, without pictures, sounds or input.
//
// The player draws blood with a syringe, puts it in a dish, drops one of three reagents on it
// and sees whether it reacts; after all three tests the player names the blood type. This
// module holds what decides that game:
//   - the eight blood types, in the order of the interface strings "type1".."type8":
//     A-, A+, B-, B+, AB-, AB+, O-, O+;
//   - the fixed reagents: 0 anti-A, 1 anti-B, 2 anti-D, and which types each makes clump;
//   - the variants ("case1_bloodlab_v2" ...) with their right answers;
//   - the bench's step machine: what each bench action changes in each step, and which
//     actions the bench's hotspots may offer (the "action" condition);
//   - the judgement of a submitted answer.
// A move returns what the screen must show and say (a sound and a command line) as data, so
// that the screen (game/minigames/blood_typing.h) only carries it out.
#pragma once

#include <cstdint>
#include <string>

constexpr int kBloodTypeCount = 8;
constexpr int kReagentCount = 3;

// Index 0..7 of a blood type, as listed to the player.
enum class BloodType : int16_t { ANeg, APos, BNeg, BPos, ABNeg, ABPos, ONeg, OPos };

// The reagents by bottle: "typing_0", "typing_1", "typing_2".
enum class Reagent : int16_t { AntiA = 0, AntiB = 1, AntiD = 2 };

// The reagent a bench action names: "0", "1" or "2" (surrounding blanks allowed); -1 for
// anything else (another number, a sign, letters, nothing).
int ParseReagent(const char16_t* word);

// Whether reagent `reagent` (0..2) makes blood of type `bloodType` (0..7) clump; false for
// any number outside those ranges.
bool ReagentReacts(int reagent, int bloodType);

struct TypingVariant {
  const char16_t* name;  // the puzzle's name: also the event run on winning or skipping
  int16_t variant;       // 1, 2 or 3: the number in the dialogue ids "case%d_typing_..."
  BloodType correctType;
};

// The variant of that name (ignoring case), or null.
const TypingVariant* FindTypingVariant(const char16_t* name);

enum class BenchStep : int16_t {
  EmptyHands = 0,
  EmptySyringe = 1,
  SyringeWithBlood = 2,
  BloodInDish = 3,
  Dropper = 4,
};

// What one move asks of the screen: up to two sounds to play (data paths, or null; `sound`
// first) and a command line to run (empty for none).
struct BenchEffect {
  const char16_t* sound = nullptr;
  std::u16string commands;
  const char16_t* secondSound = nullptr;  // played right after `sound`
  bool operator==(const BenchEffect&) const = default;
};

enum class Verdict {
  Nothing,    // no type chosen: the button does nothing
  Premature,  // not every reagent tested yet
  Wrong,
  Right,
};

class TypingBench {
 public:
  // variant: the number used in the dialogue ids; correct: the right answer.
  TypingBench(int16_t variant, BloodType correct) : variantNumber(variant), correctType(correct) {}

  BenchStep Step() const { return step; }
  // The reagent last picked up; may be outside 0..2 when the scene sent a bad number.
  int Reagent() const { return reagent; }
  bool Tested(int reagentIndex) const;
  bool AllTested() const;
  BloodType Correct() const { return correctType; }
  int Variant() const { return variantNumber; }

  // The "action" condition: "syringe" at step 0, "blood" at 1, "petri" at 1, 2 or 4,
  // "antigen" at 3 (names ignore case); anything else never.
  bool IsOffered(const char16_t* name) const;

  // The bench actions. Each one arriving in a step where it means nothing changes nothing and
  // returns an empty effect.
  // Picks the syringe up (step 0) or puts the empty one back (step 1).
  BenchEffect Syringe();
  // Fills the empty syringe (step 1).
  BenchEffect Blood();
  // Step 1: says there is no blood yet; step 2: fills the dish; step 4: applies the reagent
  // (it reacts or not, then the bench is free again and "action test" marks it tested).
  BenchEffect Petri();
  // Picks up reagent `index` with the dropper (step 3). A number outside 0..2 still takes the
  // dropper but reacts with nothing and marks nothing; no bottle fades.
  BenchEffect Antigen(int index);
  // Marks the reagent last applied as tested (nothing for a bad number).
  void Test();
  // Back to empty hands with nothing tested.
  void Reset();
  // Empty hands (the skip and the right answer end the game this way).
  void PutDown() { step = BenchStep::EmptyHands; }

  // What a submission of `selected` (-1 none) would be.
  Verdict Judge(int selected) const;

 private:
  std::u16string Format(const char16_t* format, int number) const;

  int16_t variantNumber;
  BloodType correctType;
  BenchStep step = BenchStep::EmptyHands;
  int reagent = 0;
  bool tested[kReagentCount] = {};
};
