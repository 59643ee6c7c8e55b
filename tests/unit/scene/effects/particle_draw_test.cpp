// ParticleSystem drawing: one call with a square per point and copy, sizes by distance, the
// depth range, colours, blending, and device resets.
#include <gtest/gtest.h>

#include <cmath>

#include "particle_fixture.h"

namespace {

// Checks the vertices, blend mode and ambient flag that ParticleSystem::Draw hands to the
// recording renderer. Most tests configure a system through Ready, advance it with fixed time
// steps, draw once and read the recorded call. StillAt and FirstDraw shorten this for a single
// motionless point: the first sets it up, the second launches and draws it. The renderer keeps its
// calls from one Draw to the next, so a test that draws again empties triangleDraws first.
// Expected positions are window pixels, with particle space centred at (512, 384) and its y axis
// pointing up.
class ParticleDrawTest : public ParticleTest {
 protected:
  // A drift system standing still with its points at (x, y, z) in particle space.
  std::unique_ptr<ParticleSystem> StillAt(float x, float y, float z, float pointSize) {
    return Ready([&](ParticleSystem& s) {
      s.motionMode = 2;
      s.speed[0] = s.speed[1] = s.speed[2] = 0;
      s.position[0] = x;
      s.position[1] = y;
      s.position[2] = z;
      s.pointSize = pointSize;
      s.burstCount = 1;
      s.emitInterval = 1e9f;
      // A spread of 1 still shifts x by -1 or 0, so tests read x from the launched particle and
      // not from the value given here.
      s.spread = 1;
    });
  }
  // Emits the first burst at once and draws.
  const FakeRenderer::TriangleDraw* FirstDraw(ParticleSystem& system) {
    // Restart has loaded the timer with the emit interval, here 1e9 seconds; without this reset
    // the update below would launch nothing.
    system.emitTimer = 0;
    system.Update(0.01f);
    renderer.triangleDraws.clear();
    system.Draw();
    // Null means no call or more than one. The pointer returned below refers into the renderer's
    // list and is good only until that list changes.
    if (renderer.triangleDraws.size() != 1) return nullptr;
    return &renderer.triangleDraws[0];
  }
};

TEST_F(ParticleDrawTest, EveryPointIsOneSquareInOneAdditiveCall) {
  auto system = Ready([](ParticleSystem& s) {
    s.particleColour[0] = 1;
    s.particleColour[1] = 0.5f;
    s.particleColour[2] = 0;
    s.motionMode = 1;
    s.position[0] = 300;
    s.position[1] = 200;
    s.spread = 20;
    s.pointSize = 10;
  });
  // One second of updates, long enough for several bursts, so the loop below also checks that each
  // point's vertices start at a multiple of six.
  Run(*system, 20, 0.05f);
  const size_t points = system->Particles().size();
  ASSERT_GT(points, 20u);
  renderer.triangleDraws.clear();
  system->Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  const auto& draw = renderer.triangleDraws[0];
  EXPECT_EQ(draw.blend, BlendMode::Additive);
  EXPECT_NE(draw.texture, 0);
  ASSERT_EQ(draw.vertices.size(), points * 6);
  for (size_t i = 0; i < points; ++i) {
    const Vertex* q = &draw.vertices[i * 6];
    const Particle& p = system->Particles()[i];
    // Two triangles covering the square, the whole texture on it, centred on the point.
    EXPECT_FLOAT_EQ(q[2].x - q[0].x, 10.0f);
    EXPECT_FLOAT_EQ(q[2].y - q[0].y, 10.0f);
    // A static emitter's position is given in window pixels. Emitting at (300, 200) without an
    // offset puts the point at (-212, 184) in particle space, and the centre comes back as -212 +
    // 512 = 300 and 384 - 184 = 200.
    EXPECT_FLOAT_EQ((q[0].x + q[2].x) / 2, p.position[0] + 512);
    EXPECT_FLOAT_EQ((q[0].y + q[2].y) / 2, 384 - p.position[1]);
    EXPECT_EQ(q[0].u, 0.0f);
    EXPECT_EQ(q[0].v, 0.0f);
    EXPECT_EQ(q[2].u, 1.0f);
    EXPECT_EQ(q[2].v, 1.0f);
    EXPECT_EQ(q[5].x, q[0].x);
    EXPECT_EQ(q[5].y, q[2].y);
    // The layout is alpha, red, green, blue. Green 0.5 becomes 0.5 x 255 + 0.5 = 128, which is
    // 0x80.
    EXPECT_EQ(q[0].color, 0xFFFF8000u);
  }
}

TEST_F(ParticleDrawTest, PixelTestBlendsByAlphaAndRepeatsDrawCopies) {
  auto system = Ready([](ParticleSystem& s) {
    s.motionMode = 1;
    s.pixelTest = 1;
    s.drawRepeat = 3;
  });
  Run(*system, 10, 0.05f);
  system->Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  EXPECT_EQ(renderer.triangleDraws[0].blend, BlendMode::Alpha);
  const auto& v = renderer.triangleDraws[0].vertices;
  // Three copies of six vertices make 18 for each point, still within the single call.
  ASSERT_EQ(v.size(), system->Particles().size() * 18);
  EXPECT_EQ(v[0].x, v[6].x) << "the copies lie on one another";
  EXPECT_EQ(v[0].x, v[12].x);
  // With no copies there must be no call at all, not a call with an empty vertex list.
  system->drawRepeat = 0;
  renderer.triangleDraws.clear();
  system->Draw();
  EXPECT_TRUE(renderer.triangleDraws.empty());
}

TEST_F(ParticleDrawTest, MovingPointsShrinkWithDistanceUpTo64Pixels) {
  struct Case {
    float x, y, z, pointSize;
    float edge;  // 0: not drawn
  } cases[] = {
      {30, 40, 1000, 20, 20 * 768 / std::sqrt(30.f * 30 + 40 * 40 + 1000 * 1000)},
      {0, 0, 3000, 8, 8 * 768 / 3000.f},
      {0, 0, 10, 20, 64},    // near: held to the largest size
      {0, 0, 0, 20, 64},     // at the eye
      {0, 0, -150, 20, 0},   // before the near plane
      {0, 0, 20000, 20, 0},  // past the far plane
      {0, 0, 500, 0, 0},     // no size
  };
  // The edge is pointSize x 768 / distance, with the distance measured over all three axes. In the
  // first case that is 20 x 768 / 1001.25 = 15.34; the possible x offset of -1 changes it by less
  // than 0.001, inside the tolerance. At z = 10 the formula gives 1536, which is cut to 64.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << " size " << c.pointSize);
    auto system = StillAt(c.x, c.y, c.z, c.pointSize);
    const auto* draw = FirstDraw(*system);
    // The point must exist even where nothing is drawn; otherwise a failed launch would pass for a
    // point rejected by depth or size.
    ASSERT_EQ(system->Particles().size(), 1u);
    if (c.edge == 0) {
      EXPECT_EQ(draw, nullptr);
      continue;
    }
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->vertices.size(), 6u);
    EXPECT_NEAR(draw->vertices[2].x - draw->vertices[0].x, c.edge, 1e-3f);
    const Particle& p = system->Particles()[0];
    // Depth changes only the size: the centre is not scaled by distance. The y comparison can use
    // the case's own value because the spread does not touch y.
    EXPECT_NEAR((draw->vertices[0].x + draw->vertices[2].x) / 2, p.position[0] + 512, 1e-3f);
    EXPECT_NEAR((draw->vertices[0].y + draw->vertices[2].y) / 2, 384 - c.y, 1e-3f);
  }
}

