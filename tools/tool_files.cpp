/*
 * Reads and writes whole files for the tool's commands, reporting failures on stderr and returning
 * false, so callers only need to pick an exit code.
 */
#include "tools/tool_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool ReadToolFile(const std::string& path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    std::fprintf(stderr, "larkspur-tool: %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes->insert(bytes->end(), chunk, chunk + got);
  // fread returns 0 at end of file and on error alike; on error, `bytes` keeps the part already
  // read.
  const bool ok = !std::ferror(file);
  if (!ok) std::fprintf(stderr, "larkspur-tool: %s: read error\n", path.c_str());
  std::fclose(file);
  return ok;
}

bool WriteToolFile(const std::string& path, const void* bytes, size_t size) {
  // Written beside the target and renamed at the end, so a failed write leaves an existing `path`
  // untouched.
  const std::string temporary = path + ".partial";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok) {
    ok = (size == 0 || std::fwrite(bytes, 1, size, file) == size);
    // fclose comes first in the condition so it runs even after a short write; it also flushes
    // buffered data, so a full disk may show up only here.
    ok = std::fclose(file) == 0 && ok;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "larkspur-tool: %s: %s\n", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
  }
  return ok;
}
