// Slot files on disk: choosing the folder, crash-safe saving with a backup, loading with the
// fall-back to the backup, deleting and renaming profiles.
#include "save/save_slot.h"

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "platform/file_io.h"
#include "platform/user_dirs.h"

namespace {

SlotLoadWatcher* slotWatcher = nullptr;

const char* const kBackupSuffix = ".bak";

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

struct SlotFile {
  bool read = false;
  SlotContents contents;
};

SlotFile ReadSlotFile(const std::string& path) {
  SlotFile file;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes)) return file;
  file.read = true;
  file.contents = DecodeSlot(bytes.data(), bytes.size());
  if (!file.contents.complete)
    LogMessage("saves: %s is damaged (%zu bytes; a record is missing or cut short)", path.c_str(),
               bytes.size());
  return file;
}

// The contents LoadSlot uses: a whole slot, else a whole backup, else whatever profile could
// be read from the slot or the backup. False when there is no usable profile.
bool ReadSlotForUse(int slot, SlotContents* out) {
  const std::string path = SlotFilePath(ReadFolder(slot), slot);
  SlotFile main = ReadSlotFile(path);
  if (main.read && main.contents.complete) {
    *out = std::move(main.contents);
    return true;
  }
  SlotFile backup = ReadSlotFile(path + kBackupSuffix);
  if (backup.read && backup.contents.complete) {
    if (main.read) LogMessage("saves: using the backup of slot %d", slot);
    *out = std::move(backup.contents);
    return true;
  }
  for (SlotFile* file : {&main, &backup}) {
    if (file->read && file->contents.hasName) {
      LogMessage("saves: slot %d is incomplete; using the records that could be read", slot);
      *out = std::move(file->contents);
      return true;
    }
  }
  return false;
}

}  // namespace

void SetSlotLoadWatcher(SlotLoadWatcher* watcher) { slotWatcher = watcher; }

std::string SlotFilePath(const std::string& folder, int slot) {
  return folder + "/slot" + std::to_string(slot) + ".mm1";
}

int SaveSlot(int slot, const TagStore& store, const char16_t* name) {
  if (!ValidSlot(slot)) return 0;
  const std::string path = SlotFilePath(SaveFolder(), slot);
  const std::vector<uint8_t> bytes = EncodeSlot(name, store);
  // The slot being replaced becomes the backup, but only when it is whole: a damaged slot
  // must not push out a good backup.
  std::vector<uint8_t> old;
  if (ReadWholeFile(path, &old)) {
    if (old == bytes) return 1;  // nothing changed since the last save
    if (DecodeSlot(old.data(), old.size()).complete &&
        !WriteFileAtomically(path + kBackupSuffix, old.data(), old.size()))
      LogMessage("saves: cannot keep a backup of slot %d", slot);
  }
  if (!WriteFileAtomically(path, bytes.data(), bytes.size())) {
    LogMessage("saves: slot %d was not saved; the previous save is kept", slot);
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
  // The backup goes along; a stray backup of `to` must not stand in for another profile.
  if (PathExists(fromPath + kBackupSuffix))
    RenameFile(fromPath + kBackupSuffix, toPath + kBackupSuffix);
  else
    RemoveFile(toPath + kBackupSuffix);
  return 1;
}

void CleanSaveFolder() {
  const std::string game = SaveGameFolder();
  const std::string base = SaveBaseFolder();
  RemoveStaleTempFiles(game, "slot");
  if (base != game) RemoveStaleTempFiles(base, "slot");
}
