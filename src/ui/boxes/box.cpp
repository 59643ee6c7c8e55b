// Box: the shared life of every box (fading, hovering, the input gate, drawing, the default
// answers).
#include "ui/boxes/box.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_fit.h"

namespace {

// A full fade takes about a quarter of a second; a 16 ms frame moves alpha by 16.
constexpr float kBoxFadePerSecond = 1000.0f;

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
  // A 600 x 400 picture lands at (212, 184); a missing one has size 0 and puts the corner at (512,
  // 384). The button placing helpers measure from this corner, so load the background before
  // placing buttons.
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
    // Emptied first, so a null path also removes the picture an earlier call had set.
    buttonImages[index][image].reset();
    if (!paths[image]) continue;
    auto sprite = std::make_unique<SpriteObject>();
    if (!sprite->Create(paths[image]))
      LogMessage("Button picture %s is missing", ToUtf8(paths[image]).c_str());
    sprite->active = 1;
    sprite->shown = 1;
    buttonImages[index][image] = std::move(sprite);
  }
  // Only ever grows. Setting button 2 alone gives a count of 3, with slots 0 and 1 empty; their
  // zero rectangles hold no point and they are not drawn.
  if (buttonCount < index + 1) buttonCount = static_cast<int16_t>(index + 1);
  // This resets any earlier placement to the screen's corner, so a button is placed after its
  // pictures are set.
  buttonRects[index] = {0, 0, ButtonWidth(index), ButtonHeight(index)};
}

void Box::PlaceButtonCentred(int index, int fromBottom) {
  if (index < 0 || index >= kBoxButtonSlots) return;
  const int left = BoxX() + (BoxWidth() - ButtonWidth(index)) / 2;
  // The distance is measured to the button's top, not its bottom: in a box from y 184 to 584, a
  // value of 60 puts the top at 524, and a button 40 high ends 20 above the edge.
  const int top = BoxY() + BoxHeight() - fromBottom;
  buttonRects[index] = {left, top, left + ButtonWidth(index), top + ButtonHeight(index)};
}

void Box::PlaceButtonAt(int index, const TextRect& rect) {
  if (index < 0 || index >= kBoxButtonSlots) return;
  // The size comes from the given rectangle, so the clickable area may differ from the picture.
  buttonRects[index] = OffsetRect(rect, BoxX(), BoxY());
}

// Does not check the index, so callers must pass one below kBoxButtonSlots.
int Box::ButtonWidth(int index) const {
  const SpriteObject* image = buttonImages[index][kButtonNormal].get();
  return image ? image->imageWidth : 0;
}

int Box::ButtonHeight(int index) const {
  const SpriteObject* image = buttonImages[index][kButtonNormal].get();
  return image ? image->imageHeight : 0;
}

bool Box::AcceptsInput() const {
  // The exact comparison with 255 works because Update clamps alpha to precisely that value.
  return alpha == 255.0f && interactive != 0 && !(boxManager && boxManager->closing);
}

void Box::Close() {
  // The flag lives in the box manager, where Update and AcceptsInput read it; without a manager
  // this does nothing.
  if (boxManager) boxManager->closing = 1;
}

void Box::DrawPicture(SpriteObject* picture, int x, int y) const {
  if (picture)
    picture->DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f,
                    static_cast<int16_t>(alpha));
}

void Box::Update(float dt) {
  const int16_t hit = HitButton(static_cast<int>(mouseX), static_cast<int>(mouseY));
  // The sound plays only on entering a button. Leaving one stores -1 silently, so coming back to
  // the same button sounds again. This runs during the fades too.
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
  // The dim rises with alpha up to dimStrength and then holds: at the default 160 it is complete
  // while the box itself still fades on to 255. On closing it starts to lift only once alpha drops
  // below 160.
  DrawOverlay(std::min(opacity, static_cast<int>(dimStrength)), nullptr, false);
  background.alpha = static_cast<int16_t>(opacity);
  background.Draw();
  if (message[0] != 0 && interfaceManager)
    DrawTextFitted(interfaceManager->fontList, kBoxMessageFont, messageRect, kBoxMessageColour,
                   message, opacity, kTextCentre | kTextMiddle);
  // Asked anew because hoverButton changes only in Update, which a suspended box does not get.
  const int16_t hovered = HitButton(static_cast<int>(mouseX), static_cast<int>(mouseY));
  for (int i = 0; i < buttonCount && i < kBoxButtonSlots; ++i) {
    SpriteObject* normal = buttonImages[i][kButtonNormal].get();
    if (!normal) continue;
    SpriteObject* image = normal;
    // A disabled button whose disabled slot is empty vanishes, since DrawPicture skips null; an
    // empty over slot falls back to the normal picture.
    if (buttonDisabled[i])
      image = buttonImages[i][kButtonDisabled].get();
    else if (hovered == i && interactive && buttonImages[i][kButtonOver])
      image = buttonImages[i][kButtonOver].get();
    DrawPicture(image, buttonRects[i].left, buttonRects[i].top);
  }
}

void Box::MouseDown(int x, int y) {
  if (!AcceptsInput()) return;
  const int16_t hit = HitButton(x, y);
  if (hit == -1) return;
  // Sounds for any enabled button, but buttons 2 to 4 have no action here; a kind that uses them
  // overrides this method.
  PlayClickSound();
  if (hit == 0)
    Confirm();
  else if (hit == 1)
    Cancel();
}

void Box::MouseUp(int, int) {}

void Box::KeyChar(char16_t ch) {
  if (!AcceptsInput()) return;
  if (ch == 27)
    Cancel();
  else if (ch == 13)
    Confirm();
}

// Where rectangles overlap, the lowest index wins. Hover sound, highlight and clicks all go
// through this method, so an override changes them together.
int16_t Box::HitButton(int x, int y) {
  if (boxManager && boxManager->pauseState != 0) return -1;
  for (int i = 0; i < buttonCount && i < kBoxButtonSlots; ++i)
    if (RectContains(buttonRects[i], x, y) && !buttonDisabled[i]) return static_cast<int16_t>(i);
  return -1;
}

void Box::Confirm() { Close(); }

void Box::Cancel() { Close(); }

void Box::ListControls(std::vector<UiControl>* out) const {
  for (int i = 0; i < buttonCount && i < kBoxButtonSlots; ++i) {
    const SpriteObject* normal = buttonImages[i][kButtonNormal].get();
    // Skips disabled buttons as HitButton does, so the cursor does not snap to one that would
    // ignore the click.
    if (!normal || buttonDisabled[i]) continue;
    const TextRect& r = buttonRects[i];
    out->push_back({(r.left + r.right) / 2, (r.top + r.bottom) / 2, NameFromPicture(normal->name)});
  }
}

// Walks all slots regardless of buttonCount, passing over the empty ones.
void Box::ReleaseDeviceObjects() {
  background.ReleaseDeviceObjects();
  for (auto& images : buttonImages)
    for (auto& image : images)
      if (image) image->ReleaseDeviceObjects();
}

void Box::RestoreDeviceObjects() {
  background.RestoreDeviceObjects();
  for (auto& images : buttonImages)
    for (auto& image : images)
      if (image) image->RestoreDeviceObjects();
}
