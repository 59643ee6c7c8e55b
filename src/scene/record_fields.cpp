// The base record's field table and the generic field reader, writer and copier.
#include "scene/record_fields.h"

#include <array>
#include <cstring>

#include "base/log.h"
#include "base/utf.h"
#include "resources/text_file.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"

namespace {

// Turns tables of rows into the code that reads, writes, copies and compares the fields of an
// object record. Each row names a type and a captureless accessor that returns the address of its
// member, so every operation fetches that address and switches on the type. BaseRecordFields picks
// the rows for a group mask, ReadFields runs ReadField over them until the data fails, and
// ReadExtension feeds its own list into the same loop. WriteField must mirror ReadField byte for
// byte, because the stream holds no field sizes that could bring the two back into step.
#define FIELD(key, component, type, capacity, member)                                              \
  RecordField {                                                                                    \
    key, component, FieldType::type, capacity, [](SceneObject& o) -> void* { return &(o.member); } \
  }

const RecordField kName = FIELD("name", 0, kText, 256, name);
const RecordField kCaption = FIELD("caption", 0, kText, 256, caption);
const RecordField kPixelTest = InRange(FIELD("pixel_test", 0, kInt32, 0, pixelTest), 0, 1);
const RecordField kSpareInt1 = FIELD("spare_int1", 0, kInt32, 0, spareInt1);
const RecordField kPosition[] = {FIELD("position", 0, kFloat, 0, position[0]),
                                 FIELD("position", 1, kFloat, 0, position[1]),
                                 FIELD("position", 2, kFloat, 0, position[2])};
const RecordField kRotation[] = {FIELD("rotation", 0, kFloat, 0, rotation[0]),
                                 FIELD("rotation", 1, kFloat, 0, rotation[1]),
                                 FIELD("rotation", 2, kFloat, 0, rotation[2])};
// The aux vectors and aux_value share the group bit of the colour, so all 13 rows are in the
// stream or none is. Only the three colour components are limited to 0..1.
const RecordField kColour[] = {InRange(FIELD("colour", 0, kFloat, 0, colour[0]), 0, 1),
                               InRange(FIELD("colour", 1, kFloat, 0, colour[1]), 0, 1),
                               InRange(FIELD("colour", 2, kFloat, 0, colour[2]), 0, 1),
                               FIELD("aux_vector1", 0, kFloat, 0, auxVectors[0][0]),
                               FIELD("aux_vector1", 1, kFloat, 0, auxVectors[0][1]),
                               FIELD("aux_vector1", 2, kFloat, 0, auxVectors[0][2]),
                               FIELD("aux_vector2", 0, kFloat, 0, auxVectors[1][0]),
                               FIELD("aux_vector2", 1, kFloat, 0, auxVectors[1][1]),
                               FIELD("aux_vector2", 2, kFloat, 0, auxVectors[1][2]),
                               FIELD("aux_vector3", 0, kFloat, 0, auxVectors[2][0]),
                               FIELD("aux_vector3", 1, kFloat, 0, auxVectors[2][1]),
                               FIELD("aux_vector3", 2, kFloat, 0, auxVectors[2][2]),
                               FIELD("aux_value", 0, kFloat, 0, auxValue)};
const RecordField kRect[] = {
    FIELD("spare_int2", 0, kInt32, 0, spareInt2), FIELD("hit_rect", 0, kInt32, 0, hitRect.left),
    FIELD("hit_rect", 1, kInt32, 0, hitRect.top), FIELD("hit_rect", 2, kInt32, 0, hitRect.right),
    FIELD("hit_rect", 3, kInt32, 0, hitRect.bottom)};
const RecordField kCommands[] = {FIELD("click_command", 0, kText, 512, clickCommand),
                                 FIELD("caption_variants", 0, kVariants, 0, captionVariants),
                                 FIELD("command_variants", 0, kVariants, 0, commandVariants)};
// The first scale component stands apart from the other two because rows follow file order, not
// the grouping by key. Moving a row here changes which bytes each later field is read from.
const RecordField kTail[] = {FIELD("scale", 0, kFloat, 0, scale[0]),
                             FIELD("spare_float", 0, kFloat, 0, spareFloat),
                             FIELD("visible_condition", 0, kText, 256, visibleCondition),
                             FIELD("scale", 1, kFloat, 0, scale[1]),
                             FIELD("scale", 2, kFloat, 0, scale[2]),
                             FIELD("spare_int3", 0, kInt32, 0, spareInt3),
                             InRange(FIELD("locked", 0, kInt32, 0, locked), 0, 1),
                             InRange(FIELD("pass_through", 0, kInt32, 0, passThrough), 0, 1),
                             FIELD("sound_file", 0, kText, 256, soundFile),
                             InRange(FIELD("sound_loop", 0, kInt32, 0, soundLoop), 0, 1),
                             FIELD("sound_frame", 0, kInt16, 0, soundFrame),
                             FIELD("depth", 0, kFloat, 0, depth),
                             FIELD("cursor", 0, kInt16, 0, cursor),
                             FIELD("cursor_variants", 0, kVariants, 0, cursorVariants),
                             FIELD("hit_polygon", 0, kPolygon, 0, hitPolygon),
                             InRange(FIELD("priority_hit", 0, kInt32, 0, priorityHit), 0, 1)};

#undef FIELD

// The size with every group present: 4 leading rows + 3 position + 3 rotation + 13 colour + 5 rect
// + 3 commands + 16 tail = 47. BaseList::Add relies on this bound, so a row added to any of the
// tables needs it raised as well.
constexpr size_t kMaxBaseFields = 47;

// Holds pointers to the namespace-level rows, not copies. Those rows live as long as the program,
// so a BaseList can itself be copied freely.
struct BaseList {
  std::array<const RecordField*, kMaxBaseFields> fields{};
  size_t count = 0;
  void Add(const RecordField& f) { fields[count++] = &f; }
  template <size_t N>
  void Add(const RecordField (&list)[N]) {
    for (const RecordField& f : list) Add(f);
  }
};

// The order of the calls is the file order. An absent group takes up no bytes, so the fields after
// it move forward: with no groups, spare_int2 comes directly after spare_int1.
BaseList MakeBaseList(int32_t groups) {
  BaseList list;
  list.Add(kName);
  list.Add(kCaption);
  list.Add(kPixelTest);
  list.Add(kSpareInt1);
  if (groups & kGroupPosition) list.Add(kPosition);
  if (groups & kGroupRotation) list.Add(kRotation);
  if (groups & kGroupColour) list.Add(kColour);
  list.Add(kRect);
  if (groups & kGroupCommands) list.Add(kCommands);
  list.Add(kTail);
  return list;
}

uint16_t Get16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }
// Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more would not
// fit a signed int after a shift by 24. Building the value from bytes also makes the result
// independent of the host's byte order.
uint32_t Get32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// On a short read `*value` is left untouched, which is how a field that is cut off keeps its
// default.
bool ReadInt16(TextFile* stream, int16_t* value) {
  uint8_t b[2];
  if (ReadBytes(b, 2, 1, stream) != 1) return false;
  *value = static_cast<int16_t>(Get16(b));
  return true;
}

