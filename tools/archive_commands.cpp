// pack, unpack and list: resource archives from and to folders.
//
// pack stores every file under DIR as "<DIR's name>\sub\file", sorted by name so that the
// same folder always gives the same bytes. unpack refuses an archive with any entry name that
// is absolute or climbs out of the target with "..", before writing anything. pack, list and
// unpack round-trip a folder byte for byte.
//
// pack DIR OUT LIST stores only the files LIST names (one path below DIR a line, the build's
// own list of what the sources give), so a file left in DIR by a source since deleted never
// reaches the archive. A listed file that is missing, or a path that leaves DIR, is an error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utf.h"
#include "resources/archive.h"
#include "resources/data_paths.h"
#include "resources/strings.h"
#include "tools/commands.h"
#include "tools/tool_files.h"

namespace fs = std::filesystem;

namespace {

struct PackItem {
  std::string name;  // UTF-8 entry name with backslashes
  fs::path file;
};

// The archive named by `path`, or null after a message.
ResourceArchive* OpenForTool(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    std::fprintf(stderr, "larkspur-tool: %s: no such archive\n", path.c_str());
    return nullptr;
  }
  ResourceArchive* archive = OpenArchiveFile(path, u"archive");
  if (!archive) std::fprintf(stderr, "larkspur-tool: %s: cannot open\n", path.c_str());
  return archive;
}

// "<prefix>\\sub\\file" for a path relative to the packed folder.
std::string EntryName(const std::string& prefix, const fs::path& relative) {
  std::string name = prefix + "\\" + relative.generic_string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// The files named by the list at `listPath` that are there below `top`. False after a message
// naming the list and line for a path that leaves `top` or a file that is not there.
bool ListedItems(const std::string& listPath, const fs::path& top, const std::string& prefix,
                 std::vector<PackItem>* items) {
  std::vector<uint8_t> bytes;
  if (!ReadToolFile(listPath, &bytes)) return false;
  std::vector<PackListLine> lines;
  bool ok =
      ParsePackList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    listPath.c_str(), &lines);
  for (const PackListLine& line : lines) {
    std::error_code error;
    const fs::path file = top / line.path;
    if (!fs::is_regular_file(file, error)) {
      std::fprintf(stderr, "larkspur-tool: %s:%d: '%s' is not there\n", listPath.c_str(),
                   line.number, line.path.c_str());
      ok = false;
    } else {
      items->push_back({EntryName(prefix, fs::path(line.path)), file});
    }
  }
  return ok;
}

}  // namespace

bool ParsePackList(std::string_view text, const char* listName, std::vector<PackListLine>* lines) {
  bool ok = true;
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string path(text.substr(start, end - start));
    start = end + 1;
    if (!path.empty() && path.back() == '\r') path.pop_back();
    if (path.empty()) continue;
    const fs::path relative = fs::path(path).lexically_normal();
    if (path.find('\0') != std::string::npos || relative.is_absolute() || relative.empty() ||
        *relative.begin() == ".." || *relative.begin() == ".") {
      std::fprintf(stderr, "larkspur-tool: %s:%d: '%s' is not below the packed folder\n", listName,
                   number, path.c_str());
      ok = false;
      continue;
    }
    lines->push_back({number, relative.generic_string()});
  }
  return ok;
}

