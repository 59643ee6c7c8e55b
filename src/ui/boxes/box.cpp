// Box: the shared life of every box (fading, hovering, the input gate, drawing) and the button
// box's own set-up and actions by type.
#include "ui/boxes/box.h"

#include <cmath>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/boxes/players_box.h"

namespace {

constexpr float kBoxFadePerSecond = 1000.0f;

enum class ButtonSet { None, YesNo, Ok };

ButtonSet ButtonsFor(int16_t type) {
  switch (type) {
    case kBoxQuit:
    case kBoxConfirmDelete:
    case kBoxNewGame:
    case kBoxNewGameOrMap:
    case kBoxStartCase1:
    case kBoxStartCase1 + 1:
    case kBoxStartCase1 + 2:
      return ButtonSet::YesNo;
    case 9:
    case 10:
    case kBoxMiss:
    case kBoxTimeout:
      return ButtonSet::Ok;
    default:
      return ButtonSet::None;
  }
}

void Queue(const char16_t* line) {
  if (eventManager) eventManager->RunCommandLine(line, nullptr);
}

void ScreenAction(const char16_t* name) {
  if (boxHooks.screenAction) boxHooks.screenAction(name);
}

// Forgets case `number`'s progress and queues its start.
void StartCase(int number) {
  static const char16_t* const kCaseText[] = {u"case1_", u"case2_", u"case3_"};
  static const char16_t* const kStartLine[] = {
      u"fade out, tag current_case 1, scene case1_intro, fade in",
      u"fade out, tag current_case 2, scene case2_intro, fade in",
      u"fade out, tag current_case 3, scene case3_intro, fade in"};
  if (number < 1 || number > 3) return;
  if (tagStore) {
    tagStore->RemoveTagsContaining(kCaseText[number - 1]);
    tagStore->RemoveStatesContaining(kCaseText[number - 1]);
  }
  Queue(kStartLine[number - 1]);
}

void PlayInterfaceSound(const char16_t* path) {
  if (soundSystem) soundSystem->PlaySoundFile(path, 0, nullptr);
}

}  // namespace

void PlayHoverSound() { PlayInterfaceSound(u"sounds\\mouseover.wav"); }
void PlayClickSound() { PlayInterfaceSound(u"sounds\\mouseclick.wav"); }

Box::Box() = default;
Box::~Box() = default;

void Box::BeginOpen(int16_t newType) {
  interactive = 1;
  alpha = 0.0f;
  type = newType;
}

void Box::LoadBackground(const char16_t* path) {
  if (!background.Create(path)) LogMessage("Box picture %s is missing", ToUtf8(path).c_str());
  background.position[0] = static_cast<float>((kScreenWidth - background.imageWidth) / 2);
  background.position[1] = static_cast<float>((kScreenHeight - background.imageHeight) / 2);
  background.active = 1;
  background.shown = 1;
}

void Box::SetButton(int index, const char16_t* normal, const char16_t* over,
                    const char16_t* disabled) {
  if (index < 0 || index >= kBoxButtonSlots) return;
  const char16_t* paths[3] = {normal, over, disabled};
  for (int image = 0; image < 3; ++image) {
    buttonImages[index][image].reset();
    if (!paths[image]) continue;
    auto sprite = std::make_unique<SpriteObject>();
    if (!sprite->Create(paths[image]))
      LogMessage("Button picture %s is missing", ToUtf8(paths[image]).c_str());
    sprite->active = 1;
    sprite->shown = 1;
    buttonImages[index][image] = std::move(sprite);
  }
  if (buttonCount < index + 1) buttonCount = static_cast<int16_t>(index + 1);
  buttonRects[index] = {0, 0, ButtonWidth(index), ButtonHeight(index)};
}

void Box::PlaceButtonCentred(int index, int fromBottom) {
  if (index < 0 || index >= kBoxButtonSlots) return;
  const int left = BoxX() + (BoxWidth() - ButtonWidth(index)) / 2;
  const int top = BoxY() + BoxHeight() - fromBottom;
  buttonRects[index] = {left, top, left + ButtonWidth(index), top + ButtonHeight(index)};
}

void Box::PlaceButtonAt(int index, const TextRect& rect) {
  if (index < 0 || index >= kBoxButtonSlots) return;
  buttonRects[index] = OffsetRect(rect, BoxX(), BoxY());
}

int Box::ButtonWidth(int index) const {
  const SpriteObject* image = buttonImages[index][kButtonNormal].get();
  return image ? image->imageWidth : 0;
}

int Box::ButtonHeight(int index) const {
  const SpriteObject* image = buttonImages[index][kButtonNormal].get();
  return image ? image->imageHeight : 0;
}

bool Box::AcceptsInput() const {
  return alpha == 255.0f && interactive != 0 && !(boxManager && boxManager->closing);
}

void Box::Close() {
  if (boxManager) boxManager->closing = 1;
}

void Box::DrawPicture(SpriteObject* picture, int x, int y) const {
  if (picture)
    picture->DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f,
                    static_cast<int16_t>(alpha));
}

