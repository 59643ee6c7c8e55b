/*
 * Looks up single texts by opening and scanning the interface table afresh on each call, so
 * nothing is kept between calls. Both kinds of lookup share one row scanner and differ in the
 * visitor they pass: LookUpStartUpText stops at its first match, while ShowError reads on to
 * collect two keys in one pass.
 */
#include "app/start_up_texts.h"

#include "base/log.h"
#include "base/utf.h"
#include "platform/window.h"
#include "resources/strings.h"
#include "ui/interface_table.h"

namespace {

// Calls `visit(key, text)` for each row of the table until it returns false. Returns false when
// the table cannot be opened.
template <typename Visit>
bool ScanInterfaceTable(Visit visit) {
  TextTable table(kInterfaceTablePath, kInterfaceTableRules);
  if (!table.IsOpen()) return false;
  while (table.NextRow()) {
    char16_t text[512];
    const char16_t* key = ReadInterfaceRow(table, text);
    // A null key skips the row. Only a visitor's false ends the scan early, and the table still
    // counts as opened then.
    if (key && !visit(key, text)) break;
  }
  return true;
}

}  // namespace

bool LookUpStartUpText(const char16_t* key, char16_t* out, int capacity) {
  bool found = false;
  ScanInterfaceTable([&](const char16_t* rowKey, const char16_t* text) {
    if (!EqualsNoCase(rowKey, key)) return true;
    CopyWide(out, static_cast<size_t>(capacity), text);
    found = true;
    return false;
  });
  return found;
}

void LoadWindowTitle(char16_t* out) {
  if (!LookUpStartUpText(u"title", out, 256)) LogMessage("No window title in text\\interface.txt");
}

void ShowError(const char16_t* titleKey, const char16_t* textKey) {
  std::u16string caption = titleKey;
  std::u16string text = textKey;
  const bool opened = ScanInterfaceTable([&](const char16_t* rowKey, const char16_t* rowText) {
    if (EqualsNoCase(rowKey, textKey))
      text = rowText;
    else if (EqualsNoCase(rowKey, titleKey))
      caption = rowText;
    // Reading on means that the last of several rows with the same key wins here, whereas
    // LookUpStartUpText takes the first.
    return true;
  });
  if (!opened) {
    caption = u"Error";
    text = u"Invalid error message";
  }
  LogMessage("Error box: %s", ToUtf8(text).c_str());
  ShowMessageBox(ToUtf8(caption), ToUtf8(text));
}
