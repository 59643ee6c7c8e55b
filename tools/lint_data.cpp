/*
 * Gives the lint checks one way to read game data, whether it is built already or still in source
 * form. OpenLintData looks at the folder and picks one of two readers: one goes through the
 * archive functions, the other indexes the source files once by folded data path and answers
 * lookups from that map. Both cut text tables into the same UTF-16 lines, and OpenLintTable joins
 * those lines again into an in-memory file, so table readers work on either kind of data. Picture
 * sizes come from image headers on one side and from SVG attributes on the other.
 */
#include "tools/lint_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "base/utf.h"
#include "platform/image.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "tools/commands.h"
#include "tools/tool_files.h"

namespace fs = std::filesystem;

namespace {

// The whole number of pixels after `attribute` in `element`.
bool SvgLength(const std::string& element, const char* attribute, int* out) {
  const size_t at = element.find(attribute);
  if (at == std::string::npos) return false;
  // `attribute` ends with the opening quote, as in ` width="`, so the number starts right behind
  // the match.
  const char* digits = element.c_str() + at + std::strlen(attribute);
  char* end = nullptr;
  const long value = std::strtol(digits, &end, 10);
  // strtol stops at the first character that is no digit, so "12.5" gives 12. A number too large
  // for long comes back as LONG_MAX, which the upper bound refuses, so the cast to int cannot
  // overflow.
  if (end == digits || value <= 0 || value > kMaxSvgSide) return false;
  *out = static_cast<int>(value);
  return true;
}

// Splits UTF-16 text into lines at LF, dropping a CR before it.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  // An LF ends a line but does not start another: "a\r\n\r\nb\n" gives "a", "" and "b", and empty
  // text gives no lines. When the last line has no LF, `end` is the text size and `start` passes
  // it, which ends the loop.
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Reads a built folder. Only List asks the `archives` member itself; the other reads go through
// free functions that take just a data path.
class BuiltData : public LintData {
 public:
  explicit BuiltData(const std::string& dir) : root(dir), archives(dir) {}

  bool Exists(const std::u16string& path) override {
    // Only a path with a backslash is looked for in the archives. One that is not found there
    // still gets the second test.
    if (path.find(u'\\') != std::u16string::npos && ArchiveFileExists(path.c_str())) return true;
    return FileExists(path.c_str()) != 0;
  }

  std::vector<std::u16string> List(const std::u16string& folder) override {
    std::vector<std::u16string> names;
    // The lookup takes a path, so the folder "interface" is asked for as "interface\".
    const std::u16string probe = folder + u"\\";
    ResourceArchive* archive = archives.FindArchive(probe.c_str());
    if (!archive) return names;
    // Entries marked unusable are left out. The names are returned as the archive stores them,
    // with no folder put in front.
    for (uint32_t i = 0; i < archive->entryCount; ++i)
      if (archive->entryUsable[i]) names.emplace_back(archive->entries[i].name);
    return names;
  }

  bool ReadLines(const std::u16string& path, std::vector<std::u16string>* lines) override {
    uint32_t size = 0;
    uint8_t* bytes = ReadArchiveFile(path.c_str(), &size);
    if (!bytes) return false;
    std::u16string text;
    // Each pair of bytes is one UTF-16 unit, low byte first: 41 00 becomes 0x0041. An odd byte at
    // the end is ignored.
    for (uint32_t i = 0; i + 1 < size; i += 2)
      text += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    FreeArchiveBuffer(bytes);
    // A byte-order mark left in place would become part of the first line's first field.
    if (!text.empty() && text[0] == u'\uFEFF') text.erase(0, 1);
    *lines = SplitLines(text);
    return true;
  }

  bool ReadScene(const std::u16string& path, Scene* scene, std::vector<std::string>* problems,
                 SceneSourceLines*) override {
    TextFile* file = OpenDataFile(path.c_str());
    if (!file) return false;
    // A list the scene already has is kept; a new one stays with the scene after the return.
    if (!scene->objects) scene->objects = new SceneObjectList;
    const SceneReadResult result = ReadSceneData(scene, file, SceneReadMode::kRecordsOnly);
    CloseTextFile(file);
    // From here on the file counts as read: faults in its content become entries in `problems`,
    // and the result is still true.
    if (!result.done) problems->push_back("the file ends without its 'DONE' section");
    if (result.unknownTags > 0)
      problems->push_back(std::to_string(result.unknownTags) + " unknown section tags");
    if (result.refusedObjects > 0)
      problems->push_back(std::to_string(result.refusedObjects) + " objects beyond the limit of " +
                          std::to_string(SceneObjectList::kMaxObjects));
    if (result.incompleteRecords > 0)
      problems->push_back(std::to_string(result.incompleteRecords) + " object records cut short");
    return true;
  }

