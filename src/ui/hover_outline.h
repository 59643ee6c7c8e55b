// The visible hover: a soft outline round the thing under the pointer that a click would act on.
//
// An assist (base/player_options.h, "Outline what can be clicked"): outside levels (the ward,
// the case map) the hovered scene object that has a click command now is outlined along its
// hit area (its polygon, else its rectangle) in the boxes' amber, in three strokes that fade
// outwards, and the cursor takes its glow. In levels and mini-games it would give the hidden
// items away, so there it needs the assist's second choice, "In levels too". With the assist
// off nothing is drawn and the cursor is the object's own. The interface manager draws it
// under the cursor.
#pragma once

#include <vector>

#include "scene/hit_region.h"

class SceneObject;

// The hovered `object` is outlined now: the assist allows it here (`inLevel`: the current
// screen is a level or mini-game) and the object is visible, has a hit area and a click
// command whose condition holds.
bool WantsHoverOutline(const SceneObject& object, bool inLevel);

// The outline's corners: the polygon when it encloses something, else the rectangle's four
// corners clockwise from the top left; empty without a hit area.
std::vector<HitPoint> OutlinePoints(const SceneObject& object);

// Draws the outline of `object` (three strokes, widest and faintest first).
void DrawHoverOutline(const SceneObject& object);
