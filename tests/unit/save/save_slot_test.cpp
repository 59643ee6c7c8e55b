// Slot files on disk: round trips, the backup, damaged files, failed and interrupted writes,
// deleting and renaming profiles, and the folder fall-back.
#include "save/save_slot.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "base/globals.h"
#include "base/utf.h"
#include "platform/file_io.h"
#include "platform/user_dirs.h"
#include "unit/platform/scratch.h"

namespace {

// What a store holds, in order, for comparisons.
struct Snapshot {
  std::vector<std::pair<std::u16string, int>> tags;
  std::vector<std::pair<std::u16string, std::u16string>> states;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TagStore& store) {
  Snapshot s;
  for (const TagRecord& t : store.Tags()) s.tags.emplace_back(t.name, t.value);
  for (const StateRecord& r : store.States()) s.states.emplace_back(r.name, r.text);
  return s;
}

// A profile whose records all carry `seed`, with `count` tags and count / 4 states.
void Fill(TagStore& store, int seed, int count) {
  store.ClearAll();
  for (int i = 0; i < count; ++i)
    store.SetTag(ToUtf16("tag" + std::to_string(i)).c_str(), seed * 1000 + i);
  for (int i = 0; i < count / 4; ++i)
    store.SetState(ToUtf16("state" + std::to_string(i)).c_str(),
                   ToUtf16("text " + std::to_string(seed)).c_str());
}

class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshFolder();
    SetUserDirOverride(folder);
  }
  void TearDown() override {
    SetUserDirOverride("");
    SetSlotLoadWatcher(nullptr);
  }
  std::string Slot(int n) const { return SlotFilePath(folder, n); }

  std::string folder;
  TagStore store;
};

}  // namespace

TEST_F(SaveSlots, RoundTripReplacesTheStoreAndTheName) {
  store.SetTag(std::u16string(63, u'x').c_str(), -32768);
  store.SetTag(u"current_case", 2);
  store.SetState(u"case2_location", u"Station \u00e9 \U0001F600");
  store.SetState(std::u16string(63, u's').c_str(), std::u16string(255, u'\u4e2d').c_str());
  const Snapshot saved = Take(store);
  const std::u16string name(31, u'\u00c5');
  ASSERT_EQ(SaveSlot(3, store, name.c_str()), 1);

  TagStore loaded;
  loaded.SetTag(u"leftover", 1);
  char16_t loadedName[32] = u"old";
  struct Watcher : SlotLoadWatcher {
    void OnSlotLoaded(int slot) override { loadedSlot = slot; }
    int loadedSlot = 0;
  } watcher;
  int& hookSlot = watcher.loadedSlot;
  SetSlotLoadWatcher(&watcher);
  ASSERT_EQ(LoadSlot(3, loaded, loadedName), 1);
  EXPECT_EQ(Take(loaded), saved);
  EXPECT_EQ(std::u16string(loadedName), name);
  EXPECT_EQ(hookSlot, 3);

  char16_t listed[32] = u"x";
  EXPECT_EQ(ReadSlotName(3, listed), 1);
  EXPECT_EQ(std::u16string(listed), name);
}

TEST_F(SaveSlots, MissingOrInvalidSlotsLeaveEverythingAlone) {
  store.SetTag(u"kept", 5);
  char16_t name[32] = u"Kept";
  for (int slot : {1, 0, 6, -1}) {
    EXPECT_EQ(LoadSlot(slot, store, name), 0);
    EXPECT_EQ(store.GetTag(u"kept"), 5);
    EXPECT_EQ(std::u16string(name), u"Kept");
    char16_t listed[32] = u"x";
    EXPECT_EQ(ReadSlotName(slot, listed), 0);
    EXPECT_EQ(listed[0], 0);
  }
  EXPECT_EQ(SaveSlot(0, store, name), 0);
  EXPECT_EQ(SaveSlot(6, store, name), 0);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{});
}

