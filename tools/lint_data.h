// The data a lint run looks at: built data (a folder with data/*.dat and loose files) or the
// content sources (content/), behind one interface, so every check runs on either.
//
// Paths are data paths as the game writes them ("interface\ok.png", "scenes\x.mm1", or a loose
// "logo1.jpg") and compare ignoring case. For content sources a data path names the source that
// the build turns into it: x.png <- x.svg, x.jpg <- x.jpg.svg, x.wav <- x.wav.sh, x.txt <-
// x.tsv, x.mm1 <- x.toml, and content/loose/ holds the loose files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Scene;
struct SceneSourceLines;
struct TextFile;

class LintData {
 public:
  virtual ~LintData() = default;
  virtual bool Exists(const std::u16string& path) = 0;
  // Every data path whose first component is `folder`, in a stable order.
  virtual std::vector<std::u16string> List(const std::u16string& folder) = 0;
  // The lines of a text table without their line ends; false when it is absent.
  virtual bool ReadLines(const std::u16string& path, std::vector<std::u16string>* lines) = 0;
  // Reads a scene (records only, no pictures). False when it is absent or unreadable; what
  // is wrong with it goes to `problems`. For a TOML source `lines` (may be null) receives the
  // source line of each music, event and object; built scenes leave it empty.
  virtual bool ReadScene(const std::u16string& path, Scene* scene,
                         std::vector<std::string>* problems, SceneSourceLines* lines) = 0;
  // Every data path the data holds (archived and loose), in a stable order.
  virtual std::vector<std::u16string> ListAll() = 0;
  // The bytes the game reads at `path`, when the data holds them as they are: every file of
  // built data, and the content sources the build copies unchanged. False otherwise (absent,
  // or made by the build from another source, such as a picture drawn from an SVG).
  virtual bool ReadBytes(const std::u16string& path, std::vector<uint8_t>* bytes) = 0;
  // The file a message about `path` names: the data path, or the content source.
  virtual std::string FileOf(const std::u16string& path) = 0;
  // The width and height of the picture at `path`: from the picture's header, or from the
  // width and height of the SVG source it is made of. False when absent or not told.
  virtual bool PictureSize(const std::u16string& path, int* width, int* height) = 0;
};

// The width and height in whole pixels of the first <svg> element of `text`, from its
// width="N" and height="N" attributes. False, leaving both untouched, when the element or
// either number is missing, or a number is not from 1 to kMaxSvgSide.
constexpr int kMaxSvgSide = 100000;
bool SvgPixelSize(const std::string& text, int* width, int* height);

struct TextFile;

// Built data when `dir` holds a "data" folder, else content sources. Null (with a message on
// stderr) when `dir` is not a folder.
std::unique_ptr<LintData> OpenLintData(const std::string& dir);

// The table at `path` as a UTF-16 text file positioned after its byte-order mark, for the
// game's table readers; null when the table is absent. Close it with CloseTextFile.
TextFile* OpenLintTable(LintData& data, const std::u16string& path);
