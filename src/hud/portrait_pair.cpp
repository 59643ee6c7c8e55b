// The portrait places: speaker changes and the half-second fades.
#include "hud/portrait_pair.h"

#include "base/utf.h"
#include "resources/strings.h"

void PortraitSlot::Update(float dt) {
  // A settled place has no fade to advance; hidden and shown both wait for the next speaker
  // change.
  if (fadeState != PortraitFade::kFadingIn && fadeState != PortraitFade::kFadingOut &&
      fadeState != PortraitFade::kChanging)
    return;
  fade += kPortraitFadePerSecond * dt;
  if (fade < 1.0f) return;
  // Alpha in the settled states ignores `fade`, so clearing it here causes no jump.
  fade = 0.0f;
  if (fadeState == PortraitFade::kFadingOut) {
    fadeState = PortraitFade::kHidden;
  } else {
    fadeState = PortraitFade::kShown;
    // The old expression is fully faded by now, so the borrowed pointer is dropped.
    previous = nullptr;
  }
}

int PortraitSlot::CurrentAlpha() const {
  switch (fadeState) {
    case PortraitFade::kShown:
      return 255;
    case PortraitFade::kFadingIn:
    case PortraitFade::kChanging:
      // Halfway points truncate: at a fade of 0.25 the new picture gets 63 and, while changing,
      // the old one 191.
      return static_cast<int>(fade * 255.0f);
    case PortraitFade::kFadingOut:
      return static_cast<int>((1.0f - fade) * 255.0f);
    case PortraitFade::kHidden:
      break;
  }
  return 0;
}

int PortraitSlot::PreviousAlpha() const {
  return fadeState == PortraitFade::kChanging ? static_cast<int>((1.0f - fade) * 255.0f) : 0;
}

void PortraitPair::Reset() {
  for (PortraitSlot& slot : portraits) slot = PortraitSlot{};
  activeSlot = 0;
}

void PortraitPair::Begin(const char16_t* key, SpriteObject* picture) {
  Reset();
  PortraitSlot& slot = portraits[0];
  CopyWide(slot.speakerKey, 32, key);
  slot.current = picture;
  slot.fadeState = PortraitFade::kFadingIn;
}

void PortraitPair::NextSpeaker(const char16_t* key, const PortraitLookup& portraitOf) {
  PortraitSlot& active = Active();
  // Containment is tested first because an equal key is contained too; only a shorter contained
  // key changes the expression.
  if (ContainsNoCase(active.speakerKey, key)) {
    if (EqualsNoCase(active.speakerKey, key)) return;
    active.fadeState = PortraitFade::kChanging;
    active.fade = 0.0f;
    CopyWide(active.speakerKey, 32, key);
    // The shown picture must move to `previous` before the lookup overwrites `current`, or nothing
    // would fade out.
    active.previous = active.current;
    active.current = portraitOf(key);
    return;
  }
  active.fadeState = PortraitFade::kFadingOut;
  active.fade = 0.0f;
  // Flips 0 to 1 and 1 to 0. `active` still refers to the old place, while Active() now returns
  // the other.
  activeSlot = static_cast<int16_t>(1 - activeSlot);
  PortraitSlot& next = Active();
  next.fadeState = PortraitFade::kFadingIn;
  next.fade = 0.0f;
  CopyWide(next.speakerKey, 32, key);
  // Clears what an earlier expression change may have left in this place.
  next.previous = nullptr;
  next.current = portraitOf(key);
}

void PortraitPair::FadeOutActive() {
  Active().fadeState = PortraitFade::kFadingOut;
  Active().fade = 0.0f;
}

void PortraitPair::Update(float dt) {
  for (PortraitSlot& slot : portraits) slot.Update(dt);
}
