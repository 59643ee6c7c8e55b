// ParticleSystem ('PART'): a scene object that emits many small textured points: sparks,
// dust, bubbles, drips, falling flakes.
//
// The scene's object list makes one for every 'PART' record; its parameters come from the
// record's 'SYST' extension and its picture is its name. Three motions exist:
//   - ballistic: launched upward in a 45-degree cone, falling under `gravity`, bouncing on the
//     floor line y = 0 with `bounceFactor` of their speed until `maxBounces` is used up (or
//     bouncing when `lifetime` has passed since the last launch);
//   - static: points scattered around the emitter that only age and vanish after `lifetime`;
//   - drift: every point moves at the one velocity `speed` and vanishes below y = -300.
// Emission adds `burstCount` points every `emitInterval` seconds, at most kMaxParticles alive.
// A pulsed system alternates `onTime` seconds of emission with `offTime` seconds without, the
// first phase chosen at random; its own sound (the object's `soundFile`) plays with the on
// phases and stops with the off phases. A system that is not pulsed plays its sound while it is
// active (SetActive).
//
// Space: positions are in particle space, one unit one screen pixel, x to the right and y up
// from the screen centre, z the depth (-100 to 10000 are drawn). Static emitters take their own
// position in screen pixels (top-left origin) and convert it; the others take it in particle
// space as it is. Screen x = x + 512, screen y = 384 - y.
//
// Drawing: each point is a textured square centred on it, `pointSize` pixels wide for static
// systems and pointSize x 768 / (distance of the point from the eye at the origin) for the
// others, never more than maxPointSize (64). All points go to the renderer in one DrawTriangles
// call, additive or (with `pixelTest` set) alpha-blended, each `drawRepeat` times over, which
// brightens it under additive blending. A point's opacity follows `fadeInTime` after launch and
// `fadeOutTime` before its lifetime ends, and never exceeds the object's own `alpha`. A static
// system whose sway moves its points at most 20 pixels a second is an ambient effect
// (Renderer::DrawAmbientTriangles): a window may show its slow changes at a lower rate.
//
// Life cycle: hidden systems (command "hide") keep their points and their clock stands still;
// "show" resumes them. The object fades of the command interpreter do not touch them. A device
// reset destroys only the texture, which is made again: no point is lost.
//
// Bad data: Load repairs impossible parameters (non-finite numbers, a spread below 1, negative
// or excessive repeats, negative bursts) with one log line per record, and notes odd but
// harmless ones in the same line. Per frame the work never exceeds kMaxParticles points (times
// kMaxDrawRepeat when drawing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/renderer.h"
#include "scene/effects/effect_texture.h"
#include "scene/record_fields.h"
#include "scene/scene_object.h"

enum class ParticleMotion { Ballistic, Static, Drift };

struct Particle {
  int16_t bounces = 0;
  float position[3] = {0, 0, 0};  // particle space
  float velocity[3] = {0, 0, 0};
  float origin[3] = {0, 0, 0};          // where it was launched or last bounced
  float launchVelocity[3] = {0, 0, 0};  // its velocity then
  float launchTime = 0.0f;              // the system's clock then
  bool dead = false;                    // removed at the end of this update
  float swayPhase = 0.0f;
};

class ParticleSystem : public SceneObject {
 public:
  static constexpr int kMaxParticles = 4096;
  static constexpr int kParameterCount = 28;
  static constexpr int16_t kMaxDrawRepeat = 8;
  static constexpr float kPreWarmSeconds = 4.5f;
  static constexpr float kPreWarmStep = 0.01f;

  ParticleSystem();
  ~ParticleSystem() override;

