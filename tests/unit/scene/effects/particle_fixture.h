// Particle system tests: systems made ready in memory, scene bytes with 'PART' records, and a
// software sound system with a looping hum.
#pragma once

#include <memory>

#include "audio/sound_system.h"
#include "effects_fixture.h"
#include "scene/effects/particle_system.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/type_codes.h"
#include "unit/audio/wave_builder.h"

class ParticleTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    UseArchive("sounds", {{u"sounds\\hum.wav", wavetest::ConstantWave(1, 22050, 16, 2.0, 8000)}});
  }

  // A system with its texture, restarted and active, after `configure` set it up.
  template <typename Configure>
  std::unique_ptr<ParticleSystem> Ready(Configure configure) {
    auto system = std::make_unique<ParticleSystem>();
    EXPECT_EQ(system->Create(u"scenes\\particles\\dot.tga"), 1);
    configure(*system);
    system->Restart();
    system->SetActive(1);
    return system;
  }
  std::unique_ptr<ParticleSystem> Ready() {
    return Ready([](ParticleSystem&) {});
  }

  // Updates `frames` times by `dt`.
  static void Run(ParticleSystem& system, int frames, float dt) {
    for (int i = 0; i < frames; ++i) system.Update(dt);
  }
};

// Reads scene bytes as the game does (records, textures, restart, pre-warm).
inline SceneReadResult ReadGameScene(Scene& scene, const std::vector<uint8_t>& bytes) {
  scene.objects = new SceneObjectList;
  Stream stream(bytes);
  return ReadSceneData(&scene, stream.file, SceneReadMode::kGame);
}
