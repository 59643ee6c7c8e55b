// The frame table: phases run by rank and skip pieces without a place in them, the game's rows
// keep the documented orders and give a step for every place, and a piece's create and shutdown
// steps register and clear the interfaces it implements.
#include "app/frame_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "hud/dialogue_system.h"
#include "scene/hotspot_object.h"
#include "scene/scene_bindings.h"
#include "screens/scene_cache.h"
#include "script/script_bindings.h"
#include "support/test_support.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_links.h"
#include "ui/interface_manager.h"
#include "unit/scene/scene_fixture.h"

namespace {

// Shared by all the fake steps, which are lambdas without captures; RunPhase empties it before
// each phase.
std::vector<std::string> pieceCalls;
float lastDt = 0.0f;

// Three pieces listed out of every phase's order.
const FramePiece kFakeRows[] = {
    {.name = "c",
     .create = {30, [] { pieceCalls.push_back("create c"); }},
     .update = {10,
                [](float dt) {
                  pieceCalls.push_back("update c");
                  // Kept so that the test can tell whether the table hands the frame time on
                  // unchanged.
                  lastDt = dt;
                }},
     .draw = {20, [] { pieceCalls.push_back("draw c"); }},
     .release = {30, [] { pieceCalls.push_back("release c"); }},
     .restore = {10, [] { pieceCalls.push_back("restore c"); }},
     .shutDown = {10, [] { pieceCalls.push_back("shutDown c"); }}},
    {.name = "a",
     .create = {10, [] { pieceCalls.push_back("create a"); }},
     .update = {30, [](float) { pieceCalls.push_back("update a"); }},
     .release = {10, [] { pieceCalls.push_back("release a"); }},
     .restore = {30, [] { pieceCalls.push_back("restore a"); }},
     .shutDown = {30, [] { pieceCalls.push_back("shutDown a"); }}},
    {.name = "b",
     .create = {20, [] { pieceCalls.push_back("create b"); }},
     .draw = {10, [] { pieceCalls.push_back("draw b"); }},
     .restore = {20, [] { pieceCalls.push_back("restore b"); }},
     .shutDown = {40, [] { pieceCalls.push_back("shutDown b"); }}},
};

// Runs one phase and returns a copy of what it recorded. Because the list is cleared first, a
// result never contains calls from an earlier phase.
std::vector<std::string> RunPhase(const FrameTable& table, FramePhase phase) {
  pieceCalls.clear();
  switch (phase) {
    case FramePhase::Create:
      table.Create();
      break;
    case FramePhase::Update:
      // 0.25 is exact in binary, so the test can compare the recorded time with plain equality.
      table.Update(0.25f);
      break;
    case FramePhase::Draw:
      table.Draw();
      break;
    case FramePhase::Release:
      table.Release();
      break;
    case FramePhase::Restore:
      table.Restore();
      break;
    case FramePhase::ShutDown:
      table.ShutDown();
      break;
  }
  return pieceCalls;
}

}  // namespace

