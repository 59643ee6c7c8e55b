// Resource archives: opening, directory reading and entry reads.
//
// An archive's directory is read with one read of count x 520 bytes, after the count has been
// cut to what the file can actually hold, so a corrupt count costs nothing. Each entry is then
// checked once (name terminated within its field, data inside the file); damaged entries stay
// in the directory, marked unusable, so indexes match the file, and are never returned. A
// folded-name index answers lookups; it holds the first usable entry of each name, which is
// what a walk over the directory in order would find.
#include "resources/archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "base/utf.h"
#include "resources/data_paths.h"
#include "resources/strings.h"

// Points at the set constructed last. The free functions below test it for null first and then
// answer as if nothing was found.
ArchiveSet* archiveSet = nullptr;

namespace {

uint32_t ReadLe32(const uint8_t* p) {
  // Each byte is widened to 32 unsigned bits before its shift, since a promoted int with its top
  // bit set could not be shifted by 24 cleanly. The bytes 2A 01 00 00 give 0x12A, 298.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// FNV-1a over the case-folded units of a name.
uint32_t FoldedHash(const char16_t* text, size_t length) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    // The folding must agree with EqualsNoCase. Two names it calls equal have to hash alike, or a
    // probe could stop at an empty slot before it reaches the stored entry.
    const char16_t c = FoldCase(text[i]);
    hash = (hash ^ (c & 0xFFu)) * 16777619u;
    hash = (hash ^ (c >> 8)) * 16777619u;
  }
  return hash;
}

// Adds entry `i` under its name unless an earlier usable entry has the same name.
void IndexEntry(ResourceArchive* archive, uint32_t i, size_t length) {
  const char16_t* name = archive->entries[i].name;
  const uint32_t hash = FoldedHash(name, length);
  // The table size is a power of two, so the mask stands in for a modulo. With 16 slots the mask
  // is 15: hash 0x2F starts at slot 15 and the next probe wraps to slot 0.
  const size_t mask = archive->index.size() - 1;
  // The loop has no bound of its own. It ends because the table is at most half full, so a free
  // slot is always reached.
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    ResourceArchive::IndexSlot& slot = archive->index[at];
    if (slot.entry == 0) {
      slot = {hash, i + 1};
      return;
    }
    // Entries are added in directory order, so leaving the slot alone here is what makes the
    // earliest usable entry win.
    if (slot.hash == hash && EqualsNoCase(archive->entries[slot.entry - 1].name, name)) return;
  }
}

// Reads `size` bytes at `offset` with positioned reads: one system call for the usual entry,
// no copy through the stream's buffer, and no shared file position to move.
bool ReadAt(FILE* file, uint32_t offset, uint8_t* buffer, uint32_t size) {
  const int descriptor = fileno(file);
  uint32_t done = 0;
  while (done < size) {
    const ssize_t got =
        pread(descriptor, buffer + done, size - done, static_cast<off_t>(offset) + done);
    // A signal arrived before any byte was read; the same range is asked for again.
    if (got < 0 && errno == EINTR) continue;
    // Zero means the end of the file. The missing bytes will not come, so this has to fail rather
    // than go round again.
    if (got <= 0) return false;
    // A read may deliver less than was asked for, and the next round continues behind the bytes
    // already in the buffer.
    done += static_cast<uint32_t>(got);
  }
  return true;
}

// Length of the terminated name in a 256-unit field, or 256 when it is not terminated.
size_t NameLength(const char16_t (&name)[256]) {
  size_t n = 0;
  while (n < 256 && name[n]) ++n;
  return n;
}

// The first component of a data path (text before the first backslash), cut from `path`.
// False when it is empty or does not fit a 256-unit archive name.
bool FirstComponent(const char16_t* path, std::u16string* component) {
  if (!path) return false;
  size_t n = 0;
  while (path[n] && path[n] != u'\\') ++n;
  // 255 units leave room for the terminator in the 256-unit name field.
  if (n == 0 || n > 255) return false;
  component->assign(path, n);
  return true;
}

}  // namespace