int RunPack(int argc, char** argv) {
  if (argc != 2 && argc != 3) return kUsageError;
  std::error_code error;
  const fs::path folder = fs::absolute(argv[0], error).lexically_normal();
  const fs::path output = fs::absolute(argv[1], error).lexically_normal();
  if (!fs::is_directory(folder, error)) {
    std::fprintf(stderr, "larkspur-tool: %s: not a folder\n", argv[0]);
    return 1;
  }
  const fs::path top = folder.has_filename() ? folder : folder.parent_path();
  const std::string prefix = top.filename().string();
  if (prefix.empty() || prefix == "." || prefix == "..") {
    std::fprintf(stderr, "larkspur-tool: %s: the folder needs a name to prefix its entries\n",
                 argv[0]);
    return 1;
  }

  std::vector<PackItem> items;
  if (argc == 3) {
    if (!ListedItems(argv[2], top, prefix, &items)) return 1;
  } else {
    fs::recursive_directory_iterator it(top, error), end;
    for (; !error && it != end; it.increment(error)) {
      if (!it->is_regular_file(error)) continue;
      const fs::path file = it->path().lexically_normal();
      if (file == output || file.string() == output.string() + ".partial") continue;
      items.push_back({EntryName(prefix, file.lexically_relative(top)), file});
    }
    if (error) {
      std::fprintf(stderr, "larkspur-tool: %s: %s\n", argv[0], error.message().c_str());
      return 1;
    }
  }
  std::sort(items.begin(), items.end(),
            [](const PackItem& a, const PackItem& b) { return a.name < b.name; });
  // A list may name a file twice; it is stored once.
  items.erase(std::unique(items.begin(), items.end(),
                          [](const PackItem& a, const PackItem& b) { return a.name == b.name; }),
              items.end());

  std::vector<ArchiveSource> sources;
  sources.reserve(items.size());
  for (const PackItem& item : items) {
    ArchiveSource source{ToUtf16(item.name), {}};
    if (source.name.size() > 255) {
      std::fprintf(stderr, "larkspur-tool: %s: entry name longer than 255 units\n",
                   item.name.c_str());
      return 1;
    }
    if (!sources.empty() && EqualsNoCase(sources.back().name.c_str(), source.name.c_str())) {
      std::fprintf(stderr, "larkspur-tool: %s: differs from another file only in case\n",
                   item.name.c_str());
      return 1;
    }
    if (!ReadToolFile(item.file.string(), &source.bytes)) return 1;
    sources.push_back(std::move(source));
  }
  return WriteArchive(output.string(), sources) ? 0 : 1;
}

int RunList(int argc, char** argv) {
  if (argc != 1) return kUsageError;
  ResourceArchive* archive = OpenForTool(argv[0]);
  if (!archive) return 1;
  bool damaged = archive->damaged;
  for (uint32_t i = 0; i < archive->entryCount; ++i) {
    const ArchiveEntry& entry = archive->entries[i];
    std::printf("%s\t%u\t%u%s\n", ToUtf8(entry.name).c_str(), entry.offset, entry.size,
                archive->entryUsable[i] ? "" : "\tdamaged");
    damaged = damaged || !archive->entryUsable[i];
  }
  CloseArchive(archive);
  return damaged ? 1 : 0;
}

int RunUnpack(int argc, char** argv) {
  if (argc != 2) return kUsageError;
  ResourceArchive* archive = OpenForTool(argv[0]);
  if (!archive) return 1;
  // Every name is checked before anything is written.
  std::vector<std::vector<std::string>> paths(archive->entryCount);
  bool refused = false;
  for (uint32_t i = 0; i < archive->entryCount; ++i) {
    const std::string name = ToUtf8(archive->entries[i].name);
    if (!SplitDataPath(name, &paths[i])) {
      std::fprintf(stderr, "larkspur-tool: refusing entry '%s': absolute or outside the target\n",
                   name.c_str());
      refused = true;
    }
  }
  if (refused) {
    CloseArchive(archive);
    return 1;
  }

  int result = 0;
  const fs::path target(argv[1]);
  for (uint32_t i = 0; i < archive->entryCount; ++i) {
    const std::string name = ToUtf8(archive->entries[i].name);
    if (!archive->entryUsable[i]) {
      std::fprintf(stderr, "larkspur-tool: skipping damaged entry '%s'\n", name.c_str());
      result = 1;
      continue;
    }
    fs::path file = target;
    for (const std::string& part : paths[i]) file /= part;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    uint32_t size = 0;
    uint8_t* data = ReadEntryData(archive, &archive->entries[i], &size);
    if (!data || !WriteToolFile(file.string(), data, size)) {
      if (!data) std::fprintf(stderr, "larkspur-tool: cannot read entry '%s'\n", name.c_str());
      result = 1;
    }
    FreeArchiveBuffer(data);
  }
  CloseArchive(archive);
  return result;
}
