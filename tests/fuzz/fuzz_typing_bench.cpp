// Fuzzes the words the blood-typing bench takes from scenes and scripts: the variant name of
// "puzzle typing NAME" and the actions "syringe", "blood", "petri", "antigen N", "test",
// "reset" with whatever follows them. The input is text: the first line names the variant,
// every further line is one action and its word. A bench driven by any such script must keep
// its promises, checked against a plain model of the bench: the step is one of the five, it
// moves only as the model says, a reagent counts as tested only after a drop of that reagent
// 0..2 and its "test", the effects name only the bottle picked up, and the judgement of every
// type follows the tests and the variant's answer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/utf.h"
#include "game/minigames/typing_bench.h"
#include "resources/strings.h"

namespace {

struct Model {
  int step = 0;
  int reagent = 0;
  bool tested[3] = {};
};

// The next line of `text` from `at` (without its end), advancing `at`.
std::string NextLine(const std::string& text, size_t* at) {
  const size_t end = text.find('\n', *at);
  std::string line = text.substr(*at, end == std::string::npos ? std::string::npos : end - *at);
  *at = end == std::string::npos ? text.size() : end + 1;
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  const std::u16string variantName = ToUtf16(NextLine(text, &at));
  const TypingVariant* variant = FindTypingVariant(variantName.c_str());
  if (variant && !EqualsNoCase(variant->name, variantName.c_str())) abort();
  TypingBench bench(variant ? variant->variant : 1,
                    variant ? variant->correctType : BloodType::BNeg);
  Model model;
  while (at < text.size()) {
    const std::string line = NextLine(text, &at);
    const size_t space = line.find(' ');
    const std::u16string action = ToUtf16(line.substr(0, space));
    const std::u16string word =
        ToUtf16(space == std::string::npos ? std::string() : line.substr(space + 1));
    BenchEffect effect;
    const int before = model.step;
    if (EqualsNoCase(action.c_str(), u"syringe")) {
      effect = bench.Syringe();
      if (before == 0) model.step = 1;
      if (before == 1) model.step = 0;
    } else if (EqualsNoCase(action.c_str(), u"blood")) {
      effect = bench.Blood();
      if (before == 1) model.step = 2;
    } else if (EqualsNoCase(action.c_str(), u"petri")) {
      effect = bench.Petri();
      if (before == 2) model.step = 3;
      if (before == 4) model.step = 0;
    } else if (EqualsNoCase(action.c_str(), u"antigen")) {
      const int index = ParseReagent(word.c_str());
      if (index < -1 || index > 2) abort();
      effect = bench.Antigen(index);
      if (before == 3) {
        model.step = 4;
        model.reagent = index;
        // Only a real bottle fades.
        const bool fades = !effect.commands.empty();
        if (fades != (index >= 0)) abort();
      }
    } else if (EqualsNoCase(action.c_str(), u"test")) {
      bench.Test();
      if (model.reagent >= 0 && model.reagent < 3) model.tested[model.reagent] = true;
    } else if (EqualsNoCase(action.c_str(), u"reset")) {
      bench.Reset();
      model = Model{.reagent = model.reagent};
    }
    if (static_cast<int>(bench.Step()) != model.step) abort();
    if (model.step == before && !effect.commands.empty() && before != 1) abort();
    for (int k = 0; k < 3; ++k)
      if (bench.Tested(k) != model.tested[k]) abort();
    if (effect.commands.size() > 511) abort();
  }
  const bool all = model.tested[0] && model.tested[1] && model.tested[2];
  for (int type = -2; type <= kBloodTypeCount; ++type) {
    const Verdict verdict = bench.Judge(type);
    const Verdict expected = type < 0 || type >= kBloodTypeCount         ? Verdict::Nothing
                             : !all                                      ? Verdict::Premature
                             : type == static_cast<int>(bench.Correct()) ? Verdict::Right
                                                                         : Verdict::Wrong;
    if (verdict != expected) abort();
  }
  return 0;
}
