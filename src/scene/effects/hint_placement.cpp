// Where a hint ring goes round its target.
#include "scene/effects/hint_placement.h"

#include <algorithm>

#include "resources/strings.h"
#include "scene/scene_object.h"

// Works out a ring's centre, radius and spark count from its target. The picture's size is used
// first; a blank item replaces centre and size with those of its hit rectangle, or of its
// polygon's bounds when the rectangle is empty.
HintPlacement ComputeHintPlacement(const SceneObject& target) {
  HintPlacement place;
  const int16_t w = target.imageWidth;
  const int16_t h = target.imageHeight;
  place.centreX = static_cast<int>(target.position[0] + static_cast<float>(w / 2));
  place.centreY = static_cast<int>(target.position[1] + static_cast<float>(h / 2));
  int sizeA = h;
  int sizeB = h;
  if (ContainsNoCase(target.name, u"blankitem")) {
    // A blank item has no picture worth measuring: its hit area says where it is.
    if (!target.hitRect.IsEmpty()) {
      const HitRect& r = target.hitRect;
      sizeA = r.right - r.left;
      sizeB = r.bottom - r.top;
      place.centreX = r.left + sizeA / 2;
      place.centreY = r.top + sizeB / 2;
    } else {
      // The limits start inside out, so the first on-screen point replaces them all.
      int minX = 1025, minY = 769, maxX = -1, maxY = -1;
      for (const HitPoint& point : target.hitPolygon) {
        minX = std::min(minX, static_cast<int>(point.x));
        minY = std::min(minY, static_cast<int>(point.y));
        maxX = std::max(maxX, static_cast<int>(point.x));
        maxY = std::max(maxY, static_cast<int>(point.y));
      }
      sizeA = maxX - minX;
      sizeB = maxY - minY;
      place.centreX = minX + sizeA / 2;
      place.centreY = minY + sizeB / 2;
    }
  }
  // A hit area of 200 by 60 gives max(100, 60) = 100 and 33 sparks; a picture 90 high gives 90 and
  // 30.
  place.radius = std::min(150, std::max(sizeA / 2, sizeB));
  place.sparkCount = std::clamp(place.radius / 3, 12, 50);
  return place;
}
