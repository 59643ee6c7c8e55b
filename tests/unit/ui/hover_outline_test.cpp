// The visible hover's choice of what to outline, and the outline's corners.
#include "ui/hover_outline.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/player_options.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "scene/scene_object.h"

namespace {

struct Options {
  bool outline, inLevels;
};

std::unique_ptr<SceneObject> Clickable(const char16_t* command) {
  auto object = std::make_unique<SceneObject>();
  object->active = object->shown = 1;
  object->hitRect = {100, 200, 180, 260};
  CopyWide(object->clickCommand, 512, command);
  return object;
}

}  // namespace

// Outside levels the assist outlines what has a click command; in levels only with its
// second choice; never with the assist off, nor an object without a command, hidden or
// without a hit area.
TEST(HoverOutline, OutlinesWhatAClickActsOnAsTheAssistAllows) {
  const Assists before = assists;
  const auto plain = Clickable(u"scene case_map");
  const auto silent = Clickable(u"");
  auto hidden = Clickable(u"scene case_map");
  hidden->shown = 0;
  auto arealess = Clickable(u"scene case_map");
  arealess->hitRect = {};
  const struct {
    Options options;
    const SceneObject* object;
    bool inLevel;
    bool outlined;
  } cases[] = {
      {{false, false}, plain.get(), false, false}, {{false, true}, plain.get(), true, false},
      {{true, false}, plain.get(), false, true},   {{true, false}, plain.get(), true, false},
      {{true, true}, plain.get(), true, true},     {{true, true}, silent.get(), false, false},
      {{true, true}, hidden.get(), false, false},  {{true, true}, arealess.get(), false, false},
  };
  for (const auto& c : cases) {
    assists.hoverOutline = c.options.outline;
    assists.hoverInLevels = c.options.inLevels;
    EXPECT_EQ(WantsHoverOutline(*c.object, c.inLevel), c.outlined)
        << c.options.outline << c.options.inLevels << " in level " << c.inLevel << " "
        << ToUtf8(c.object->clickCommand);
  }
  assists = before;
}

TEST(HoverOutline, FollowsThePolygonElseTheRectangle) {
  auto object = Clickable(u"x");
  const std::vector<HitPoint> corners = OutlinePoints(*object);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(corners[0].x, 100);
  EXPECT_EQ(corners[0].y, 200);
  EXPECT_EQ(corners[2].x, 180);
  EXPECT_EQ(corners[2].y, 260);
  object->AddPolygonPoint(10, 10);
  object->AddPolygonPoint(50, 10);
  object->AddPolygonPoint(30, 40);
  object->BuildHitRegion();
  const std::vector<HitPoint> triangle = OutlinePoints(*object);
  ASSERT_EQ(triangle.size(), 3u);
  EXPECT_EQ(triangle[2].x, 30);
  EXPECT_EQ(triangle[2].y, 40);
}