TEST_F(SaveSlots, TheProgramWideFormsUseTagStoreAndPlayerName) {
  ASSERT_EQ(tagStore, &store);
  store.SetTag(u"current_case", 1);
  CopyWide(playerName, 32, u"Global");
  ASSERT_EQ(SaveSlot(2), 1);
  store.ClearAll();
  playerName[0] = 0;
  ASSERT_EQ(LoadSlot(2), 1);
  EXPECT_EQ(store.GetTag(u"current_case"), 1);
  EXPECT_EQ(std::u16string(playerName), u"Global");
  playerName[0] = 0;
}

TEST_F(SaveSlots, SavingKeepsThePreviousSlotAsBackup) {
  Fill(store, 1, 4);
  const Snapshot first = Take(store);
  ASSERT_EQ(SaveSlot(1, store, u"Ann"), 1);
  EXPECT_FALSE(PathExists(Slot(1) + ".bak"));
  Fill(store, 2, 4);
  ASSERT_EQ(SaveSlot(1, store, u"Ann"), 1);
  std::vector<uint8_t> backup;
  ASSERT_TRUE(ReadWholeFile(Slot(1) + ".bak", &backup));
  TagStore fromBackup;
  ApplySlot(DecodeSlot(backup.data(), backup.size()), fromBackup);
  EXPECT_EQ(Take(fromBackup), first);
  // Saving the same profile again writes nothing and keeps the backup as it was.
  ASSERT_EQ(SaveSlot(1, store, u"Ann"), 1);
  std::vector<uint8_t> again;
  ASSERT_TRUE(ReadWholeFile(Slot(1) + ".bak", &again));
  EXPECT_EQ(again, backup);
  EXPECT_EQ(FolderEntries(folder),
            (std::vector<std::string>{"slot1.mm1", "slot1.mm1.bak", "slot1.mm1.sum"}));
}

// A cut slot loads its backup; without a backup it gives the records before the cut, or
// nothing when even the name is cut. (Every cut length is parsed in slot_format_test.cpp.)
TEST_F(SaveSlots, ACutSlotFallsBackToItsBackup) {
  Fill(store, 1, 3);
  const Snapshot first = Take(store);
  ASSERT_EQ(SaveSlot(4, store, u"First"), 1);
  Fill(store, 2, 4);
  const Snapshot second = Take(store);
  ASSERT_EQ(SaveSlot(4, store, u"Second"), 1);
  const std::string whole = ReadText(Slot(4));
  ASSERT_EQ(whole.size(), 80u + 4 * 130 + 1 * 640);
  // Inside and at the edges of every record.
  const size_t cuts[] = {0, 3, 4, 67, 68, 72, 73, 74, 203, 204, 594, 595, 600, 601, 1239};

  for (size_t length : cuts) {
    SCOPED_TRACE(length);
    WriteText(Slot(4), whole.substr(0, length));
    TagStore loaded;
    char16_t name[32] = {};
    ASSERT_EQ(LoadSlot(4, loaded, name), 1);
    ASSERT_EQ(Take(loaded), first);
    ASSERT_EQ(std::u16string(name), u"First");
  }

  RemoveFile(Slot(4) + ".bak");
  for (size_t length : cuts) {
    SCOPED_TRACE(length);
    WriteText(Slot(4), whole.substr(0, length));
    TagStore loaded;
    loaded.SetTag(u"untouched", 1);
    char16_t name[32] = u"Before";
    const int result = LoadSlot(4, loaded, name);
    if (length < 68) {
      ASSERT_EQ(result, 0);
      ASSERT_EQ(loaded.GetTag(u"untouched"), 1);
      ASSERT_EQ(std::u16string(name), u"Before");
      continue;
    }
    ASSERT_EQ(result, 1);
    ASSERT_EQ(std::u16string(name), u"Second");
    const Snapshot got = Take(loaded);
    ASSERT_EQ(got.tags.size(), std::min<size_t>(4, length < 74 ? 0 : (length - 74) / 130));
    ASSERT_EQ(got.states.size(), 0u);
    for (size_t i = 0; i < got.tags.size(); ++i) ASSERT_EQ(got.tags[i], second.tags[i]);
  }
}

