// ParticleSystem: the 'SYST' record, loading and its checks, the texture, sounds and dragging.
#include "scene/effects/particle_system.h"

#include <cmath>
#include <string>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "scene/type_codes.h"

namespace {

// Keeps a particle system's parameters in one table, which drives reading, saving, copying and the
// test for non-finite numbers, so a parameter missing from it takes part in none of these. Loading
// reads the record, creates the object and its texture, checks the parameters, restarts the clock
// and points and finally pre-warms; each step relies on the one before. The sound helpers share
// the `silent` flag with pre-warming, so the simulated seconds are not heard. Moving, emitting and
// drawing work on the same points and timers, which Restart resets.
#define FIELD(key, component, type, member)                                               \
  RecordField {                                                                           \
    key, component, FieldType::type, 0,                                                   \
        [](SceneObject& o) -> void* { return &(static_cast<ParticleSystem&>(o).member); } \
  }

// The entries stand in file order. The component number must agree with the array index in the
// same entry, because the key and component name the value while the accessor decides which float
// is touched.
const RecordField kSystemFields[] = {
    InRange(FIELD("particle_colour", 0, kFloat, particleColour[0]), 0, 1),
    InRange(FIELD("particle_colour", 1, kFloat, particleColour[1]), 0, 1),
    InRange(FIELD("particle_colour", 2, kFloat, particleColour[2]), 0, 1),
    FIELD("speed", 0, kFloat, speed[0]),
    FIELD("speed", 1, kFloat, speed[1]),
    FIELD("speed", 2, kFloat, speed[2]),
    InRange(FIELD("burst_count", 0, kInt16, burstCount), 0, 32767),
    FIELD("emit_interval", 0, kFloat, emitInterval),
    InRange(FIELD("draw_repeat", 0, kInt16, drawRepeat), 0, 8),
    InRange(FIELD("spread", 0, kInt16, spread), 1, 32767),
    FIELD("bounce_factor", 0, kFloat, bounceFactor),
    FIELD("max_bounces", 0, kInt16, maxBounces),
    FIELD("point_size", 0, kFloat, pointSize),
    FIELD("lifetime", 0, kFloat, lifetime),
    InRange(FIELD("motion_mode", 0, kInt16, motionMode), 0, 2),
    InRange(FIELD("pulsed", 0, kInt32, pulsed), 0, 1),
    FIELD("on_time", 0, kFloat, onTime),
    FIELD("off_time", 0, kFloat, offTime),
    InRange(FIELD("no_floor", 0, kInt32, noFloor), 0, 1),
    InRange(FIELD("pre_warm", 0, kInt32, preWarm), 0, 1),
    FIELD("sway_amount", 0, kFloat, swayAmount),
    FIELD("sway_rate", 0, kFloat, swayRate),
    FIELD("gravity", 0, kFloat, gravity),
    FIELD("fade_in_time", 0, kFloat, fadeInTime),
    FIELD("fade_out_time", 0, kFloat, fadeOutTime),
    InRange(FIELD("direction_x", 0, kInt16, directionX), 0, 2),
    InRange(FIELD("direction_y", 0, kInt16, directionY), 0, 2),
    InRange(FIELD("direction_z", 0, kInt16, directionZ), 0, 2)};

#undef FIELD

// Three colour parts, three speed parts and 22 single values make 28. A parameter added to the
// table without raising kParameterCount stops the build here.
static_assert(std::size(kSystemFields) == ParticleSystem::kParameterCount);

const RecordExtension kSystemExtension{kExtensionSYST, "system", kSystemFields,
                                       ExtensionCount::kPrefix};

// Puts "; " only between notes, so a string without notes stays empty, which Load takes as nothing
// to report.
void Note(std::string* notes, const std::string& note) {
  if (!notes->empty()) *notes += "; ";
  *notes += note;
}

}  // namespace

const RecordExtension& ParticleSystem::SystemExtension() { return kSystemExtension; }

ParticleSystem::ParticleSystem() {
  typeCode = kTypePART;
  fileGroups = kGroupPosition | kGroupRotation | kGroupCommands;
  pixelTest = 0;
}

