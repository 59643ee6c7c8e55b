/*
 * File operations run against real scratch folders, and the tests check both the result and what
 * is left on disk. Writing goes through a temporary file beside the target, so listing the folder
 * afterwards shows whether a write, finished or failed, left anything behind. Failures must also
 * be logged with the path, which LogCapture picks up. Conditions that would harm the test process
 * itself, such as a file size limit or giving up root, are set up in a child whose exit code
 * reports the outcome.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "unit/platform/scratch.h"

namespace {

// The size is passed separately, so no terminating null is written and an empty string makes an
// empty file.
bool WriteString(const std::string& path, const std::string& text) {
  return WriteFileAtomically(path, text.data(), text.size());
}

}  // namespace

TEST(FileIo, WritesReplacesAndLeavesOnlyTheTarget) {
  const std::string folder = FreshFolder();
  const std::string path = folder + "/data.bin";
  ASSERT_TRUE(WriteString(path, "first"));
  ASSERT_TRUE(WriteString(path, "second, longer"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second, longer");
  // The vector still holds the earlier text here, so the read must clear it and not append; the
  // write must likewise leave none of the longer contents behind.
  ASSERT_TRUE(WriteString(path, ""));
  ASSERT_TRUE(ReadWholeFile(path, &bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"data.bin"});
}

TEST(FileIo, FailedWritesKeepTheOldFileRemoveTheTempFileAndLog) {
  const std::string folder = FreshFolder();
  WriteText(folder + "/blocker", "a file where a folder should be");
  std::filesystem::create_directory(folder + "/target-is-a-folder");
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing folder", folder + "/missing/data.bin"},
      {"file in place of a folder", folder + "/blocker/data.bin"},
      {"target is a folder", folder + "/target-is-a-folder"},
  };
  // The first two paths have no folder to write in. The third has a writable parent, so a
  // temporary file could be made there before the target is refused; the folder listing at the end
  // would reveal it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(WriteString(c.path, "new"));
    EXPECT_TRUE(log.Contains(c.path)) << (log.lines.empty() ? "" : log.lines[0]);
  }
  EXPECT_EQ(ReadText(folder + "/blocker"), "a file where a folder should be");
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/target-is-a-folder"));
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"blocker", "target-is-a-folder"}));
}

// A write cut short by the file size limit (as on a full disk) keeps the old contents.
TEST(FileIo, ShortWriteKeepsTheOldFile) {
  const std::string folder = FreshFolder();
  const std::string path = folder + "/data.bin";
  ASSERT_TRUE(WriteString(path, "old contents"));
  // A lowered hard limit cannot be raised again without privileges, so it must not touch the test
  // process. The distinct codes tell which step failed: 10 the setup, 11 a write that wrongly
  // succeeded, 12 the log.
  const int code = RunInChild([&] {
    // By default this signal ends the process; ignored, the write fails with EFBIG and the error
    // path can run.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is 1000 bytes, soft and hard, against a write of 100000, so the failure comes
    // after part of the data could have been written.
    const rlimit limit{1000, 1000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    LogCapture log;
    const std::string big(100000, 'x');
    if (WriteString(path, big)) return 11;
    if (!log.Contains(path) || !log.Contains(strerror(EFBIG))) return 12;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadText(path), "old contents");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"data.bin"});
}

// A folder the player may not write to: the write fails, says so, and the old file stays. Root
// writes through folder permissions, so the child gives up root first.
TEST(FileIo, ReadOnlyFolderKeepsTheOldFile) {
  const std::string folder = FreshFolder();
  const std::string path = folder + "/data.bin";
  ASSERT_TRUE(WriteString(path, "old contents"));
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                  std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const int code = RunInChild([&] {
    // Giving up root cannot be undone, hence the child. The group stays as it was, which is why
    // group write permission is removed above as well.
    if (geteuid() == 0 && setuid(65534) != 0) return 10;
    LogCapture log;
    if (WriteString(path, "new")) return 11;
    if (!log.Contains(path)) return 12;
    return 0;
  });
  // Write permission is given back so that the folder can be emptied later.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadText(path), "old contents");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"data.bin"});
}

TEST(FileIo, ReadWholeFileRefusesWhatItCannotReadWhole) {
  const std::string folder = FreshFolder();
  // The vector starts with contents so that the check for an empty one proves that a failed read
  // clears it.
  std::vector<uint8_t> bytes{1, 2, 3};
  {
    LogCapture log;
    EXPECT_FALSE(ReadWholeFile(folder + "/absent", &bytes));
    EXPECT_TRUE(log.lines.empty());  // a missing file is not worth a diagnostic
    EXPECT_TRUE(bytes.empty());
  }
  WriteText(folder + "/big", std::string(5000, 'b'));
  {
    LogCapture log;
    // The limit is inclusive: 5000 bytes are refused at 4999 and accepted at 5000.
    EXPECT_FALSE(ReadWholeFile(folder + "/big", &bytes, 4999));
    EXPECT_TRUE(log.Contains("too large"));
    EXPECT_TRUE(bytes.empty());
  }
  EXPECT_TRUE(ReadWholeFile(folder + "/big", &bytes, 5000));
  EXPECT_EQ(bytes.size(), 5000u);
  EXPECT_FALSE(ReadWholeFile(folder, &bytes));  // a folder
}

TEST(FileIo, MakeFoldersCreatesParentsAndStopsAtAFile) {
  const std::string folder = FreshFolder();
  EXPECT_TRUE(MakeFolders(folder + "/a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/a/b/c"));
  EXPECT_TRUE(MakeFolders(folder + "/a/b/c"));  // already there
  WriteText(folder + "/file", "x");
  // An existing path counts as success only if it is a folder.
  EXPECT_FALSE(MakeFolders(folder + "/file"));
  EXPECT_FALSE(MakeFolders(folder + "/file/sub"));
}

TEST(FileIo, RemoveRenameAndExists) {
  const std::string folder = FreshFolder();
  WriteText(folder + "/a", "A");
  EXPECT_TRUE(RenameFile(folder + "/a", folder + "/b"));
  EXPECT_FALSE(PathExists(folder + "/a"));
  EXPECT_EQ(ReadText(folder + "/b"), "A");
  // The source was renamed away above, so this fails for want of a file.
  EXPECT_FALSE(RenameFile(folder + "/a", folder + "/c"));
  EXPECT_TRUE(RemoveFile(folder + "/b"));
  EXPECT_TRUE(RemoveFile(folder + "/b"));  // already gone counts as removed
  EXPECT_FALSE(PathExists(folder + "/b"));
}

TEST(FileIo, RemoveStaleTempFilesTakesOnlyUnfinishedWrites) {
  const std::string folder = FreshFolder();
  // Only slot1 and settings fit the pattern of a name, then .tmp., then a number. The others lack
  // the number, the name before it or the .tmp. part.
  for (const char* name : {"slot1.mm1.tmp.123", "settings.ini.tmp.9", "notes.tmp.txt", "slot2.mm1",
                           "slot3.mm1.tmp.", ".tmp.5"})
    WriteText(folder + "/" + name, "x");
  // Its name fits, but it is a folder and must survive both calls.
  std::filesystem::create_directory(folder + "/slot4.tmp.7");
  // The prefix spares settings.ini.tmp.9, which goes only in the call without one.
  RemoveStaleTempFiles(folder, "slot");
  EXPECT_EQ(FolderEntries(folder),
            (std::vector<std::string>{".tmp.5", "notes.tmp.txt", "settings.ini.tmp.9", "slot2.mm1",
                                      "slot3.mm1.tmp.", "slot4.tmp.7"}));
  RemoveStaleTempFiles(folder);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{".tmp.5", "notes.tmp.txt", "slot2.mm1",
                                                             "slot3.mm1.tmp.", "slot4.tmp.7"}));
}
