// Plain POSIX file handling for the player's files (settings, save slots).
//
// Everything here works on raw descriptors so that every step of a crash-safe write can be
// checked: a short write, a failing fsync or close, a failing rename. Errors are reported by
// return value and one log line naming the path and the system's reason.
#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/log.h"

namespace {

// Writes all of `size` bytes, resuming after interrupted or partial writes.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero result sets no errno, so one is supplied for the caller's log; carrying on instead
    // could loop forever.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// A rename is recorded in the folder, not in the file, so syncing the file alone would not make
// the new name survive a power cut.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    LogMessage("file: cannot open folder %s to sync it: %s", folder.c_str(), strerror(errno));
    return;
  }
  if (fsync(fd) != 0 && errno != EINVAL)  // some file systems cannot sync folders
    LogMessage("file: cannot sync folder %s: %s", folder.c_str(), strerror(errno));
  close(fd);
}

// Accepts names ending in the last ".tmp." plus digits only. In "save1.tmp.1234" the mark is at 5
// and the digits start at 10; ".tmp.12" (nothing before the mark) and "a.tmp." (no digits) are
// refused.
bool IsTempName(const std::string& name) {
  const size_t mark = name.rfind(".tmp.");
  if (mark == std::string::npos || mark == 0) return false;
  const size_t digits = mark + 5;
  if (digits >= name.size()) return false;
  for (size_t i = digits; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

}  // namespace

// "a/b" gives "a", "/b" gives "/" and "b" gives "."; a trailing slash is not skipped, so "a/b/"
// gives "a/b".
std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size, int* error) {
  if (error) *error = 0;
  if (path.empty()) {
    LogMessage("file: cannot write a file with an empty path");
    if (error) *error = EINVAL;
    return false;
  }
  // The same folder means the same file system, which rename requires. The process id keeps
  // processes apart, but not threads, so writes to one path must not overlap within a process.
  const std::string temp = path + ".tmp." + std::to_string(getpid());
  unlink(temp.c_str());  // a leftover of an earlier process with the same id
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = errno;
    LogMessage("file: cannot create %s: %s", temp.c_str(), strerror(errno));
    return false;
  }
  const char* step = nullptr;
  if (!WriteAll(fd, static_cast<const uint8_t*>(bytes), size))
    step = "write";
  else if (fsync(fd) != 0)
    step = "sync";
  // Saved before close and unlink can overwrite it; it is used only when a step failed.
  int savedErrno = errno;
  // The descriptor is closed in every case, but an earlier failure keeps its name in the log. The
  // rename below runs only while step is still null, so the target is not touched until the data
  // is written, synced and closed.
  if (close(fd) != 0 && !step) {
    step = "close";
    savedErrno = errno;
  }
  if (!step && rename(temp.c_str(), path.c_str()) != 0) {
    step = "rename over the target";
    savedErrno = errno;
  }
  if (step) {
    LogMessage("file: cannot %s %s (%zu bytes): %s; the old file is kept", step, path.c_str(), size,
               strerror(savedErrno));
    unlink(temp.c_str());
    if (error) *error = savedErrno;
    return false;
  }
  SyncFolder(ParentFolder(path));
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, size_t maxSize) {
  bytes->clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) LogMessage("file: cannot open %s: %s", path.c_str(), strerror(errno));
    return false;
  }
  struct stat info {};
  // Checks the open descriptor rather than the path, so the file examined is the one that is read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    LogMessage("file: %s is not a regular file", path.c_str());
    close(fd);
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > maxSize) {
    LogMessage("file: %s is too large (%lld bytes, at most %zu)", path.c_str(),
               static_cast<long long>(info.st_size), maxSize);
    close(fd);
    return false;
  }
  // The size may change while reading; read to the end but never beyond maxSize.
  bytes->resize(static_cast<size_t>(info.st_size));
  // The bytes read so far; the vector's size is only the room available until the final resize.
  size_t used = 0;
  bool ok = true;
  for (;;) {
    // A full buffer does not prove the end of the file. With 100 bytes and a large limit, the
    // first read fills 100, the buffer grows to 4196, the next read returns 0 and the result is
    // cut back to 100.
    if (used == bytes->size()) {
      if (used >= maxSize) {
        // At the limit, one extra byte tells a file of exactly maxSize, which is accepted, from a
        // longer one.
        uint8_t probe;
        const ssize_t more = read(fd, &probe, 1);
        if (more > 0) {
          LogMessage("file: %s grew beyond %zu bytes while being read", path.c_str(), maxSize);
          ok = false;
        } else if (more < 0) {
          ok = false;
        }
        break;
      }
      bytes->resize(std::min(maxSize, used + 4096));
    }
    const ssize_t got = read(fd, bytes->data() + used, bytes->size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      LogMessage("file: cannot read %s: %s", path.c_str(), strerror(errno));
      ok = false;
      break;
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  close(fd);
  if (!ok) {
    bytes->clear();
    return false;
  }
  bytes->resize(used);
  return true;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  size_t position = 0;
  for (;;) {
    // Searching from one past the last slash skips a leading one: "/a/b" tries "/a", then the
    // whole path once no slash is left.
    position = path.find('/', position + 1);
    const std::string part = path.substr(0, position);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      LogMessage("file: cannot create folder %s: %s", part.c_str(), strerror(errno));
      return false;
    }
    if (position == std::string::npos) break;
  }
  struct stat info {};
  // EEXIST was accepted above even for a plain file, so the final path still has to prove to be a
  // folder.
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    LogMessage("file: %s is not a folder", path.c_str());
    return false;
  }
  return true;
}

// stat follows symbolic links, so a link whose target is gone counts as absent.
bool PathExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  LogMessage("file: cannot remove %s: %s", path.c_str(), strerror(errno));
  return false;
}

bool LinkFileOver(const std::string& existing, const std::string& target) {
  const std::string temp = target + ".tmp." + std::to_string(getpid());
  unlink(temp.c_str());
  // link refuses a name that already exists, so the new link is made under a temporary name and
  // then renamed over the target.
  if (link(existing.c_str(), temp.c_str()) != 0) return false;
  if (rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  LogMessage("file: cannot rename %s to %s: %s", from.c_str(), to.c_str(), strerror(errno));
  return false;
}

// Does not check whether the process that made a file still runs, so call it only while nobody is
// writing there. A folder that cannot be opened is passed over silently.
void RemoveStaleTempFiles(const std::string& folder, const std::string& prefix) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0 || !IsTempName(name)) continue;
    const std::string path = folder + "/" + name;
    struct stat info {};
    // lstat looks at the entry itself, so symbolic links and folders with a matching name are left
    // alone.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (unlink(path.c_str()) == 0)
      LogMessage("file: removed the unfinished write %s", path.c_str());
  }
  closedir(dir);
}