TEST_F(SaveSlots, ACountLargerThanTheFileFallsBackToTheBackup) {
  Fill(store, 1, 2);
  const Snapshot good = Take(store);
  ASSERT_EQ(SaveSlot(2, store, u"Ann"), 1);
  Fill(store, 2, 2);
  ASSERT_EQ(SaveSlot(2, store, u"Ann"), 1);
  std::string bytes = ReadText(Slot(2));
  bytes[72] = '\xFF';  // the tag count, now far beyond the data
  bytes[73] = '\x7F';
  WriteText(Slot(2), bytes);
  TagStore loaded;
  ASSERT_EQ(LoadSlot(2, loaded, nullptr), 1);
  EXPECT_EQ(Take(loaded), good);
  // A damaged slot does not replace the good backup when the next save comes.
  Fill(store, 3, 2);
  ASSERT_EQ(SaveSlot(2, store, u"Ann"), 1);
  std::vector<uint8_t> backup;
  ASSERT_TRUE(ReadWholeFile(Slot(2) + ".bak", &backup));
  ApplySlot(DecodeSlot(backup.data(), backup.size()), loaded);
  EXPECT_EQ(Take(loaded), good);
}

// Damage that keeps the layout: a tag count made smaller, or a flipped byte that only the
// digest of the last write shows. The slot falls back to its good backup, the next save does
// not let the damaged slot replace that backup, and slots saved by earlier builds (no digest
// list) still load.
TEST_F(SaveSlots, ADamagedSlotNeverReplacesTheGoodBackup) {
  const struct {
    const char* what;
    size_t at;  // the byte that changes (in the tag list of the second save)
    char value;
    const char* logged;
  } cases[] = {
      {"tag count made smaller", 72, '\x03', "a count does not match its records"},
      {"flipped byte in a tag value", 74 + 5 * 130 + 128, '\x55', "the digest differs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int n = 1; n <= 2; ++n) DeleteSlot(n);
    Fill(store, 1, 14);
    const Snapshot good = Take(store);
    ASSERT_EQ(SaveSlot(2, store, u"Ann"), 1);
    Fill(store, 2, 14);
    ASSERT_EQ(SaveSlot(2, store, u"Ann"), 1);
    std::string bytes = ReadText(Slot(2));
    bytes[c.at] = c.value;
    WriteText(Slot(2), bytes);
    {
      LogCapture log;
      TagStore loaded;
      ASSERT_EQ(LoadSlot(2, loaded, nullptr), 1);
      EXPECT_EQ(Take(loaded), good);
      EXPECT_TRUE(log.Contains(c.logged));
      EXPECT_TRUE(log.Contains("loaded from its backup"));
    }
    Fill(store, 3, 14);
    const Snapshot third = Take(store);
    ASSERT_EQ(SaveSlot(2, store, u"Ann"), 1);
    std::vector<uint8_t> backup;
    ASSERT_TRUE(ReadWholeFile(Slot(2) + ".bak", &backup));
    TagStore fromBackup;
    ApplySlot(DecodeSlot(backup.data(), backup.size()), fromBackup);
    EXPECT_EQ(Take(fromBackup), good);
    TagStore loaded;
    ASSERT_EQ(LoadSlot(2, loaded, nullptr), 1);
    EXPECT_EQ(Take(loaded), third);
    // The next save makes the confirmed slot the backup again.
    Fill(store, 4, 14);
    ASSERT_EQ(SaveSlot(2, store, u"Ann"), 1);
    ASSERT_TRUE(ReadWholeFile(Slot(2) + ".bak", &backup));
    ApplySlot(DecodeSlot(backup.data(), backup.size()), fromBackup);
    EXPECT_EQ(Take(fromBackup), third);
  }
  // An earlier build's slot: no digest list, so a whole slot is taken as it is.
  Fill(store, 5, 3);
  const std::vector<uint8_t> old = EncodeSlot(u"Old", store);
  DeleteSlot(3);
  WriteText(Slot(3), std::string(old.begin(), old.end()));
  TagStore loaded;
  ASSERT_EQ(LoadSlot(3, loaded, nullptr), 1);
  EXPECT_EQ(Take(loaded), Take(store));
}

// When neither the slot nor its backup holds a profile, both are renamed aside (nothing is
// deleted), the log says so, and the slot reads as missing.
TEST_F(SaveSlots, UnreadableSlotAndBackupAreKeptAside) {
  WriteText(Slot(1), "not a slot at all");
  WriteText(Slot(1) + ".bak", std::string(40, '\0'));
  WriteText(Slot(1) + ".sum", "80 0000000000000000\n");
  LogCapture log;
  TagStore loaded;
  loaded.SetTag(u"untouched", 1);
  EXPECT_EQ(LoadSlot(1, loaded, nullptr), 0);
  EXPECT_EQ(loaded.GetTag(u"untouched"), 1);
  EXPECT_TRUE(log.Contains("slot1.mm1.damaged"));
  EXPECT_TRUE(log.Contains("slot1.mm1.bak.damaged"));
  EXPECT_EQ(FolderEntries(folder),
            (std::vector<std::string>{"slot1.mm1.bak.damaged", "slot1.mm1.damaged"}));
  EXPECT_EQ(ReadText(Slot(1) + ".damaged"), "not a slot at all");
  char16_t name[32];
  EXPECT_EQ(ReadSlotName(1, name), 0);
  // A new player in the slot starts fresh beside the kept files.
  ASSERT_EQ(SaveSlot(1, store, u"New"), 1);
  ASSERT_EQ(ReadSlotName(1, name), 1);
  EXPECT_EQ(std::u16string(name), u"New");
}

TEST_F(SaveSlots, AFailedWriteKeepsTheOldSlot) {
  Fill(store, 1, 1);
  const Snapshot old = Take(store);
  ASSERT_EQ(SaveSlot(1, store, u"Ann"), 1);
  const std::string oldBytes = ReadText(Slot(1));
  Fill(store, 2, 40);  // about 16 KB, far over the limit below

  // A short write (file size limit, as on a full disk): the reason is told and the log says
  // what is kept.
  const int code = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    LogCapture log;
    SaveFailure failure = SaveFailure::kNone;
    if (SaveSlot(1, store, u"Ann", &failure) != 0) return 11;
    if (failure != SaveFailure::kTooLarge) return 12;
    if (!log.Contains("the previous save in slot1.mm1 is kept")) return 13;
    // A slot that was never saved keeps nothing, and the log says so.
    if (SaveSlot(2, store, u"Bob") != 0) return 14;
    return log.Contains("there is no earlier save of this slot: nothing is kept") ? 0 : 15;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadText(Slot(1)), oldBytes);

  // The temporary file cannot be created.
  const std::string squatter = Slot(1) + ".tmp." + std::to_string(getpid());
  std::filesystem::create_directory(squatter);
  LogCapture log;
  EXPECT_EQ(SaveSlot(1, store, u"Ann"), 0);
  EXPECT_TRUE(log.Contains("slot 1 was not saved"));
  std::filesystem::remove(squatter);
  EXPECT_EQ(ReadText(Slot(1)), oldBytes);

  TagStore loaded;
  ASSERT_EQ(LoadSlot(1, loaded, nullptr), 1);
  EXPECT_EQ(Take(loaded), old);
  CleanSaveFolder();
  EXPECT_EQ(FolderEntries(folder),
            (std::vector<std::string>{"slot1.mm1", "slot1.mm1.bak", "slot1.mm1.sum"}));
}