TEST_F(ParticleDrawTest, StaticPointsKeepTheirSizeUpTo64) {
  auto system = Ready([](ParticleSystem& s) {
    s.motionMode = 1;
    s.pointSize = 500;
  });
  Run(*system, 4, 0.05f);
  system->Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  const auto& v = renderer.triangleDraws[0].vertices;
  EXPECT_FLOAT_EQ(v[2].x - v[0].x, 64.0f);
}

TEST_F(ParticleDrawTest, OpacityGoesIntoTheVertexColour) {
  auto system = StillAt(0, 0, 500, 10);
  system->fadeInTime = 1.0f;
  system->emitTimer = 0;
  system->Update(0.01f);
  // The first update launches the point and this one ages it to 0.25 s, a quarter of the fade-in.
  system->Update(0.25f);
  system->Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  EXPECT_EQ(renderer.triangleDraws[0].vertices[0].color >> 24, 64u);  // 0.25 x 255 + 0.5
}

TEST_F(ParticleDrawTest, ADeviceResetKeepsEveryPoint) {
  auto system = Ready();
  Run(*system, 30, 0.05f);
  const size_t points = system->Particles().size();
  system->ReleaseDeviceObjects();
  EXPECT_EQ(system->SystemTexture(), nullptr);
  system->Draw();
  EXPECT_TRUE(renderer.triangleDraws.empty());
  system->Update(0.05f);  // updates go on while the device is lost
  system->RestoreDeviceObjects();
  ASSERT_NE(system->SystemTexture(), nullptr);
  // Releasing the device drops the texture but not the points, and the update in between may add a
  // burst, so the count can only be compared as a lower bound.
  EXPECT_GE(system->Particles().size(), points);
  system->Draw();
  ASSERT_EQ(renderer.triangleDraws.size(), 1u);
  EXPECT_EQ(renderer.triangleDraws[0].vertices.size(), system->Particles().size() * 6);
}

