// Fuzz target: scene sources, the TOML text that `larkspur-tool scene build` turns into a
// scene file. A text the tool accepts is written as a scene file; the game's reader must read
// that file whole, and writing what it read must give the same bytes: a scene the tool builds
// is one the game shows as the author wrote it, and each of its parts has its source line.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "resources/text_file.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "tools/commands.h"

namespace {

std::vector<uint8_t> SceneBytes(Scene& scene) {
  RecordWriter out;
  WriteSceneData(scene, out);
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scene built;
  SceneSourceLines lines;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!ParseSceneTomlText(text, "fuzz.toml", &built, &lines)) return 0;
  // Lint names each music, event and object by the source line the parser gave it.
  if (lines.music.size() != built.music.size() || lines.events.size() != built.events.size() ||
      lines.objects.size() != static_cast<size_t>(built.objects->Count()))
    std::abort();
  const std::vector<uint8_t> bytes = SceneBytes(built);

  Scene read;
  read.objects = new SceneObjectList;
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  const bool done = ReadSceneData(&read, file, SceneReadMode::kRecordsOnly).done;
  CloseTextFile(file);
  if (!done || SceneBytes(read) != bytes) std::abort();
  return 0;
}