// A process killed at any moment of a long run of saves leaves a whole slot: the old one or
// the new one, never neither and never a mixture.
TEST_F(SaveSlots, AKilledSaverLeavesAWholeSlot) {
  TagStore a, b;
  Fill(a, 1, 1000);  // about 290 KB, so that most kills land inside a write
  Fill(b, 2, 1000);
  const Snapshot snapshotA = Take(a), snapshotB = Take(b);
  ASSERT_EQ(SaveSlot(5, a, u"A"), 1);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const pid_t saver = fork();
    if (saver == 0) {
      for (;;) {
        SaveSlot(5, b, u"B");
        SaveSlot(5, a, u"A");
      }
    }
    usleep(1000 + (round * 7919) % 24000);  // spread over several saves
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    CleanSaveFolder();
    const std::string bytes = ReadText(Slot(5));
    const SlotContents contents =
        DecodeSlot(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(contents.complete);  // the slot itself, not only its backup, is whole
    TagStore loaded;
    char16_t name[32];
    ASSERT_EQ(LoadSlot(5, loaded, name), 1);
    const Snapshot got = Take(loaded);
    ASSERT_TRUE(got == snapshotA || got == snapshotB);
    ASSERT_EQ(std::u16string(name), got == snapshotA ? u"A" : u"B");
    for (const std::string& entry : FolderEntries(folder))
      ASSERT_EQ(entry.find(".tmp."), std::string::npos) << entry;
  }
}

