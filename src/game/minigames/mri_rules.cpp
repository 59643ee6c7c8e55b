/*
 * Looks up a variant's row by name, reads answer places 0 to 7 out of the words of click commands,
 * and draws the next organ; its functions keep no state between calls beyond the program's random
 * generator.
 */
#include "game/minigames/mri_rules.h"

#include "base/random.h"
#include "base/utf.h"
#include "resources/strings.h"

namespace {

// Each table is indexed by answer place and holds the organ wanted there: in case 1, place 0 wants
// organ 2 and place 7 organ 0. Every row must name each organ once, or a round could ask for one
// that has no right place.
constexpr MriVariant kVariants[] = {
    {u"case1_mri_v1", 1, {2, 4, 1, 5, 6, 7, 3, 0}, 10, 3, 10.0f},
    {u"case2_mri_v1", 2, {4, 6, 7, 2, 5, 1, 0, 3}, 15, 3, 10.0f},
    {u"case3_mri_v1", 3, {5, 3, 4, 1, 7, 0, 2, 6}, 15, 3, 10.0f},
};

}  // namespace

MriVariant FindMriVariant(const char16_t* name, bool* known) {
  for (const MriVariant& row : kVariants)
    if (name && EqualsNoCase(row.name, name)) {
      if (known) *known = true;
      return row;
    }
  if (known) *known = false;
  return MriVariant{};
}

int AnswerPlace(const char16_t* word) {
  if (!word || word[0] == 0) return -1;
  int value = 0;
  for (const char16_t* p = word; *p; ++p) {
    if (*p < u'0' || *p > u'9') return -1;
    value = value * 10 + (*p - u'0');
    if (value >= kMriOrganCount) return -1;  // also stops long runs of digits early
  }
  return value;
}

int AnswerPlaceOfCommand(const char16_t* commandLine) {
  char16_t copy[512];
  CopyWide(copy, 512, commandLine ? commandLine : u"");
  // Words separated by blanks and commas: "action" "insert" N anywhere in the line.
  char16_t* state = nullptr;
  const char16_t* before2 = u"";
  const char16_t* before1 = u"";
  for (char16_t* word = NextTokenR(copy, u" ,\t", &state); word;
       word = NextTokenR(nullptr, u" ,\t", &state)) {
    // The two words before the current one are remembered, so N is the word right after "action
    // insert". The first match decides, even if its N is invalid and gives -1.
    if (EqualsNoCase(before2, u"action") && EqualsNoCase(before1, u"insert"))
      return AnswerPlace(word);
    before2 = before1;
    before1 = word;
  }
  return -1;
}

int16_t DrawNextOrgan(int16_t previous) {
  int16_t organ = static_cast<int16_t>(Random() % kMriOrganCount);
  while (organ == previous) organ = static_cast<int16_t>(Random() % kMriOrganCount);
  return organ;
}
