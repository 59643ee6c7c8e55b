// Where a hint ring goes round a target object, and how big it is.
#pragma once

class SceneObject;

struct HintPlacement {
  int centreX = 0;
  int centreY = 0;
  int radius = 0;      // at most 150
  int sparkCount = 0;  // radius / 3, held within 12..50
};

// The centre of the target's picture and a radius from its height (or, for a "blankitem",
// from its hit rectangle or the bounds of its hit polygon).
HintPlacement ComputeHintPlacement(const SceneObject& target);
