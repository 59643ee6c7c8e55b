// SparkEmitter and HintRing: the ring's placement, count, turning and drawing, stopping, the
// life modes of the particles, bursts within the budget, device resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "effects_fixture.h"
#include "scene/effects/hint_ring.h"
#include "scene/effects/spark_emitter.h"

namespace {

// Checks the hint ring and its base emitter by stepping time by hand and reading their particles
// and the triangle calls the test renderer records. MakeHintRing hands back a ring whose sparks
// are already emitted, so ring tests can inspect them at once. Base emitter tests set the mode
// flags first, then call Setup, SetLifetime and Emit, and only then Update and Draw. The recorded
// draws build up in the shared fixture renderer, so a test that counts one draw clears the list
// first or has drawn nothing before.
constexpr float kPi = std::numbers::pi_v<float>;

HintPlacement Placement(int x, int y, int radius, int count) {
  HintPlacement place;
  place.centreX = x;
  place.centreY = y;
  place.radius = radius;
  place.sparkCount = count;
  return place;
}

// The unique_ptr keeps ownership, so the reference is good only while the passed effect lives.
HintRing& AsRing(const std::unique_ptr<ScreenEffect>& effect) {
  auto* ring = dynamic_cast<HintRing*>(effect.get());
  EXPECT_NE(ring, nullptr);
  return *ring;
}

using HintRingTest = EffectTest;

TEST_F(HintRingTest, SparksSitStillOnTheCircleAtEqualSteps) {
  auto effect = MakeHintRing(Placement(300, 200, 90, 30));
  HintRing& ring = AsRing(effect);
  ASSERT_EQ(ring.Particles().size(), 30u);
  EXPECT_EQ(ring.aliveCount, 30);
  // Device space: x - 512, 384 - y.
  const float cx = 300 - 512.0f, cy = 384 - 200.0f;
  // The centre becomes (-212, 184) and 30 sparks stand 12 degrees apart, so spark 0 lies at (-122,
  // 184).
  for (size_t i = 0; i < 30; ++i) {
    const SparkParticle& p = ring.Particles()[i];
    const float angle = 2 * kPi * static_cast<float>(i) / 30;
    EXPECT_NEAR(p.position[0], cx + 90 * std::cos(angle), 0.01f) << i;
    EXPECT_NEAR(p.position[1], cy + 90 * std::sin(angle), 0.01f) << i;
    EXPECT_EQ(p.velocity[0], 0.0f);
    EXPECT_EQ(p.velocity[1], 0.0f);
    EXPECT_EQ(p.size, 25.0f);
  }
  // Copied by value, because Update works on the ring's own list. The 100 frames add up to 5
  // seconds, far short of the 999-second lifetime, so neither death nor a new burst may show up
  // here.
  std::vector<SparkParticle> before = ring.Particles();
  for (int frame = 0; frame < 100; ++frame) ring.Update(0.05f);
  ASSERT_EQ(ring.Particles().size(), 30u) << "no new sparks while the set lives";
  for (size_t i = 0; i < 30; ++i) {
    // Exact comparison is right here: with zero velocity the positions must not pick up even a
    // rounding error.
    EXPECT_EQ(ring.Particles()[i].position[0], before[i].position[0]);
    EXPECT_EQ(ring.Particles()[i].position[1], before[i].position[1]);
  }
}

TEST_F(HintRingTest, CountAndRadiusAreHeldToTheirLimits) {
  // The count is raised to 12 or cut to 50, while the radius has only its cap of 150 tested: 5
  // sparks become 12 but radius 30 stays 30, and 300 with 100 sparks becomes 150 with 50. The last
  // case lies inside the limits and passes unchanged.
  struct Case {
    int radius, count;
    size_t sparks;
    float radiusUsed;
  } cases[] = {{30, 5, 12, 30}, {300, 100, 50, 150}, {60, 20, 20, 60}};
  for (const Case& c : cases) {
    // Screen point (512, 384) is the origin of device space, so a spark's distance from the origin
    // is the radius itself.
    auto effect = MakeHintRing(Placement(512, 384, c.radius, c.count));
    HintRing& ring = AsRing(effect);
    EXPECT_EQ(ring.Particles().size(), c.sparks) << c.count;
    EXPECT_EQ(ring.radius, c.radiusUsed);
    EXPECT_NEAR(std::hypot(ring.Particles()[0].position[0], ring.Particles()[0].position[1]),
                c.radiusUsed, 0.01f);
  }
}

TEST_F(HintRingTest, EachSparkTurnsAtItsOwnRateEitherWay) {
  auto effect = MakeHintRing(Placement(400, 400, 60, 40));
  HintRing& ring = AsRing(effect);
  std::set<float> spins;
  bool clockwise = false, counter = false;
  for (const SparkParticle& p : ring.Particles()) {
    EXPECT_LE(std::fabs(p.spin), 2.25f);
    spins.insert(p.spin);
    clockwise |= p.spin < 0;
    counter |= p.spin > 0;
  }
  // Asking for more than 30 distinct values among 40 sparks leaves room for a few chance repeats.
  EXPECT_GT(spins.size(), 30u) << "spins are random, not one shared value";
  EXPECT_TRUE(clockwise && counter);
  // Sparks start at angle 0, so after one half-second step the angle is the spin times 0.5, at
  // most 1.125 radians either way.
  ring.Update(0.5f);
  for (const SparkParticle& p : ring.Particles()) EXPECT_FLOAT_EQ(p.angle, p.spin * 0.5f);
}

TEST_F(HintRingTest, TheSameSeedGivesTheSameRing) {
  SeedRandom(77);
  auto first = MakeHintRing(Placement(400, 400, 60, 20));
  // Seeding again is what makes the rings match: building the first ring has already drawn from
  // the random sequence, and the second would otherwise carry on from there.
  SeedRandom(77);
  auto second = MakeHintRing(Placement(400, 400, 60, 20));
  for (size_t i = 0; i < 20; ++i)
    EXPECT_EQ(AsRing(first).Particles()[i].spin, AsRing(second).Particles()[i].spin);
}

TEST_F(HintRingTest, DrawsEverySparkInOneAdditiveCall) {
  auto effect = MakeHintRing(Placement(300, 200, 90, 30));
  HintRing& ring = AsRing(effect);
  // Gives the sparks an angle other than zero; without it the check of the turned corners would
  // not tell turning from no turning.
  ring.Update(0.2f);
  renderer.triangleDraws.clear();
  effect->Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  const auto& draw = renderer.triangleDraws[0];
  EXPECT_EQ(draw.blend, BlendMode::Additive);
  EXPECT_NE(draw.texture, 0);
  ASSERT_EQ(draw.vertices.size(), 30u * 6);
  for (size_t i = 0; i < 30; ++i) {
    // Each spark owns six consecutive vertices in the order A, B, C, A, C, D, in the same order as
    // the particle list. So q[0] and q[3] are corner A, and q[2] and q[4] are corner C.
    const Vertex* q = &draw.vertices[i * 6];
    const SparkParticle& p = ring.Particles()[i];
    // Two triangles (A, B, C) and (A, C, D) of one square centred on the spark, on screen.
    EXPECT_EQ(q[0].x, q[3].x);
    EXPECT_EQ(q[2].x, q[4].x);
    // A and C are opposite corners, so the middle of their diagonal is the centre of the square at
    // whatever angle it is turned.
    const float midX = (q[0].x + q[2].x) / 2, midY = (q[0].y + q[2].y) / 2;
    // Drawing maps device space back to the screen: spark 0 at (-122, 184) lands at (390, 200),
    // which is 90 pixels right of the ring's centre (300, 200).
    EXPECT_NEAR(midX, 512 + p.position[0], 0.01f);
    EXPECT_NEAR(midY, 384 - p.position[1], 0.01f);
    EXPECT_NEAR(Distance(q[0].x, q[0].y, q[2].x, q[2].y), 25 * std::sqrt(2.0f), 0.01f);
    // Turned by the spark's angle: A's offset from the centre is (-12.5, -12.5) turned.
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    EXPECT_NEAR(q[0].x - midX, -12.5f * c + 12.5f * s, 0.01f);
    EXPECT_EQ(q[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(q[0].u, 0.0f);
    EXPECT_EQ(q[0].v, 1.0f);
    EXPECT_EQ(q[2].u, 1.0f);
    EXPECT_EQ(q[2].v, 0.0f);
  }
}

TEST_F(HintRingTest, AStoppedRingFreezesHidesAndStays) {
  auto effect = MakeHintRing(Placement(300, 200, 90, 20));
  HintRing& ring = AsRing(effect);
  // Turns the sparks before the stop, so the later comparison can tell frozen angles from angles
  // put back to zero.
  ring.Update(0.1f);
  const std::vector<SparkParticle> frozen = ring.Particles();
  effect->StopEffect();
  for (int i = 0; i < 50; ++i) effect->Update(0.1f);
  ASSERT_EQ(ring.Particles().size(), frozen.size());
  for (size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(ring.Particles()[i].angle, frozen[i].angle);
  renderer.triangleDraws.clear();
  effect->Draw();
  EXPECT_TRUE(renderer.triangleDraws.empty()) << "a stopped ring is hidden";
  EXPECT_FALSE(effect->IsFinished()) << "it still holds its sparks";
}

TEST_F(HintRingTest, AfterItsLifetimeTheSetShrinksDiesAndIsReplaced) {
  auto effect = MakeHintRing(Placement(300, 200, 90, 12));
  HintRing& ring = AsRing(effect);
  const float firstSpin = ring.Particles()[0].spin;
  float t = 0;
  // A quarter is exact in binary, so t reaches 998.75 without drift after 3995 steps, one step
  // before the 999-second lifetime. The set must still be at full size there.
  while (t < 998.75f) {
    ring.Update(0.25f);
    t += 0.25f;
  }
  ASSERT_EQ(ring.Particles().size(), 12u);
  EXPECT_EQ(ring.Particles()[0].scale, 1.0f);
  ring.Update(0.5f);  // past 999 seconds: shrinking
  EXPECT_LT(ring.Particles()[0].scale, 1.0f);
  EXPECT_TRUE(ring.Particles()[0].alive);
  ring.Update(0.5f);  // scale 0: dead
  EXPECT_FALSE(ring.Particles()[0].alive);
  ring.Update(0.5f);  // the dead set goes and a fresh one is emitted
  ASSERT_EQ(ring.Particles().size(), 12u);
  EXPECT_EQ(ring.Particles()[0].scale, 1.0f);
  // Age 0 right after the update that emitted the set shows that new sparks are not aged by that
  // same update.
  EXPECT_EQ(ring.Particles()[0].age, 0.0f);
  EXPECT_NE(ring.Particles()[0].spin, firstSpin);
  EXPECT_FALSE(effect->IsFinished());
}

TEST_F(HintRingTest, AMissingPictureDrawsNothingButKeepsTheBookkeeping) {
  // Replaces the archive before the ring is made, so its texture lookup fails. The log catcher
  // also has to exist by then, since the message is written while the ring is being built.
  UseArchive("scenes", {{u"scenes\\particles\\other.tga", DotTga()}});
  LogLines log;
  auto effect = MakeHintRing(Placement(300, 200, 90, 20));
  EXPECT_TRUE(log.Contains("magic07.tga"));
  effect->Update(0.1f);
  effect->Draw();
  EXPECT_TRUE(renderer.triangleDraws.empty());
  EXPECT_FALSE(effect->IsFinished());
}

TEST_F(HintRingTest, ADeviceResetKeepsTheSparks) {
  auto effect = MakeHintRing(Placement(300, 200, 90, 20));
  // The ring holds exactly one texture: the live count drops by one on release and returns to the
  // same figure on restore, so a reset neither leaks nor loads twice.
  const int texturesBefore = renderer.live;
  effect->ReleaseDeviceObjects();
  EXPECT_EQ(renderer.live, texturesBefore - 1);
  effect->Draw();
  EXPECT_TRUE(renderer.triangleDraws.empty()) << "no texture while the device is lost";
  effect->RestoreDeviceObjects();
  EXPECT_EQ(renderer.live, texturesBefore);
  effect->Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  EXPECT_EQ(renderer.triangleDraws[0].vertices.size(), 20u * 6);
}

// --- The base emitter -------------------------------------------------------------------

class SparkEmitterTest : public EffectTest {
 protected:
  // One particle of lifetime 1 second, emitted once.
  void SetUpSingle(SparkEmitter& e) {
    // A budget of 1 and a burst interval of 1000 seconds keep a second particle from appearing
    // during the few seconds a test runs.
    ASSERT_TRUE(e.Setup(u"scenes\\particles\\dot.tga", 1, 1000.0f, 1.0f, 0.0f));
    e.SetLifetime(1.0f, 0.0f);
    e.Emit();
    ASSERT_EQ(e.Particles().size(), 1u);
  }
};

// How a particle lives in each mode, probed at 0.25-second updates.
TEST_F(SparkEmitterTest, LifeModes) {
  // Expected state at a time counted from the burst. Scale and alpha are compared only while the
  // particle is alive, so the values beside a false are not checked.
  struct Probe {
    float time;
    bool alive;
    float scale, alpha;
  };
  struct Mode {
    const char* name;
    bool additive, fadeIn, fadeOut, growIn, shrink, dieAtZero;
    std::vector<Probe> probes;
  };
  // Each running effect moves by the elapsed time, 0.25 an update. Growing or fading in comes
  // before ageing, so such a particle lives 2 seconds instead of 1. An additive shrink or a fade
  // out begins in the very update that reaches the lifetime: 0.75 at 1.0 s and zero, thus dead, at
  // 1.75 s. A blended shrink starts at birth instead, giving 0.5 at 0.5 s, and kills at zero only
  // with dieAtZero. That flag also keeps a blended particle from dying of age.
  const Mode modes[] = {
      {"additive, vanishes at its lifetime",
       true,
       false,
       false,
       false,
       false,
       false,
       {{0.75f, true, 1, 1}, {1.0f, false, 1, 1}}},
      {"additive, grows in, then ages",
       true,
       false,
       false,
       true,
       false,
       false,
       {{0.5f, true, 0.5f, 1}, {1.0f, true, 1, 1}, {1.75f, true, 1, 1}, {2.0f, false, 1, 1}}},
      {"additive, shrinks after its lifetime",
       true,
       false,
       false,
       false,
       true,
       false,
       {{0.75f, true, 1, 1}, {1.0f, true, 0.75f, 1}, {1.5f, true, 0.25f, 1}, {1.75f, false, 0, 1}}},
      {"blended, vanishes at its lifetime",
       false,
       false,
       false,
       false,
       false,
       false,
       {{0.75f, true, 1, 1}, {1.0f, false, 1, 1}}},
      {"blended, fades in, then ages",
       false,
       true,
       false,
       false,
       false,
       false,
       {{0.5f, true, 1, 0.5f}, {1.0f, true, 1, 1}, {2.0f, false, 1, 1}}},
      {"blended, fades out after its lifetime",
       false,
       false,
       true,
       false,
       false,
       false,
       {{1.0f, true, 1, 0.75f}, {1.5f, true, 1, 0.25f}, {1.75f, false, 1, 0}}},
      {"blended, kept past its lifetime by dieAtZero",
       false,
       false,
       false,
       false,
       false,
       true,
       {{5.0f, true, 1, 1}}},
      {"blended, shrinks all its life and dies at zero",
       false,
       false,
       false,
       false,
       true,
       true,
       {{0.5f, true, 0.5f, 1}, {1.0f, false, 0, 1}}},
      {"blended, shrinks to zero and stays without dieAtZero",
       false,
       false,
       true,
       false,
       true,
       false,
       {{0.75f, true, 0.25f, 1}, {1.0f, true, 0, 0.75f}}},
      {"blended, grows in",
       false,
       false,
       false,
       true,
       false,
       true,
       {{0.5f, true, 0.5f, 1}, {1.5f, true, 1, 1}}},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    SparkEmitter e;
    e.additive = mode.additive;
    e.fadeIn = mode.fadeIn;
    e.fadeOut = mode.fadeOut;
    e.growIn = mode.growIn;
    e.shrink = mode.shrink;
    e.dieAtZero = mode.dieAtZero;
    // Comes after the flags, because the particle is emitted in here and one that grows or fades
    // in has to start at zero.
    SetUpSingle(e);
    float t = 0;
    for (const Probe& probe : mode.probes) {
      // Time runs on from probe to probe; the small margin keeps rounding from adding an update
      // too many.
      while (t < probe.time - 0.001f) {
        e.Update(0.25f);
        t += 0.25f;
      }
      // A dead particle stays in the list until the following update, which is why a probe
      // expecting death is the last of its mode.
      ASSERT_FALSE(e.Particles().empty()) << "at " << probe.time;
      const SparkParticle& p = e.Particles()[0];
      EXPECT_EQ(p.alive, probe.alive) << "at " << probe.time;
      if (probe.alive) {
        EXPECT_NEAR(p.scale, probe.scale, 1e-4f) << "at " << probe.time;
        EXPECT_NEAR(p.alpha, probe.alpha, 1e-4f) << "at " << probe.time;
      }
    }
  }
}

TEST_F(SparkEmitterTest, ADeadParticleIsRemovedByTheNextUpdate) {
  SparkEmitter e;
  SetUpSingle(e);
  // Four quarters reach the one-second lifetime. The particle is then dead but still listed, and
  // the emitter counts as finished only once the list is empty.
  for (int i = 0; i < 4; ++i) e.Update(0.25f);
  ASSERT_EQ(e.Particles().size(), 1u);
  EXPECT_FALSE(e.Particles()[0].alive);
  EXPECT_FALSE(e.IsFinished());
  e.Update(0.25f);
  EXPECT_TRUE(e.Particles().empty());
  EXPECT_EQ(e.aliveCount, 0);
  EXPECT_TRUE(e.IsFinished());
  // The persistent flag overrides the empty list, so such an emitter does not report itself
  // finished.
  e.persistent = true;
  EXPECT_FALSE(e.IsFinished());
}

TEST_F(SparkEmitterTest, BaseBurstsStartAtTheCentreWithinTheSpreadAndFeelTheAcceleration) {
  SparkEmitter e;
  ASSERT_TRUE(e.Setup(u"scenes\\particles\\dot.tga", 100, 1000.0f, 40.0f, 0.0f));
  e.centre[0] = 10;
  e.centre[1] = -20;
  e.spread = 30;
  e.acceleration[1] = -10;
  e.Emit();
  ASSERT_EQ(e.Particles().size(), 40u);
  bool moving = false;
  for (const SparkParticle& p : e.Particles()) {
    EXPECT_EQ(p.position[0], 10.0f);
    EXPECT_EQ(p.position[1], -20.0f);
    EXPECT_LE(std::fabs(p.velocity[0]), 30.0f);
    EXPECT_LE(std::fabs(p.velocity[1]), 30.0f);
    moving |= p.velocity[0] != 0;
  }
  EXPECT_TRUE(moving);
  // A copy, since the update changes the particle in place; the reference to the new state is
  // taken only afterwards.
  const SparkParticle before = e.Particles()[0];
  e.Update(0.5f);
  const SparkParticle& after = e.Particles()[0];
  EXPECT_FLOAT_EQ(after.velocity[1], before.velocity[1] - 5.0f);
  // The position moves with the velocity already changed by the acceleration. A spark starting at
  // 12 upwards slows to 7 and climbs 3.5, from -20 to -16.5.
  EXPECT_FLOAT_EQ(after.position[1], before.position[1] + 0.5f * after.velocity[1]);
  EXPECT_EQ(after.previousPosition[1], before.position[1]);
}

TEST_F(SparkEmitterTest, BurstsNeverPassTheBudget) {
  SparkEmitter e;
  ASSERT_TRUE(e.Setup(u"scenes\\particles\\dot.tga", 25, 0.1f, 10.0f, 0.0f));
  // No particle may die during the 2 seconds tested, or freed places would hide a breach of the
  // budget.
  e.SetLifetime(100.0f, 0.0f);
  e.Emit();
  EXPECT_EQ(e.aliveCount, 10);
  // The interval leaves time for many more bursts, but the count goes 10, 20, 25: the third burst
  // is cut to the 5 places left.
  for (int i = 0; i < 20; ++i) e.Update(0.1f);
  EXPECT_EQ(e.aliveCount, 25);
  EXPECT_EQ(e.Particles().size(), 25u);
}

TEST_F(SparkEmitterTest, SetupRefusesAMissingTextureOrAnEmptyBudget) {
  SparkEmitter missing, empty;
  EXPECT_FALSE(missing.Setup(u"scenes\\particles\\none.tga", 10, 0.1f, 5, 0));
  EXPECT_FALSE(empty.Setup(u"scenes\\particles\\dot.tga", 0, 0.1f, 5, 0));
  // After a refused Setup, the emitter must still take the usual calls and draw nothing.
  for (SparkEmitter* e : {&missing, &empty}) {
    e->Emit();
    e->Update(0.2f);
    e->Draw();
  }
  EXPECT_TRUE(renderer.triangleDraws.empty());
  SparkEmitter good;
  EXPECT_TRUE(good.Setup(u"scenes\\particles\\dot.tga", 10, 0.1f, 5, 0));
  EXPECT_EQ(good.imageWidth, 8);
  EXPECT_EQ(good.imageHeight, 8);
  EXPECT_EQ(ToUtf8(good.name), "scenes\\particles\\dot.tga");
}

TEST_F(SparkEmitterTest, BlendedParticlesDrawWithTheirOpacity) {
  SparkEmitter e;
  // The additive flag is left alone, so this also fixes alpha blending as the default.
  e.fadeIn = true;
  SetUpSingle(e);
  e.Update(0.25f);
  e.Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  EXPECT_EQ(renderer.triangleDraws[0].blend, BlendMode::Alpha);
  // Opacity 0.25 gives 64.25, cut to 64 or 0x40, in the top byte; the colour bytes stay white.
  EXPECT_EQ(renderer.triangleDraws[0].vertices[0].color, 0x40FFFFFFu);  // 0.25 x 255 + 0.5
}

}  // namespace