bool ReadUInt32(TextFile* stream, uint32_t* value) {
  uint8_t b[4];
  if (ReadBytes(b, 4, 1, stream) != 1) return false;
  *value = Get32(b);
  return true;
}

// Reads the whole block before it stores anything, so a text that is cut off leaves `text` as it
// was. The buffer sets the limit of 1024 units. The last unit is forced to zero, so a file that
// fills all 256 units yields 255 characters and a terminator.
bool ReadText(TextFile* stream, char16_t* text, size_t capacity) {
  uint8_t buffer[1024 * 2];
  if (capacity > 1024 || ReadBytes(buffer, 2, capacity, stream) != capacity) return false;
  for (size_t i = 0; i < capacity; ++i) text[i] = static_cast<char16_t>(Get16(buffer + 2 * i));
  text[capacity - 1] = 0;
  return true;
}

bool ReadVariants(TextFile* stream, std::vector<ConditionalText>* list) {
  int16_t count = 0;
  if (!ReadInt16(stream, &count)) return false;
  // Entries are appended one by one as they are read: the list grows only with the data. A
  // negative count holds nothing, as zero does.
  for (int i = 0; i < count; ++i) {
    // An entry takes 256 + 512 units, that is 1536 bytes, and joins the list only when both texts
    // are complete. Entries read before a failure stay in the list.
    ConditionalText entry;
    if (!ReadText(stream, entry.condition, 256) || !ReadText(stream, entry.text, 512)) return false;
    list->push_back(entry);
  }
  return true;
}