  std::string FileOf(const std::u16string& path) override { return ToUtf8(path); }

  std::vector<std::u16string> ListAll() override {
    std::vector<std::u16string> paths;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    std::vector<std::string> folders, loose;
    for (const auto& entry : fs::directory_iterator(fs::path(root) / "data", ec)) {
      const fs::path name = entry.path().filename();
      // An archive's name without its extension is the folder it holds: "interface.dat" stands for
      // "interface".
      if (name.extension() == ".dat") folders.push_back(name.stem().string());
    }
    for (const auto& entry : fs::directory_iterator(root, ec))
      if (entry.is_regular_file(ec)) loose.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so sorting is what keeps the result the same from run
    // to run.
    std::sort(folders.begin(), folders.end());
    std::sort(loose.begin(), loose.end());
    for (const std::string& folder : folders)
      for (const std::u16string& path : List(ToUtf16(folder))) paths.push_back(path);
    for (const std::string& name : loose) paths.push_back(ToUtf16(name));
    return paths;
  }

  bool ReadBytes(const std::u16string& path, std::vector<uint8_t>* bytes) override {
    uint32_t size = 0;
    // The archived file wins; a loose file is read only when no archive gives the path.
    if (uint8_t* archived = ReadArchiveFile(path.c_str(), &size)) {
      bytes->assign(archived, archived + size);
      FreeArchiveBuffer(archived);
      return true;
    }
    const std::string onDisk = LooseFilePath(path.c_str());
    return !onDisk.empty() && ReadToolFile(onDisk, bytes);
  }

  bool PictureSize(const std::u16string& path, int* width, int* height) override {
    uint32_t size = 0;
    uint8_t* bytes = ReadArchiveFile(path.c_str(), &size);
    if (!bytes) return false;
    const bool known = PeekImageSize(bytes, size, width, height);
    FreeArchiveBuffer(bytes);
    return known;
  }

 private:
  std::string root;
  ArchiveSet archives;
};

// The constructor walks the folder once and fills `sources`; the methods then look paths up there
// and open the source file on each call. A file added after construction is therefore not seen.
class ContentData : public LintData {
 public:
  explicit ContentData(const std::string& dir) {
    std::error_code ec;
    // An error during the walk ends it, and the sources found until then are kept.
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const fs::path rel = fs::relative(it->path(), dir, ec);
      bool copied = false;
      std::u16string dataPath = DataPathOf(rel, &copied);
      if (dataPath.empty()) continue;
      sources[FoldedText(dataPath)] = {dataPath, it->path().string(), copied};
    }
  }

  bool Exists(const std::u16string& path) override { return sources.count(FoldedText(path)) != 0; }

  std::vector<std::u16string> List(const std::u16string& folder) override {
    std::vector<std::u16string> names;
    // The backslash belongs to the prefix, so that "text" does not also match "textures\a.png".
    const std::u16string prefix = FoldedText(folder) + u"\\";
    for (const auto& [key, source] : sources)
      if (key.compare(0, prefix.size(), prefix) == 0) names.push_back(source.dataPath);
    return names;
  }