TEST(FrameTable, EachPhaseRunsItsStepsByRankAndSkipsPiecesWithoutOne) {
  const FrameTable table(kFakeRows);
  // Each expectation follows from the ranks, not from the listing order c, a, b. In Update, c has
  // rank 10 and a has 30, while b has no update step, which gives c then a. In Draw, b with 10
  // runs before c with 20, and a is left out.
  const struct {
    FramePhase phase;
    std::vector<std::string> runs;
    std::vector<std::string> order;  // the places
  } cases[] = {
      {FramePhase::Create, {"create a", "create b", "create c"}, {"a", "b", "c"}},
      {FramePhase::Update, {"update c", "update a"}, {"c", "a"}},
      {FramePhase::Draw, {"draw b", "draw c"}, {"b", "c"}},
      {FramePhase::Release, {"release a", "release c"}, {"a", "c"}},
      {FramePhase::Restore, {"restore c", "restore b", "restore a"}, {"c", "b", "a"}},
      {FramePhase::ShutDown, {"shutDown c", "shutDown a", "shutDown b"}, {"c", "a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunPhase(table, c.phase), c.runs) << static_cast<int>(c.phase);
    // Order must agree with what actually ran, since the tests of the game's own frame look only
    // at Order and run no steps.
    EXPECT_EQ(table.Order(c.phase), c.order) << static_cast<int>(c.phase);
  }
  // The loop ended with ShutDown; Update is run once more just before its recorded time is
  // checked.
  RunPhase(table, FramePhase::Update);
  EXPECT_EQ(lastDt, 0.25f);
}

TEST(GameFrame, KeepsTheOrderOfEveryPhase) {
  // Changing a rank so that two pieces swap places, or giving a piece a new place in a phase,
  // means changing the matching list here too. Only names are compared, so no game object is
  // created.
  const struct {
    FramePhase phase;
    std::vector<std::string> order;
  } cases[] = {
      {FramePhase::Create,
       {"interface manager", "scene cache", "sidebar", "dialogue system", "box manager",
        "event manager", "tag store", "sound system", "progress keeper", "magnifier"}},
      {FramePhase::Update,
       {"box manager", "current scene", "event manager", "interface manager", "current screen",
        "dialogue system", "sound system", "progress keeper"}},
      {FramePhase::Draw,
       {"current scene", "dialogue system", "current screen", "box manager", "magnifier",
        "interface manager"}},
      {FramePhase::Release,
       {"interface manager", "magnifier", "box manager", "current screen", "sidebar",
        "dialogue system", "current scene", "scene cache"}},
      {FramePhase::Restore,
       {"interface manager", "box manager", "current screen", "sidebar", "current scene",
        "dialogue system", "scene cache"}},
      {FramePhase::ShutDown,
       {"current screen", "dialogue system", "sidebar", "magnifier", "event manager", "box manager",
        "interface manager", "tag store", "scene cache", "sound system"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameFrame().Order(c.phase), c.order) << static_cast<int>(c.phase);
}

TEST(GameFrame, EveryPlaceHasItsStep) {
  for (const FramePiece& piece : GamePieces()) {
    // The equality works both ways: it fails for a rank without a step, which would leave nothing
    // to run, and for a step without a rank, which has no place in the phase.
    EXPECT_EQ(piece.create.rank > 0, piece.create.run != nullptr) << piece.name;
    EXPECT_EQ(piece.update.rank > 0, piece.update.run != nullptr) << piece.name;
    EXPECT_EQ(piece.draw.rank > 0, piece.draw.run != nullptr) << piece.name;
    EXPECT_EQ(piece.release.rank > 0, piece.release.run != nullptr) << piece.name;
    EXPECT_EQ(piece.restore.rank > 0, piece.restore.run != nullptr) << piece.name;
    EXPECT_EQ(piece.shutDown.rank > 0, piece.shutDown.run != nullptr) << piece.name;
  }
}

TEST(GameFrame, RanksAreUniqueWithinEveryPhase) {
  // The ranks met so far, by phase index; a phase's empty set is made on its first use.
  std::map<int, std::set<int>> seen;
  for (const FramePiece& piece : GamePieces()) {
    // The position in this array serves as the phase number, so it needs an entry for each of the
    // kFramePhaseCount phases the loop below walks. The same rank in two different phases is no
    // clash.
    const int ranks[] = {piece.create.rank,  piece.update.rank,  piece.draw.rank,
                         piece.release.rank, piece.restore.rank, piece.shutDown.rank};
    for (int phase = 0; phase < kFramePhaseCount; ++phase) {
      // Zero means no place in the phase and may occur in many rows, so it is kept out of the
      // uniqueness check.
      if (ranks[phase] == 0) continue;
      // insert reports false in its second member when the rank is already there. Two equal ranks
      // would leave the order of the two pieces undecided by rank.
      EXPECT_TRUE(seen[phase].insert(ranks[phase]).second)
          << piece.name << " shares rank " << ranks[phase] << " in phase " << phase;
    }
  }
}

// A piece's create step registers what it implements; its shutdown step clears that before
// deleting it, so nothing points at a deleted piece.
class GameFrameRegistrations : public SceneTest {
 protected:
  // Finds a row by its text and returns a reference to it, so a test can run that piece's steps
  // alone, without the rest of the frame.
  static const FramePiece& Row(const char* name) {
    for (const FramePiece& piece : GamePieces())
      if (std::string(piece.name) == name) return piece;
    // The fatal assertions cannot be used in a function that returns a value. The failure is
    // recorded and the first row returned, so after a misspelt name the caller goes on with the
    // wrong piece.
    ADD_FAILURE() << "no row " << name;
    return GamePieces().front();
  }
};

TEST_F(GameFrameRegistrations, InterfaceManagerIsTheScreenFaderAndTheHoverPermission) {
  const FramePiece& row = Row("interface manager");
  row.create.run();
  ASSERT_NE(interfaceManager, nullptr);
  // The casts compare addresses as the interface type. With several bases, an interface's part of
  // the object need not start where the object does.
  EXPECT_EQ(CurrentScreenFader(), static_cast<ScreenFader*>(interfaceManager));
  EXPECT_EQ(CurrentHoverPermission(), static_cast<const HoverPermission*>(interfaceManager));
  row.shutDown.run();
  EXPECT_EQ(interfaceManager, nullptr);
  EXPECT_EQ(CurrentScreenFader(), nullptr);
  EXPECT_EQ(CurrentHoverPermission(), nullptr);
}

TEST_F(GameFrameRegistrations, BoxManagerIsTheInterfacesBoxLayer) {
  const FramePiece& row = Row("box manager");
  row.create.run();
  // A fatal check, because the lines after it make sense only when the create step has made the
  // object.
  ASSERT_NE(boxManager, nullptr);
  EXPECT_EQ(CurrentBoxLayer(), static_cast<BoxLayer*>(boxManager));
  row.shutDown.run();
  EXPECT_EQ(boxManager, nullptr);
  // Both the global pointer and the registered interface must be null; clearing only one would
  // leave the other pointing at a deleted object.
  EXPECT_EQ(CurrentBoxLayer(), nullptr);
}

TEST_F(GameFrameRegistrations, DialogueSystemIsTheDialogueStateAndInput) {
  const FramePiece& row = Row("dialogue system");
  row.create.run();
  ASSERT_NE(TheDialogueSystem(), nullptr);
  EXPECT_EQ(dialogueSystem, static_cast<DialogueControl*>(TheDialogueSystem()));
  EXPECT_EQ(CurrentDialogueInput(), static_cast<DialogueInput*>(TheDialogueSystem()));
  EXPECT_FALSE(DialogueIsActive());
  // The flag is set on the object itself and read back through the free function, which proves
  // that the two are connected.
  TheDialogueSystem()->active = true;
  EXPECT_TRUE(DialogueIsActive());  // through the registered DialogueState
  // Shut down while active is still true: the final check can then give false only because the
  // registration is gone, not because the flag was reset beforehand.
  row.shutDown.run();
  EXPECT_EQ(TheDialogueSystem(), nullptr);
  EXPECT_EQ(dialogueSystem, nullptr);
  EXPECT_EQ(CurrentDialogueInput(), nullptr);
  EXPECT_FALSE(DialogueIsActive());
}

TEST_F(GameFrameRegistrations, SceneCacheBringsTheObjectFades) {
  const FramePiece& row = Row("scene cache");
  row.create.run();
  ASSERT_NE(sceneCache, nullptr);
  // The registered fader is the object SceneObjectFades() returns, not the cache. The cache's
  // create step registers it and its shutdown step has to withdraw it.
  EXPECT_EQ(CurrentObjectFader(), &SceneObjectFades());
  row.shutDown.run();
  EXPECT_EQ(sceneCache, nullptr);
  EXPECT_EQ(CurrentObjectFader(), nullptr);
}
