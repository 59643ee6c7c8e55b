// The player roster: reading the players closes gaps between slots, removing one renames the
// later slots down; names, progress and the current slot stay with their players.
#include "save/player_roster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/utf.h"
#include "platform/user_dirs.h"
#include "unit/platform/scratch.h"

namespace {

class PlayerRosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshFolder();
    SetUserDirOverride(folder);
  }
  void TearDown() override { SetUserDirOverride(""); }

  // Slot `slot` for `name`, whose progress is the tag "mark" = `mark`.
  static void MakeSlot(int slot, const std::string& name, int mark) {
    TagStore store;
    store.SetTag(u"mark", mark);
    ASSERT_EQ(SaveSlot(slot, store, ToUtf16(name).c_str()), 1);
  }
  // A slot file that is not a profile (cut short before its name): it cannot be read.
  static void MakeUnreadableSlot(int slot) {
    MakeSlot(slot, "x", 0);
    std::filesystem::resize_file(SlotFilePath(SaveFolder(), slot), 3);
    std::filesystem::remove(SlotFilePath(SaveFolder(), slot) + ".bak");
  }
  // "name:mark" per slot 1..5 as the files hold them, "-" for a slot that cannot be loaded.
  static std::vector<std::string> Disk() {
    std::vector<std::string> out;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      TagStore store;
      char16_t name[32] = {};
      out.push_back(LoadSlot(slot, store, name)
                        ? ToUtf8(name) + ":" + std::to_string(store.GetTag(u"mark"))
                        : "-");
    }
    return out;
  }
  static std::vector<std::string> Names(const RosterNames& names) {
    std::vector<std::string> out;
    for (const auto& name : names) out.push_back(ToUtf8(name));
    return out;
  }

  std::string folder;
};

}  // namespace

TEST_F(PlayerRosterTest, ReadingClosesGapsAndTheCurrentSlotFollowsItsPlayer) {
  const struct {
    const char* name;
    std::vector<int> slots;  // slot s holds player "P<s>" with mark s
    int current;
    int expectedCurrent;
    std::vector<std::string> names;
    std::vector<std::string> disk;
  } cases[] = {
      {"no players", {}, 0, 0, {"", "", "", "", ""}, {"-", "-", "-", "-", "-"}},
      {"no gap", {1, 2, 3}, 2, 2, {"P1", "P2", "P3", "", ""}, {"P1:1", "P2:2", "P3:3", "-", "-"}},
      {"gaps", {2, 4, 5}, 4, 2, {"P2", "P4", "P5", "", ""}, {"P2:2", "P4:4", "P5:5", "-", "-"}},
      {"current not moved",
       {1, 3},
       1,
       1,
       {"P1", "P3", "", "", ""},
       {"P1:1", "P3:3", "-", "-", "-"}},
      {"only the last", {5}, 5, 1, {"P5", "", "", "", ""}, {"P5:5", "-", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int slot : c.slots) MakeSlot(slot, "P" + std::to_string(slot), slot);
    RosterNames names;
    for (auto& name : names) CopyWide(name, 32, u"stale");
    int current = c.current;
    EXPECT_EQ(ReadRoster(names, &current), static_cast<int>(c.slots.size())) << c.name;
    EXPECT_EQ(current, c.expectedCurrent) << c.name;
    EXPECT_EQ(Names(names), c.names) << c.name;
    EXPECT_EQ(Disk(), c.disk) << c.name;
  }
}

TEST_F(PlayerRosterTest, ASlotThatCannotMoveIsLeftOutAndLogged) {
  MakeSlot(1, "Ana", 1);
  // A folder in slot 2's place: no save, but it blocks the place slot 3 would move to.
  std::filesystem::create_directory(SlotFilePath(SaveFolder(), 2));
  MakeSlot(3, "Bo", 3);
  RosterNames names = {};
  int current = 3;
  LogCapture log;
  EXPECT_EQ(ReadRoster(names, &current), 1);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Ana", "", "", "", ""}));
  EXPECT_TRUE(log.Contains("slot 3 could not move to slot 2"));
  EXPECT_EQ(Disk(), (std::vector<std::string>{"Ana:1", "-", "Bo:3", "-", "-"}));
}

// An unreadable slot is kept aside, not in the list, and the gap it leaves closes.
TEST_F(PlayerRosterTest, AnUnreadableSlotIsKeptAsideAndTheGapCloses) {
  MakeSlot(1, "Ana", 1);
  MakeUnreadableSlot(2);
  MakeSlot(3, "Bo", 3);
  RosterNames names = {};
  int current = 3;
  EXPECT_EQ(ReadRoster(names, &current), 2);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Ana", "Bo", "", "", ""}));
  EXPECT_EQ(Disk(), (std::vector<std::string>{"Ana:1", "Bo:3", "-", "-", "-"}));
  EXPECT_TRUE(std::filesystem::exists(SlotFilePath(SaveFolder(), 2) + ".damaged"));
}

TEST_F(PlayerRosterTest, RemovingAPlayerRenamesTheLaterSlotsDown) {
  const struct {
    int count;
    int removed;
    std::vector<std::string> names;
    std::vector<std::string> disk;
  } cases[] = {
      {4, 2, {"P1", "P3", "P4", "", ""}, {"P1:1", "P3:3", "P4:4", "-", "-"}},
      {4, 4, {"P1", "P2", "P3", "", ""}, {"P1:1", "P2:2", "P3:3", "-", "-"}},
      {5, 1, {"P2", "P3", "P4", "P5", ""}, {"P2:2", "P3:3", "P4:4", "P5:5", "-"}},
      {1, 1, {"", "", "", "", ""}, {"-", "-", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int slot = 1; slot <= c.count; ++slot) {
      MakeSlot(slot, "P" + std::to_string(slot), 0);  // saved twice: each slot has a backup
      MakeSlot(slot, "P" + std::to_string(slot), slot);
    }
    RosterNames names = {};
    int current = 0;
    ASSERT_EQ(ReadRoster(names, &current), c.count);
    EXPECT_TRUE(RemoveFromRoster(names, c.count, c.removed)) << c.removed << " of " << c.count;
    EXPECT_EQ(Names(names), c.names) << c.removed << " of " << c.count;
    EXPECT_EQ(Disk(), c.disk) << c.removed << " of " << c.count;
    // The backups went with their slots: none is left behind the last player.
    for (int slot = 1; slot <= c.count; ++slot)
      EXPECT_EQ(std::filesystem::exists(SlotFilePath(SaveFolder(), slot) + ".bak"), slot < c.count)
          << "slot " << slot << " after removing " << c.removed << " of " << c.count;
  }
}

TEST_F(PlayerRosterTest, RemovingASlotOutsideTheRosterChangesNothing) {
  for (int slot = 1; slot <= 3; ++slot) MakeSlot(slot, "P" + std::to_string(slot), slot);
  RosterNames names = {};
  int current = 0;
  ASSERT_EQ(ReadRoster(names, &current), 3);
  for (int slot : {0, -1, 4, 6}) EXPECT_FALSE(RemoveFromRoster(names, 3, slot)) << slot;
  EXPECT_EQ(Names(names), (std::vector<std::string>{"P1", "P2", "P3", "", ""}));
  EXPECT_EQ(Disk(), (std::vector<std::string>{"P1:1", "P2:2", "P3:3", "-", "-"}));
}
