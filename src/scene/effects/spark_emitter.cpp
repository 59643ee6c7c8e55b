// SparkEmitter: particle life, bursts and the one-call quad drawing.
#include "scene/effects/spark_emitter.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/random.h"
#include "platform/device.h"

namespace {

// Budgets beyond this are held to it: an effect never needs more, and the vertex array stays
// small.
constexpr int32_t kMaxSparks = 4096;

// Rounds to the nearest step, so 0.5 gives 128. The negated test also sends NaN to 0 before the
// cast, where it would be undefined, and covers the slightly negative opacity that the last step
// of a fade can leave.
uint32_t AlphaByte(float alpha) {
  if (alpha >= 1.0f) return 255;
  if (!(alpha > 0.0f)) return 0;
  return static_cast<uint32_t>(alpha * 255.0f + 0.5f);
}

}  // namespace

// Takes two numbers from the generator on every call, size first and sign second. Adding or
// dropping a call therefore shifts all later values of a seeded run.
float SparkRandomFactor() {
  float r = static_cast<float>(Random()) / 32767.0f;
  if (Random() % 2 == 0) r = -r;
  return r;
}

SparkEmitter::SparkEmitter() = default;

SparkEmitter::~SparkEmitter() = default;

bool SparkEmitter::Setup(const char16_t* texturePath, int newBudget, float interval, float base,
                         float randomPart) {
  SceneObject::Create(texturePath);
  // Cleared first, so a repeated Setup that fails leaves the emitter undrawn instead of keeping
  // the earlier success.
  ready = false;
  const bool loaded = LoadTexture(name);
  // The numbers are stored even when the texture failed. A budget of 10000 is held to 4096.
  budget = std::min(newBudget, kMaxSparks);
  emitInterval = interval;
  burstBase = base;
  burstRandom = randomPart;
  if (!loaded || budget <= 0) return false;
  // Sized, not just reserved, because Draw writes by index: a budget of 100 gives 600 vertices.
  vertices.assign(static_cast<size_t>(budget) * 6, Vertex{});
  particles.reserve(static_cast<size_t>(budget));
  ready = true;
  return true;
}

bool SparkEmitter::LoadTexture(const char16_t* path) {
  if (!texture.Load(path, "spark emitter")) return false;
  imageWidth = static_cast<int16_t>(std::min(texture.Width(), 32767));
  imageHeight = static_cast<int16_t>(std::min(texture.Height(), 32767));
  return true;
}

// The count falls only when Update removes dead particles, so the emitter finishes one update
// after its last particle dies. One that has not emitted yet also counts as finished unless it is
// persistent.
bool SparkEmitter::IsFinished() const { return !persistent && aliveCount <= 0; }

void SparkEmitter::Clear() {
  particles.clear();
  aliveCount = 0;
}

// `additive` is read live and affects particles already flying, while the other flags are copied
// at birth and reach new ones only. Fades must be switched on after this call.
void SparkEmitter::SetScaleModes(bool newAdditive, bool newGrowIn, bool newShrink) {
  additive = newAdditive;
  growIn = newGrowIn;
  shrink = newShrink;
  fadeIn = false;
  fadeOut = false;
}

void SparkEmitter::SetSpin(float newSpin, bool random) {
  spin = newSpin;
  spinRandom = random;
}

// Writes growIn and shrink just as SetScaleModes does, so the later of the two calls decides them.
void SparkEmitter::SetSize(float newSize, bool random, bool newGrowIn, bool newShrink,
                           bool newDieAtZero) {
  size = newSize;
  sizeRandom = random;
  growIn = newGrowIn;
  shrink = newShrink;
  dieAtZero = newDieAtZero;
}

void SparkEmitter::SetLifetime(float base, float randomPart) {
  lifetimeBase = base;
  lifetimeRandom = randomPart;
}

// With a base of 10, a random part of 4 and a factor of 0.6, 12.4 is cut to 12; with 95 of 100
// places taken, 5 remain. If the count is already above the budget the result is negative, which
// Emit treats as nothing to do.
int SparkEmitter::BurstSize() {
  const float wanted = burstBase + SparkRandomFactor() * burstRandom;
  // Truncation of a value outside int's range (or NaN) is undefined: hold it first.
  int n = wanted > 0.0f ? static_cast<int>(std::min(wanted, static_cast<float>(kMaxSparks))) : 0;
  if (aliveCount + n > budget) n = budget - aliveCount;
  return n;
}

// `count` must not be negative, as it is added to aliveCount even when the loop makes nothing. The
// flags are copied into each particle, so later configuration does not change its life.
size_t SparkEmitter::AddParticles(int count) {
  const size_t first = particles.size();
  for (int i = 0; i < count; ++i) {
    SparkParticle p;
    p.alive = true;
    p.alpha = fadeIn ? 0.0f : 1.0f;
    p.scale = growIn ? 0.0f : 1.0f;
    p.angle = 0.0f;
    p.age = 0.0f;
    // With the defaults of 1 and 0.5, lifetimes fall between 0.5 and 1.5 seconds.
    p.lifetime = lifetimeBase + SparkRandomFactor() * lifetimeRandom;
    p.spin = spinRandom ? spin * SparkRandomFactor() : spin;
    p.size = sizeRandom ? size * SparkRandomFactor() : size;
    p.fadingIn = fadeIn;
    p.fadeOut = fadeOut;
    p.growingIn = growIn;
    p.shrink = shrink;
    p.dieAtZero = dieAtZero;
    particles.push_back(p);
  }
  aliveCount += count;
  return first;
}