TEST_F(ParticleDrawTest, AMissingTextureNeverDrawsButUpdatesRun) {
  ParticleSystem system;
  LogLines log;
  EXPECT_EQ(system.Create(u"scenes\\particles\\none.tga"), 0);
  EXPECT_TRUE(log.Contains("none.tga"));
  // Ready expects Create to succeed, so this test does the restart and activation itself.
  system.Restart();
  system.SetActive(1);
  Run(system, 20, 0.05f);
  EXPECT_FALSE(system.Particles().empty());
  system.Draw();
  EXPECT_TRUE(renderer.triangleDraws.empty());
}

}  // namespace

// Static points with a slow sway are an ambient effect (a window may show them at a lower
// rate); moving points and a fast sway are not.
TEST_F(ParticleDrawTest, OnlyStaticPointsWithASlowSwayDrawAsAmbient) {
  struct Case {
    const char* what;
    int16_t motion;
    float swayAmount, swayRate;
    bool ambient;
  } cases[] = {
      {"static, no sway", 1, 0, 0, true},
      {"static, the menu's dust (3 pixels a second)", 1, 5, 0.6f, true},
      {"static, a fast sway", 1, 40, 2, false},
      {"ballistic", 0, 0, 0, false},
      {"drift", 2, 0, 0, false},
  };
  // The sway offset is swayAmount x sin(phase), and the phase advances by swayRate a second, so
  // its top speed is the product of the two: 5 x 0.6 = 3 pixels a second for the dust, 40 x 2 = 80
  // for the fast case.
  for (const Case& c : cases) {
    auto system = Ready([&](ParticleSystem& s) {
      s.motionMode = c.motion;
      s.swayAmount = c.swayAmount;
      s.swayRate = c.swayRate;
      // With the speeds at zero the ballistic and drift cases still must not count as ambient,
      // which shows that the motion mode decides and not the actual speed.
      s.speed[0] = s.speed[1] = s.speed[2] = 0;
    });
    Run(*system, 4, 0.05f);
    renderer.triangleDraws.clear();
    system->Draw();
    ASSERT_EQ(renderer.triangleDraws.size(), 1u) << c.what;
    EXPECT_EQ(renderer.triangleDraws[0].ambient, c.ambient) << c.what;
  }
}