ResourceArchive* OpenArchiveFile(const std::string& filePath, const char16_t* name) {
  FILE* file = std::fopen(filePath.c_str(), "rb");
  if (!file) {
    // A missing file is an ordinary outcome, because FindArchive tries to open one for whatever
    // folder a path names, so it is not logged.
    if (errno != ENOENT)
      LogMessage("Cannot open archive %s: %s", filePath.c_str(), std::strerror(errno));
    return nullptr;
  }
  struct stat info;
  // Opening a directory for reading can succeed, and only a regular file has a size that the
  // bounds checks below can rely on.
  if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    LogMessage("Archive %s is not a regular file", filePath.c_str());
    std::fclose(file);
    return nullptr;
  }
  auto* archive = new ResourceArchive;
  CopyWide(archive->name, 256, name);
  // The archive owns the stream from here on, and CloseArchive closes it.
  archive->file = file;
  archive->fileSize = static_cast<uint64_t>(info.st_size);

  // Every problem of this file is gathered into one diagnostic line.
  std::string problems;
  uint8_t countBytes[4];
  uint32_t count = 0;
  if (std::fread(countBytes, 1, 4, file) == 4) {
    count = ReadLe32(countBytes);
  } else {
    problems = "truncated before its entry count";
  }
  // A file of 1600 bytes has room for (1600 - 32) / 520 = 3 whole records. The comparison with the
  // header size comes first because the unsigned subtraction would wrap for a shorter file.
  const uint64_t room = archive->fileSize > kArchiveHeaderSize
                            ? (archive->fileSize - kArchiveHeaderSize) / kArchiveEntrySize
                            : 0;
  // The count has to be cut before the directory buffer is sized from it. A claimed 1000 entries
  // in that 1600-byte file becomes 3.
  if (count > room) {
    problems =
        "claims " + std::to_string(count) + " entries but holds at most " + std::to_string(room);
    count = static_cast<uint32_t>(room);
  }

  std::vector<uint8_t> directory(static_cast<size_t>(count) * kArchiveEntrySize);
  // The seek skips the header bytes after the count, since the stream stands at offset 4 here.
  if (count > 0 && (std::fseek(file, kArchiveHeaderSize, SEEK_SET) != 0 ||
                    std::fread(directory.data(), 1, directory.size(), file) != directory.size())) {
    // Replaces an earlier message about the count. The archive still opens, but with no entries
    // and marked damaged.
    problems = "cannot read its directory";
    count = 0;
  }
  archive->entryCount = count;
  archive->entries.resize(count);
  archive->entryUsable.assign(count, false);
  // Doubling from 16 keeps the table at most half full: 100 entries need 200 slots and get 256. An
  // empty directory still gets 16 free slots, so a lookup in it ends at once.
  size_t slots = 16;
  while (slots < 2 * static_cast<size_t>(count)) slots *= 2;
  archive->index.assign(slots, ResourceArchive::IndexSlot{});

  uint32_t damaged = 0;
  std::string firstDamage;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* record = directory.data() + static_cast<size_t>(i) * kArchiveEntrySize;
    ArchiveEntry& entry = archive->entries[i];
    for (int k = 0; k < 256; ++k) {
      // Units are put together from their bytes, low byte first, so the result does not depend on
      // the byte order of the machine.
      entry.name[k] = static_cast<char16_t>(record[2 * k] | record[2 * k + 1] << 8);
    }
    entry.offset = ReadLe32(record + 512);
    entry.size = ReadLe32(record + 516);
    const size_t length = NameLength(entry.name);
    const char* problem = nullptr;
    if (length == 256) {
      problem = "name not terminated";
      entry.name[255] = 0;  // keeps every later use of the name bounded
    } else if (static_cast<uint64_t>(entry.offset) + entry.size > archive->fileSize) {
      // The sum is taken in 64 bits. Offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32
      // bits and pass. Data that ends exactly at the end of the file is accepted.
      problem = "data past the end of the file";
    }
    if (problem) {
      // Only the first damaged entry is described; the others are just counted, which keeps the
      // log to one line for each opening.
      if (damaged++ == 0) firstDamage = "entry " + std::to_string(i) + ", " + problem;
      continue;
    }
    archive->entryUsable[i] = true;
    IndexEntry(archive, i, length);
  }
  if (damaged > 0) {
    if (!problems.empty()) problems += "; ";
    problems += std::to_string(damaged) + " of " + std::to_string(count) +
                " entries damaged and skipped (first: " + firstDamage + ")";
  }
  // FindArchive goes on using a damaged archive for its usable entries, while Reload refuses it in
  // favour of the one already open.
  archive->damaged = !problems.empty();
  if (archive->damaged) LogMessage("Archive %s: %s", filePath.c_str(), problems.c_str());
  return archive;
}

// Entry pointers handed out by FindEntry point into the archive's own table and are dead after
// this call.
void CloseArchive(ResourceArchive* archive) {
  if (!archive) return;
  if (archive->file) std::fclose(archive->file);
  delete archive;
}