  // Names the system and loads its texture: 0 when the picture is missing (the system then
  // never draws; its updates still run), else 1.
  int Create(const char16_t* newName) override;
  void Draw() override;
  // Moves, ages and emits; nothing while not visible. Object fades are not applied.
  void Update(float dt) override;
  bool RunsFades() const override { return false; }
  int ReservedQuery() override { return 0; }
  // Horizontal drags move x; vertical drags change the depth z.
  void DragTo(int16_t x, int16_t y) override;
  void CopyFrom(const SceneObject& other) override;
  void Save(RecordWriter& out) override;
  // The record, then Create; with a 'SYST' extension also the parameter check, Restart and,
  // when wanted, the pre-warm.
  int Load(TextFile* stream) override;
  // The base behaviour, then the sound: played when the system becomes active, is visible and
  // is not in an off phase; otherwise stopped.
  void SetActive(int flag) override;
  void ReleaseDeviceObjects() override;  // the texture goes; the points stay
  void RestoreDeviceObjects() override;  // the texture is made again
  // The base record and the optional 'SYST' extension; no texture is loaded.
  int ReadRecord(TextFile* stream) override;

  // --- Appended operations ---
  virtual bool LoadTexture(const char16_t* path);
  // Deletes every point and the texture.
  virtual void ReleaseAll();

  // Forgets every point and starts the clock, the emission and (pulsed) a random phase anew.
  void Restart();
  // Runs 4.5 seconds of updates at once, as if the system had been visible all along. Sounds
  // stay silent meanwhile.
  void PreWarm();
  // Repairs impossible parameters; returns what it found, "" when nothing (for the log).
  std::string CheckParameters();

  ParticleMotion Motion() const;
  bool HasSystemRecord() const { return systemRecordRead; }
  const std::vector<Particle>& Particles() const { return particles; }
  Texture* SystemTexture() const { return texture.Get(); }
  // The square a point is drawn as: its centre on screen and its edge in pixels. False when
  // the point is not drawn (outside the depth range, no size, not a finite place).
  bool PointSquare(const Particle& particle, float* screenX, float* screenY, float* edge) const;
  // The opacity 0..1 of a point, from its fades and the object's alpha.
  float PointOpacity(const Particle& particle) const;

  // The 'SYST' extension: the 28 parameters in file order.
  static const RecordExtension& SystemExtension();

  // --- Parameters (the 'SYST' extension, in file order) ---
  float particleColour[3] = {1, 1, 1};  // vertex colour, 0..1
  float speed[3] = {10, 50, 10};        // ballistic: launch speed per axis; drift: velocity
  int16_t burstCount = 5;               // points per emission
  float emitInterval = 0.1f;            // seconds between emissions
  int16_t drawRepeat = 1;               // copies drawn per point
  int16_t spread = 1;                   // emitter half-width
  float bounceFactor = 0.25f;           // speed kept at a bounce; <= 0: no bounce
  int16_t maxBounces = 3;
  float pointSize = 4.0f;  // pixels
  float lifetime = 99.0f;  // seconds
  int16_t motionMode = 0;  // 0 ballistic, 1 static, 2 drift, others ballistic
  int32_t pulsed = 0;
  float onTime = 3.0f;
  float offTime = 5.0f;
  int32_t noFloor = 0;  // ballistic points fall through y = 0
  int32_t preWarm = 1;
  float swayAmount = 0.0f;  // horizontal sway amplitude; <= 0: none
  float swayRate = 0.0f;    // radians per second
  float gravity = 9.8f;
  float fadeInTime = 0.0f;
  float fadeOutTime = 0.0f;
  int16_t directionX = 0;  // launch sign: 0 either, 1 positive, 2 negative
  int16_t directionY = 1;  // 1 upward, 2 downward, 0 random
  int16_t directionZ = 0;

  // --- Run-time state ---
  float clock = 0.0f;  // the system's own time
  float emitTimer = 0.0f;
  bool phaseOn = false;  // pulsed: emitting now
  float phaseTimer = 0.0f;

 private:
  void MoveParticles(float dt);
  void UpdatePulse(float dt);
  void EmitBurst();
  void Launch(Particle& particle);
  void PlaySound();
  void StopSound();

  std::vector<Particle> particles;  // in creation order
  EffectTexture texture;
  std::vector<Vertex> vertices;   // reused every frame
  bool systemRecordRead = false;  // the last ReadRecord found a 'SYST' extension
  bool silent = false;            // pre-warming: no sounds
};
