// Polygon hit areas of scene objects.
//
// A HitRegion is the polygon of an object's hit area turned into something that answers
// "is this pixel inside?". It uses the nonzero winding rule over the points in list order
// (at most kMaxRegionPoints of them) and tests the centre of the pixel, so a pixel on a left
// or top edge is inside and one on a right or bottom edge is outside, the same convention as
// hit rectangles. Coordinates are whole screen pixels; any int32 value is handled exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct HitPoint {
  int32_t x = 0;
  int32_t y = 0;
};

class HitRegion {
 public:
  static constexpr size_t kMaxRegionPoints = 100;

  // Builds the region over the first kMaxRegionPoints points. Null when fewer than three
  // points remain (such a polygon encloses nothing and the object falls back to its rectangle).
  static HitRegion* Build(std::span<const HitPoint> points);

  bool Contains(int x, int y) const;

 private:
  std::vector<HitPoint> points;
  int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};
