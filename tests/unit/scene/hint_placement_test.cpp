// Where a hint ring goes round its target: the picture's centre and height, or a blank item's
// hit rectangle or hit polygon; the radius is capped and the spark count held within bounds.
#include "scene/effects/hint_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/utf.h"
#include "scene/scene_object.h"

namespace {

TEST(HintPlacementTest, CentreRadiusAndSparksFromThePictureOrABlankItemsHitArea) {
  struct Case {
    const char16_t* name;
    int16_t w, h;
    float x, y;
    HitRect rect;
    std::vector<HitPoint> polygon;
    HintPlacement expected;
  };
  const Case cases[] = {
      {u"bottle", 40, 1000, 10.5f, 20.9f, {}, {}, {30, 520, 150, 50}},
      {u"pin", 31, 20, 100, 100, {}, {}, {115, 110, 20, 12}},
      {u"cup", 60, 90, 0, 0, {}, {}, {30, 45, 90, 30}},
      {u"BlankItem3", 10, 10, 0, 0, {100, 200, 400, 260}, {}, {250, 230, 150, 50}},
      {u"blankitem", 10, 10, 0, 0, {}, {{10, 10}, {50, 10}, {30, 70}}, {30, 40, 60, 20}},
  };
  for (const Case& c : cases) {
    SceneObject target;
    CopyWide(target.name, 256, c.name);
    target.imageWidth = c.w;
    target.imageHeight = c.h;
    target.position[0] = c.x;
    target.position[1] = c.y;
    target.hitRect = c.rect;
    target.hitPolygon = c.polygon;
    const HintPlacement got = ComputeHintPlacement(target);
    EXPECT_EQ(got.centreX, c.expected.centreX) << ToUtf8(c.name);
    EXPECT_EQ(got.centreY, c.expected.centreY) << ToUtf8(c.name);
    EXPECT_EQ(got.radius, c.expected.radius) << ToUtf8(c.name);
    EXPECT_EQ(got.sparkCount, c.expected.sparkCount) << ToUtf8(c.name);
  }
}

}  // namespace
