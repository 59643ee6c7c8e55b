// HintRing: the ring of sparkles that turns around the object a hint points at.
//
// A SparkEmitter whose bursts place every particle on a circle about the centre, one after the
// other at equal steps of the circle, standing still. MakeHintRing builds the ring the screen
// shows for a hint: `sparkCount` sparks (12 to 50) of the picture "scenes\particles\magic07.tga",
// 25 pixels wide, each turning at up to 2.25 radians a second either way, drawn additively.
// They stay for 999 seconds, then shrink for a second and die together, and the next update
// places a fresh set: a ring never finishes by itself while it emits. Stopping it
// (StopEffect) freezes and hides it; it then still holds its sparks, so it stays with its
// screen until the screen goes.
#pragma once

#include <memory>

#include "scene/effects/hint_placement.h"
#include "scene/effects/spark_emitter.h"

class HintRing : public SparkEmitter {
 public:
  // The centre in screen pixels and the radius in pixels.
  HintRing(float screenX, float screenY, float newRadius);

  // One burst, each new particle on the circle at the next step of 2 pi / n.
  void Emit() override;

  float radius = 0.0f;
  float ringAngle = 0.0f;  // where the next particle goes, radians
};

// The hint's picture.
inline constexpr const char16_t* kHintRingTexture = u"scenes\\particles\\magic07.tga";

// The ring for a hint at `placement` (radius held to 150, count to 12..50), set up and with its
// first set of sparks emitted. It is returned even when its picture is missing (it then draws
// nothing), so the screen's bookkeeping does not depend on the data.
std::unique_ptr<ScreenEffect> MakeHintRing(const HintPlacement& placement);