bool ReadPolygon(TextFile* stream, SceneObject& object) {
  int16_t count = 0;
  if (!ReadInt16(stream, &count)) return false;
  if (count < 0) count = 0;  // holds nothing, as zero does
  const uint32_t remaining = stream->size - stream->position;
  // Refuses an impossible count before any point is stored: 3 points need 24 bytes, so with 20
  // left the field fails and the polygon stays unchanged. The product is taken in 64 bits to be
  // compared with the unsigned remainder.
  if (static_cast<uint64_t>(count) * 8 > remaining) return false;
  for (int i = 0; i < count; ++i) {
    uint8_t b[8];
    if (ReadBytes(b, 8, 1, stream) != 1) return false;
    object.hitPolygon.push_back(
        {static_cast<int32_t>(Get32(b)), static_cast<int32_t>(Get32(b + 4))});
  }
  // Taken from the list and not from `count`, because the points are appended to whatever the
  // polygon already held.
  object.hitPointCount =
      static_cast<int16_t>(object.hitPolygon.size() > 32767 ? 32767 : object.hitPolygon.size());
  return true;
}

bool ReadField(TextFile* stream, SceneObject& object, const RecordField& field) {
  void* at = field.at(object);
  switch (field.type) {
    case FieldType::kInt16:
      return ReadInt16(stream, static_cast<int16_t*>(at));
    case FieldType::kInt32: {
      uint32_t v;
      if (!ReadUInt32(stream, &v)) return false;
      *static_cast<int32_t*>(at) = static_cast<int32_t>(v);
      return true;
    }
    case FieldType::kFloat: {
      uint32_t v;
      if (!ReadUInt32(stream, &v)) return false;
      // Copies the bit pattern, so a NaN or a negative zero arrives exactly as stored.
      std::memcpy(at, &v, 4);
      return true;
    }
    case FieldType::kText:
      return ReadText(stream, static_cast<char16_t*>(at), field.capacity);
    case FieldType::kVariants:
      return ReadVariants(stream, static_cast<std::vector<ConditionalText>*>(at));
    case FieldType::kPolygon:
      // Takes the object instead of `at`, because reading the points also sets hitPointCount.
      return ReadPolygon(stream, object);
  }
  return false;
}

