// SparkEmitter: a small emitter of textured, spinning quads that a screen owns as an effect.
//
// It is separate from the particle systems placed in scene files (particle_system.h): a screen
// makes one, configures it, lets it emit and keeps it in its effects (screen_effect.h), which
// update and draw it and delete it once it is finished. It is a SceneObject too, so it has the
// object's name, position and picture size, but it is never read from a scene file and takes no
// part in a scene's object list (it draws whether or not it is "active").
//
// Space: particle positions are in device space, x to the right and y up with 0 at the screen
// centre (screen x - 512, 384 - screen y); Draw turns them into screen pixels.
//
// Life of a particle: it ages and, once its lifetime is over, goes in one of the ways the
// emitter gave it at birth:
//   - additive emitters animate scale: grow in from 0 (growIn), then after the lifetime either
//     shrink to 0 (shrink) or vanish at once;
//   - blended emitters animate opacity: fade in (fadeIn), then after the lifetime fade out
//     (fadeOut) or vanish at once unless dieAtZero keeps them; besides, a shrinking particle
//     shrinks all its life and with dieAtZero dies when its scale reaches 0.
// Every update emits a burst once `emitInterval` seconds have gathered; a burst never takes the
// emitter past its `budget`.
//
// Drawing: all particles in one DrawTriangles call (two triangles each, white with the
// particle's opacity), additive or alpha-blended. Stopping (StopEffect) freezes and hides the
// particles; a stopped emitter that still holds particles is not finished.
//
// Random numbers come from the program's generator (base/random.h), so a seeded run repeats.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/renderer.h"
#include "scene/effects/effect_texture.h"
#include "scene/effects/screen_effect.h"
#include "scene/scene_object.h"

struct SparkParticle {
  float position[3] = {0, 0, 0};          // device space
  float previousPosition[3] = {0, 0, 0};  // before the last update
  float velocity[3] = {0, 0, 0};          // units per second
  bool alive = true;
  bool fadingIn = false;
  bool fadeOut = false;
  bool growingIn = false;
  bool shrink = false;
  bool dieAtZero = false;
  float alpha = 1.0f;     // 0..1
  float size = 1.0f;      // quad edge in pixels at scale 1
  float scale = 1.0f;     // 0..1
  float age = 0.0f;       // seconds
  float lifetime = 0.0f;  // seconds
  float angle = 0.0f;     // roll, radians
  float spin = 0.0f;      // radians per second
};

// A factor between -1 and 1: rand / 32767, negated when a second value is even.
float SparkRandomFactor();

class SparkEmitter : public SceneObject, public ScreenEffect {
 public:
  SparkEmitter();
  ~SparkEmitter() override;

  // Ages, moves and kills the particles, then emits when the interval has gathered. Nothing
  // at all while not emitting.
  void Update(float dt) override;
  bool RunsFades() const override { return false; }  // its particles have their own opacity
  void Draw() override;
  void ReleaseDeviceObjects() override;  // the texture goes; the particles stay
  void RestoreDeviceObjects() override;  // the texture is made again

  // --- ScreenEffect ---
  // True when not persistent and no particle is left.
  bool IsFinished() const override;
  // Stops emitting: the particles freeze and are no longer drawn.
  void StopEffect() override { emitting = false; }

  // --- Appended operations ---

  // Names the emitter after `texturePath`, loads the texture and stores the numbers. False
  // when the texture cannot be made or `newBudget` is 0 or less (the emitter then never draws).
  virtual bool Setup(const char16_t* texturePath, int newBudget, float interval, float base,
                     float randomPart);
  // Loads the texture; the object's image size becomes the picture's.
  virtual bool LoadTexture(const char16_t* path);
  // One burst: burstBase + r x burstRandom particles (truncated, kept within the budget),
  // starting at `centre` with a random speed of up to `spread` on x and y.
  virtual void Emit();
  // Deletes every particle.
  virtual void Clear();

  // --- Configuration ---
  // Also clears fadeIn and fadeOut.
  void SetScaleModes(bool newAdditive, bool newGrowIn, bool newShrink);
  void SetSpin(float newSpin, bool random);
  void SetSize(float newSize, bool random, bool newGrowIn, bool newShrink, bool newDieAtZero);
  void SetLifetime(float base, float randomPart);

  const std::vector<SparkParticle>& Particles() const { return particles; }
  Texture* EffectTextureHandle() const { return texture.Get(); }

  float centre[3] = {0, 0, 0};        // emission point, device space
  float acceleration[3] = {0, 0, 0};  // added to every velocity per second
  bool emitting = true;
  bool persistent = false;  // never counts as finished
  bool additive = false;    // additive blending; particles animate by scale
  bool fadeIn = false;
  bool fadeOut = false;
  bool growIn = false;
  bool shrink = false;
  bool dieAtZero = false;
  float emitTimer = 0.0f;
  float emitInterval = 0.0f;
  float burstBase = 0.0f;
  float burstRandom = 0.0f;
  float lifetimeBase = 1.0f;
  float lifetimeRandom = 0.5f;
  float spin = 0.0f;
  bool spinRandom = false;
  float size = 1.0f;
  bool sizeRandom = false;
  float spread = 0.0f;
  int32_t budget = 0;
  int32_t aliveCount = 0;

 protected:
  // Appends `count` particles with the emitter's life settings; the caller places them.
  // Returns the index of the first new one.
  size_t AddParticles(int count);
  // The burst size for the next Emit, within the budget (0 or less: nothing to emit).
  int BurstSize();

  std::vector<SparkParticle> particles;

 private:
  void AgeParticle(SparkParticle& particle, float dt) const;

  EffectTexture texture;
  std::vector<Vertex> vertices;  // 6 per budgeted particle
  bool ready = false;            // Setup succeeded
};
