// The item fade: 500 a second between 0 (items shown) and 255 (items gone); appearing comes to
// rest at 0, vanishing holds at 255.
#include "screens/item_fade.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemFadeTest, Steps) {
  struct Case {
    const char* what;
    ItemFade before;
    float dt;
    ItemFade after;
  };
  // At 500 a second, 0.3 s is worth 150: 255 falls to 105, and a second such step would reach -45,
  // so it is held at 0 and the state turns to kStill. Vanishing from 200 for 1 s would reach 700
  // and is held at 255, but its state stays kVanishing.
  const Case cases[] = {
      {"appearing falls", {255, ItemFadeState::kAppearing}, 0.3f, {105, ItemFadeState::kAppearing}},
      {"appearing rests at 0", {105, ItemFadeState::kAppearing}, 0.3f, {0, ItemFadeState::kStill}},
      {"vanishing rises", {0, ItemFadeState::kVanishing}, 0.3f, {150, ItemFadeState::kVanishing}},
      {"vanishing holds at 255",
       {200, ItemFadeState::kVanishing},
       1.0f,
       {255, ItemFadeState::kVanishing}},
      {"still stays", {100, ItemFadeState::kStill}, 1.0f, {100, ItemFadeState::kStill}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemFade fade = c.before;
    fade.Update(c.dt);
    EXPECT_FLOAT_EQ(fade.itemFade, c.after.itemFade);
    EXPECT_EQ(fade.itemFadeState, c.after.itemFadeState);
  }
}

TEST(ItemFadeTest, StartsFromTheOppositeEnd) {
  // 40 lies between the ends, so a start that merely set the state and kept the value would fail
  // here.
  ItemFade fade{40, ItemFadeState::kStill};
  fade.StartAppearing();
  EXPECT_EQ(fade.itemFade, kItemFadeFull);
  EXPECT_EQ(fade.itemFadeState, ItemFadeState::kAppearing);
  // The fade still stands at 255 from StartAppearing, so this start has to move it as well.
  fade.StartVanishing();
  EXPECT_EQ(fade.itemFade, 0.0f);
  EXPECT_EQ(fade.itemFadeState, ItemFadeState::kVanishing);
}

}  // namespace
