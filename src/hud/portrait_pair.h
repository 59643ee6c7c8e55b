// PortraitPair: the two portrait places of the dialogue bar and how speakers change in them.
//
// Both places stand at the same spot; the active one shows the current speaker. A line of the
// same speaker keeps the picture. A speaker key contained in the shown key (ignoring case:
// "nurse_smile" is shown and "nurse" speaks) changes the expression in place: the old picture
// fades out while the new one fades in, in half a second. Any other key is another speaker
// (so "nurse_smile" after "nurse" is one too).
// Another speaker fades the active place out while the other place fades in with the new
// picture. Fades advance only through Update, so whoever holds the pair decides when time
// stands still. Pictures are borrowed from the portrait cache, never owned here.
#pragma once

#include <cstdint>
#include <functional>

class SpriteObject;

enum class PortraitFade : int16_t {
  kHidden = 0,
  kShown = 1,
  kFadingIn = 2,
  kFadingOut = 3,
  kChanging = 4,  // `previous` fades out while `current` fades in
};

constexpr float kPortraitFadePerSecond = 2.0f;  // a fade takes half a second

struct PortraitSlot {
  char16_t speakerKey[32] = {};
  SpriteObject* previous = nullptr;
  SpriteObject* current = nullptr;
  PortraitFade fadeState = PortraitFade::kHidden;
  float fade = 0.0f;  // 0 to 1 through a fade

  void Update(float dt);
  // The opacities to draw with (0 to 255): `current`, and `previous` while changing.
  int CurrentAlpha() const;
  int PreviousAlpha() const;
};

// The portrait of a speaker key (the dialogue's cache).
using PortraitLookup = std::function<SpriteObject*(const char16_t* key)>;

struct PortraitPair {
  PortraitSlot portraits[2];
  int16_t activeSlot = 0;

  // Both places hidden.
  void Reset();
  // The first speaker fades in in place 0.
  void Begin(const char16_t* key, SpriteObject* picture);
  // The next line's speaker (see above); `portraitOf` is asked only when a picture changes.
  void NextSpeaker(const char16_t* key, const PortraitLookup& portraitOf);
  // The active place fades out (the dialogue closes).
  void FadeOutActive();
  void Update(float dt);

  PortraitSlot& Active() { return portraits[activeSlot]; }
  const PortraitSlot& Active() const { return portraits[activeSlot]; }
};
