// The single-instance check on an flock()ed file.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/log.h"
#include "platform/file_io.h"

InstanceLock::InstanceLock(const std::string& path) {
  const std::string folder = ParentFolder(path);
  if (!PathExists(folder)) MakeFolders(folder);
  // O_NOFOLLOW: the lock may live in a shared folder where someone else could plant a link.
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    LogMessage("lock: cannot open %s: %s; running without the single-instance check", path.c_str(),
               strerror(errno));
    result_ = Result::Unavailable;
    return;
  }
  int status;
  do status = flock(fd_, LOCK_EX | LOCK_NB);
  while (status != 0 && errno == EINTR);
  if (status == 0) {
    result_ = Result::Acquired;
    return;
  }
  if (errno == EWOULDBLOCK) {
    result_ = Result::AlreadyRunning;
  } else {
    LogMessage("lock: cannot lock %s: %s", path.c_str(), strerror(errno));
    result_ = Result::Unavailable;
  }
  close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  // The file stays: removing it would let a third process lock a new file while a second one
  // still waits on the old one.
  if (fd_ >= 0) close(fd_);
}
