/*
 * Turns data paths into paths on disk in two steps. SplitDataPath works on the text alone and
 * refuses paths that lead out of their start; ResolveDataPath then walks the components down from
 * the root and looks at the file system. The second step does not check for "..", so components
 * from outside should come from the first.
 */
#include "resources/data_paths.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

bool SplitDataPath(const std::string& path, std::vector<std::string>* components) {
  components->clear();
  if (path.empty() || path[0] == '\\' || path[0] == '/') return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == "..") {
      // A ".." may only take back a component already seen: "a\..\b.txt" gives "b.txt", while
      // "..\b.txt" is refused.
      if (components->empty()) return false;
      components->pop_back();
    } else if (!part.empty() && part != ".") {
      components->push_back(std::move(part));
    }
    start = end + 1;
  }
  return !components->empty();
}

std::string ResolveDataPath(const std::string& root, const std::vector<std::string>& components) {
  std::string current = root;
  bool resolving = true;  // once a component is missing, the rest is joined as written
  for (const std::string& part : components) {
    std::string next = Join(current, part);
    // The exact spelling wins, and the folder is listed only when that does not exist.
    if (resolving && !Exists(next)) {
      resolving = false;
      std::error_code error;
      // An unreadable or missing folder sets `error` instead of throwing, and the component then
      // stays as written.
      std::filesystem::directory_iterator it(current.empty() ? "." : current, error), end;
      for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (SameNoCase(name, part)) {
          next = Join(current, name);
          resolving = true;
          break;
        }
      }
    }
    current = std::move(next);
  }
  return current;
}
