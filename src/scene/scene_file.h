// The scene file format: reading a scene from bytes and writing one back.
//
// A scene file is a sequence of sections, each a four-character tag (little-endian uint32)
// and its body, ended by 'DONE'. Sections may come in any order and repeat: a repeated
// 'SCEN', 'PUZZ' or value section overwrites, 'MUSC' and 'EVNT' append.
//
//   'SCEN'  name: 256 UTF-16 units           'PUZZ'  puzzle: 32 units
//   'SHOW', 'OUTD', 'FAKE', 'NVNT'  one int16 each
//   'MUSC'  int16 C, C x (condition 256 units, file 256 units)
//   'EVNT'  int16 C, C x (condition 256 units, command line 512 units)
//   'DONE'  end of the file
//   any object kind's type code: that object's record (scene/record_fields.h)
//
// Records carry no length, so the bytes of a section whose tag no class knows are read as
// further tags, four at a time; the first such tag is logged. Reading never passes the end of
// the data; data that ends before 'DONE' keeps what was read.
#pragma once

#include <cstdint>

class RecordWriter;
class Scene;
struct TextFile;

enum class SceneReadMode {
  kGame,         // objects are loaded (Load: record, then pictures)
  kRecordsOnly,  // records only, no pictures (the scene tool)
};

struct SceneReadResult {
  bool done = false;          // 'DONE' was reached
  int unknownTags = 0;        // tags that are neither sections nor object kinds
  int refusedObjects = 0;     // object sections refused because the list was full
  int incompleteRecords = 0;  // records cut short or with impossible counts
};

// Reads sections from `file` (at its current position) into `scene`, whose object list must
// exist.
SceneReadResult ReadSceneData(Scene* scene, TextFile* file, SceneReadMode mode);

// Appends the whole scene: 'SCEN', 'PUZZ', the four value sections, 'MUSC' and 'EVNT' when
// they have entries, every object's record in list order, then 'DONE'.
void WriteSceneData(Scene& scene, RecordWriter& out);
