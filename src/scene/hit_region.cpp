// Nonzero-winding point-in-polygon test at the pixel centre.
//
// Everything is done on doubled coordinates so that the pixel centre (x + 0.5, y + 0.5) is an
// odd integer and the vertices even ones: the test line never passes through a vertex, which
// removes every special case. Cross products of doubled int32 values need more than 64 bits.
#include "scene/hit_region.h"

#include <algorithm>

namespace {

__extension__ typedef __int128 Wide;

// > 0 when p lies left of the line a -> b (on a y-down screen: the cross product's sign).
Wide Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
  return static_cast<Wide>(bx - ax) * (py - ay) - static_cast<Wide>(px - ax) * (by - ay);
}

}  // namespace

HitRegion* HitRegion::Build(std::span<const HitPoint> points) {
  if (points.size() > kMaxRegionPoints) points = points.first(kMaxRegionPoints);
  if (points.size() < 3) return nullptr;
  HitRegion* region = new HitRegion;
  region->points.assign(points.begin(), points.end());
  region->minX = region->maxX = points[0].x;
  region->minY = region->maxY = points[0].y;
  for (const HitPoint& p : points) {
    region->minX = std::min<int64_t>(region->minX, p.x);
    region->maxX = std::max<int64_t>(region->maxX, p.x);
    region->minY = std::min<int64_t>(region->minY, p.y);
    region->maxY = std::max<int64_t>(region->maxY, p.y);
  }
  return region;
}

bool HitRegion::Contains(int x, int y) const {
  if (x < minX || x >= maxX || y < minY || y >= maxY) return false;
  const int64_t px = 2 * static_cast<int64_t>(x) + 1;
  const int64_t py = 2 * static_cast<int64_t>(y) + 1;
  int winding = 0;
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    const HitPoint& a = points[i];
    const HitPoint& b = points[(i + 1) % count];
    const int64_t ax = 2 * static_cast<int64_t>(a.x), ay = 2 * static_cast<int64_t>(a.y);
    const int64_t bx = 2 * static_cast<int64_t>(b.x), by = 2 * static_cast<int64_t>(b.y);
    if (ay < py) {
      if (by > py && Cross(ax, ay, bx, by, px, py) > 0) ++winding;
    } else if (by < py && Cross(ax, ay, bx, by, px, py) < 0) {
      --winding;
    }
  }
  return winding != 0;
}