// ReleaseAll is virtual, but called from a destructor it runs this class's version, never an
// override in a derived class.
ParticleSystem::~ParticleSystem() { ReleaseAll(); }

int ParticleSystem::Create(const char16_t* newName) {
  SceneObject::Create(newName);
  // A missing picture returns before the vertex space is reserved; the name set by the base call
  // stays.
  if (!LoadTexture(name)) return 0;
  // Two triangles of three vertices for each point: 4096 x 6 = 24576 vertices reserved up front,
  // so filling up to that many does not reallocate.
  vertices.reserve(static_cast<size_t>(kMaxParticles) * 6);
  return 1;
}

bool ParticleSystem::LoadTexture(const char16_t* path) {
  if (!texture.Load(path, "particle system")) return false;
  // The size fields are 16-bit, so it is capped before the cast: a width of 40000 becomes 32767
  // instead of wrapping to -25536.
  imageWidth = static_cast<int16_t>(texture.Width() > 32767 ? 32767 : texture.Width());
  imageHeight = static_cast<int16_t>(texture.Height() > 32767 ? 32767 : texture.Height());
  return true;
}

void ParticleSystem::ReleaseAll() {
  particles.clear();
  texture.Clear();
  vertices.clear();
  // clear alone keeps the capacity, so this asks for the large vertex block to be given back.
  vertices.shrink_to_fit();
}

void ParticleSystem::ReleaseDeviceObjects() { texture.Release(); }

void ParticleSystem::RestoreDeviceObjects() { texture.Restore(); }

int ParticleSystem::ReadRecord(TextFile* stream) {
  int ok = SceneObject::ReadRecord(stream);
  bool complete = true;
  systemRecordRead = ReadExtension(stream, *this, kSystemExtension, &complete);
  // An incomplete extension fails the record even when the base part was read well. The flag
  // starts as true, so a result of 0 from the base call is kept.
  if (!complete) ok = 0;
  return ok;
}

// The result tells only how reading went: a texture that fails to load in Create does not change
// it.
int ParticleSystem::Load(TextFile* stream) {
  const int ok = ReadRecord(stream);
  Create(name);
  if (!systemRecordRead) return ok;  // every default; no restart, no pre-warm
  // Must come before Restart, which copies the emission interval and phase lengths into the
  // timers; a non-finite interval would otherwise survive there after the parameter itself was
  // repaired.
  const std::string problems = CheckParameters();
  if (!problems.empty())
    LogMessage("particle system \"%s\": %s", ToUtf8(name).c_str(), problems.c_str());
  Restart();
  if (preWarm && particles.empty()) PreWarm();
  return ok;
}

std::string ParticleSystem::CheckParameters() {
  std::string notes;
  // Numbers that are not finite go back to their defaults.
  static const ParticleSystem defaults;
  // Runs ahead of the other checks, so their comparisons see finite numbers. For example, a
  // `gravity` of NaN goes back to 9.8 and an infinite `emitInterval` to 0.1.
  for (const RecordField& field : kSystemFields) {
    if (field.type != FieldType::kFloat) continue;
    const float value = *static_cast<float*>(field.at(*this));
    if (std::isfinite(value)) continue;
    CopyField(*this, defaults, field);
    Note(&notes, std::string(field.key) +
                     (field.component ? "[" + std::to_string(field.component) + "]" : "") +
                     " is not a finite number; the default is used");
  }
  if (spread < 1) {
    Note(&notes, "spread " + std::to_string(spread) + " is below 1; 1 is used");
    spread = 1;
  }
  if (drawRepeat < 0 || drawRepeat > kMaxDrawRepeat) {
    // The replacement is worked out before the member changes because the note names both numbers:
    // 12 is reported and becomes 8, -1 becomes 0. Zero itself is allowed.
    const int16_t held = drawRepeat < 0 ? 0 : kMaxDrawRepeat;
    Note(&notes, "draw_repeat " + std::to_string(drawRepeat) + " is outside 0.." +
                     std::to_string(kMaxDrawRepeat) + "; " + std::to_string(held) + " is used");
    drawRepeat = held;
  }
  if (burstCount < 0) {
    Note(&notes, "burst_count " + std::to_string(burstCount) + " is negative; nothing is emitted");
    burstCount = 0;
  }
  // Odd but well defined: noted only.
  if (burstCount > kMaxParticles)
    Note(&notes, "burst_count " + std::to_string(burstCount) + " passes the limit of " +
                     std::to_string(kMaxParticles) + " live points");
  if (!(emitInterval > 0))
    Note(&notes, "emit_interval is not above 0: points are emitted every frame");
  if (!(lifetime > 0)) Note(&notes, "lifetime is not above 0: points end at once");
  if (!(pointSize > 0)) Note(&notes, "point_size is not above 0: nothing is drawn");
  if (pointSize > maxPointSize)
    Note(&notes, "point_size " + std::to_string(pointSize) + " is drawn at most " +
                     std::to_string(maxPointSize) + " pixels wide");
  if (pulsed && (!(onTime > 0) || !(offTime > 0)))
    Note(&notes, "on_time or off_time is not above 0: the phases change every frame");
  return notes;
}