void Box::Open(int16_t newType, const char16_t* text) {
  BeginOpen(newType);
  message[0] = 0;
  if (text && text[0] != 0) {
    if (interfaceManager) interfaceManager->GetInterfaceText(text, message);
    else CopyWide(message, 256, kInterfaceTextNotFound);
  }
  LoadBackground(u"interface\\buttonbox.png");
  const int x = BoxX(), y = BoxY(), w = BoxWidth();
  messageRect = {x + 70, y + 60, x + w - 70, y + 172};

  switch (ButtonsFor(newType)) {
    case ButtonSet::YesNo: {
      SetButton(0, u"interface\\yes.png", u"interface\\yes_over.png", nullptr);
      SetButton(1, u"interface\\no.png", u"interface\\no_over.png", nullptr);
      PlaceButtonCentred(0, 70);
      PlaceButtonCentred(1, 70);
      // Moved apart, each by 0.65 of its own width.
      const int yesShift = static_cast<int>(0.65f * static_cast<float>(ButtonWidth(0)));
      const int noShift = static_cast<int>(0.65f * static_cast<float>(ButtonWidth(1)));
      buttonRects[0] = OffsetRect(buttonRects[0], -yesShift, 0);
      buttonRects[1] = OffsetRect(buttonRects[1], noShift, 0);
      break;
    }
    case ButtonSet::Ok:
      SetButton(0, u"interface\\ok.png", u"interface\\ok_over.png", nullptr);
      PlaceButtonCentred(0, 70);
      break;
    case ButtonSet::None:
      buttonCount = 0;
      break;
  }
}

void Box::Update(float dt) {
  const int16_t hit = HitButton(static_cast<int>(mouseX), static_cast<int>(mouseY));
  if (hit != hoverButton) {
    hoverButton = hit;
    if (hit != -1) PlayHoverSound();
  }
  if (boxManager && boxManager->closing) {
    alpha -= kBoxFadePerSecond * dt;
    if (alpha < 0.0f) alpha = 0.0f;
  } else if (alpha < 255.0f) {
    alpha += kBoxFadePerSecond * dt;
    if (alpha > 255.0f) alpha = 255.0f;
  }
}

void Box::Draw() {
  const int opacity = static_cast<int>(alpha);
  background.alpha = static_cast<int16_t>(opacity);
  background.Draw();
  if (message[0] != 0 && interfaceManager)
    DrawTextInRect(interfaceManager->fontList, 0, messageRect, 1, message, opacity,
                   kTextCentre | kTextMiddle);
  const int16_t hovered = HitButton(static_cast<int>(mouseX), static_cast<int>(mouseY));
  for (int i = 0; i < buttonCount && i < kBoxButtonSlots; ++i) {
    SpriteObject* normal = buttonImages[i][kButtonNormal].get();
    if (!normal) continue;
    SpriteObject* image = normal;
    if (buttonDisabled[i]) image = buttonImages[i][kButtonDisabled].get();
    else if (hovered == i && interactive && buttonImages[i][kButtonOver])
      image = buttonImages[i][kButtonOver].get();
    DrawPicture(image, buttonRects[i].left, buttonRects[i].top);
  }
}

void Box::MouseDown(int x, int y) {
  if (!AcceptsInput()) return;
  const int16_t hit = HitButton(x, y);
  if (hit == -1) return;
  PlayClickSound();
  if (hit == 0) Confirm();
  else if (hit == 1) Cancel();
}

void Box::MouseUp(int, int) {}

void Box::KeyChar(char16_t ch) {
  if (!AcceptsInput()) return;
  if (ch == 27) Cancel();
  else if (ch == 13) Confirm();
}

int16_t Box::HitButton(int x, int y) {
  if (boxManager && boxManager->pauseState != 0) return -1;
  for (int i = 0; i < buttonCount && i < kBoxButtonSlots; ++i)
    if (RectContains(buttonRects[i], x, y) && !buttonDisabled[i]) return static_cast<int16_t>(i);
  return -1;
}

void Box::Confirm() {
  switch (type) {
    case kBoxQuit:
      Queue(u"fade out, quit");
      break;
    case kBoxConfirmDelete:
      if (boxManager)
        if (auto* players = dynamic_cast<PlayersBox*>(boxManager->underneath))
          players->DeleteCurrentPlayer();
      break;
    case kBoxTimeout:
      Queue(u"fade out, action reset, fade in");
      break;
    case kBoxNewGame:
    case kBoxNewGameOrMap:
      ScreenAction(u"newgame");
      break;
    case kBoxStartCase1:
    case kBoxStartCase1 + 1:
    case kBoxStartCase1 + 2:
      StartCase(type - kBoxStartCase1 + 1);
      break;
    default:
      break;
  }
  Close();
}

void Box::Cancel() {
  switch (type) {
    case kBoxTimeout:
      Queue(u"fade out, action reset, fade in");
      break;
    case kBoxNewGameOrMap:
      Queue(u"fade out, scene map, fade in");
      break;
    default:
      break;
  }
  Close();
}

void Box::ReleaseGraphics() {
  background.OnDeviceLost();
  for (auto& images : buttonImages)
    for (auto& image : images)
      if (image) image->OnDeviceLost();
}

void Box::RestoreGraphics() {
  background.OnDeviceReset();
  for (auto& images : buttonImages)
    for (auto& image : images)
      if (image) image->OnDeviceReset();
}