void SparkEmitter::Emit() {
  const int n = BurstSize();
  if (n <= 0) return;
  const size_t first = AddParticles(n);
  for (size_t i = first; i < particles.size(); ++i) {
    SparkParticle& p = particles[i];
    for (int axis = 0; axis < 3; ++axis) p.position[axis] = centre[axis];
    // The axes are drawn independently, so the velocities fill a square rather than a circle, and
    // a diagonal one can exceed `spread` in length.
    p.velocity[0] = SparkRandomFactor() * spread;
    p.velocity[1] = SparkRandomFactor() * spread;
    p.velocity[2] = 0.0f;
  }
}

// Scale and opacity change by 1 per second, so each full growth, shrink or fade takes one second.
// Age waits during an additive growth or a blended fade-in: an additive particle that grows, has a
// lifetime of 2 and shrinks lasts about 4 seconds.
void SparkEmitter::AgeParticle(SparkParticle& p, float dt) const {
  if (additive) {
    if (p.growingIn) {
      p.scale += dt;
      if (p.scale >= 1.0f) {
        p.scale = 1.0f;
        p.growingIn = false;
      }
      return;
    }
    p.age += dt;
    if (p.age < p.lifetime) return;
    if (!p.shrink) {
      p.alive = false;
      return;
    }
    p.scale -= dt;
    if (p.scale <= 0.0f) p.alive = false;
    return;
  }
  // Blended: opacity first.
  if (p.fadingIn) {
    p.alpha += dt;
    if (p.alpha >= 1.0f) {
      p.alpha = 1.0f;
      p.fadingIn = false;
    }
  } else {
    p.age += dt;
    if (p.age >= p.lifetime) {
      // A fade-out takes precedence over dieAtZero. Without a fade, dieAtZero leaves the end to
      // the shrinking below.
      if (p.fadeOut) {
        p.alpha -= dt;
        if (p.alpha <= 0.0f) p.alive = false;
      } else if (!p.dieAtZero) {
        p.alive = false;
      }
    }
  }
  if (!p.alive) return;
  // Then scale; a shrinking particle shrinks all its life here.
  if (p.growingIn) {
    p.scale += dt;
    if (p.scale >= 1.0f) {
      p.scale = 1.0f;
      p.growingIn = false;
    }
  } else if (p.shrink) {
    // Starts only after any growth has finished, and does not wait for the lifetime.
    p.scale -= dt;
    if (p.scale <= 0.0f) {
      // Held at 0 because a particle without dieAtZero may live on, and a negative scale would
      // draw its quad turned over.
      p.scale = 0.0f;
      if (p.dieAtZero) p.alive = false;
    }
  }
}

void SparkEmitter::Update(float dt) {
  if (!emitting) return;
  // Particles that die during an update stay in the list, and in the count, until the next one
  // starts. The survivors keep their order.
  const auto dead = std::remove_if(particles.begin(), particles.end(),
                                   [](const SparkParticle& p) { return !p.alive; });
  // Counted before erase, which invalidates these iterators.
  aliveCount -= static_cast<int32_t>(particles.end() - dead);
  particles.erase(dead, particles.end());
  for (SparkParticle& p : particles) {
    for (int axis = 0; axis < 3; ++axis) {
      p.previousPosition[axis] = p.position[axis];
      // Velocity changes before position, so acceleration already acts in the first step: from
      // rest, -10 over 0.1 seconds gives a velocity of -1 and a move of -0.1.
      p.velocity[axis] += dt * acceleration[axis];
      p.position[axis] += dt * p.velocity[axis];
    }
    p.angle += dt * p.spin;
    AgeParticle(p, dt);
  }
  emitTimer += dt;
  if (emitTimer >= emitInterval) {
    // Reset to 0, not reduced by the interval, so one update emits at most one burst: 0.25 seconds
    // at an interval of 0.1 gives one, not two. The new particles are first moved by the next
    // update.
    emitTimer = 0.0f;
    Emit();
  }
}

void SparkEmitter::Draw() {
  if (!emitting || !ready || aliveCount <= 0 || !device || !texture.Get()) return;
  // Corners A (-0.5, -0.5), B (-0.5, 0.5), C (0.5, 0.5), D (0.5, -0.5) in device space (y up),
  // drawn as (A, B, C) and (A, C, D); the picture's top edge lies along B-C.
  static constexpr float kCorner[4][2] = {
      {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  static constexpr float kTexel[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  size_t count = 0;
  for (const SparkParticle& p : particles) {
    // Only whole quads are written, and never past the array that Setup sized.
    if (count + 6 > vertices.size()) break;
    const float edge = p.size * p.scale;
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    const uint32_t color = (AlphaByte(p.alpha) << 24) | 0x00FFFFFFu;
    for (int k : kOrder) {
      const float x = kCorner[k][0] * edge, y = kCorner[k][1] * edge;
      Vertex& v = vertices[count++];
      // Rotates the corner about the quad's centre, then converts to screen pixels. The minus on y
      // turns y-up into y-down: an unrotated quad with edge 20 at (0, 0) has corner A at (502,
      // 394).
      v.x = 512.0f + p.position[0] + x * c - y * s;
      v.y = 384.0f - (p.position[1] + x * s + y * c);
      v.color = color;
      v.u = kTexel[k][0];
      v.v = kTexel[k][1];
    }
  }
  device->DrawTriangles(texture.Get(), vertices.data(), static_cast<int>(count),
                        additive ? BlendMode::Additive : BlendMode::Alpha);
}

void SparkEmitter::ReleaseDeviceObjects() { texture.Release(); }

void SparkEmitter::RestoreDeviceObjects() { texture.Restore(); }