uint8_t* ReadEntryData(ResourceArchive* archive, const ArchiveEntry* entry, uint32_t* size) {
  if (!archive || !entry || !archive->file) return nullptr;
  // The entry's index is recovered from its address, so `entry` must point into this archive's
  // table, as the result of FindEntry does. A copy of an entry will not do.
  const auto slot = static_cast<size_t>(entry - archive->entries.data());
  if (slot >= archive->entries.size() || !archive->entryUsable[slot]) return nullptr;
  // A zero-sized entry still gets one byte, because malloc(0) may return null and null means
  // failure here.
  auto* buffer = static_cast<uint8_t*>(std::malloc(entry->size > 0 ? entry->size : 1));
  if (!buffer) {
    LogMessage("Out of memory reading %s (%u bytes)", ToUtf8(entry->name).c_str(), entry->size);
    return nullptr;
  }
  if (entry->size > 0 && !ReadAt(archive->file, entry->offset, buffer, entry->size)) {
    LogMessage("Short read of %s from archive %s", ToUtf8(entry->name).c_str(),
               ToUtf8(archive->name).c_str());
    std::free(buffer);
    return nullptr;
  }
  // Written only on success, so a caller's value survives every failure above.
  if (size) *size = entry->size;
  return buffer;
}

ArchiveSet::ArchiveSet(std::string root) : dataRoot(std::move(root)) { archiveSet = this; }

ArchiveSet::~ArchiveSet() {
  for (ResourceArchive* archive : archives) CloseArchive(archive);
  archives.clear();
  searchArchive = nullptr;
  // If another set was constructed later, the pointer belongs to that one and is left alone.
  if (archiveSet == this) archiveSet = nullptr;
}

std::vector<ArchiveReload> ArchiveSet::Reload(const std::string& newRoot) {
  // The new root is kept even when no archive can be replaced from it, so archives opened later
  // come from there.
  if (!newRoot.empty()) dataRoot = newRoot;
  // The search refers to an archive that may be closed below, and its position would mean nothing
  // in a new directory.
  searchArchive = nullptr;
  searchIndex = 0;
  std::vector<ArchiveReload> reports;
  // The loop variable refers to the pointer inside the vector, so a fresh archive takes the place
  // of the old one and the order stays. Archive and entry pointers obtained before the call must
  // not be used for an archive that was replaced.
  for (ResourceArchive*& archive : archives) {
    ArchiveReload& report = reports.emplace_back();
    report.file = ResolveDataPath(dataRoot, {"data", ToUtf8(archive->name) + ".dat"});
    ResourceArchive* fresh = OpenArchiveFile(report.file, archive->name);
    if (!fresh || fresh->damaged) {
      report.problem = fresh ? "damaged" : "missing";
      if (fresh) CloseArchive(fresh);
      continue;
    }
    // The old archive is closed only now that its successor has opened whole.
    CloseArchive(archive);
    archive = fresh;
    report.replaced = true;
  }
  return reports;
}

ResourceArchive* ArchiveSet::FindArchive(const char16_t* path) {
  if (!path) return nullptr;
  size_t n = 0;
  while (path[n] && path[n] != u'\\') ++n;
  for (ResourceArchive* archive : archives) {
    size_t k = 0;
    while (k < n && archive->name[k] && FoldCase(archive->name[k]) == FoldCase(path[k])) ++k;
    // Both texts must end together. For "text\interface.txt" n is 4: an archive "text" matches,
    // "text2" has a fifth unit, and "tex" stops at k = 3.
    if (k == n && n > 0 && archive->name[k] == 0) return archive;
  }
  std::u16string component;
  if (!FirstComponent(path, &component)) return nullptr;
  // The component names a file: it must stay a single plain name inside data/.
  const std::string fileName = ToUtf8(component) + ".dat";
  std::vector<std::string> parts;
  // The name must come back from the split unchanged. "a/b" gives two parts, "./a" loses its dot,
  // and "c:" is refused as a drive, so none of them can lead out of data/.
  if (!SplitDataPath(fileName, &parts) || parts.size() != 1 || parts[0] != fileName) {
    LogMessage("Data path %s does not name an archive", ToUtf8(path).c_str());
    return nullptr;
  }
  ResourceArchive* archive =
      OpenArchiveFile(ResolveDataPath(dataRoot, {"data", fileName}), component.c_str());
  // The set owns the archive now. The returned pointer stays good until a Reload replaces the
  // archive or the set is destroyed.
  if (archive) archives.push_back(archive);
  return archive;
}

const ArchiveEntry* ArchiveSet::FindEntry(ResourceArchive* archive, const char16_t* path) const {
  if (!archive || !path) return nullptr;
  const size_t length = WideLength(path);
  // A usable entry's name has 1 to 255 units before its terminator, or none at all, and an empty
  // path is never matched.
  if (length == 0 || length > 255) return nullptr;
  if (archive->index.empty()) return nullptr;
  // The whole path is hashed, folder included, because entry names repeat the archive's own
  // component.
  const uint32_t hash = FoldedHash(path, length);
  const size_t mask = archive->index.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const ResourceArchive::IndexSlot& slot = archive->index[at];
    // Slots are never emptied once the index is built, so a free slot proves that the name is
    // absent.
    if (slot.entry == 0) return nullptr;
    if (slot.hash == hash && EqualsNoCase(archive->entries[slot.entry - 1].name, path))
      return &archive->entries[slot.entry - 1];
  }
}

