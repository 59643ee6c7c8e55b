// When the progress keeper writes the slot: at moments of progress, after a short wait for
// other changes, never without a player, and telling the player of a failure once.
#include "app/progress_keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A script of frames: each step is one frame of 1/8 s, and the frames at which the keeper
// asked to save are collected. Saves succeed unless `failing`.
struct Frames {
  ProgressKeeper keeper;
  ProgressView view;
  int frame = 0;
  bool failing = false;
  std::vector<int> saves;

  Frames() {
    view.dt = 0.125f;
    view.playerChosen = true;
    view.screen = &view;
  }
  void Run(int count) {
    for (int i = 0; i < count; ++i, ++frame) {
      if (keeper.ShouldSave(view)) {
        saves.push_back(frame);
        keeper.Saved(view.revision, failing ? SaveFailure::kDiskFull : SaveFailure::kNone);
      }
    }
  }
  void Change() { ++view.revision; }
};

}  // namespace

TEST(ProgressKeeper, SavesAtMomentsOfProgressAndOtherwiseSoon) {
  {
    SCOPED_TRACE("an ordinary change waits two seconds; a run of changes is one save");
    Frames f;
    f.Run(5);
    f.Change();
    f.Run(5);
    f.Change();
    f.Run(30);
    EXPECT_EQ(f.saves, (std::vector<int>{20}));  // 16 frames after the first change at 5
  }
  {
    SCOPED_TRACE("a completed level saves at once");
    Frames f;
    f.Run(10);
    f.Change();
    f.view.levelDone = true;
    f.Run(1);
    f.Run(30);
    EXPECT_EQ(f.saves, (std::vector<int>{10}));
  }
  {
    SCOPED_TRACE("the script coming to rest after changes saves at once");
    Frames f;
    f.view.scriptBusy = true;
    f.Run(3);
    f.Change();  // a completion event sets its tags
    f.Run(3);
    f.view.scriptBusy = false;
    f.Run(10);
    EXPECT_EQ(f.saves, (std::vector<int>{6}));
  }
  {
    SCOPED_TRACE("a busy script does not hold the save back beyond two seconds");
    Frames f;
    f.view.scriptBusy = true;
    f.Change();
    f.Run(40);
    EXPECT_EQ(f.saves, (std::vector<int>{15}));
  }
  {
    SCOPED_TRACE("moments keep half a second between saves");
    Frames f;
    f.Run(1);
    f.Change();
    f.view.levelDone = true;
    f.Run(1);  // saved at 1
    f.view.scriptBusy = true;
    f.Change();
    f.Run(1);
    f.view.scriptBusy = false;
    f.Run(10);  // rest at 3, but only from frame 5 on
    EXPECT_EQ(f.saves, (std::vector<int>{1, 5}));
  }
  {
    SCOPED_TRACE("a screen that is done when it appears is no completion");
    Frames f;
    Frames other;
    f.Change();
    f.view.screen = &other;
    f.view.levelDone = true;
    f.Run(25);
    EXPECT_EQ(f.saves, (std::vector<int>{15}));
  }
  {
    SCOPED_TRACE("no player, no save; a chosen player saves only later changes");
    Frames f;
    f.view.playerChosen = false;
    f.Change();
    f.view.levelDone = true;
    f.Run(30);
    EXPECT_TRUE(f.saves.empty());
    f.view.playerChosen = true;
    f.Run(30);
    EXPECT_TRUE(f.saves.empty());
  }
}

TEST(ProgressKeeper, AFailureIsRetriedSlowlyAndToldOnce) {
  Frames f;
  f.failing = true;
  f.Run(1);
  f.Change();
  f.view.levelDone = true;
  f.Run(250);  // tries at 1, then every ten seconds
  EXPECT_EQ(f.saves, (std::vector<int>{1, 81, 161, 241}));
  SaveFailure failure = SaveFailure::kNone;
  EXPECT_FALSE(f.keeper.ShouldTell(false, &failure));  // a box is up: later
  EXPECT_TRUE(f.keeper.ShouldTell(true, &failure));
  EXPECT_EQ(failure, SaveFailure::kDiskFull);
  EXPECT_FALSE(f.keeper.ShouldTell(true, &failure));  // once per session
  f.failing = false;
  f.Run(100);
  EXPECT_EQ(f.saves, (std::vector<int>{1, 81, 161, 241, 321}));
  f.Change();
  f.Run(25);
  EXPECT_EQ(f.saves.back(), 366);  // back to the usual two seconds

  Frames fine;
  fine.Change();
  fine.Run(30);
  EXPECT_FALSE(fine.keeper.ShouldTell(true, &failure));
}
