// scene build and scene dump: scene files from and to a readable TOML text.
//
// The text names the scene, its puzzle, music and entry events, then has one [[object]]
// table per object in file order. An object's `type` is its four-character kind ("2DOB", ...);
// every other key is a field of the kind's record, named as the record tables of
// scene/record_fields.h name it, so a kind that adds a record extension is described here
// without any change to this file. Omitted fields take the kind's defaults (the same defaults
// the game's reader starts from); keys with several components ("position") are arrays, and
// a single number sets every component.
//
// build: text -> scene objects -> the game's own writer (SceneObject::Save). dump: the game's
// reader (records only, no pictures) -> text with the fields that differ from the defaults.
// Building a dumped file gives the same bytes for every file the tool wrote; a record that
// was cut short in the file comes back complete, with defaults for what it lacked.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/text_file.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "tools/commands.h"
#include "tools/toml_ascii.h"
#include "tools/tool_files.h"

namespace {

// Every field of a kind's record: the base record, then its extensions.
std::vector<const RecordField*> FieldsOf(SceneObject& object) {
  // The base list depends on the object's own fileGroups, so the fields are asked of an object and
  // not of a type code alone. The pointers lead into the record tables, not into the object; a
  // field's `at` finds its value in whichever object is passed.
  std::vector<const RecordField*> fields;
  for (const RecordField* field : BaseRecordFields(object.fileGroups)) fields.push_back(field);
  // Extensions follow the base record, and KeysOf keeps this order, so it is also the order of the
  // keys in a dumped object.
  for (const RecordExtension* extension : ObjectKindExtensions(object.typeCode))
    for (const RecordField& field : extension->fields) fields.push_back(&field);
  return fields;
}

// The distinct keys in first-appearance order, each with its components in component order.
struct Key {
  std::string name;
  // Indexed by component number. A number that the tables skip would stay null here, and both
  // Object and DumpObject dereference each slot, so a key's components must run from 0 without
  // gaps.
  std::vector<const RecordField*> components;
};

// Gathers fields that share a key by searching the keys found so far. Two fields "position" with
// components 0 and 1 become one Key with two slots, placed where the first of them appeared.
std::vector<Key> KeysOf(const std::vector<const RecordField*>& fields) {
  std::vector<Key> keys;
  for (const RecordField* field : fields) {
    Key* key = nullptr;
    // The pointer is looked up afresh for each field, because emplace_back below may move the
    // whole vector and leave an older pointer dangling.
    for (Key& k : keys)
      if (k.name == field->key) key = &k;
    if (!key) key = &keys.emplace_back(Key{field->key, {}});
    // Grows with nulls, so components may come in any order: if component 1 comes first, the list
    // gets two slots and slot 0 waits for its field.
    if (key->components.size() <= field->component) key->components.resize(field->component + 1);
    key->components[field->component] = field;
  }
  return keys;
}

// ---------------------------------------------------------------- build

// What a limited field allows, in the words of docs/scene-format.md: "0 or 1", "0, 1 or 2",
// "0 to 8", "at least 1", "above 0".
std::string AllowedText(const RecordField& field) {
  const ValueRange& range = field.range;
  char text[64];
  const bool integer = field.type != FieldType::kFloat;
  // An upper bound at the type's own maximum is no real limit, so the text then names only the
  // lower one.
  const double largest = field.type == FieldType::kInt16 ? 32767 : 2147483647;
  // The order of the tests matters: an exclusive lower bound wins over all else and its upper
  // bound goes unmentioned. Only integers are listed one by one: 0 to 2 gives "0, 1 or 2" for an
  // integer, but "0 to 2" for a float, which may lie between.
  if (range.aboveLow)
    std::snprintf(text, sizeof text, "above %g", range.low);
  else if (integer && range.high >= largest)
    std::snprintf(text, sizeof text, "at least %g", range.low);
  else if (integer && range.high - range.low == 1)
    std::snprintf(text, sizeof text, "%g or %g", range.low, range.high);
  else if (integer && range.high - range.low == 2)
    std::snprintf(text, sizeof text, "%g, %g or %g", range.low, range.low + 1, range.high);
  else
    std::snprintf(text, sizeof text, "%g to %g", range.low, range.high);
  return text;
}

// Fills a Scene from parsed TOML. Errors are printed and remembered rather than ending the work,
// so one run can report several; the scene is usable only if `failed` is still false at the end.
class Builder {
 public:
  explicit Builder(const char* scenePath) : path(scenePath) {}
  bool failed = false;

