// Field tables of object records, and the reader and writer that walk them.
//
// A record of a scene file is a count N followed by the first N fields of its class's list;
// an extension is a four-character magic, a count M and the first M fields of its own list.
// Records carry no sizes, so the lists are the format. Each list is a table of RecordFields:
// the field's type, where it lives in the object, and the key the scene tool's text format
// gives it (a key with several components, such as "position", has one row per component).
// The game's reader, the writer behind SceneObject::Save, CopyFrom and the scene tool all walk
// the same tables, so a new kind adds its extension once and every direction follows.
//
// Reading never passes the end of the data: a field that is not all there ends the record
// with one log line, and the fields after it keep their defaults. List counts (variants,
// polygon points) are checked against the remaining data before anything grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SceneObject;
struct TextFile;

enum class FieldType : uint8_t {
  kInt16,
  kInt32,
  kFloat,
  kText,      // `capacity` UTF-16 units, terminated inside the array
  kVariants,  // int16 count C, then C x (condition: 256 units, text: 512 units)
  kPolygon,   // int16 count P, then P x (int32 x, int32 y); sets hitPointCount
};

// The values the text format allows for a number field, from `low` to `high` inclusive (or
// above `low` when `aboveLow` is set). The scene tool refuses a value outside; the game's
// reader takes what the file holds. An unlimited field takes any value of its type.
struct ValueRange {
  bool limited = false;
  bool aboveLow = false;
  double low = 0;
  double high = 0;
};

struct RecordField {
  const char* key;    // key in the scene text format
  uint8_t component;  // index within a multi-component key
  FieldType type;
  uint16_t capacity;                 // kText only
  void* (*at)(SceneObject& object);  // the field's storage in `object`
  ValueRange range = {};             // number fields only
};

// `field` limited to low..high (a flag is InRange(field, 0, 1)).
constexpr RecordField InRange(RecordField field, double low, double high) {
  field.range = {true, false, low, high};
  return field;
}
// `field` limited to values above `low` (a rate that must be positive).
constexpr RecordField Above(RecordField field, double low) {
  field.range = {true, true, low, 1e300};
  return field;
}
// Whether `value` is one the field's range allows (NaN never is, for a limited field).
constexpr bool ValueAllowed(const ValueRange& range, double value) {
  if (!range.limited) return true;
  if (range.aboveLow ? !(value > range.low) : !(value >= range.low)) return false;
  return value <= range.high;
}

// How an extension's count M chooses the fields read.
enum class ExtensionCount : uint8_t {
  kFirstAlways,  // the first field always, then up to field M; M <= 0 or beyond: every field
  kPrefix,       // exactly the first M fields (none for M <= 0, all for M beyond the list)
};

// A record extension: 'SPRT' for sprites, and one per further kind.
struct RecordExtension {
  uint32_t magic;
  const char* table;  // name of the extension's table in the text format ("sprite", ...)
  std::span<const RecordField> fields;
  ExtensionCount counting = ExtensionCount::kFirstAlways;
};

// The base record's fields for `fileGroups`, in file order (47 with all groups, 25 with none).
std::span<const RecordField* const> BaseRecordFields(int32_t fileGroups);

// Reads `count` fields in order. Returns the number read completely; fewer means the data
// ended (logged with `what`).
int ReadFields(TextFile* stream, SceneObject& object, std::span<const RecordField* const> fields,
               int count, const char* what);
// Reads an optional extension: when the next four bytes are not its magic, the stream is put
// back and false returned. Otherwise the count M and the fields its `counting` chooses.
// `complete` (may be null) is cleared when the data ended inside it, or when a kPrefix count
// lies outside 0..fields (logged).
bool ReadExtension(TextFile* stream, SceneObject& object, const RecordExtension& extension,
                   bool* complete);

// Little-endian byte output with a patchable position.
class RecordWriter {
 public:
  void PutInt16(int16_t value);
  void PutInt32(int32_t value);
  void PutUInt32(uint32_t value);
  void PutFloat(float value);
  // Exactly `capacity` units: the text, then zeros.
  void PutText(const char16_t* text, size_t capacity);
  void PatchInt16(size_t offset, int16_t value);
  size_t Size() const { return bytes.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes; }
  std::vector<uint8_t>& Bytes() { return bytes; }

 private:
  std::vector<uint8_t> bytes;
};

void WriteField(RecordWriter& out, SceneObject& object, const RecordField& field);
// Writes the magic, the count and every field of the extension.
void WriteExtension(RecordWriter& out, SceneObject& object, const RecordExtension& extension);
// Copies one field's value from `from` to `to` (lists are appended).
void CopyField(SceneObject& to, const SceneObject& from, const RecordField& field);
// Whether the field holds the same value in both objects (floats compared bitwise).
bool FieldEquals(SceneObject& a, SceneObject& b, const RecordField& field);
