// Save slots: one file per player profile holding the player's name and the whole tag store.
//
// A slot file "slot<N>.mm1" (N from 1 to 5) is a sequence of tagged records, little-endian:
//   'NAME' (0x4E414D45)  the player's name, 32 UTF-16 units (64 bytes, terminated within)
//   'TAGS' (0x54414753)  a 16-bit count T, then T x {name: 64 units, value: int16}
//   'STAT' (0x53544154)  a 16-bit count S, then S x {name: 64 units, text: 256 units}
// Unknown 32-bit tags are skipped one at a time. An empty profile is 80 bytes.
//
// Files live in SaveFolder() (platform/user_dirs.h). Reading looks in the game folder and falls
// back to the base folder when the slot is not there, so slots written to the base folder on a
// system where the game folder could not be made are still found.
//
// Writing never destroys a good slot: the new contents go to a temporary file that is synced
// and renamed over the slot, and the slot it replaces is kept as "slot<N>.mm1.bak". Reading
// checks every count against the bytes that remain; a slot that is cut short or lacks one of
// the three records falls back to its backup, and only when neither is whole are the records
// of the slot that could be read used (a file without a NAME record is not a profile at all).
// DeleteSlot and RenameSlot take the backup along. CleanSaveFolder, called once at start-up,
// removes the temporary files of writes that a crash interrupted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/wide_buffer.h"
#include "script/tag_store.h"

constexpr int kSlotCount = 5;
constexpr uint32_t kSlotNameRecord = 0x4E414D45;
constexpr uint32_t kSlotTagsRecord = 0x54414753;
constexpr uint32_t kSlotStatRecord = 0x53544154;

// What DecodeSlot found wrong with a slot file (the first problem that decides it).
enum class SlotProblem {
  kNone,
  kCut,            // a record is missing or cut short
  kCountMismatch,  // a list is followed by bytes that are no record
  kUnprintable,    // a name holds control characters
};
// The problem in words, for the log ("whole" for kNone).
const char* SlotProblemText(SlotProblem problem);

// The records of one slot file, in file order (duplicate names kept).
struct SlotContents {
  bool hasName = false;
  char16_t name[32] = {};
  std::vector<TagRecord> tags;
  std::vector<StateRecord> states;
  SlotProblem problem = SlotProblem::kNone;
  size_t problemAt = 0;   // kCountMismatch: the offset of the first byte that is no record
  bool complete = false;  // whole: problem is kNone
};

// The size and digest of a slot file as the side file "slot<N>.mm1.sum" lists it: one line
// "<size> <16 lowercase hex digits>" per file, at most kMaxSlotDigests lines.
struct SlotDigest {
  size_t size = 0;
  uint64_t hash = 0;
  bool operator==(const SlotDigest&) const = default;
};
constexpr size_t kMaxSlotDigests = 4;
SlotDigest SlotDigestOf(const std::vector<uint8_t>& bytes);
// The lines of a side file that are well formed, in order (at most kMaxSlotDigests);
// `malformed`, when given, tells whether a line was not.
std::vector<SlotDigest> ParseSlotDigests(const uint8_t* data, size_t size,
                                         bool* malformed = nullptr);
std::string EncodeSlotDigests(const std::vector<SlotDigest>& digests);

// The file's bytes for a profile. At most 65535 tags and 65535 states are stored (logged).
std::vector<uint8_t> EncodeSlot(const char16_t* name, const TagStore& store);
// Parses a slot file; never reads outside `data`. Text fields are cut to their buffers.
SlotContents DecodeSlot(const uint8_t* data, size_t size);
// Replaces the store's contents with the records (ClearAll, then SetTag and SetState in file
// order, so a duplicate name keeps the value read last).
void ApplySlot(const SlotContents& contents, TagStore& store);

// "<folder>/slot<N>.mm1".
std::string SlotFilePath(const std::string& folder, int slot);

// Why a save failed, for the player's message.
enum class SaveFailure {
  kNone,
  kDiskFull,  // no space left (or over the quota)
  kTooLarge,  // the file-size limit
  kReadOnly,  // the folder cannot be written
  kOther,
};

// Writes `store` and `name` into the slot. 1 when written, 0 on any failure (the old slot is
// then untouched; the log says what is kept on disk, and `failure`, when given, why). A slot
// number outside 1..5 gives 0 (kOther).
int SaveSlot(int slot, const TagStore& store, const char16_t* name, SaveFailure* failure = nullptr);
// The same for the program-wide tagStore and playerName (0 when there is no tag store).
int SaveSlot(int slot);

// Replaces `store` with the slot's records and `name` with its player name. 1 when a slot (or
// its backup) was read, 0 when there is none or it cannot be used (store and name unchanged).
// After a successful load the registered SlotLoadWatcher is told.
int LoadSlot(int slot, TagStore& store, WideBuffer name);
// The same into the program-wide tagStore and playerName. currentSlot is left to the caller.
int LoadSlot(int slot);

// Told after LoadSlot has loaded a slot. Implemented by a piece above this layer (the sidebar,
// whose documents follow the progress); the application registers it.
class SlotLoadWatcher {
 public:
  virtual void OnSlotLoaded(int slot) = 0;

 protected:
  ~SlotLoadWatcher() = default;
};
// Registration, by the application at start-up; null clears it (nobody is told).
void SetSlotLoadWatcher(SlotLoadWatcher* watcher);

// The player name LoadSlot would load, into `out`: 1 when the slot can be read, else 0 with
// `out` emptied.
int ReadSlotName(int slot, WideBuffer out);
// Deletes the slot, its backup and its digests, if they exist.
void DeleteSlot(int slot);
// Renames slot `from` (with its backup and digests) to `to`. 0 when `from` does not exist, `to`
// already exists, or the rename fails.
int RenameSlot(int from, int to);
// Removes the temporary files of interrupted slot writes from the save folders.
void CleanSaveFolder();
