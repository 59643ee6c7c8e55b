/*
 * Checks that a lock file admits one process at a time, using child processes as rivals. A child's
 * outcome comes back as a number, hence the two integer constants. The tests cover a lock released
 * normally, one whose holder is killed, and paths where the lock file or its folder is missing or
 * impossible.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "unit/platform/scratch.h"

namespace {

int TryLockInChild(const std::string& path) {
  return RunInChild([&] { return static_cast<int>(InstanceLock(path).result()); });
}

constexpr int kAcquired = static_cast<int>(InstanceLock::Result::Acquired);
constexpr int kAlreadyRunning = static_cast<int>(InstanceLock::Result::AlreadyRunning);

}  // namespace

TEST(InstanceLock, ASecondProcessIsRefusedWhileTheFirstHoldsIt) {
  const std::string path = FreshFolder() + "/game.lock";
  {
    // The inner block ends this lock before the second attempt.
    InstanceLock first(path);
    ASSERT_EQ(first.result(), InstanceLock::Result::Acquired);
    EXPECT_EQ(TryLockInChild(path), kAlreadyRunning);
  }
  EXPECT_EQ(TryLockInChild(path), kAcquired);
}

TEST(InstanceLock, TheLockEndsWithAKilledHolder) {
  const std::string path = FreshFolder() + "/game.lock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    InstanceLock lock(path);
    const char state = lock.result() == InstanceLock::Result::Acquired ? 'y' : 'n';
    (void)!write(ready[1], &state, 1);
    // The child stays here holding the lock and never runs the parent's checks.
    for (;;) pause();
  }
  char state = 0;
  // Blocks until the child has tried the lock, so the next attempt can't come too early.
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'y');
  EXPECT_EQ(InstanceLock(path).result(), InstanceLock::Result::AlreadyRunning);
  kill(holder, SIGKILL);
  // Waits until the holder is really gone before trying again.
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(InstanceLock(path).result(), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, AnUnusableLockFileIsNoObstacle) {
  const std::string folder = FreshFolder();
  // A plain file can't serve as a folder, so no lock file can be made beneath it.
  WriteText(folder + "/file", "x");
  EXPECT_EQ(InstanceLock(folder + "/file/game.lock").result(), InstanceLock::Result::Unavailable);
  // The lock's folder is created when missing (the --user-dir folder may be new).
  EXPECT_EQ(InstanceLock(folder + "/new/game.lock").result(), InstanceLock::Result::Acquired);
}