  // Returns nothing, so the void readers below can report and leave in one statement. A null `at`
  // gives a message without a line number.
  void Error(const toml::node* at, const std::string& message) {
    if (at)
      std::fprintf(stderr, "larkspur-tool: %s:%u: %s\n", path, at->source().begin.line,
                   message.c_str());
    else
      std::fprintf(stderr, "larkspur-tool: %s: %s\n", path, message.c_str());
    failed = true;
  }

  // A string into a fixed array; too long is an error rather than a silent cut.
  void Text(const toml::node& node, char16_t* out, size_t capacity, const std::string& what) {
    const auto* text = node.as_string();
    if (!text) return Error(&node, what + " must be a string");
    const std::u16string wide = ToUtf16(text->get());
    // Capacity includes the terminating zero: an array of 256 takes 255 units. The count is of
    // UTF-16 units, so a character outside the basic plane uses two.
    if (wide.size() >= capacity)
      return Error(&node, what + " is " + std::to_string(wide.size()) + " UTF-16 units; at most " +
                              std::to_string(capacity - 1) + " fit");
    CopyWide(out, capacity, wide);
  }

  // Takes TOML integers only; 1.0 is refused. On any error *out keeps what it held, which for a
  // record field is the default.
  template <typename T>
  void Integer(const toml::node& node, T* out, const std::string& what) {
    const auto value = node.value_exact<int64_t>();
    if (!value) return Error(&node, what + " must be an integer");
    // Compared as 64-bit values before narrowing: 70000 cast straight to int16_t would quietly
    // become 4464.
    if (*value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
      return Error(&node, what + " is out of range");
    *out = static_cast<T>(*value);
  }

  // Integers are accepted too, so a float field may be written as 5 as well as 5.0.
  void Number(const toml::node& node, float* out, const std::string& what) {
    if (const auto f = node.value_exact<double>())
      *out = static_cast<float>(*f);
    else if (const auto i = node.value_exact<int64_t>())
      *out = static_cast<float>(*i);
    else
      Error(&node, what + " must be a number");
  }

  // Appends to the list in array order. An entry with a bad key is reported and still appended,
  // which does no harm since the error already makes the parse fail.
  void Variants(const toml::node& node, std::vector<ConditionalText>* list,
                const std::string& what) {
    const auto* array = node.as_array();
    if (!array) return Error(&node, what + " must be an array of { condition, text } tables");
    for (const toml::node& item : *array) {
      const auto* table = item.as_table();
      if (!table) {
        Error(&item, what + ": each entry is a { condition, text } table");
        continue;
      }
      ConditionalText entry;
      for (auto&& [k, v] : *table) {
        if (k == "condition")
          Text(v, entry.condition, std::size(entry.condition), what + ".condition");
        else if (k == "text")
          Text(v, entry.text, std::size(entry.text), what + ".text");
        else
          Error(&v, what + ": unknown key '" + std::string(k.str()) + "'");
      }
      list->push_back(entry);
    }
  }

  // Writes the object's polygon and its point count together; the two must agree, so code that
  // changes one has to change the other.
  void Polygon(const toml::node& node, SceneObject& object, const std::string& what) {
    const auto* array = node.as_array();
    if (!array) return Error(&node, what + " must be an array of [x, y] points");
    for (const toml::node& item : *array) {
      const auto* point = item.as_array();
      // Exactly two values are required before [0] and [1] are read; a malformed point is skipped
      // after its error and the rest are still checked.
      if (!point || point->size() != 2) {
        Error(&item, what + ": each point is [x, y]");
        continue;
      }
      HitPoint p;
      Integer((*point)[0], &p.x, what + " x");
      Integer((*point)[1], &p.y, what + " y");
      object.hitPolygon.push_back(p);
    }
    // The count is a 16-bit field. It is capped at 32767 so that the cast cannot wrap to a
    // negative number, while the error keeps the scene from being accepted.
    if (object.hitPolygon.size() > 32767) Error(&node, what + " has more than 32767 points");
    object.hitPointCount =
        static_cast<int16_t>(object.hitPolygon.size() > 32767 ? 32767 : object.hitPolygon.size());
  }

  // A number the field's range refuses is an error naming the value and what is allowed.
  void Limit(const toml::node& node, const RecordField& field, double value,
             const std::string& what) {
    // The callers pass the value already stored in the record, so a float is judged after rounding
    // to single precision, as the file will hold it.
    if (ValueAllowed(field.range, value)) return;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", value);
    Error(&node, what + " is " + shown + ": it must be " + AllowedText(field));
  }

  // Reads one TOML value into the place `field.at` gives inside the object. The field's type
  // decides the cast, so it must match the member behind `at`. Value is the reverse of this and
  // needs a case for the same types.
  void Field(const toml::node& node, SceneObject& object, const RecordField& field,
             const std::string& what) {
    void* at = field.at(object);
    // The flag is cleared for the length of this field so that it tells whether this conversion
    // worked. With an earlier error still set, the range check would be skipped; with no test at
    // all, a failed conversion would have its untouched default checked instead.
    const bool failedBefore = failed;
    failed = false;
    switch (field.type) {
      case FieldType::kInt16:
        Integer(node, static_cast<int16_t*>(at), what);
        if (!failed) Limit(node, field, *static_cast<int16_t*>(at), what);
        break;
      case FieldType::kInt32:
        Integer(node, static_cast<int32_t*>(at), what);
        if (!failed) Limit(node, field, *static_cast<int32_t*>(at), what);
        break;
      case FieldType::kFloat:
        Number(node, static_cast<float*>(at), what);
        if (!failed) Limit(node, field, *static_cast<float*>(at), what);
        break;
      case FieldType::kText:
        Text(node, static_cast<char16_t*>(at), field.capacity, what);
        break;
      case FieldType::kVariants:
        Variants(node, static_cast<std::vector<ConditionalText>*>(at), what);
        break;
      case FieldType::kPolygon:
        Polygon(node, object, what);
        break;
    }
    // Puts back an earlier failure, which a field that reads well must not erase.
    failed = failed || failedBefore;
  }

  // Makes one object from its table, or returns null when the type is unusable. A bad field does
  // not stop it: the object is still returned, and `failed` carries the verdict. `number` counts
  // from 1 and serves the messages only.
  SceneObject* Object(const toml::table& table, int number) {
    const std::string where = "object " + std::to_string(number);
    // A type that is not a string gives no value here, so it is reported as missing too.
    const auto type = table["type"].value<std::string>();
    if (!type) {
      Error(&table, where + ": 'type' (a four-character kind such as \"2DOB\") is missing");
      return nullptr;
    }
    SceneObject* object = MakeSceneObject(ParseFourCC(*type));
    if (!object) {
      Error(table.get("type"), where + ": unknown type \"" + *type + "\"");
      return nullptr;
    }
    // Must come before the keys are read: the defaults fill the whole record and the text then
    // overrides single fields. Done afterwards, it would wipe out what was read.
    object->ApplyRecordDefaults();
    const std::vector<Key> keys = KeysOf(FieldsOf(*object));
    for (auto&& [k, v] : table) {
      if (k == "type") continue;
      const Key* key = nullptr;
      for (const Key& candidate : keys)
        if (candidate.name == k.str()) key = &candidate;
      const std::string what = where + " (" + *type + ") " + std::string(k.str());
      if (!key) {
        Error(&v, where + ": '" + std::string(k.str()) + "' is not a field of " + *type);
        continue;
      }
      // A key with one component goes to Field whole, even if its value is an array: variants and
      // polygons are arrays in their own right and must not be shared out among components.
      if (key->components.size() == 1) {
        Field(v, *object, *key->components[0], what);
      } else if (const auto* array = v.as_array()) {
        // Part of a set is refused, not filled up: a key with two components takes [10, 20] or a
        // single number, but not [10].
        if (array->size() != key->components.size()) {
          Error(&v, what + " needs " + std::to_string(key->components.size()) + " values");
          continue;
        }
        for (size_t i = 0; i < array->size(); ++i)
          Field((*array)[i], *object, *key->components[i], what);
      } else {
        // One value for several components: with two components, 2 is stored as 2 and 2. A value
        // of the wrong type is reported once for each component.
        for (const RecordField* component : key->components) Field(v, *object, *component, what);
      }
    }
    return object;
  }

  void SceneTables(const toml::table& root, Scene& scene, SceneSourceLines* lines) {
    // toml++ keeps the keys of a table sorted, so this loop meets "music" before "name" wherever
    // they stand in the text. The entries of an array keep their written order, which is what
    // fixes the order of objects, music and events.
    for (auto&& [k, v] : root) {
      const std::string key(k.str());
      if (key == "name") {
        Text(v, scene.name, std::size(scene.name), "name");
      } else if (key == "puzzle") {
        Text(v, scene.puzzle, std::size(scene.puzzle), "puzzle");
      } else if (key == "show") {
        Integer(v, &scene.showValue, key);
      } else if (key == "outd") {
        Integer(v, &scene.outdValue, key);
      } else if (key == "fake") {
        Integer(v, &scene.fakeValue, key);
      } else if (key == "nvnt") {
        Integer(v, &scene.nvntValue, key);
      } else if (key == "music" || key == "event" || key == "object") {
        // A single [music] table is not an array and ends here, with a message showing the double
        // brackets.
        const auto* array = v.as_array();
        if (!array) {
          Error(&v, key + " must be written as [[" + key + "]] tables");
          continue;
        }
        int number = 0;
        for (const toml::node& item : *array) {
          // Counted before the entry is examined, so the number in a message matches the entry's
          // place in the text.
          ++number;
          const auto* table = item.as_table();
          if (!table) {
            Error(&item, key + " entries must be tables");
            continue;
          }
          const unsigned line = item.source().begin.line;
          if (key == "object") {
            // A line is recorded only for an object the list accepted, so the lines stay in step
            // with the accepted objects.
            if (SceneObject* object = Object(*table, number)) {
              if (!scene.objects->AddObject(object))
                Error(&item, "a scene holds at most " +
                                 std::to_string(SceneObjectList::kMaxObjects) + " objects");
              else if (lines)
                lines->objects.push_back(line);
            }
            continue;
          }
          // Zeroed for each entry, so a key left out gives an empty string and not the text of the
          // entry before.
          char16_t condition[256] = {};
          char16_t second[512] = {};
          const char* secondKey = key == "music" ? "file" : "command";
          // Both kinds share one buffer, so the limit must follow the kind: 255 units for a music
          // file, 511 for a command line.
          const size_t secondCapacity = key == "music" ? 256 : 512;
          for (auto&& [ek, ev] : *table) {
            if (ek == "condition")
              Text(ev, condition, std::size(condition), key + ".condition");
            else if (ek == secondKey)
              Text(ev, second, secondCapacity, key + "." + secondKey);
            else
              Error(&ev, key + ": unknown key '" + std::string(ek.str()) + "'");
          }
          if (key == "music") {
            scene.AddMusic(condition, second);
            if (lines) lines->music.push_back(line);
          } else {
            scene.AddEvent(condition, second);
            if (lines) lines->events.push_back(line);
          }
        }
      } else {
        Error(&v, "unknown key '" + key + "'");
      }
    }
  }

 private:
  // Borrowed, not copied: the name must outlive the Builder. It is used only in messages.
  const char* path;
};

}  // namespace

// Reports problems on stderr and returns false for them. The scene may be partly filled by then,
// so a caller must not use it after a failure. `lines` may be null.
bool ParseSceneTomlText(std::string_view text, const char* name, Scene* scene,
                        SceneSourceLines* lines) {
  std::string ascii, error;
  if (!MakeTomlAscii(text, &ascii, &error)) {
    std::fprintf(stderr, "larkspur-tool: %s: %s\n", name, error.c_str());
    return false;
  }
  toml::parse_result parsed = toml::parse(ascii, std::string_view(name));
  // With TOML_EXCEPTIONS off, a syntax error comes back in the result instead of being thrown, so
  // this test has to precede table().
  if (!parsed) {
    const auto& failure = parsed.error();
    // The description is a string view without a promised terminating zero, hence the explicit
    // length.
    std::fprintf(stderr, "larkspur-tool: %s:%u:%u: %.*s\n", name, failure.source().begin.line,
                 failure.source().begin.column, static_cast<int>(failure.description().size()),
                 failure.description().data());
    return false;
  }
  // SceneTables adds objects through this pointer without testing it, so a scene that has no list
  // yet gets one first.
  if (!scene->objects) scene->objects = new SceneObjectList;
  Builder builder(name);
  builder.SceneTables(parsed.table(), *scene, lines);
  return !builder.failed;
}

bool ParseSceneToml(const char* in, Scene* scene, SceneSourceLines* lines) {
  std::vector<uint8_t> bytes;
  if (!ReadToolFile(in, &bytes)) return false;
  // The view only points into `bytes`, which therefore has to live until parsing is over.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ParseSceneTomlText(text, in, scene, lines);
}

namespace {

// The output is opened for writing only after the whole text has parsed without error, so a faulty
// text leaves an existing file as it was.
int Build(const char* in, const char* out) {
  Scene scene;
  if (!ParseSceneToml(in, &scene)) return 1;
  RecordWriter writer;
  WriteSceneData(scene, writer);
  return WriteToolFile(out, writer.Bytes().data(), writer.Size()) ? 0 : 1;
}

// ---------------------------------------------------------------- dump

// A TOML string: literal ('...') when that needs no escape, else basic with escapes.
std::string Quoted(const char16_t* wide) {
  const std::string text = ToUtf8(wide);
  bool literal = true;
  // A literal string has no escapes, so an apostrophe or a control character, TAB included, forces
  // the basic form. Backslashes may stay in a literal: text\events.txt is written unchanged. The
  // bytes are unsigned so that UTF-8 bytes from 0x80 up do not count as below 0x20.
  for (unsigned char c : text)
    if (c == '\'' || c < 0x20 || c == 0x7F) literal = false;
  if (literal) return "'" + text + "'";
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04X", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// The shortest text that reads back as the same float; the exact double when the shortest
// form would round differently through a double.
std::string FloatText(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  // The builder reads a double and then narrows it, which rounds twice. This repeats that path; if
  // the result is not the same float, 17 digits are written, enough to name the double exactly.
  if (static_cast<float>(std::strtod(text.c_str(), nullptr)) != value || ec != std::errc()) {
    std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(value));
    text = buffer;
  }
  // Marks the number as a TOML float: 5 becomes 5.0, while 1e+10 is left alone. It matters for
  // negative zero, which as the integer -0 would lose its sign.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

// Gives the field as TOML that Builder::Field reads back, one component at a time; DumpObject adds
// the brackets of a key with several.
std::string Value(SceneObject& object, const RecordField& field) {
  void* at = field.at(object);
  switch (field.type) {
    case FieldType::kInt16:
      return std::to_string(*static_cast<int16_t*>(at));
    case FieldType::kInt32:
      return std::to_string(*static_cast<int32_t*>(at));
    case FieldType::kFloat:
      return FloatText(*static_cast<float*>(at));
    case FieldType::kText:
      return Quoted(static_cast<char16_t*>(at));
    case FieldType::kVariants: {
      // Each entry stays on a line of its own because a TOML inline table may not span lines; the
      // comma after the last entry is allowed in an array.
      std::string out = "[\n";
      for (const ConditionalText& entry : *static_cast<std::vector<ConditionalText>*>(at))
        out += "  { condition = " + Quoted(entry.condition) + ", text = " + Quoted(entry.text) +
               " },\n";
      return out + "]";
    }
    case FieldType::kPolygon: {
      std::string out = "[";
      // The first point opens with "[" and later ones with ", [", so two points give [[1, 2], [3,
      // 4]] and none gives [].
      for (size_t i = 0; i < object.hitPolygon.size(); ++i)
        out += (i ? ", [" : "[") + std::to_string(object.hitPolygon[i].x) + ", " +
               std::to_string(object.hitPolygon[i].y) + "]";
      return out + "]";
    }
  }
  return "";
}

void DumpObject(SceneObject& object, std::string* out) {
  // A fresh object of the same kind, prepared just as Builder::Object prepares one, so a key left
  // out here is filled with the same value on building.
  std::unique_ptr<SceneObject> defaults(MakeSceneObject(object.typeCode));
  defaults->ApplyRecordDefaults();
  *out += "\n[[object]]\ntype = '" + FourCCText(object.typeCode) + "'\n";
  for (const Key& key : KeysOf(FieldsOf(object))) {
    // A key is written whole if any component differs: [100.0, 0.0] against a default of [0.0,
    // 0.0] keeps its second value, since the builder refuses an array of the wrong length.
    bool same = true;
    for (const RecordField* component : key.components)
      if (!FieldEquals(object, *defaults, *component)) same = false;
    if (same) continue;
    *out += key.name + " = ";
    // No brackets around a lone component, because the builder passes such a value to Field as it
    // stands.
    if (key.components.size() == 1) {
      *out += Value(object, *key.components[0]);
    } else {
      *out += "[";
      for (size_t i = 0; i < key.components.size(); ++i)
        *out += (i ? ", " : "") + Value(object, *key.components[i]);
      *out += "]";
    }
    *out += "\n";
  }
}

int Dump(const char* in) {
  std::vector<uint8_t> bytes;
  if (!ReadToolFile(in, &bytes)) return 1;
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  Scene scene;
  scene.objects = new SceneObjectList;
  const SceneReadResult result = ReadSceneData(&scene, file, SceneReadMode::kRecordsOnly);
  // Has to be read before the file is closed on the next line.
  const bool trailing = file->position != file->size;
  CloseTextFile(file);
  // Text made from such a scene would not build back into the same file, so nothing is written to
  // stdout and the command fails.
  if (!result.done || result.unknownTags || result.refusedObjects || result.incompleteRecords) {
    std::fprintf(stderr,
                 "larkspur-tool: %s: not a complete scene file (%s%d unknown sections, %d refused "
                 "objects, %d incomplete records)\n",
                 in, result.done ? "" : "no DONE, ", result.unknownTags, result.refusedObjects,
                 result.incompleteRecords);
    return 1;
  }
  // Only a warning, and on stderr, so that stdout holds nothing but the TOML text.
  if (trailing) std::fprintf(stderr, "larkspur-tool: %s: bytes after DONE are ignored\n", in);

  // All top-level keys must be written before the first [[music]], [[event]] or [[object]] header:
  // in TOML a key after a header belongs to that table. Name and puzzle are written even when
  // empty.
  std::string out = "# Written by larkspur-tool scene dump.\n";
  out += "name = " + Quoted(scene.name) + "\n";
  out += "puzzle = " + Quoted(scene.puzzle) + "\n";
  const std::pair<const char*, int16_t> values[] = {{"show", scene.showValue},
                                                    {"outd", scene.outdValue},
                                                    {"fake", scene.fakeValue},
                                                    {"nvnt", scene.nvntValue}};
  // A new Scene holds the values a build starts from, so only numbers that differ need writing.
  // defaultValues must list them in the same order as `values`, as the loop pairs them by index.
  const Scene defaults;
  const int16_t defaultValues[] = {defaults.showValue, defaults.outdValue, defaults.fakeValue,
                                   defaults.nvntValue};
  for (int i = 0; i < 4; ++i)
    if (values[i].second != defaultValues[i])
      out += std::string(values[i].first) + " = " + std::to_string(values[i].second) + "\n";
  for (const MusicEntry& entry : scene.music)
    out += "\n[[music]]\ncondition = " + Quoted(entry.condition) +
           "\nfile = " + Quoted(entry.file) + "\n";
  for (const SceneEvent& entry : scene.events)
    out += "\n[[event]]\ncondition = " + Quoted(entry.condition) +
           "\ncommand = " + Quoted(entry.commandLine) + "\n";
  for (int i = 0; i < scene.objects->Count(); ++i) DumpObject(*scene.objects->At(i), &out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

// argv[0] is the subcommand, not the program. The count is tested first, so argv[0] is not read
// when there are no arguments, and a surplus argument is a usage error.
int RunScene(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[0], "build")) return Build(argv[1], argv[2]);
  if (argc == 2 && !std::strcmp(argv[0], "dump")) return Dump(argv[1]);
  return kUsageError;
}
