// The MRI puzzle's rules that need no screen: its three variants, how an "insert" word names an
// answer place, and the draw of the next organ.
//
// A variant fixes which organ belongs at each of the eight answer places of its scene, how many
// right answers win, how many wrong ones lose and how long a round lasts. The puzzle is named
// after its variant ("case1_mri_v1"); the name also names the event run when it is won or
// skipped. A name that is no variant gives the empty answer table (kNoOrgan at every place):
// every answer is wrong, so such a puzzle can only be lost or skipped.
#pragma once

#include <array>
#include <cstdint>

constexpr int kMriOrganCount = 8;  // organs and answer places, numbered 0 to 7
constexpr int16_t kNoOrgan = -1;

struct MriVariant {
  const char16_t* name = u"";  // the puzzle name that picks it, compared ignoring case
  int16_t variant = 0;         // 1 to 3; 0 for a name that is no variant
  std::array<int16_t, kMriOrganCount> slotOrgan{kNoOrgan, kNoOrgan, kNoOrgan, kNoOrgan,
                                                kNoOrgan, kNoOrgan, kNoOrgan, kNoOrgan};
  int16_t rightTarget = 10;  // right answers that win
  int16_t wrongLimit = 3;    // wrong answers that lose
  float roundTime = 10.0f;   // seconds to answer one organ
};

// The variant of that name; for any other name (null included) the empty variant above, and
// `known` (when given) false.
MriVariant FindMriVariant(const char16_t* name, bool* known = nullptr);

// The answer place an "insert" word names: a decimal number of digits only, 0 to 7. -1 for
// anything else (empty, not a number, out of range), which the puzzle takes as a wrong place.
int AnswerPlace(const char16_t* word);

// The answer place a click command sends ("action insert N" among its commands), or -1 when
// it sends none. Used to check that a scene offers all eight places.
int AnswerPlaceOfCommand(const char16_t* commandLine);

// The next organ asked for: Random() mod 8, drawn again while it equals `previous`
// (kNoOrgan accepts any), so the same organ never comes twice in a row.
int16_t DrawNextOrgan(int16_t previous);
