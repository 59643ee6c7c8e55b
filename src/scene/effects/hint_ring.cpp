// HintRing: sparks placed round a circle, and the ring a hint shows.
#include "scene/effects/hint_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Builds a ring of still sparks from a placement. The constructor turns the pixel centre into
// coordinates whose origin is screen point (512, 384) with y upward, and Emit sets each burst
// round that centre. MakeHintRing applies its settings first and calls Emit last, so the ring
// comes back with its sparks in place.
HintRing::HintRing(float screenX, float screenY, float newRadius) : radius(newRadius) {
  centre[0] = screenX - 512.0f;
  centre[1] = 384.0f - screenY;
  centre[2] = 0.0f;
  position[0] = screenX;
  position[1] = screenY;
}

void HintRing::Emit() {
  const int n = BurstSize();
  if (n <= 0) return;
  constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
  const float step = kTurn / static_cast<float>(n);
  const size_t first = AddParticles(n);
  // Only the new particles are placed, and ringAngle carries over between bursts. With 12 sparks
  // each step is 30 degrees.
  for (size_t i = first; i < particles.size(); ++i) {
    SparkParticle& p = particles[i];
    p.position[0] = centre[0] + radius * std::cos(ringAngle);
    p.position[1] = centre[1] + radius * std::sin(ringAngle);
    p.position[2] = centre[2];
    p.velocity[0] = p.velocity[1] = p.velocity[2] = 0.0f;
    ringAngle += step;
    if (ringAngle > kTurn) ringAngle = 0.0f;
  }
}

std::unique_ptr<ScreenEffect> MakeHintRing(const HintPlacement& placement) {
  const int count = std::clamp(placement.sparkCount, 12, 50);
  const float radius = static_cast<float>(std::min(placement.radius, 150));
  auto ring = std::make_unique<HintRing>(static_cast<float>(placement.centreX),
                                         static_cast<float>(placement.centreY), radius);
  ring->Setup(kHintRingTexture, count, 0.0f, static_cast<float>(count), 0.0f);
  ring->SetSize(25.0f, false, false, false, false);
  ring->SetScaleModes(true, false, true);
  ring->SetSpin(2.25f, true);
  ring->SetLifetime(999.0f, 0.0f);
  ring->Emit();
  return ring;
}
