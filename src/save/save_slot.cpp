// Slot files on disk: choosing the folder, crash-safe saving with a checked backup and a digest
// list, loading the most trusted of slot and backup, setting unreadable files aside, deleting
// and renaming profiles.
#include "save/save_slot.h"

#include <cerrno>
#include <cstring>

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "platform/file_io.h"
#include "platform/user_dirs.h"

namespace {

SlotLoadWatcher* slotWatcher = nullptr;

const char* const kBackupSuffix = ".bak";
const char* const kDigestSuffix = ".sum";
const char* const kDamagedSuffix = ".damaged";

bool ValidSlot(int slot) {
  if (slot >= 1 && slot <= kSlotCount) return true;
  LogMessage("saves: there is no slot %d (slots are 1 to %d)", slot, kSlotCount);
  return false;
}

// The folder that holds the slot for reading: the game folder when the slot (or its backup)
// is there, else the base folder.
std::string ReadFolder(int slot) {
  const std::string game = SaveGameFolder();
  const std::string path = SlotFilePath(game, slot);
  if (PathExists(path) || PathExists(path + kBackupSuffix)) return game;
  return SaveBaseFolder();
}

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// How far a slot file can be trusted, worst first.
enum class Trust { kNone, kPartial, kChanged, kWhole, kConfirmed };

// The digests of the last good writes of a slot; `present` is false without a side file.
struct DigestList {
  bool present = false;
  std::vector<SlotDigest> digests;
  bool Lists(const SlotDigest& digest) const {
    for (const SlotDigest& d : digests)
      if (d == digest) return true;
    return false;
  }
};

DigestList ReadDigests(const std::string& slotPath) {
  DigestList list;
  std::vector<uint8_t> bytes;
  const std::string path = slotPath + kDigestSuffix;
  if (!ReadWholeFile(path, &bytes, 4096)) return list;
  bool malformed = false;
  list.digests = ParseSlotDigests(bytes.data(), bytes.size(), &malformed);
  list.present = true;
  if (malformed)
    LogMessage("saves: %s has lines that are no digest; they are ignored", FileName(path).c_str());
  return list;
}

struct SlotFile {
  std::string path;
  bool read = false;
  std::vector<uint8_t> bytes;
  SlotContents contents;
  Trust trust = Trust::kNone;
};

SlotFile ReadSlotFile(const std::string& path, const DigestList& digests) {
  SlotFile file;
  file.path = path;
  if (!ReadWholeFile(path, &file.bytes)) return file;
  file.read = true;
  file.contents = DecodeSlot(file.bytes.data(), file.bytes.size());
  if (!file.contents.complete)
    file.trust = file.contents.hasName ? Trust::kPartial : Trust::kNone;
  else if (!digests.present)
    file.trust = Trust::kWhole;
  else
    file.trust = digests.Lists(SlotDigestOf(file.bytes)) ? Trust::kConfirmed : Trust::kChanged;
  return file;
}

// One line on what is wrong with a file that was read, or nothing when it is fine.
void LogDamage(const SlotFile& file) {
  if (!file.read) return;
  if (!file.contents.complete)
    LogMessage("saves: %s is damaged (%zu bytes): %s", FileName(file.path).c_str(),
               file.bytes.size(), SlotProblemText(file.contents.problem));
  else if (file.trust == Trust::kChanged)
    LogMessage("saves: %s is not what was last written to it (%zu bytes, the digest differs)",
               FileName(file.path).c_str(), file.bytes.size());
}

// Renames a file that holds no profile aside, so nothing is deleted for being unreadable.
std::string SetAside(const std::string& path) {
  if (!PathExists(path)) return "";
  const std::string aside = path + kDamagedSuffix;
  return RenameFile(path, aside) ? FileName(aside) : "";
}

// The contents LoadSlot uses: the most trusted of the slot and its backup (the slot on a tie).
// False when there is no usable profile; files that exist but hold none are set aside.
bool ReadSlotForUse(int slot, SlotContents* out) {
  const std::string path = SlotFilePath(ReadFolder(slot), slot);
  const DigestList digests = ReadDigests(path);
  SlotFile main = ReadSlotFile(path, digests);
  SlotFile backup = ReadSlotFile(path + kBackupSuffix, digests);
  if (main.trust == Trust::kConfirmed || (main.trust == Trust::kWhole && !digests.present)) {
    *out = std::move(main.contents);
    return true;
  }
  LogDamage(main);
  LogDamage(backup);
  SlotFile* chosen = backup.trust > main.trust ? &backup : &main;
  if (chosen->trust == Trust::kNone) {
    // Files whose bytes hold no profile are kept aside; what cannot be read at all (a folder
    // in the slot's place) is left where it is.
    if (main.read || backup.read) {
      const std::string mainAside = SetAside(path);
      const std::string backupAside = SetAside(path + kBackupSuffix);
      RemoveFile(path + kDigestSuffix);
      LogMessage(
          "saves: neither slot %d nor its backup holds a profile; kept aside as %s%s%s; "
          "the player starts fresh",
          slot, mainAside.empty() ? "(no slot)" : mainAside.c_str(),
          backupAside.empty() ? "" : " and ", backupAside.c_str());
    }
    return false;
  }
  if (chosen == &backup)
    LogMessage("saves: slot %d is loaded from its backup %s", slot, FileName(backup.path).c_str());
  else if (chosen->trust == Trust::kChanged)
    LogMessage(
        "saves: slot %d is loaded although it changed since it was written (its backup "
        "is no better)",
        slot);
  if (chosen->trust == Trust::kPartial)
    LogMessage("saves: slot %d is incomplete; using the records that could be read from %s", slot,
               FileName(chosen->path).c_str());
  *out = std::move(chosen->contents);
  return true;
}

SaveFailure FailureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SaveFailure::kDiskFull;
    case EFBIG:
      return SaveFailure::kTooLarge;
    case EROFS:
    case EACCES:
    case EPERM:
      return SaveFailure::kReadOnly;
    default:
      return SaveFailure::kOther;
  }
}

