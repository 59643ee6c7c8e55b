// The options box's language row.
#include "ui/boxes/language_row.h"

#include "resources/data_language.h"
#include "ui/boxes/app_services.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_fit.h"

namespace {

// Runs a label and a button that steps through the offered languages. Open reads the list and
// selects the language in use, MouseDown only moves the selection, and Apply hands it to the
// application services. Open has to come first, as it sets the rectangles and the list the other
// methods use.
constexpr int kRowFont = 2;
constexpr int kRowColour = 1;  // the near-white of the box texts

// The interface string of `key`, or `fallback` when the strings lack it.
std::u16string Interface(const std::u16string& key, const std::u16string& fallback) {
  char16_t text[128] = {};
  if (interfaceManager && interfaceManager->GetInterfaceText(key.c_str(), text)) return text;
  return fallback;
}

}  // namespace

void LanguageRow::Open(int boxX, int boxY) {
  labelRect = OffsetRect(kLabelRect, boxX, boxY);
  buttonRect = OffsetRect(kButtonRect, boxX, boxY);
  button.Create(u"interface\\language.png");
  button.active = button.shown = 1;
  codes = OfferedLanguages();
  // Stays 0 when the language in use is not among those offered, so the first one is then
  // selected.
  choice = 0;
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == DataLanguage()) choice = i;
}

void LanguageRow::Draw(int alpha) {
  button.DrawAt(static_cast<float>(buttonRect.left), static_cast<float>(buttonRect.top), 0.0f,
                static_cast<int16_t>(alpha));
  if (!interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  DrawTextFitted(fonts, kRowFont, labelRect, kRowColour,
                 Interface(u"language", u"Language").c_str(), alpha, kTextRight | kTextMiddle);
  // The code is appended to the key, so "xx" looks up "language_xx"; without such a string the
  // bare code is shown.
  DrawTextFitted(fonts, kRowFont, buttonRect, kRowColour,
                 Interface(u"language_" + Chosen(), Chosen()).c_str(), alpha,
                 kTextCentre | kTextMiddle);
}

bool LanguageRow::MouseDown(int x, int y) {
  if (!RectContains(buttonRect, x, y) || codes.empty()) return false;
  // Wraps round: three languages give 0, 1, 2, 0. The empty list is turned away above, as a
  // remainder by 0 is undefined.
  choice = (choice + 1) % codes.size();
  PlayClickSound();
  return true;
}

bool LanguageRow::Apply() {
  // Stepping all the way round to the language in use counts as no change.
  if (codes.empty() || Chosen() == DataLanguage()) return false;
  if (AppServices* app = CurrentAppServices()) app->ChangeLanguage(Chosen());
  return true;
}

void LanguageRow::ListControls(std::vector<UiControl>* out) const {
  // Gives the button's centre: edges at 100 and 220 yield 160.
  out->push_back({(buttonRect.left + buttonRect.right) / 2,
                  (buttonRect.top + buttonRect.bottom) / 2, u"language"});
}