uint8_t* ReadArchiveFile(const char16_t* path, uint32_t* size) {
  if (!archiveSet) return nullptr;
  ResourceArchive* archive = archiveSet->FindArchive(path);
  // A null archive passes through FindEntry and comes out as a null entry, so one test covers both
  // failures.
  const ArchiveEntry* entry = archiveSet->FindEntry(archive, path);
  return entry ? ReadEntryData(archive, entry, size) : nullptr;
}

int ArchiveFileExists(const char16_t* path) {
  if (!archiveSet) return 0;
  return archiveSet->FindEntry(archiveSet->FindArchive(path), path) ? 1 : 0;
}

void FreeArchiveBuffer(void* buffer) { std::free(buffer); }

int BeginArchiveSearch(const char16_t* path) {
  if (!archiveSet) return 0;
  // Only the first component of the path matters here; the filtering is done by NextArchiveMatch.
  // There is one search for the whole program, and starting another ends it.
  archiveSet->searchArchive = archiveSet->FindArchive(path);
  archiveSet->searchIndex = 0;
  return archiveSet->searchArchive ? 1 : 0;
}

int NextArchiveMatch(const char16_t* part1, char16_t* outName, const char16_t* part2) {
  if (!archiveSet || !archiveSet->searchArchive) return 0;
  ResourceArchive* archive = archiveSet->searchArchive;
  for (uint32_t i = archiveSet->searchIndex; i < archive->entryCount; ++i) {
    if (!archive->entryUsable[i]) continue;
    const char16_t* name = archive->entries[i].name;
    // The parts may stand in either order and may overlap; a caller that needs an exact shape has
    // to check the name itself.
    if (ContainsNoCase(name, part2) && ContainsNoCase(name, part1)) {
      if (outName) CopyWide(outName, 256, name);
      // One past the match, so the next call does not return the same entry again.
      archiveSet->searchIndex = i + 1;
      return 1;
    }
  }
  // Further calls keep returning 0 until a new search begins.
  archiveSet->searchIndex = archive->entryCount;
  return 0;
}

bool WriteArchive(const std::string& path, const std::vector<ArchiveSource>& files) {
  // Entry data starts behind the last record: two files put the first byte of data at 32 + 2 x 520
  // = 1072.
  uint64_t offset = kArchiveHeaderSize + static_cast<uint64_t>(files.size()) * kArchiveEntrySize;
  // The zero fill supplies the unused header bytes and the terminator and padding of every name.
  std::vector<uint8_t> head(static_cast<size_t>(offset), 0);
  PutLe32(head.data(), static_cast<uint32_t>(files.size()));
  for (size_t i = 0; i < files.size(); ++i) {
    const ArchiveSource& source = files[i];
    if (source.name.empty() || source.name.size() > 255 ||
        source.name.find(u'\0') != std::u16string::npos) {
      LogMessage("Cannot archive %s: an entry name must be 1 to 255 units",
                 ToUtf8(source.name).c_str());
      return false;
    }
    // `offset` is where this file's data starts, so the test bounds its end, and every offset and
    // size stored below fits in 32 bits.
    if (offset + source.bytes.size() > UINT32_MAX) {
      LogMessage("Cannot write %s: archives are limited to 4 GiB", path.c_str());
      return false;
    }
    uint8_t* record = head.data() + kArchiveHeaderSize + i * kArchiveEntrySize;
    for (size_t k = 0; k < source.name.size(); ++k) {
      record[2 * k] = static_cast<uint8_t>(source.name[k]);
      record[2 * k + 1] = static_cast<uint8_t>(source.name[k] >> 8);
    }
    PutLe32(record + 512, static_cast<uint32_t>(offset));
    PutLe32(record + 516, static_cast<uint32_t>(source.bytes.size()));
    offset += source.bytes.size();
  }

  // Written beside the target and renamed over it: a failure leaves no partial archive.
  const std::string temporary = path + ".partial";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    LogMessage("Cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size();
  // The data must be written in the same order as the records above, since their offsets were
  // added up in that order.
  for (const ArchiveSource& source : files) {
    if (!ok) break;
    ok = source.bytes.empty() ||
         std::fwrite(source.bytes.data(), 1, source.bytes.size(), file) == source.bytes.size();
  }
  // fclose stands first so that the file is closed even after a failed write. Its result counts
  // too, because buffered bytes may only reach the disk here.
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    LogMessage("Cannot write %s: %s", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
  }
  return ok;
}
