// The letters of the texts against the fonts' real coverage (see lint_letters.h).
#include "tools/lint_letters.h"

#include <cstdio>
#include <vector>

#include "base/utf.h"
#include "tools/lint_fit.h"
#include "ui/text/font_list.h"

namespace {

// At least four hex digits are written: 0x41 becomes "U+0041", 0x1F600 becomes "U+1F600". Even
// eight digits fit the buffer.
std::string CodeName(char32_t code) {
  char shown[16];
  std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code));
  return std::string("character ") + shown;
}

}  // namespace

LetterCheck::LetterCheck(LintData& data) : fonts(std::make_unique<FontList>()) {
  hasTable = LoadLintFonts(data, fonts.get());
  if (!hasTable) {
    // No font table: the game's text would come from the face every lookup falls back to.
    FontListData fallback;
    fallback.fonts[0].pointSize = 12;
    fallback.fontCount = 1;
    fonts->Load(fallback);
  }
}

// Defined here because the header only declares FontList, and unique_ptr needs the complete type
// to delete it.
LetterCheck::~LetterCheck() = default;

std::string LetterCheck::FirstMissingLetter(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code < 32) continue;  // controls are never drawn
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins the pair into one code: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      // The extra step of `i` keeps the second half from being looked up as a letter.
      code = 0x10000 + ((code - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    auto found = answers.find(code);
    // Empty answers are stored too, so a letter that passed is not put to the fonts again.
    if (found == answers.end()) found = answers.emplace(code, Check(code)).first;
    if (!found->second.empty()) return found->second;
  }
  return "";
}

std::string LetterCheck::Check(char32_t code) {
  if (code > 0xFFFF) return CodeName(code) + " is beyond U+FFFF: the game draws no such letter";
  std::vector<int> lacking;
  // Counts the slots that have a font, so that a letter lacking in every one of them gets its own
  // message below.
  int opened = 0;
  for (int index = 0; index < kFontSlots; ++index) {
    const AtlasFont* font = fonts->Font(index);
    if (!font) continue;
    ++opened;
    if (!font->Provides(code)) lacking.push_back(index);
  }
  if (opened == 0 || lacking.empty()) return "";
  if (static_cast<int>(lacking.size()) == opened)
    return CodeName(code) + " is in none of the fonts: it is not drawn";
  std::string numbers, faces;
  for (const int index : lacking) {
    const AtlasFont* font = fonts->Font(index);
    // Chosen before `numbers` grows and used for both lists, so the numbers and the faces stay in
    // step, as in "0, 2".
    const char* comma = numbers.empty() ? "" : ", ";
    numbers += comma + std::to_string(index);
    faces += comma + ("\"" + ToUtf8(font->faceName) + "\" " + std::to_string(font->pointSize));
  }
  const bool one = lacking.size() == 1;
  return CodeName(code) + " is not in font" + (one ? " " : "s ") + numbers + " (" + faces +
         "): a text in " + (one ? "it" : "them") + " leaves the letter out";
}
