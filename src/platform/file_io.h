// Crash-safe file writing and whole-file reading.
//
// WriteFileAtomically writes the new contents to a temporary file in the same folder
// ("<name>.tmp.<pid>"), flushes and fsyncs it, renames it over the target and fsyncs the
// folder. On any failure (full disk, read-only or missing folder, a file where the folder
// should be) the temporary file is removed, the old target is left untouched, the reason is
// logged, and the result is false. A reader therefore always sees the old or the new file,
// never a mixture. Once the rename has happened the result is true; a failing fsync of the
// folder after it is only logged (the new contents are already in place).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest file ReadWholeFile accepts unless told otherwise.
constexpr size_t kMaxReadFileSize = 64u * 1024u * 1024u;

// `error`, when given, receives the errno of the failing step (0 on success).
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size,
                         int* error = nullptr);
// The whole file, or false (logged unless it simply does not exist) when it cannot be read
// or holds more than `maxSize` bytes. `bytes` is emptied on failure.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes,
                   size_t maxSize = kMaxReadFileSize);
// Creates the folder and its parents (mode 0700 for new ones). False when it cannot.
bool MakeFolders(const std::string& path);
bool PathExists(const std::string& path);
bool RemoveFile(const std::string& path);  // true when gone afterwards
// Makes `target` a second name of the file `existing` (a hard link put in place by a rename,
// so `target` is always whole); nothing is copied or synced. False, quietly, when the file
// system cannot (the caller then copies).
bool LinkFileOver(const std::string& existing, const std::string& target);
// rename(2): an existing `to` is replaced. False (logged) when it fails.
bool RenameFile(const std::string& from, const std::string& to);
// Removes leftover "<name>.tmp.<digits>" files of WriteFileAtomically from `folder`; with a
// `prefix`, only those whose name starts with it (a shared folder keeps other programs' files).
void RemoveStaleTempFiles(const std::string& folder, const std::string& prefix = "");
// The folder part of `path` ("." when it has none).
std::string ParentFolder(const std::string& path);