// What a failed save leaves on disk, for the log.
std::string WhatIsKept(const SlotFile& old, const std::string& path) {
  if (old.read && old.trust >= Trust::kWhole)
    return "the previous save in " + FileName(path) + " is kept";
  std::vector<uint8_t> backup;
  if (ReadWholeFile(path + kBackupSuffix, &backup) &&
      DecodeSlot(backup.data(), backup.size()).complete)
    return "no whole save is in " + FileName(path) + "; its backup " + FileName(path) +
           kBackupSuffix + " is kept";
  if (old.read) return FileName(path) + " is kept as it was, damaged; there is no whole save";
  return "there is no earlier save of this slot: nothing is kept";
}

}  // namespace

void SetSlotLoadWatcher(SlotLoadWatcher* watcher) { slotWatcher = watcher; }

std::string SlotFilePath(const std::string& folder, int slot) {
  return folder + "/slot" + std::to_string(slot) + ".mm1";
}

int SaveSlot(int slot, const TagStore& store, const char16_t* name, SaveFailure* failure) {
  if (failure) *failure = SaveFailure::kNone;
  if (!ValidSlot(slot)) {
    if (failure) *failure = SaveFailure::kOther;
    return 0;
  }
  const std::string path = SlotFilePath(SaveFolder(), slot);
  const std::vector<uint8_t> bytes = EncodeSlot(name, store);
  const SlotDigest digest = SlotDigestOf(bytes);
  const DigestList digests = ReadDigests(path);
  const SlotFile old = ReadSlotFile(path, digests);
  const bool oldIsGood = old.trust == Trust::kConfirmed || old.trust == Trust::kWhole;
  if (old.read && old.bytes == bytes && oldIsGood && digests.Lists(digest))
    return 1;  // nothing changed since the last save

  // The digests the side file will list: the new slot's, and the backup's when it is good.
  std::vector<SlotDigest> listed{digest};
  if (oldIsGood && old.bytes != bytes) {
    // The slot being replaced becomes the backup: it read back whole and is what was written.
    // Its bytes are on disk already, so a second name for them is enough (and costs no sync);
    // a copy where the file system has no links.
    if (LinkFileOver(path, path + kBackupSuffix) ||
        WriteFileAtomically(path + kBackupSuffix, old.bytes.data(), old.bytes.size()))
      listed.push_back(SlotDigestOf(old.bytes));
    else
      LogMessage("saves: cannot keep a backup of slot %d", slot);
  } else if (old.read && !oldIsGood) {
    LogDamage(old);
    LogMessage("saves: %s is not kept as the backup", FileName(path).c_str());
  }
  if (listed.size() == 1) {
    // The backup stays as it is; it keeps its digest when it is one of the last good writes.
    std::vector<uint8_t> backup;
    if (ReadWholeFile(path + kBackupSuffix, &backup)) {
      const SlotDigest backupDigest = SlotDigestOf(backup);
      const bool good = digests.present ? digests.Lists(backupDigest)
                                        : DecodeSlot(backup.data(), backup.size()).complete;
      if (good && !(backupDigest == digest)) listed.push_back(backupDigest);
    }
  }
  // The digests go first: until the slot is renamed into place the old slot is still listed
  // (as the backup's contents), so a crash in between leaves a confirmed slot.
  const std::string list = EncodeSlotDigests(listed);
  int error = 0;
  if (!WriteFileAtomically(path + kDigestSuffix, list.data(), list.size(), &error) ||
      !WriteFileAtomically(path, bytes.data(), bytes.size(), &error)) {
    if (failure) *failure = FailureOf(error);
    if (!old.read && !PathExists(path + kBackupSuffix)) RemoveFile(path + kDigestSuffix);
    LogMessage("saves: slot %d was not saved (%s); %s", slot, strerror(error),
               WhatIsKept(old, path).c_str());
    return 0;
  }
  return 1;
}

