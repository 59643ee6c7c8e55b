/*
 * Turns lines, rings and discs into triangle vertices on the CPU; nothing reaches the device until
 * DrawShape. The Add functions only append, so one list can gather several shapes and submit them
 * in a single call, in the order they were added. Closed strokes are built edge by edge from thick
 * lines, while rings and discs step round the circle by angle.
 */
#include "ui/shapes.h"

#include <cmath>

#include "platform/device.h"

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void AddThickLine(std::vector<Vertex>* out, float x1, float y1, float x2, float y2, float width,
                  uint32_t argb) {
  const float length = std::hypot(x2 - x1, y2 - y1);
  // Also keeps the divisions below from dividing by zero when both ends coincide.
  if (length <= 0.0f) return;
  const float half = width / 2.0f;
  // (ux, uy) runs along the line and (nx, ny) across it, both half the width long. From (0, 0) to
  // (10, 0) with width 4 they are (2, 0) and (0, 2), so the corners are (-2, 2), (-2, -2), (12,
  // -2) and (12, 2).
  const float ux = (x2 - x1) / length * half, uy = (y2 - y1) / length * half;
  const float nx = -uy, ny = ux;
  const Vertex a{x1 - ux + nx, y1 - uy + ny, argb, 0, 0};
  const Vertex b{x1 - ux - nx, y1 - uy - ny, argb, 0, 0};
  const Vertex c{x2 + ux - nx, y2 + uy - ny, argb, 0, 0};
  const Vertex d{x2 + ux + nx, y2 + uy + ny, argb, 0, 0};
  out->insert(out->end(), {a, b, c, a, c, d});
}

void AddClosedStroke(std::vector<Vertex>* out, const std::vector<HitPoint>& points, float width,
                     uint32_t argb) {
  const size_t n = points.size();
  if (n < 2) return;
  for (size_t i = 0; i < n; ++i) {
    const HitPoint& p = points[i];
    // The modulo wraps the last point back to the first: with n = 4, i = 3 joins point 3 to point
    // 0.
    const HitPoint& q = points[(i + 1) % n];
    AddThickLine(out, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(q.x),
                 static_cast<float>(q.y), width, argb);
  }
}

void AddRing(std::vector<Vertex>* out, float cx, float cy, float inner, float outer, uint32_t argb,
             int segments, bool dashed) {
  for (int i = 0; i < segments; ++i) {
    // Odd pieces are skipped, so 24 segments leave 12 dashes; an odd count makes the first and
    // last dashes touch.
    if (dashed && i % 2 == 1) continue;
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    // The same formula as the next piece's start angle, so neighbouring pieces share their edge
    // without a gap.
    const float b = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vertex ia{cx + inner * std::cos(a), cy + inner * std::sin(a), argb, 0, 0};
    const Vertex oa{cx + outer * std::cos(a), cy + outer * std::sin(a), argb, 0, 0};
    const Vertex ib{cx + inner * std::cos(b), cy + inner * std::sin(b), argb, 0, 0};
    const Vertex ob{cx + outer * std::cos(b), cy + outer * std::sin(b), argb, 0, 0};
    out->insert(out->end(), {ia, oa, ob, ia, ob, ib});
  }
}

void AddDisc(std::vector<Vertex>* out, float cx, float cy, float radius, uint32_t argb,
             int segments) {
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float b = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    out->insert(out->end(),
                {Vertex{cx, cy, argb, 0, 0},
                 Vertex{cx + radius * std::cos(a), cy + radius * std::sin(a), argb, 0, 0},
                 Vertex{cx + radius * std::cos(b), cy + radius * std::sin(b), argb, 0, 0}});
  }
}

void DrawShape(const std::vector<Vertex>& triangles) {
  if (!device || triangles.empty()) return;
  // The count passed is vertices, not triangles.
  device->DrawTriangles(nullptr, triangles.data(), static_cast<int>(triangles.size()),
                        BlendMode::Alpha);
}
