// Shared by the effect tests: the scene tests' recording renderer, with the particle pictures
// in a scratch archive and a fixed seed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "base/random.h"
#include "unit/scene/scene_fixture.h"

// A small soft dot with alpha, as a particle picture.
inline std::vector<uint8_t> DotTga() {
  return TgaBytes(8, 8, true, [](int x, int y) -> uint32_t {
    const int d = std::abs(x - 4) + std::abs(y - 4);
    const uint32_t a = d > 6 ? 0 : static_cast<uint32_t>(255 - d * 40);
    return (a << 24) | 0xFFFFFF;
  });
}

class EffectTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    SeedRandom(1);
    UseArchive("scenes", {{u"scenes\\particles\\magic07.tga", DotTga()},
                          {u"scenes\\particles\\dot.tga", DotTga()}});
  }
};

// Distance between two points.
inline float Distance(float ax, float ay, float bx, float by) {
  return std::hypot(ax - bx, ay - by);
}
