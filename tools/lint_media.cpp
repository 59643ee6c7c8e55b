// The pictures, sounds and fonts of a data set, read by the game's readers (see lint_media.h).
#include "tools/lint_media.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "audio/wave.h"
#include "base/utf.h"
#include "platform/font_raster.h"
#include "platform/image.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "tools/lint_data.h"
#include "ui/text/font_list.h"

namespace {

// A sound is checked at a common output format; the reader refuses the same files at any.
constexpr int kCheckRate = 44100;
constexpr int kCheckChannels = 2;

bool EndsWithAny(const std::u16string& folded, std::initializer_list<const char16_t*> endings) {
  for (const char16_t* ending : endings)
    if (folded.ends_with(ending)) return true;
  return false;
}

// What the wave reader says of `bytes`, or "" when the game can play them.
std::string SoundProblem(const std::vector<uint8_t>& bytes) {
  WaveChunks chunks;
  PcmFormat format;
  const char* reason = "";
  if (!ParseWave(bytes.data(), bytes.size(), &chunks, &reason) ||
      !ReadPcmFormat(chunks, &format, &reason) ||
      ConvertedFrames(chunks, format, kCheckRate, kCheckChannels, &reason) == 0)
    return reason && reason[0] ? reason : "unreadable";
  return "";
}

class MediaCheck {
 public:
  MediaCheck(LintData& lintData, const LintReport& reporter) : data(lintData), report(reporter) {}

  void Run() {
    ClearRegisteredFonts();
    for (const std::u16string& path : data.ListAll()) CheckFile(path);
    CheckFaces();
    ClearRegisteredFonts();
  }

 private:
  void CheckFile(const std::u16string& path) {
    const std::u16string folded = FoldedText(path);
    const bool picture = EndsWithAny(folded, {u".png", u".jpg", u".jpeg", u".tga"});
    const bool sound = EndsWithAny(folded, {u".wav", u".mp3"});
    const bool font =
        folded.starts_with(u"interface\\fonts\\") && EndsWithAny(folded, {u".ttf", u".otf"});
    if (!picture && !sound && !font) return;
    std::vector<uint8_t> bytes;
    if (!data.ReadBytes(path, &bytes)) return;
    if (picture) {
      Image image;
      if (!DecodeImage(bytes.data(), bytes.size(), &image))
        report(data.FileOf(path), "file",
               "the game cannot decode this picture (corrupt, cut short, too large or not a "
               "PNG, JPEG or TGA)");
    } else if (sound) {
      const std::string problem = SoundProblem(bytes);
      if (!problem.empty())
        report(data.FileOf(path), "file",
               "the game cannot play this sound: " + problem +
                   " (sounds and music are 8- or 16-bit PCM WAVE, whatever the name)");
    } else {
      std::u16string family;
      if (RegisterFontFromMemory(bytes.data(), bytes.size(), &family))
        families.insert(FoldedText(family));
      else
        report(data.FileOf(path), "file", "the game cannot open this font");
    }
  }

  // Each face of the font table, where the game would open another face in its place.
  void CheckFaces() {
    const std::u16string path = u"text\\font.txt";
    TextFile* file = OpenLintTable(data, path);
    if (!file) return;
    FontListData list;
    ReadFontList(file, &list);
    CloseTextFile(file);
    std::vector<std::u16string> lines;
    data.ReadLines(path, &lines);
    std::set<std::u16string> reported;
    for (int i = 0; i < list.fontCount; ++i) {
      const std::u16string face = list.fonts[i].faceName;
      if (face.empty() || families.count(FoldedText(face)) || reported.count(FoldedText(face)))
        continue;
      if (FontFaceInstalled(face.c_str())) continue;
      reported.insert(FoldedText(face));
      report(data.FileOf(path), "line " + std::to_string(LineOf(lines, face)),
             "font face '" + ToUtf8(face) +
                 "' is in no font file of interface\\fonts and not installed here: the game "
                 "draws another face in its place");
    }
  }

  // The first line (from 2, after the heading) whose first field is `face`.
  static size_t LineOf(const std::vector<std::u16string>& lines, const std::u16string& face) {
    for (size_t i = 1; i < lines.size(); ++i) {
      char16_t first[256];
      Unquote(first, lines[i].substr(0, std::min<size_t>(lines[i].find(u'\t'), 255)).c_str());
      if (EqualsNoCase(first, face.c_str())) return i + 1;
    }
    return 1;
  }

  LintData& data;
  const LintReport& report;
  std::set<std::u16string> families;  // folded family names of the data's fonts
};

}  // namespace

void CheckMedia(LintData& data, const LintReport& report) { MediaCheck(data, report).Run(); }
