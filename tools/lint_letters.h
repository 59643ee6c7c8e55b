// larkspur-tool lint: the letters of the texts against the fonts the game draws them in.
//
// The game draws a letter only when the face of the font drawing it has a glyph of its own for
// it (ui/text/atlas_font.h), and a text is drawn from UTF-16 units, so a letter beyond U+FFFF
// is never drawn. LetterCheck opens every face of the data's font table (text\font.txt, with the
// fonts archived under interface\fonts, as the game finds them) and asks each for the letters
// of a text; without a font table the face the game falls back to is asked. The answers are
// kept per letter, so a run asks each face once per letter.
#pragma once

#include <map>
#include <memory>
#include <string>

class FontList;
class LintData;

class LetterCheck {
 public:
  explicit LetterCheck(LintData& data);
  ~LetterCheck();
  LetterCheck(const LetterCheck&) = delete;
  LetterCheck& operator=(const LetterCheck&) = delete;

  // What is wrong with the first letter of `text` that a font cannot draw (a pair of
  // surrogates is one letter; controls below U+0020 are never drawn and pass), or "" when every
  // font draws every letter.
  std::string FirstMissingLetter(const std::u16string& text);

 private:
  // "" when every font has `code`, else the problem.
  std::string Check(char32_t code);

  std::unique_ptr<FontList> fonts;
  bool hasTable = false;
  std::map<char32_t, std::string> answers;
};
