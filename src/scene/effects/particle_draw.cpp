// ParticleSystem: drawing the points as textured squares, all in one call.
//
// The points were sprites of a fixed size on screen (static systems) or one that falls with
// the distance from the eye (the others); here each is a square of that size centred on the
// point, with the whole texture on it, so what a scene shows does not depend on the renderer
// having point sprites.
#include <cmath>

#include "base/globals.h"
#include "platform/device.h"
#include "scene/effects/particle_system.h"

namespace {

// The depth range the projection keeps: points nearer or farther are not drawn.
constexpr float kNearZ = -100.0f;
constexpr float kFarZ = 10000.0f;
// The viewport height the size of distant points is measured against.
constexpr float kViewHeight = 768.0f;
// The fastest sway (pixels a second) of points drawn as an ambient effect.
constexpr float kAmbientSwaySpeed = 20.0f;

uint32_t ColourByte(float value) {
  if (value >= 1.0f) return 255;
  if (!(value > 0.0f)) return 0;
  return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

}  // namespace

float ParticleSystem::PointOpacity(const Particle& p) const {
  float f = 1.0f;
  const float t = clock - p.launchTime;
  if (fadeInTime != 0.0f && t <= fadeInTime)
    f = t / fadeInTime;
  else if (fadeOutTime != 0.0f && t >= lifetime - fadeOutTime)
    f = (fadeOutTime - (t - (lifetime - fadeOutTime))) / fadeOutTime;
  if (alpha != 255) f = std::fmin(f, static_cast<float>(alpha) / 255.0f);
  return f;
}

bool ParticleSystem::PointSquare(const Particle& p, float* screenX, float* screenY,
                                 float* edge) const {
  float x = p.position[0];
  const float y = p.position[1], z = p.position[2];
  if (swayAmount > 0.0f) x += std::sin(p.swayPhase) * swayAmount;
  if (!(z >= kNearZ && z <= kFarZ)) return false;  // also refuses NaN
  const float largest = maxPointSize > 0.0f ? maxPointSize : 0.0f;
  float size = pointSize;
  if (Motion() != ParticleMotion::Static) {
    const float distance = std::sqrt(x * x + y * y + z * z);
    size = distance > 0.0f ? pointSize * kViewHeight / distance : largest;
  }
  size = std::fmin(size, largest);
  if (!(size > 0.0f) || !std::isfinite(x) || !std::isfinite(y)) return false;
  *screenX = x + 512.0f;
  *screenY = 384.0f - y;
  *edge = size;
  return true;
}

void ParticleSystem::Draw() {
  if (!IsVisible() || !device || !texture.Get()) return;
  const int repeat =
      drawRepeat < 0 ? 0 : (drawRepeat > kMaxDrawRepeat ? kMaxDrawRepeat : drawRepeat);
  if (repeat == 0 || particles.empty()) return;
  const uint32_t rgb = (ColourByte(particleColour[0]) << 16) |
                       (ColourByte(particleColour[1]) << 8) | ColourByte(particleColour[2]);
  vertices.clear();
  for (const Particle& p : particles) {
    float cx, cy, edge;
    if (!PointSquare(p, &cx, &cy, &edge)) continue;
    const float h = edge * 0.5f;
    const float left = cx - h, right = cx + h, top = cy - h, bottom = cy + h;
    if (right < 0.0f || left > kScreenWidth || bottom < 0.0f || top > kScreenHeight) continue;
    const uint32_t color = (ColourByte(PointOpacity(p)) << 24) | rgb;
    const Vertex quad[6] = {{left, top, color, 0, 0},     {right, top, color, 1, 0},
                            {right, bottom, color, 1, 1}, {left, top, color, 0, 0},
                            {right, bottom, color, 1, 1}, {left, bottom, color, 0, 1}};
    for (int copy = 0; copy < repeat; ++copy) vertices.insert(vertices.end(), quad, quad + 6);
  }
  if (vertices.empty()) return;
  const BlendMode blend = pixelTest ? BlendMode::Alpha : BlendMode::Additive;
  // Static points only fade and sway; while the sway is slow their picture changes little
  // from frame to frame, and a window may show it at a lower rate.
  const float swaySpeed = swayAmount > 0.0f ? std::fabs(swayAmount * swayRate) : 0.0f;
  const bool ambient = Motion() == ParticleMotion::Static && swaySpeed <= kAmbientSwaySpeed;
  if (ambient)
    device->DrawAmbientTriangles(texture.Get(), vertices.data(), static_cast<int>(vertices.size()),
                                 blend);
  else
    device->DrawTriangles(texture.Get(), vertices.data(), static_cast<int>(vertices.size()), blend);
}
