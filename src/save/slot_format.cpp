// The byte layout of a slot file: encoding a profile and parsing one defensively; the digests
// of the side file.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/log.h"
#include "base/utf.h"
#include "save/save_slot.h"

namespace {

constexpr size_t kNameUnits = 32;
constexpr size_t kTagNameUnits = 64;
constexpr size_t kStateTextUnits = 256;
constexpr size_t kTagRecordSize = kTagNameUnits * 2 + 2;                    // 130
constexpr size_t kStateRecordSize = (kTagNameUnits + kStateTextUnits) * 2;  // 640
constexpr size_t kMaxCount = 0xFFFF;

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A fixed field of `units` code units: the text up to its terminator, then zeros.
void PutText(std::vector<uint8_t>& out, const char16_t* text, size_t units) {
  size_t i = 0;
  for (; text && i + 1 < units && text[i]; ++i) PutU16(out, text[i]);
  for (; i < units; ++i) PutU16(out, 0);
}

// A cursor over the file's bytes that never reads past the end.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;

  size_t Remaining() const { return size - at; }
  uint16_t U16() {
    const uint16_t value = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
    at += 2;
    return value;
  }
  uint32_t U32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    at += 4;
    return value;
  }
  // Reads a fixed field of `units` units into `dest` of `capacity`, cut and terminated.
  void Text(char16_t* dest, size_t capacity, size_t units) {
    char16_t field[kStateTextUnits];
    for (size_t i = 0; i < units; ++i) field[i] = U16();
    size_t length = 0;
    while (length < units && field[length]) ++length;
    CopyWide(dest, capacity, std::u16string_view(field, length));
  }
};

// A name field of `units` code units at `at` (little-endian) is printable up to its terminator:
// no control characters and no non-characters (U+FFFE, U+FFFF). Surrogates are not judged:
// a name cut to its field may end in half a pair.
bool PrintableField(const uint8_t* at, size_t units) {
  for (size_t i = 0; i < units; ++i) {
    const char16_t unit = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
    if (unit == 0) return true;
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || unit >= 0xFFFE) return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeSlot(const char16_t* name, const TagStore& store) {
  const auto& tags = store.Tags();
  const auto& states = store.States();
  const size_t tagCount = std::min(tags.size(), kMaxCount);
  const size_t stateCount = std::min(states.size(), kMaxCount);
  if (tagCount < tags.size() || stateCount < states.size())
    LogMessage("saves: only %zu of %zu tags and %zu of %zu states fit in a slot", tagCount,
               tags.size(), stateCount, states.size());
  std::vector<uint8_t> out;
  out.reserve(80 + tagCount * kTagRecordSize + stateCount * kStateRecordSize);
  PutU32(out, kSlotNameRecord);
  PutText(out, name, kNameUnits);
  PutU32(out, kSlotTagsRecord);
  PutU16(out, static_cast<uint16_t>(tagCount));
  for (size_t i = 0; i < tagCount; ++i) {
    PutText(out, tags[i].name, kTagNameUnits);
    PutU16(out, static_cast<uint16_t>(tags[i].value));
  }
  PutU32(out, kSlotStatRecord);
  PutU16(out, static_cast<uint16_t>(stateCount));
  for (size_t i = 0; i < stateCount; ++i) {
    PutText(out, states[i].name, kTagNameUnits);
    PutText(out, states[i].text, kStateTextUnits);
  }
  return out;
}

SlotContents DecodeSlot(const uint8_t* data, size_t size) {
  SlotContents contents;
  Reader in{data, data ? size : 0};
  bool hasTags = false;
  bool hasStates = false;
  bool cut = false;
  bool afterList = false;  // the last thing read was a counted list of records
  while (in.Remaining() > 0 && !cut) {
    // Fewer than four bytes left read as no record: they end the file, and whether it is
    // complete depends on the records read before them.
    if (in.Remaining() < 4) break;
    const size_t recordAt = in.at;
    const uint32_t record = in.U32();
    if (record == kSlotNameRecord) {
      afterList = false;
      if (in.Remaining() < kNameUnits * 2) {
        cut = true;
        break;
      }
      const size_t fieldAt = in.at;
      in.Text(contents.name, kNameUnits, kNameUnits);
      if (!PrintableField(data + fieldAt, kNameUnits) && contents.problem == SlotProblem::kNone)
        contents.problem = SlotProblem::kUnprintable;
      contents.hasName = true;
    } else if (record == kSlotTagsRecord || record == kSlotStatRecord) {
      afterList = false;
      const bool isTags = record == kSlotTagsRecord;
      if (in.Remaining() < 2) {
        cut = true;
        break;
      }
      const size_t count = in.U16();
      const size_t recordSize = isTags ? kTagRecordSize : kStateRecordSize;
      const size_t fitting = std::min(count, in.Remaining() / recordSize);
      if (fitting < count) cut = true;
      for (size_t i = 0; i < fitting; ++i) {
        if (!PrintableField(data + in.at, kTagNameUnits) && contents.problem == SlotProblem::kNone)
          contents.problem = SlotProblem::kUnprintable;
        if (isTags) {
          TagRecord tag{};
          in.Text(tag.name, kTagNameUnits, kTagNameUnits);
          tag.value = static_cast<int16_t>(in.U16());
          contents.tags.push_back(tag);
        } else {
          StateRecord state{};
          in.Text(state.name, kTagNameUnits, kTagNameUnits);
          in.Text(state.text, kStateTextUnits, kStateTextUnits);
          contents.states.push_back(state);
        }
      }
      (isTags ? hasTags : hasStates) = true;
      afterList = true;
    } else if (afterList) {
      // A list is followed by the next record or the end of the file; anything else is a
      // record the count left out (a count made smaller).
      if (contents.problem == SlotProblem::kNone) {
        contents.problem = SlotProblem::kCountMismatch;
        contents.problemAt = recordAt;
      }
      afterList = false;
    }
    // Any other value is not a record: the next four bytes are read as the next tag.
  }
  // A count made smaller usually also hides the next record; the mismatch says more.
  if ((cut || !contents.hasName || !hasTags || !hasStates) &&
      contents.problem == SlotProblem::kNone)
    contents.problem = SlotProblem::kCut;
  contents.complete = contents.problem == SlotProblem::kNone;
  return contents;
}

const char* SlotProblemText(SlotProblem problem) {
  switch (problem) {
    case SlotProblem::kNone:
      return "whole";
    case SlotProblem::kCut:
      return "a record is missing or cut short";
    case SlotProblem::kCountMismatch:
      return "a count does not match its records";
    case SlotProblem::kUnprintable:
      return "a name holds characters that are not printable";
  }
  return "unknown";
}

SlotDigest SlotDigestOf(const std::vector<uint8_t>& bytes) {
  // FNV-1a, 64 bits: finds changed bytes; it is no defence against a deliberate edit.
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001B3ull;
  }
  return {bytes.size(), hash};
}