// Stops at the first difference or at the end of `a`, so units behind the terminator do not count.
// Both texts must be terminated.
bool SameText(const char16_t* a, const char16_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace

std::span<const RecordField* const> BaseRecordFields(int32_t fileGroups) {
  // All 16 combinations of the four group bits are built once, on the first call. The returned
  // span points into this static array and stays valid for the rest of the program.
  static const std::array<BaseList, 16> lists = [] {
    std::array<BaseList, 16> all;
    for (int32_t g = 0; g < 16; ++g) all[g] = MakeBaseList(g);
    return all;
  }();
  // Only the low four bits choose a list: a mask of 0x13 gives the same fields as 3.
  const BaseList& list = lists[fileGroups & 15];
  return {list.fields.data(), list.count};
}

// Stops at the first field that fails, since without sizes the start of the next one is unknown.
// The loop also ends with the list: a count of 50 over 47 fields reads 47 and logs nothing. The
// log counts fields from 1.
int ReadFields(TextFile* stream, SceneObject& object, std::span<const RecordField* const> fields,
               int count, const char* what) {
  int done = 0;
  for (; done < count && done < static_cast<int>(fields.size()); ++done) {
    if (!ReadField(stream, object, *fields[done])) {
      LogMessage("%s: data ends or is impossible in field %d (%s) of %d; the rest keep defaults",
                 what, done + 1, fields[done]->key, count);
      return done;
    }
  }
  return done;
}

// The result only tells whether the magic matched, so true is returned even when the data ends
// straight after it. `complete` is only ever cleared here, so the caller sets it to true
// beforehand.
bool ReadExtension(TextFile* stream, SceneObject& object, const RecordExtension& extension,
                   bool* complete) {
  uint32_t start = 0;
  GetFilePosition(stream, &start);
  uint32_t magic = 0;
  if (!ReadUInt32(stream, &magic) || magic != extension.magic) {
    // Also undoes a partial read when fewer than four bytes are left, so the caller can try
    // something else from the same position.
    SetFilePosition(stream, start);
    return false;
  }
  int16_t m = 0;
  const int total = static_cast<int>(extension.fields.size());
  if (!ReadInt16(stream, &m)) {
    LogMessage("%s extension: data ends before its count", FourCCText(extension.magic).c_str());
    if (complete) *complete = false;
    return true;
  }
  // With 5 fields in the list, a count of 3 reads 3, while 0, -1, 5 and 9 all read 5.
  int count = (m >= 1 && m < total) ? m : total;
  if (extension.counting == ExtensionCount::kPrefix) {
    // With 5 fields, -1 reads none and 9 reads 5. Both clear `complete`, because the bytes that
    // such a count describes cannot be stepped over.
    count = m < 0 ? 0 : (m > total ? total : m);
    if (m < 0 || m > total) {
      LogMessage("%s extension: count %d is outside 0..%d; %s", FourCCText(extension.magic).c_str(),
                 m, total, m < 0 ? "no field is read" : "the fields beyond cannot be skipped");
      if (complete) *complete = false;
    }
  }
  std::array<const RecordField*, 64> list{};
  for (int i = 0; i < total && i < 64; ++i) list[i] = &extension.fields[i];
  const std::string what = FourCCText(extension.magic) + " extension";
  if (ReadFields(stream, object, std::span(list.data(), total), count, what.c_str()) != count &&
      complete)
    *complete = false;
  return true;
}

void RecordWriter::PutInt16(int16_t value) {
  // Goes through unsigned so that the shift works on plain bits: -2 becomes 0xFFFE and is stored
  // as FE FF.
  const uint16_t v = static_cast<uint16_t>(value);
  bytes.push_back(static_cast<uint8_t>(v));
  bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void RecordWriter::PutUInt32(uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void RecordWriter::PutInt32(int32_t value) { PutUInt32(static_cast<uint32_t>(value)); }

void RecordWriter::PutFloat(float value) {
  uint32_t v;
  std::memcpy(&v, &value, 4);
  PutUInt32(v);
}

// Keeps at least one closing zero: "abcde" with a capacity of 4 is written as a, b, c, 0. A null
// text gives zeros throughout, so the field keeps its fixed size either way.
void RecordWriter::PutText(const char16_t* text, size_t capacity) {
  size_t i = 0;
  for (; text && i + 1 < capacity && text[i]; ++i) PutInt16(static_cast<int16_t>(text[i]));
  for (; i < capacity; ++i) PutInt16(0);
}

// Overwrites two bytes already written and never extends the output. With 10 bytes present, 8 is
// the last offset that has an effect.
void RecordWriter::PatchInt16(size_t offset, int16_t value) {
  if (offset + 2 > bytes.size()) return;
  bytes[offset] = static_cast<uint8_t>(static_cast<uint16_t>(value));
  bytes[offset + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

void WriteField(RecordWriter& out, SceneObject& object, const RecordField& field) {
  void* at = field.at(object);
  switch (field.type) {
    case FieldType::kInt16:
      out.PutInt16(*static_cast<int16_t*>(at));
      break;
    case FieldType::kInt32:
      out.PutInt32(*static_cast<int32_t*>(at));
      break;
    case FieldType::kFloat:
      out.PutFloat(*static_cast<float*>(at));
      break;
    case FieldType::kText:
      out.PutText(static_cast<char16_t*>(at), field.capacity);
      break;
    case FieldType::kVariants: {
      const auto& list = *static_cast<std::vector<ConditionalText>*>(at);
      // The count is stored as an int16, so a longer list is cut to 32767, and the loop uses the
      // same limit to keep the stored count equal to the entries that follow.
      const size_t count = list.size() > 32767 ? 32767 : list.size();
      out.PutInt16(static_cast<int16_t>(count));
      for (size_t i = 0; i < count; ++i) {
        out.PutText(list[i].condition, 256);
        out.PutText(list[i].text, 512);
      }
      break;
    }
    case FieldType::kPolygon: {
      // Counts the points themselves instead of using hitPointCount, so the stored number matches
      // the pairs written below.
      const size_t count = object.hitPolygon.size() > 32767 ? 32767 : object.hitPolygon.size();
      out.PutInt16(static_cast<int16_t>(count));
      for (size_t i = 0; i < count; ++i) {
        out.PutInt32(object.hitPolygon[i].x);
        out.PutInt32(object.hitPolygon[i].y);
      }
      break;
    }
  }
}

// Writing the full count works for both counting modes, as each of them reads every field when M
// equals the size of the list.
void WriteExtension(RecordWriter& out, SceneObject& object, const RecordExtension& extension) {
  out.PutUInt32(extension.magic);
  out.PutInt16(static_cast<int16_t>(extension.fields.size()));
  for (const RecordField& field : extension.fields) WriteField(out, object, field);
}

void CopyField(SceneObject& to, const SceneObject& from, const RecordField& field) {
  void* dst = field.at(to);
  // The accessor takes a mutable object; the source is only read through this pointer.
  const void* src = field.at(const_cast<SceneObject&>(from));
  switch (field.type) {
    case FieldType::kInt16:
      std::memcpy(dst, src, 2);
      break;
    case FieldType::kInt32:
    case FieldType::kFloat:
      std::memcpy(dst, src, 4);
      break;
    case FieldType::kText:
      CopyWide(static_cast<char16_t*>(dst), field.capacity, static_cast<const char16_t*>(src));
      break;
    case FieldType::kVariants: {
      auto& d = *static_cast<std::vector<ConditionalText>*>(dst);
      const auto& s = *static_cast<const std::vector<ConditionalText>*>(src);
      // Appends instead of replacing: 2 entries copied onto a list of 3 give 5, so a plain copy
      // needs an empty destination. The two objects must be distinct, since a vector cannot insert
      // its own range.
      d.insert(d.end(), s.begin(), s.end());
      break;
    }
    case FieldType::kPolygon:
      break;  // CopyFrom decides whether the polygon goes along
  }
}

// Numbers are compared by their bits, so 0.0 and -0.0 differ while two identical NaNs are equal.
// Lists and polygons must match in length and order.
bool FieldEquals(SceneObject& a, SceneObject& b, const RecordField& field) {
  const void* x = field.at(a);
  const void* y = field.at(b);
  switch (field.type) {
    case FieldType::kInt16:
      return std::memcmp(x, y, 2) == 0;
    case FieldType::kInt32:
    case FieldType::kFloat:
      return std::memcmp(x, y, 4) == 0;
    case FieldType::kText:
      return SameText(static_cast<const char16_t*>(x), static_cast<const char16_t*>(y));
    case FieldType::kVariants: {
      const auto& l = *static_cast<const std::vector<ConditionalText>*>(x);
      const auto& r = *static_cast<const std::vector<ConditionalText>*>(y);
      if (l.size() != r.size()) return false;
      for (size_t i = 0; i < l.size(); ++i)
        if (!SameText(l[i].condition, r[i].condition) || !SameText(l[i].text, r[i].text))
          return false;
      return true;
    }
    case FieldType::kPolygon: {
      if (a.hitPolygon.size() != b.hitPolygon.size()) return false;
      for (size_t i = 0; i < a.hitPolygon.size(); ++i)
        if (a.hitPolygon[i].x != b.hitPolygon[i].x || a.hitPolygon[i].y != b.hitPolygon[i].y)
          return false;
      return true;
    }
  }
  // Reached only with a type value outside the enumeration.
  return false;
}
