// ItemFade: how much opacity a hidden-object level takes away from its items.
//
// The fade runs between 0 (items fully shown) and 255 (items gone) at 500 a second. To let
// its items appear a level starts it from 255 toward 0, where it comes to rest; to let them
// vanish, from 0 toward 255, where it stays. The item objects read the amount through the
// current screen (scene/item_view.h).
#pragma once

#include <cstdint>

enum class ItemFadeState : int16_t {
  kStill = 0,
  kAppearing = 1,  // falling toward 0
  kVanishing = 2,  // rising toward 255, then held there
};

constexpr float kItemFadeFull = 255.0f;
constexpr float kItemFadePerSecond = 500.0f;

struct ItemFade {
  float itemFade = 0.0f;  // 0 to kItemFadeFull
  ItemFadeState itemFadeState = ItemFadeState::kStill;

  void Update(float dt);
  // From fully faded toward fully shown.
  void StartAppearing();
  // From fully shown toward fully faded.
  void StartVanishing();
};
