// The single-instance check: a lock file named after the window title.
//
// The first instance takes an exclusive advisory lock (flock) on the file and holds it until
// InstanceLock is destroyed; the lock vanishes with the process, so a crash leaves no stale
// lock behind. A lock file that cannot be created is no obstacle, as a mapping that could not
// be created was not.
#pragma once

#include <string>

class InstanceLock {
 public:
  enum class Result { Acquired, AlreadyRunning, Unavailable };
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  Result result() const { return result_; }

 private:
  int fd_ = -1;
  Result result_ = Result::Unavailable;
};