void ParticleSystem::Save(RecordWriter& out) {
  SceneObject::Save(out);
  // Follows the base record, the same order in which ReadRecord reads them. It is called even when
  // the last record read had no extension.
  WriteExtension(out, *this, kSystemExtension);
}

void ParticleSystem::CopyFrom(const SceneObject& other) {
  SceneObject::CopyFrom(other);
  // The field accessors cast to ParticleSystem without checking, so another kind of object must
  // not reach them. Restart still runs in that case.
  if (dynamic_cast<const ParticleSystem*>(&other))
    for (const RecordField& field : kSystemFields) CopyField(*this, other, field);
  Restart();
}

void ParticleSystem::SetActive(int flag) {
  SceneObject::SetActive(flag);
  // Visibility is asked after the base call, so it reflects the new state. The phase counts only
  // for a pulsed system, since Restart leaves phaseOn false for the others.
  if (flag && IsVisible() && (!pulsed || phaseOn))
    PlaySound();
  else
    StopSound();
}

// Each call adds only the distance since the previous one, because the grab point moves along.
// From (100, 200) to (110, 190), x grows by 10 and z shrinks by 10. A locked object keeps both its
// position and its grab point.
void ParticleSystem::DragTo(int16_t x, int16_t y) {
  if (locked) return;
  position[0] += x - grabPoint[0];
  position[2] += y - grabPoint[1];
  grabPoint[0] = x;
  grabPoint[1] = y;
}

void ParticleSystem::PlaySound() {
  if (silent || !soundSystem || soundFile[0] == 0) return;
  // A looping sound may already be running (Show starts looping sounds): never twice.
  if (soundLoop && soundSystem->IsSoundPlaying(soundFile)) return;
  soundSystem->PlaySoundFile(soundFile, soundLoop, nullptr);
}

void ParticleSystem::StopSound() {
  if (silent || !soundSystem || soundFile[0] == 0) return;
  soundSystem->StopSoundFile(soundFile);
}

// Leaves the sound alone. The timers are set from the current parameters, so changes to those must
// be made first.
void ParticleSystem::Restart() {
  particles.clear();
  emitTimer = emitInterval;
  clock = 0.0f;
  phaseOn = false;
  phaseTimer = 0.0f;
  if (pulsed) {
    // The lowest random bit picks the phase, and the timer gets that phase's full length: with the
    // defaults, 3 seconds on or 5 seconds off.
    phaseOn = (Random() & 1) != 0;
    phaseTimer = phaseOn ? onTime : offTime;
  }
}

void ParticleSystem::PreWarm() {
  // Update does nothing for a hidden system, so both flags are forced on and put back afterwards.
  // They are set directly because SetActive would also start or stop the sound.
  const int32_t savedActive = active, savedShown = shown;
  active = 1;
  shown = 1;
  silent = true;
  // 4.5 / 0.01 gives 450 updates; rounding keeps that count even if the float division lands
  // slightly below it.
  const int steps = static_cast<int>(std::lround(kPreWarmSeconds / kPreWarmStep));
  for (int i = 0; i < steps; ++i) Update(kPreWarmStep);
  silent = false;
  active = savedActive;
  shown = savedShown;
}