int SaveSlot(int slot) {
  if (!tagStore) return 0;
  return SaveSlot(slot, *tagStore, playerName);
}

int LoadSlot(int slot, TagStore& store, WideBuffer name) {
  if (!ValidSlot(slot)) return 0;
  SlotContents contents;
  if (!ReadSlotForUse(slot, &contents)) return 0;
  ApplySlot(contents, store);
  if (name) CopyWide(name.data, name.capacity, contents.name);
  if (slotWatcher) slotWatcher->OnSlotLoaded(slot);
  return 1;
}

int LoadSlot(int slot) {
  if (!tagStore) return 0;
  return LoadSlot(slot, *tagStore, playerName);
}

int ReadSlotName(int slot, WideBuffer out) {
  SlotContents contents;
  const bool found = ValidSlot(slot) && ReadSlotForUse(slot, &contents);
  if (out) CopyWide(out.data, out.capacity, found ? contents.name : u"");
  return found ? 1 : 0;
}

void DeleteSlot(int slot) {
  if (!ValidSlot(slot)) return;
  const std::string path = SlotFilePath(ReadFolder(slot), slot);
  RemoveFile(path);
  RemoveFile(path + kBackupSuffix);
  RemoveFile(path + kDigestSuffix);
}

int RenameSlot(int from, int to) {
  if (!ValidSlot(from) || !ValidSlot(to)) return 0;
  const std::string folder = ReadFolder(from);
  const std::string fromPath = SlotFilePath(folder, from);
  const std::string toPath = SlotFilePath(folder, to);
  if (!PathExists(fromPath)) {
    LogMessage("saves: cannot rename slot %d: it does not exist", from);
    return 0;
  }
  if (PathExists(toPath)) {
    LogMessage("saves: cannot rename slot %d to %d: slot %d exists", from, to, to);
    return 0;
  }
  if (!RenameFile(fromPath, toPath)) return 0;
  // The backup and the digests go along; a stray backup or digest list of `to` must not stand
  // in for another profile.
  for (const char* suffix : {kBackupSuffix, kDigestSuffix}) {
    if (PathExists(fromPath + suffix))
      RenameFile(fromPath + suffix, toPath + suffix);
    else
      RemoveFile(toPath + suffix);
  }
  return 1;
}

void CleanSaveFolder() {
  const std::string game = SaveGameFolder();
  const std::string base = SaveBaseFolder();
  RemoveStaleTempFiles(game, "slot");
  if (base != game) RemoveStaleTempFiles(base, "slot");
}
