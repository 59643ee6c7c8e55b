// The name entry: typed characters, the caret, and making the first or a further player.
#include "ui/boxes/name_box.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/utf.h"
#include "save/save_slot.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/atlas_font.h"

namespace {

// A name takes only letters its font draws as themselves, so it reads as it was typed: the
// font is asked, which makes the letter's glyph as it is first typed. Controls (DEL and C1
// included) type nothing; without a name font only the atlas's own letters are taken.
bool Typeable(char16_t c) {
  if (c < 32 || (c >= 127 && c < 160)) return false;
  const AtlasFont* font =
      interfaceManager ? interfaceManager->fontList.Font(NameBox::kNameFont) : nullptr;
  return font ? font->HasLetter(c) : HasOwnGlyph(c);
}

// A name of nothing but spaces would make a player whose row in the players box looks empty.
bool HasName(const char16_t* text) {
  for (const char16_t* p = text; *p; ++p)
    if (*p != u' ') return true;
  return false;
}

// The refusal colour at an opacity of at most `alpha` (0 to 255).
uint32_t RefusalColour(int alpha) {
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
  return (std::min(a, NameBox::kRefusalColour >> 24) << 24) | (NameBox::kRefusalColour & 0xFFFFFFu);
}

void SetTextInput(bool enabled) {
  if (AppServices* app = CurrentAppServices()) app->SetTextInput(enabled);
}

}  // namespace

NameBox::~NameBox() { SetTextInput(false); }

void NameBox::Open(int16_t newType, const char16_t*) {
  BeginOpen(newType);
  LoadBackground(u"interface\\namebox.png");
  SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", u"interface\\ok_disable.png");
  PlaceButtonCentred(0, 70);
  nameRect = OffsetRect({70, 116, 450, 160}, BoxX(), BoxY());
  caret.Create(u"interface\\caret.png");
  caret.active = 1;
  caret.shown = 1;
  nameText[0] = 0;
  buttonDisabled[0] = 1;
  SetTextInput(true);
}

void NameBox::Update(float dt) {
  Box::Update(dt);
  refusalTimer = std::max(0.0f, refusalTimer - dt);
  caretTimer += dt;
  if (caretTimer >= 0.33f) {
    caretVisible = caretVisible ? 0 : 1;
    caretTimer = 0.0f;
  }
}

bool NameBox::Append(char16_t c) {
  const size_t length = WideLength(nameText);
  if (length >= kMaxNameLength) return false;
  nameText[length] = c;
  nameText[length + 1] = 0;
  if (interfaceManager) {
    int width = 0, height = 0;
    MeasureText(interfaceManager->fontList, kNameFont, nameText, &width, &height);
    if (width > kMaxNameWidth) {
      nameText[length] = 0;
      return false;
    }
  }
  return true;
}

void NameBox::KeyChar(char16_t ch) {
  if (!AcceptsInput()) return;
  if (ch == 27) {
    if (type == kBoxNextName) Cancel();
    return;
  }
  if (ch == 13) {
    if (HasName(nameText)) Confirm();
    return;
  }
  if (ch == 8) {
    const size_t length = WideLength(nameText);
    if (length > 0) nameText[length - 1] = 0;
  } else if (!Typeable(ch) || !Append(ch)) {
    if (ch >= 32) Refuse();  // a letter, not a control key
  }
  buttonDisabled[0] = HasName(nameText) ? 0 : 1;
}

bool NameBox::IsFull() const {
  const size_t length = WideLength(nameText);
  if (length >= kMaxNameLength) return true;
  if (!interfaceManager) return false;
  // The narrowest letter still typeable: when even it does not fit, the name is full.
  char16_t longer[34];
  CopyWide(longer, 34, nameText);
  longer[length] = u'i';
  longer[length + 1] = 0;
  int width = 0, height = 0;
  MeasureText(interfaceManager->fontList, kNameFont, longer, &width, &height);
  return width > kMaxNameWidth;
}

void NameBox::Refuse() {
  if (soundSystem) soundSystem->PlaySoundFile(u"sounds\\refuse.wav", 0, nullptr);
  refusalTimer = kRefusalSeconds;
}

void NameBox::Draw() {
  Box::Draw();
  if (!interfaceManager) return;
  const int opacity = static_cast<int>(alpha);
  int textWidth = 0, textHeight = 0;
  if (nameText[0] != 0) {
    DrawTextInRect(interfaceManager->fontList, kNameFont, nameRect, 0, nameText, opacity,
                   kTextCentre | kTextMiddle);
    MeasureText(interfaceManager->fontList, kNameFont, nameText, &textWidth, &textHeight);
  }
  const bool full = IsFull();
  if ((caretVisible || full) && interactive) {
    int x = nameRect.left + (nameRect.right - nameRect.left - caret.imageWidth) / 2;
    if (nameText[0] != 0) x += textWidth / 2 + 2;
    const int y = nameRect.top + (nameRect.bottom - nameRect.top - caret.imageHeight) / 2;
    if (full) {
      // A full name: the caret stands still as a bar in the refusal colour.
      DrawFrame({x, y, x + 3, y + caret.imageHeight}, RefusalColour(opacity), 2);
    } else {
      DrawPicture(&caret, x, y);
    }
  }
  if (refusalTimer > 0.0f)
    DrawFrame(nameRect, RefusalColour(static_cast<int>(opacity * refusalTimer / kRefusalSeconds)),
              2);
}

void NameBox::Confirm() {
  if (!HasName(nameText)) return;  // ok is disabled without a name
  if (type == kBoxFirstName) {
    if (tagStore) tagStore->ClearAll();
    CopyWide(playerName, 32, nameText);
    currentSlot = 1;
    SaveSlot(1);
    if (AppServices* app = CurrentAppServices()) app->SaveSettings();
  } else {
    SaveSlot(currentSlot);  // keeps the previous player's progress
    // The players box beneath sets the name itself: an existing player is saved under its own
    // name before another is loaded, so the typed text must not reach playerName first.
    Box* beneath = boxManager ? boxManager->underneath : nullptr;
    if (!beneath || !beneath->OnNameEntered(nameText)) CopyWide(playerName, 32, nameText);
  }
  Close();
}

void NameBox::ReleaseDeviceObjects() {
  caret.ReleaseDeviceObjects();
  Box::ReleaseDeviceObjects();
}

void NameBox::RestoreDeviceObjects() {
  Box::RestoreDeviceObjects();
  caret.RestoreDeviceObjects();
}
