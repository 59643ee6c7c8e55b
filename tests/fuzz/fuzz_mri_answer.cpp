// Fuzzes what the MRI puzzle reads from outside: the click commands of a scene's hotspots (which
// answer place they send) and the word of an "insert" action. The input is UTF-16LE text (an
// odd last byte is dropped). The promises: a place is -1 or 0 to 7; a word names a place exactly
// when it is one to many decimal digits worth 0 to 7; a command names a place only when it holds
// "insert"; and a running puzzle takes any word as one answer, right or wrong, never more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/minigames/mri_puzzle.h"
#include "game/minigames/mri_rules.h"
#include "resources/strings.h"

namespace {

// The place `word` names, worked out another way: digits only, their value below 8.
int ExpectedPlace(const std::u16string& word) {
  if (word.empty()) return -1;
  long long value = 0;
  for (char16_t c : word) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
    if (value > 7) return -1;
  }
  return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  // The game's texts end at the first zero unit.
  text = text.substr(0, text.find(u'\0'));

  const int place = AnswerPlace(text.c_str());
  if (place != ExpectedPlace(text)) abort();

  const int sent = AnswerPlaceOfCommand(text.c_str());
  if (sent < -1 || sent > 7) abort();
  if (sent >= 0 && !ContainsNoCase(text.c_str(), u"insert")) abort();

  // A running puzzle without a scene: the word is one answer.
  auto* puzzle = new MriPuzzle();
  puzzle->Start(u"case1_mri_v1");
  puzzle->OnMouseDown(700, 300);
  puzzle->OnAction(u"insert", text.c_str(), u"");
  if (puzzle->rightCount + puzzle->wrongCount != 1) abort();
  if (place < 0 && puzzle->wrongCount != 1) abort();
  DeleteCurrentScreen();
  return 0;
}