std::vector<SlotDigest> ParseSlotDigests(const uint8_t* data, size_t size, bool* malformed) {
  std::vector<SlotDigest> digests;
  if (malformed) *malformed = false;
  const std::string_view text(reinterpret_cast<const char*>(data), data ? size : 0);
  size_t start = 0;
  while (start < text.size() && digests.size() < kMaxSlotDigests) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    SlotDigest digest{};
    const size_t space = line.find(' ');
    bool good = space != std::string_view::npos && space > 0 && space <= 10 &&
                line.size() - space - 1 == 16;
    for (size_t i = 0; good && i < space; ++i) {
      if (line[i] < '0' || line[i] > '9')
        good = false;
      else
        digest.size = digest.size * 10 + static_cast<size_t>(line[i] - '0');
    }
    for (size_t i = space + 1; good && i < line.size(); ++i) {
      const char c = line[i];
      int nibble = -1;
      if (c >= '0' && c <= '9') nibble = c - '0';
      if (c >= 'a' && c <= 'f') nibble = c - 'a' + 10;
      if (nibble < 0)
        good = false;
      else
        digest.hash = (digest.hash << 4) | static_cast<uint64_t>(nibble);
    }
    if (good)
      digests.push_back(digest);
    else if (malformed)
      *malformed = true;
  }
  return digests;
}

std::string EncodeSlotDigests(const std::vector<SlotDigest>& digests) {
  std::string text;
  for (size_t i = 0; i < digests.size() && i < kMaxSlotDigests; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%zu %016llx\n", digests[i].size,
                  static_cast<unsigned long long>(digests[i].hash));
    text += line;
  }
  return text;
}

void ApplySlot(const SlotContents& contents, TagStore& store) {
  store.ClearAll();
  for (const TagRecord& tag : contents.tags) store.SetTag(tag.name, tag.value);
  for (const StateRecord& state : contents.states) store.SetState(state.name, state.text);
}
