// ParticleSystem: the per-frame update, pulsed phases and the launch of new points.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/random.h"
#include "scene/effects/particle_system.h"

namespace {

// A random integer in [-s, s): the generator's value modulo 2s, minus s. A spread below 1
// has no range and counts as 1.
int Offset(int16_t spread) {
  const int s = spread < 1 ? 1 : spread;
  return Random() % (2 * s) - s;
}

// A random number between 0 and 1.
float Unit() { return static_cast<float>(Random()) / 32767.0f; }

// Forces the sign of a launch component: 1 positive, 2 negative, anything else as it is.
float Signed(float value, int16_t direction) {
  if (direction == 1) return std::fabs(value);
  if (direction == 2) return -std::fabs(value);
  return value;
}

}  // namespace

ParticleMotion ParticleSystem::Motion() const {
  switch (motionMode) {
    case 1:
      return ParticleMotion::Static;
    case 2:
      return ParticleMotion::Drift;
    default:
      return ParticleMotion::Ballistic;
  }
}

void ParticleSystem::Update(float dt) {
  if (!IsVisible()) return;  // hidden: the points and the clock stand still
  clock += dt;
  MoveParticles(dt);
  std::erase_if(particles, [](const Particle& p) { return p.dead; });
  if (pulsed) {
    UpdatePulse(dt);
    if (!phaseOn) return;
  }
  emitTimer -= dt;
  if (emitTimer > 0.0f) return;
  emitTimer = emitInterval;
  EmitBurst();
}

void ParticleSystem::MoveParticles(float dt) {
  const ParticleMotion motion = Motion();
  for (Particle& p : particles) {
    p.swayPhase += dt * swayRate;
    switch (motion) {
      case ParticleMotion::Static:
        if (clock - p.launchTime > lifetime) p.dead = true;
        break;
      case ParticleMotion::Drift:
        for (int axis = 0; axis < 3; ++axis) p.position[axis] += dt * speed[axis];
        if (p.position[1] < -300.0f) p.dead = true;
        break;
      case ParticleMotion::Ballistic: {
        const float t = clock - p.launchTime;
        p.position[0] = p.origin[0] + p.launchVelocity[0] * t;
        p.position[2] = p.origin[2] + p.launchVelocity[2] * t;
        p.position[1] = p.origin[1] + p.launchVelocity[1] * t - 0.5f * gravity * t * t;
        p.velocity[1] = p.launchVelocity[1] - gravity * t;
        if (!((p.position[1] < 0.0f && !noFloor) || t > lifetime)) break;
        // A bounce: launched again from the floor with a share of its speed, or the end.
        if (bounceFactor <= 0.0f || p.bounces >= maxBounces) {
          p.dead = true;
          break;
        }
        p.origin[0] = p.position[0];
        p.origin[1] = 0.0f;
        p.origin[2] = p.position[2];
        for (int axis = 0; axis < 3; ++axis) {
          p.launchVelocity[axis] *= bounceFactor;
          p.position[axis] = p.origin[axis];
          p.velocity[axis] = p.launchVelocity[axis];
        }
        p.launchTime = clock;
        ++p.bounces;
        break;
      }
    }
  }
}

void ParticleSystem::UpdatePulse(float dt) {
  phaseTimer -= dt;
  if (phaseTimer > 0.0f) return;
  phaseOn = !phaseOn;
  if (phaseOn) {
    phaseTimer = onTime;
    PlaySound();
  } else {
    phaseTimer = offTime;
    StopSound();
  }
}

void ParticleSystem::EmitBurst() {
  const int room = kMaxParticles - static_cast<int>(particles.size());
  const int count = std::min<int>(burstCount, room);
  for (int i = 0; i < count; ++i) {
    Particle& p = particles.emplace_back();
    p.bounces = 0;
    p.dead = false;
    p.launchTime = clock;
    p.swayPhase = clock;
    Launch(p);
  }
}

void ParticleSystem::Launch(Particle& p) {
  const float* at = position;  // the emitter
  switch (Motion()) {
    case ParticleMotion::Static: {
      // The emitter stands in screen pixels; the point goes to particle space.
      p.origin[0] = at[0] + static_cast<float>(Offset(spread)) - 512.0f;
      p.origin[1] = 383.0f - (at[1] + static_cast<float>(Offset(spread)));
      p.origin[2] = 0.0f;
      break;
    }
    case ParticleMotion::Drift:
      p.origin[0] = at[0] + static_cast<float>(Offset(spread));
      p.origin[1] = at[1];
      p.origin[2] = at[2];
      break;
    case ParticleMotion::Ballistic: {
      p.origin[0] = at[0] + static_cast<float>(Offset(spread));
      p.origin[1] = at[1];
      p.origin[2] = at[2] + static_cast<float>(Offset(spread));
      const float a = Unit() * 2.0f * std::numbers::pi_v<float>;  // about the vertical
      const float b = Unit() * std::numbers::pi_v<float> / 4.0f;  // away from it
      float r = Unit();
      if (r < 0.5f) r += 0.5f;
      float* v = p.launchVelocity;
      v[0] = Signed(std::cos(a) * speed[0] * std::sin(b), directionX);
      v[2] = Signed(std::sin(a) * std::sin(b) * speed[2], directionZ);
      v[1] = r * speed[1] * std::cos(b);
      if (directionY == 2 || (directionY == 0 && Random() % 2 == 1)) v[1] = -v[1];
      for (int axis = 0; axis < 3; ++axis) p.velocity[axis] = v[axis];
      break;
    }
  }
  for (int axis = 0; axis < 3; ++axis) p.position[axis] = p.origin[axis];
}
