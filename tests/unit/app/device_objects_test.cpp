/*
 * Checks the order in which the game's pieces let go of their device objects and get them back
 * when a lost device is recovered. The rows come from GamePieces() with their real ranks, but
 * their steps are swapped for recorders that append to one shared list, so no graphics device is
 * needed. A FrameTable built from those rows is handed to RecoverLostDevice, and the list is
 * compared with the expected sequence. A second test uses two handmade rows to show that empty
 * slots are passed over.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/device_objects.h"
#include "app/frame_table.h"
#include "base/globals.h"

namespace {

// The steps are plain function pointers, so their lambdas cannot capture anything and have to
// write to a list at namespace scope. Clear it before each recovery that is to be checked.
std::vector<std::string> calls;

// The game's rows with their places kept and recording release and restore steps.
std::vector<FramePiece> RecordingGamePieces() {
  using Steps = std::pair<void (*)(), void (*)()>;
  static const std::map<std::string, Steps> kRecorders = {
      {"interface manager",
       {[] { calls.push_back("release interface"); },
        [] { calls.push_back("restore interface"); }}},
      {"magnifier",
       {[] { calls.push_back("release magnifier"); },
        [] { calls.push_back("restore magnifier"); }}},
      {"box manager",
       {[] { calls.push_back("release boxes"); }, [] { calls.push_back("restore boxes"); }}},
      {"current screen",
       {[] { calls.push_back("release screen"); }, [] { calls.push_back("restore screen"); }}},
      {"sidebar",
       {[] { calls.push_back("release sidebar"); }, [] { calls.push_back("restore sidebar"); }}},
      {"dialogue system",
       {[] { calls.push_back("release dialogue"); }, [] { calls.push_back("restore dialogue"); }}},
      {"current scene",
       {[] { calls.push_back("release scene"); }, [] { calls.push_back("restore scene"); }}},
      {"scene cache",
       {[] { calls.push_back("release cache"); }, [] { calls.push_back("restore cache"); }}},
  };
  std::vector<FramePiece> rows;
  for (const FramePiece& piece : GamePieces()) {
    // Only the name and the two phases under test are copied; the ranks come along with them and
    // decide the order.
    FramePiece row{.name = piece.name, .release = piece.release, .restore = piece.restore};
    const auto found = kRecorders.find(piece.name);
    // Recorders are matched by name. A piece that has none gets a null step even if it holds a
    // rank, so a new or renamed piece with a place in these phases needs an entry in the map.
    row.release.run = found != kRecorders.end() ? found->second.first : nullptr;
    row.restore.run = found != kRecorders.end() ? found->second.second : nullptr;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(DeviceObjects, ReleaseAndRestoreRunInTheirFixedOrders) {
  const std::vector<FramePiece> rows = RecordingGamePieces();
  const FrameTable table(rows);
  calls.clear();
  deviceLost = 1;
  RecoverLostDevice(table);
  EXPECT_EQ(deviceLost, 0);
  // The magnifier's lens texture is made again when it is next drawn: no restore step.
  const std::vector<std::string> expected = {
      "release interface", "release magnifier", "release boxes",  "release screen",
      "release sidebar",   "release dialogue",  "release scene",  "release cache",
      "restore interface", "restore boxes",     "restore screen", "restore sidebar",
      "restore scene",     "restore dialogue",  "restore cache",
  };
  // Restoring is not releasing in reverse: the interface comes first in both, and the dialogue is
  // released before the scene but restored after it.
  EXPECT_EQ(calls, expected);

  // The flag is 0 by now, so an entry in the emptied list could only come from an unwanted second
  // recovery.
  calls.clear();
  RecoverLostDevice(table);  // nothing lost: nothing happens
  EXPECT_TRUE(calls.empty());
}

// A piece without a place in the release and restore phases takes no part in a reset.
TEST(DeviceObjects, EmptySlotsAreSkipped) {
  static int restored = 0;
  // The static keeps its value when the test is repeated within one process, so it is set back to
  // zero here.
  restored = 0;
  const FramePiece rows[] = {
      {.name = "current scene", .release = {60, [] {}}, .restore = {50, [] { ++restored; }}},
      {.name = "sidebar"},
  };
  const FrameTable table(rows);
  ReleaseAllDeviceObjects(table);
  RestoreAllDeviceObjects(table);
  EXPECT_EQ(restored, 1);
}
