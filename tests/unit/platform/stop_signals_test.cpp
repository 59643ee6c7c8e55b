// The stop signals ask for a stop and leave the process running; a second one of the same
// kind ends it; a file-size limit turns into a failing write instead of a killed process.
#include "platform/stop_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include "unit/platform/scratch.h"

TEST(StopSignals, AskForAStopInsteadOfKilling) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const int code = RunInChild([signal] {
      InstallStopSignals();
      if (StopRequested()) return 10;
      raise(signal);
      if (!StopRequested() || StopSignal() != signal) return 11;
      InstallStopSignals();  // armed again, request cleared
      if (StopRequested()) return 12;
      raise(signal);
      raise(signal);  // the second one is not caught
      return 13;
    });
    EXPECT_EQ(code, 128 + signal);
  }
}

TEST(StopSignals, AFileSizeLimitFailsTheWrite) {
  const std::string folder = FreshFolder();
  const int code = RunInChild([&] {
    InstallStopSignals();
    const rlimit limit{1024, 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    const int fd = open((folder + "/big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 11;
    const std::string block(4096, 'x');
    ssize_t written = write(fd, block.data(), block.size());  // cut at the limit
    if (written != 1024) return 12;
    written = write(fd, block.data(), block.size());
    close(fd);
    return written < 0 && errno == EFBIG && !StopRequested() ? 0 : 13;
  });
  EXPECT_EQ(code, 0);
}