TEST_F(SaveSlots, DeleteAndRenameTakeTheBackupAlong) {
  Fill(store, 1, 1);
  ASSERT_EQ(SaveSlot(3, store, u"Cat"), 1);
  Fill(store, 2, 1);
  ASSERT_EQ(SaveSlot(3, store, u"Cat"), 1);
  ASSERT_EQ(SaveSlot(4, store, u"Dan"), 1);

  DeleteSlot(2);  // nothing there
  EXPECT_EQ(RenameSlot(3, 2), 1);
  EXPECT_EQ(FolderEntries(folder),
            (std::vector<std::string>{"slot2.mm1", "slot2.mm1.bak", "slot2.mm1.sum", "slot4.mm1",
                                      "slot4.mm1.sum"}));
  char16_t name[32];
  EXPECT_EQ(ReadSlotName(2, name), 1);
  EXPECT_EQ(std::u16string(name), u"Cat");

  EXPECT_EQ(RenameSlot(2, 4), 0);  // an existing target is not replaced
  EXPECT_EQ(RenameSlot(1, 5), 0);  // nothing to rename
  ASSERT_EQ(ReadSlotName(4, name), 1);
  EXPECT_EQ(std::u16string(name), u"Dan");

  // A stray backup or digest list at the target must not stand in for the renamed profile.
  WriteText(Slot(5) + ".bak", "stray");
  WriteText(Slot(5) + ".sum", "stray");
  EXPECT_EQ(RenameSlot(4, 5), 1);
  EXPECT_FALSE(PathExists(Slot(5) + ".bak"));
  ASSERT_EQ(ReadSlotName(5, name), 1);
  EXPECT_EQ(std::u16string(name), u"Dan");

  DeleteSlot(2);
  DeleteSlot(5);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{});
}

TEST_F(SaveSlots, CleanSaveFolderRemovesOnlyUnfinishedSlotWrites) {
  for (const char* name :
       {"slot1.mm1", "slot1.mm1.tmp.4242", "slot2.mm1.bak.tmp.77", "settings.ini", "notes.txt"})
    WriteText(folder + "/" + name, "x");
  CleanSaveFolder();
  EXPECT_EQ(FolderEntries(folder),
            (std::vector<std::string>{"notes.txt", "settings.ini", "slot1.mm1"}));
}

// Without the override: the game folder below XDG_DATA_HOME, and the base folder itself when
// the game folder cannot be made or does not hold the slot.
TEST_F(SaveSlots, FallsBackToTheBaseFolder) {
  SetUserDirOverride("");
  const char* oldData = getenv("XDG_DATA_HOME");
  const std::string savedData = oldData ? oldData : "";
  setenv("XDG_DATA_HOME", folder.c_str(), 1);

  store.SetTag(u"where", 1);
  WriteText(folder + "/slot2.mm1", [&] {
    const auto bytes = EncodeSlot(u"Base", store);
    return std::string(bytes.begin(), bytes.end());
  }());
  char16_t name[32];
  ASSERT_EQ(ReadSlotName(2, name), 1);
  EXPECT_EQ(std::u16string(name), u"Base");

  ASSERT_EQ(SaveSlot(3, store, u"Game"), 1);
  EXPECT_TRUE(PathExists(folder + "/Corvane Files/Clara Trace/slot3.mm1"));

  const std::string blocked = folder + "/blocked";
  std::filesystem::create_directory(blocked);
  WriteText(blocked + "/Corvane Files", "not a folder");
  setenv("XDG_DATA_HOME", blocked.c_str(), 1);
  ASSERT_EQ(SaveSlot(1, store, u"Blocked"), 1);
  EXPECT_TRUE(PathExists(blocked + "/slot1.mm1"));
  ASSERT_EQ(ReadSlotName(1, name), 1);
  EXPECT_EQ(std::u16string(name), u"Blocked");

  if (oldData)
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}
