// Fuzz target: scene files. Reads the bytes as a scene (records only: no pictures are looked
// up), runs the per-frame searches over the objects and a few frames of every particle system
// (with its parameters as read and after the load-time check), then writes the scene and reads
// the result again: a scene the writer produced must read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/log.h"
#include "resources/text_file.h"
#include "scene/effects/particle_system.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"

namespace {

std::vector<uint8_t> Normalise(const uint8_t* data, size_t size, bool* done) {
  TextFile* file = OpenMemoryFile(data, size);
  Scene scene;
  scene.objects = new SceneObjectList;
  *done = ReadSceneData(&scene, file, SceneReadMode::kRecordsOnly).done;
  CloseTextFile(file);
  for (int i = 0; i < scene.objects->Count(); ++i) {
    SceneObject* object = scene.objects->At(i);
    object->active = 1;
    int16_t cx, cy, w, h;
    object->GetCentreAndSize(&cx, &cy, &w, &h);
  }
  for (int y = 0; y < 768; y += 97)
    for (int x = 0; x < 1024; x += 131) {
      scene.ObjectAt(x, y, 0, 1);
      scene.ItemAt(x, y);
    }
  scene.UpdateScene(0.1f);
  for (int i = 0; i < scene.objects->Count(); ++i) {
    auto* system = dynamic_cast<ParticleSystem*>(scene.objects->At(i));
    if (!system) continue;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) system->CheckParameters();
      system->Restart();
      for (float dt : {0.02f, 0.5f, 0.0f, 3.0f}) system->Update(dt);
      for (const Particle& particle : system->Particles()) {
        float x, y, edge;
        system->PointSquare(particle, &x, &y, &edge);
        system->PointOpacity(particle);
      }
    }
  }
  RecordWriter out;
  WriteSceneData(scene, out);
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool done = false;
  const std::vector<uint8_t> once = Normalise(data, size, &done);
  bool again = false;
  const std::vector<uint8_t> twice = Normalise(once.data(), once.size(), &again);
  if (!again || once != twice) std::abort();
  return 0;
}
