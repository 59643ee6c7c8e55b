// The item fade's motion.
#include "screens/item_fade.h"

#include <algorithm>

void ItemFade::Update(float dt) {
  switch (itemFadeState) {
    case ItemFadeState::kAppearing:
      // From 255 at 500 a second the fade takes 0.51 s; a long frame may overshoot, hence the
      // clamp to 0.
      itemFade -= kItemFadePerSecond * dt;
      if (itemFade <= 0.0f) {
        itemFade = 0.0f;
        itemFadeState = ItemFadeState::kStill;
      }
      break;
    case ItemFadeState::kVanishing:
      // The state stays kVanishing at 255, so the items remain hidden until a Start call.
      itemFade = std::min(kItemFadeFull, itemFade + kItemFadePerSecond * dt);
      break;
    case ItemFadeState::kStill:
      break;
  }
}

void ItemFade::StartAppearing() {
  itemFade = kItemFadeFull;
  itemFadeState = ItemFadeState::kAppearing;
}

void ItemFade::StartVanishing() {
  itemFade = 0.0f;
  itemFadeState = ItemFadeState::kVanishing;
}
