// Reading and writing the sections of a scene file.
#include "scene/scene_file.h"

#include <cstring>
#include <span>

#include "base/log.h"
#include "base/utf.h"
#include "resources/text_file.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"

namespace {

// Turns the tagged sections of a scene file into a Scene and writes one back in the same layout.
// ReadSceneData loops on ReadTag, and each tag selects the field, list or new object that takes
// the body. The readers share the position of one TextFile, so a body must be consumed exactly or
// the next four bytes are not a tag. WriteSceneData ends with the DONE tag that stops this loop.
bool ReadTag(TextFile* file, uint32_t* tag) {
  uint8_t b[4];
  if (ReadBytes(b, 4, 1, file) != 1) return false;
  *tag = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return true;
}

bool ReadInt16(TextFile* file, int16_t* value) {
  uint8_t b[2];
  if (ReadBytes(b, 2, 1, file) != 1) return false;
  *value = static_cast<int16_t>(b[0] | (b[1] << 8));
  return true;
}

// `capacity` counts UTF-16 units, not bytes, and may not exceed the 512 that the buffer holds. A
// refused capacity or a short read returns false before `text` is touched, so its old contents
// stay.
bool ReadText(TextFile* file, char16_t* text, size_t capacity) {
  uint8_t buffer[512 * 2];
  if (capacity > 512 || ReadBytes(buffer, 2, capacity, file) != capacity) return false;
  for (size_t i = 0; i < capacity; ++i)
    text[i] = static_cast<char16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
  // The stored text may fill its whole field, so the last unit is given up for the terminator: a
  // 256-unit field keeps at most 255.
  text[capacity - 1] = 0;
  return true;
}

// A 'MUSC' or 'EVNT' body: entries are appended as they are read, so the list grows only
// with the data actually present.
template <typename Entry, size_t SecondCapacity>
bool ReadEntries(TextFile* file, std::vector<Entry>* list,
                 char16_t (Entry::*second)[SecondCapacity]) {
  int16_t count = 0;
  if (!ReadInt16(file, &count)) return false;
  for (int i = 0; i < count; ++i) {  // a negative count holds nothing, as zero does
    Entry entry;
    // Both texts are read before the entry is added, so an entry cut short is dropped while the
    // complete ones before it stay in the list.
    if (!ReadText(file, entry.condition, 256) || !ReadText(file, entry.*second, SecondCapacity))
      return false;
    list->push_back(entry);
  }
  return true;
}

}  // namespace

SceneReadResult ReadSceneData(Scene* scene, TextFile* file, SceneReadMode mode) {
  SceneReadResult result;
  uint32_t tag = 0;
  // The loop also ends when fewer than four bytes remain; `done` then stays false, which tells the
  // caller that DONE was not reached.
  while (ReadTag(file, &tag)) {
    bool ok = true;
    switch (tag) {
      case kSectionDONE:
        result.done = true;
        return result;
      case kSectionSCEN:
        ok = ReadText(file, scene->name, std::size(scene->name));
        break;
      case kSectionPUZZ:
        ok = ReadText(file, scene->puzzle, std::size(scene->puzzle));
        break;
      case kSectionSHOW:
        ok = ReadInt16(file, &scene->showValue);
        break;
      case kSectionOUTD:
        ok = ReadInt16(file, &scene->outdValue);
        break;
      case kSectionFAKE:
        ok = ReadInt16(file, &scene->fakeValue);
        break;
      case kSectionNVNT:
        ok = ReadInt16(file, &scene->nvntValue);
        break;
      case kSectionMUSC:
        ok = ReadEntries(file, &scene->music, &MusicEntry::file);
        break;
      case kSectionEVNT:
        ok = ReadEntries(file, &scene->events, &SceneEvent::commandLine);
        break;
      default: {
        if (!IsKnownObjectKind(tag)) {
          // The tag's four bytes are already consumed, hence position - 4. After an opening SCEN
          // section (4 + 512 bytes) the next tag starts at byte 516 and leaves the position at
          // 520.
          if (result.unknownTags++ == 0)
            LogMessage(
                "scene \"%s\": unknown section %s (0x%08X) at byte %u; its bytes are "
                "read as further tags",
                ToUtf8(scene->name).c_str(), FourCCText(tag).c_str(), tag, file->position - 4);
          break;
        }
        SceneObject* object = scene->objects ? scene->objects->CreateObject(tag) : nullptr;
        if (!object) {
          ++result.refusedObjects;
          break;
        }
        const int complete =
            mode == SceneReadMode::kGame ? object->Load(file) : object->ReadRecord(file);
        // A short record is only counted. Its object stays in the list with the fields it
        // received, and the loop goes on.
        if (!complete) ++result.incompleteRecords;
        break;
      }
    }
    if (!ok) {
      LogMessage("scene \"%s\": section %s is cut short or has an impossible count",
                 ToUtf8(scene->name).c_str(), FourCCText(tag).c_str());
      return result;
    }
  }
  return result;
}

void WriteSceneData(Scene& scene, RecordWriter& out) {
  out.PutUInt32(kSectionSCEN);
  out.PutText(scene.name, std::size(scene.name));
  out.PutUInt32(kSectionPUZZ);
  out.PutText(scene.puzzle, std::size(scene.puzzle));
  const std::pair<uint32_t, int16_t> values[] = {{kSectionSHOW, scene.showValue},
                                                 {kSectionOUTD, scene.outdValue},
                                                 {kSectionFAKE, scene.fakeValue},
                                                 {kSectionNVNT, scene.nvntValue}};
  for (const auto& [tag, value] : values) {
    out.PutUInt32(tag);
    out.PutInt16(value);
  }
  if (!scene.music.empty()) {
    out.PutUInt32(kSectionMUSC);
    // The count is stored as an int16, so 40000 entries are written as 32767. The loop below uses
    // the same number, because the reader relies on count and body agreeing.
    const size_t count = scene.music.size() > 32767 ? 32767 : scene.music.size();
    out.PutInt16(static_cast<int16_t>(count));
    for (const MusicEntry& entry : std::span(scene.music).first(count)) {
      out.PutText(entry.condition, 256);
      out.PutText(entry.file, 256);
    }
  }
  if (!scene.events.empty()) {
    out.PutUInt32(kSectionEVNT);
    const size_t count = scene.events.size() > 32767 ? 32767 : scene.events.size();
    out.PutInt16(static_cast<int16_t>(count));
    for (const SceneEvent& entry : std::span(scene.events).first(count)) {
      out.PutText(entry.condition, 256);
      out.PutText(entry.commandLine, 512);
    }
  }
  // Each object writes its type code first, and that code is what ReadSceneData sees as the
  // section tag.
  if (scene.objects)
    for (int i = 0; i < scene.objects->Count(); ++i) scene.objects->At(i)->Save(out);
  out.PutUInt32(kSectionDONE);
}