  bool ReadLines(const std::u16string& path, std::vector<std::u16string>* lines) override {
    const auto it = sources.find(FoldedText(path));
    if (it == sources.end()) return false;
    // Sources are UTF-8, while built tables are UTF-16, so the bytes are converted before they are
    // split.
    std::vector<uint8_t> bytes;
    if (!ReadToolFile(it->second.file, &bytes)) return false;
    *lines = SplitLines(
        ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    return true;
  }

  bool ReadScene(const std::u16string& path, Scene* scene, std::vector<std::string>* problems,
                 SceneSourceLines* lines) override {
    const auto it = sources.find(FoldedText(path));
    if (it == sources.end()) return false;
    if (!ParseSceneToml(it->second.file.c_str(), scene, lines))
      problems->push_back("the scene source has mistakes (see above)");
    return true;
  }

  std::string FileOf(const std::u16string& path) override {
    const auto it = sources.find(FoldedText(path));
    // A path without a source is named by itself, so a message about a missing file still has
    // something to show.
    return it == sources.end() ? ToUtf8(path) : it->second.file;
  }

  std::vector<std::u16string> ListAll() override {
    std::vector<std::u16string> paths;
    for (const auto& [key, source] : sources) paths.push_back(source.dataPath);
    return paths;
  }

  bool ReadBytes(const std::u16string& path, std::vector<uint8_t>* bytes) override {
    const auto it = sources.find(FoldedText(path));
    if (it == sources.end() || !it->second.copied) return false;
    return ReadToolFile(it->second.file, bytes);
  }

  // The source is an SVG: the width and height of its <svg> element, in pixels.
  bool PictureSize(const std::u16string& path, int* width, int* height) override {
    const auto it = sources.find(FoldedText(path));
    if (it == sources.end()) return false;
    std::vector<uint8_t> bytes;
    if (!ReadToolFile(it->second.file, &bytes)) return false;
    return SvgPixelSize(std::string(bytes.begin(), bytes.end()), width, height);
  }

 private:
  struct Source {
    // Kept beside the map's folded key because listings return the path in its own spelling.
    std::u16string dataPath;
    std::string file;
    bool copied = false;  // the build copies the file as it is
  };

  // The data path the build makes of a source file, or "" for files that make none.
  static std::u16string DataPathOf(const fs::path& rel, bool* copied) {
    // The generic form has forward slashes on every platform, which the "loose/" test and the
    // final replacement rely on.
    std::string text = rel.generic_string();
    const std::string name = rel.filename().string();
    if (name == "CMakeLists.txt" || name == "README.md") return u"";
    auto endsWith = [&](const std::string& suffix) {
      return text.size() >= suffix.size() &&
             text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    auto cut = [&](size_t n) { text.erase(text.size() - n); };
    // The double endings must be tested before plain ".svg": "logo1.jpg.svg" becomes "logo1.jpg",
    // while "ok.svg" becomes "ok.png".
    if (endsWith(".jpg.svg") || endsWith(".tga.svg"))
      cut(4);
    else if (endsWith(".svg")) {
      cut(4);
      text += ".png";
    } else if (endsWith(".tsv")) {
      cut(4);
      text += ".txt";
    } else if (endsWith(".toml")) {
      cut(5);
      text += ".mm1";
    } else if (endsWith(".sh")) {
      cut(3);
    } else {
      *copied = true;
    }
    // Loose files have no folder in their data path: "loose/logo1.jpg" becomes "logo1.jpg".
    if (text.rfind("loose/", 0) == 0) text.erase(0, 6);
    for (char& c : text)
      if (c == '/') c = '\\';
    return ToUtf16(text);
  }

  std::map<std::u16string, Source> sources;  // by folded data path
};

}  // namespace

bool SvgPixelSize(const std::string& text, int* width, int* height) {
  const size_t start = text.find("<svg");
  if (start == std::string::npos) return false;
  // Only the opening tag is searched, so the width of a child element cannot be taken. Without a
  // '>' the count is huge and substr stops at the end of the text.
  const std::string element = text.substr(start, text.find('>', start) - start);
  int w = 0, h = 0;
  // The space before each name keeps "stroke-width" from matching. Locals take the numbers, so a
  // good width with a bad height changes neither output.
  if (!SvgLength(element, " width=\"", &w) || !SvgLength(element, " height=\"", &h)) return false;
  *width = w;
  *height = h;
  return true;
}

std::unique_ptr<LintData> OpenLintData(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "larkspur-tool: %s: not a folder\n", dir.c_str());
    return nullptr;
  }
  if (fs::is_directory(fs::path(dir) / "data", ec)) return std::make_unique<BuiltData>(dir);
  return std::make_unique<ContentData>(dir);
}

TextFile* OpenLintTable(LintData& data, const std::u16string& path) {
  std::vector<std::u16string> lines;
  if (!data.ReadLines(path, &lines)) return nullptr;
  std::vector<uint8_t> bytes;
  for (const std::u16string& line : lines) {
    // Each line gets a plain LF back, the last one too, whatever line ends the table had.
    for (char16_t c : line + u"\n") {
      // Low byte first, whatever the machine's own byte order: 0x0041 is stored as 41 00. No
      // byte-order mark is written.
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  return OpenMemoryFile(bytes.data(), bytes.size());
}
