// Plain shapes as triangles for the renderer: thick lines, closed strokes, rings and discs.
//
// Each function appends triangles (three vertices each, untextured, one ARGB colour) to `out`,
// for Renderer::DrawTriangles with a null texture. Coordinates are logical screen pixels.
// DrawShape draws what a list holds (nothing for an empty one or without a renderer).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/renderer.h"
#include "scene/hit_region.h"

// A line `width` pixels wide from (x1, y1) to (x2, y2), lengthened by half the width at both
// ends so that lines meeting at a point close the corner; nothing for a line of length 0.
void AddThickLine(std::vector<Vertex>* out, float x1, float y1, float x2, float y2, float width,
                  uint32_t argb);
// The closed outline through `points` (the last joined to the first).
void AddClosedStroke(std::vector<Vertex>* out, const std::vector<HitPoint>& points, float width,
                     uint32_t argb);
// A ring round (cx, cy) between radii `inner` and `outer`, in `segments` pieces; with `dashed`
// every other piece is left out.
void AddRing(std::vector<Vertex>* out, float cx, float cy, float inner, float outer, uint32_t argb,
             int segments, bool dashed = false);
// A filled disc.
void AddDisc(std::vector<Vertex>* out, float cx, float cy, float radius, uint32_t argb,
             int segments);

void DrawShape(const std::vector<Vertex>& triangles);
