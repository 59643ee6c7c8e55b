/*
 * Decides whether the hovered object gets an outline, and builds and draws it. The option and
 * visibility tests come first, and the click command is fetched anew on each call, so the answer
 * follows the object's present state. Drawing turns the hit area into corner points and gathers
 * one closed stroke per width into a single triangle list.
 */
#include "ui/hover_outline.h"

#include <algorithm>

#include "base/player_options.h"
#include "scene/scene_object.h"
#include "ui/shapes.h"

namespace {

struct Stroke {
  float width;
  uint32_t argb;
};
// The boxes' amber, soft at the outside.
constexpr Stroke kStrokes[] = {
    {7.0f, 0x40F2B66Du},
    {4.0f, 0x90F2B66Du},
    {2.0f, 0xFFF2B66Du},
};

}  // namespace

bool WantsHoverOutline(const SceneObject& object, bool inLevel) {
  if (!assists.hoverOutline || (inLevel && !assists.hoverInLevels)) return false;
  if (!object.IsVisible() || !object.HasHitArea()) return false;
  char16_t command[512] = {};
  object.GetClickCommand(command, 512, 0);
  return command[0] != 0;
}

// A polygon of one or two points falls back to the rectangle; a long one is cut to its first
// kMaxRegionPoints corners.
std::vector<HitPoint> OutlinePoints(const SceneObject& object) {
  if (object.hitRegion && object.hitPolygon.size() >= 3) {
    const size_t count = std::min(object.hitPolygon.size(), HitRegion::kMaxRegionPoints);
    return {object.hitPolygon.begin(), object.hitPolygon.begin() + static_cast<long>(count)};
  }
  if (object.hitRect.IsEmpty()) return {};
  const HitRect& r = object.hitRect;
  return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

void DrawHoverOutline(const SceneObject& object) {
  const std::vector<HitPoint> points = OutlinePoints(object);
  std::vector<Vertex> triangles;
  for (const Stroke& stroke : kStrokes)
    AddClosedStroke(&triangles, points, stroke.width, stroke.argb);
  DrawShape(triangles);
}
