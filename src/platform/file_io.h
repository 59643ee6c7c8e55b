// Crash-safe file writing and whole-file reading.
//
// WriteFileAtomically writes the new contents to a temporary file in the same folder
// ("<name>.tmp.<pid>"), flushes and fsyncs it, renames it over the target and fsyncs the
// folder. On any failure (full disk, read-only or missing folder, a file where the folder
// should be) the temporary file is removed, the old target is left untouched, the reason is
// logged, and the result is false. A reader therefore always sees the old or the new file,
// never a mixture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size);
// The whole file, or false (logged unless it simply does not exist) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
// Creates the folder and its parents (mode 0700 for new ones). False when it cannot.
bool MakeFolders(const std::string& path);
bool PathExists(const std::string& path);
bool RemoveFile(const std::string& path);           // true when gone afterwards
bool RenameFile(const std::string& from, const std::string& to);
// Removes leftover "*.tmp.*" files of WriteFileAtomically from `folder`.
void RemoveStaleTempFiles(const std::string& folder);
