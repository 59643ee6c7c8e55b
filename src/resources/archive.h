// Resource archives: one file per top-level data folder.
//
// A data path such as "text\interface.txt" lives in the archive of its first component,
// "<data root>/data/text.dat". Archives open lazily on the first lookup of a path in their
// folder, read their whole directory once, and stay open until the ArchiveSet is deleted at the
// very end of shutdown. A lookup that finds no archive file remembers nothing, so a later lookup
// tries again.
//
// File layout (little-endian):
//   0   uint32 entry count
//   4   28 bytes, not read
//   32  count x ArchiveEntry (520 bytes each: 256 UTF-16 units of name, uint32 offset,
//       uint32 size)
//   entry data anywhere, addressed by the entries' absolute offsets.
//
// A damaged archive never makes a read go outside the file: the directory is cut to the
// entries that fit in the file, an entry whose name is not terminated within its field or
// whose data runs past the end is treated as absent, and each such problem is logged once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct ArchiveEntry {
  char16_t name[256];
  uint32_t offset;
  uint32_t size;
};

constexpr uint32_t kArchiveHeaderSize = 32;
constexpr uint32_t kArchiveEntrySize = 520;

struct ResourceArchive {
  char16_t name[256];  // the first path component it was opened for
  FILE* file = nullptr;
  uint64_t fileSize = 0;
  uint32_t entryCount = 0;
  std::vector<ArchiveEntry> entries;
  std::vector<bool> entryUsable;  // false for entries that are damaged (see above)
  bool damaged = false;           // any problem was found (and logged) while opening
  // The case-folded name index, so that a lookup costs a probe or two instead of a walk over
  // the directory, with the same answer as the walk: the first usable entry of each name.
  // Open addressing over a power-of-two table at most half full, probed linearly; a slot holds
  // the name's hash and its entry + 1 (0: empty), and only an entry whose hash matches has its
  // name compared, so a lookup touches the table once and the entry it finds.
  struct IndexSlot {
    uint32_t hash = 0;
    uint32_t entry = 0;
  };
  std::vector<IndexSlot> index;
};

// Opens the archive file at `filePath` (on-disk path) and reads its directory in one read.
// `name` is stored as the archive's name. Null (logged unless the file does not exist) when it
// cannot be opened. The caller owns the result and releases it with CloseArchive.
ResourceArchive* OpenArchiveFile(const std::string& filePath, const char16_t* name);
void CloseArchive(ResourceArchive* archive);
// The entry's bytes (one seek, one read) in a new malloc'd buffer, or null when the entry is
// damaged or the read comes up short (the file changed under us); logged.
uint8_t* ReadEntryData(ResourceArchive* archive, const ArchiveEntry* entry, uint32_t* size);

// What ArchiveSet::Reload did with one open archive.
struct ArchiveReload {
  std::string file;       // the archive file on disk
  bool replaced = false;  // read again; otherwise the one in use stays and `problem` says why
  std::string problem;    // "missing" or "damaged"
};

class ArchiveSet {
 public:
  // `dataRoot` is the folder that holds "data/" and the loose files ("" = current directory).
  // The constructor sets the program-wide archiveSet pointer.
  explicit ArchiveSet(std::string dataRoot = "");
  virtual ~ArchiveSet();  // closes every archive; clears archiveSet
  ArchiveSet(const ArchiveSet&) = delete;
  ArchiveSet& operator=(const ArchiveSet&) = delete;

  const std::string& DataRoot() const { return dataRoot; }

  // Opens every open archive again from disk, from `newRoot` when it is not empty (the data
  // root for every later lookup too), in opening order. A file that opens whole replaces the
  // archive in use; a missing or damaged one leaves it in use (it goes on reading the file it
  // opened, which a build replaces rather than rewrites) and the report says why. The
  // directory search is ended.
  std::vector<ArchiveReload> Reload(const std::string& newRoot);

  // The archive of a path's first component, opened if needed; null when it has no file.
  ResourceArchive* FindArchive(const char16_t* path);
  // The usable entry whose name equals `path` ignoring case, or null.
  const ArchiveEntry* FindEntry(ResourceArchive* archive, const char16_t* path) const;

  std::vector<ResourceArchive*> archives;  // in opening order; owned
  ResourceArchive* searchArchive = nullptr;
  uint32_t searchIndex = 0;  // 32-bit so that a directory above 65535 entries cannot wrap it

 private:
  std::string dataRoot;
};

extern ArchiveSet* archiveSet;

// The entry's bytes in a new malloc'd buffer (release with FreeArchiveBuffer) and its size,
// or null with `size` untouched when no archive or entry matches. A zero-sized entry gives a
// valid one-byte buffer and size 0.
uint8_t* ReadArchiveFile(const char16_t* path, uint32_t* size);
int ArchiveFileExists(const char16_t* path);
void FreeArchiveBuffer(void* buffer);

// Directory search over one archive (the font installer enumerates interface\fonts with it).
int BeginArchiveSearch(const char16_t* path);
// Next entry from searchIndex on whose name contains both parts (ignoring case); copies the
// name into `outName` (256 units). Returns 1, or 0 when there are no more.
int NextArchiveMatch(const char16_t* part1, char16_t* outName, const char16_t* part2);

// Writes an archive holding `files` (name, bytes) in the order given. Used by the content
// tool and by tests. Returns false (and logs why) when the file cannot be written; a partly
// written archive is removed.
struct ArchiveSource {
  std::u16string name;
  std::vector<uint8_t> bytes;
};
bool WriteArchive(const std::string& path, const std::vector<ArchiveSource>& files);
