// Reading text\font.txt, installing archived fonts and holding the built fonts (see font_list.h).
#include "ui/text/font_list.h"

#include <string>

#include "base/log.h"
#include "base/utf.h"
#include "platform/font_raster.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "resources/text_table.h"

namespace {

// Turns the rows of the font table into font requests and packed colours, then builds fonts lazily
// from those requests. LoadFonts opens the table, ReadFontList sorts its rows into a FontListData,
// and Load copies that into the slots without opening a face. The first Font call for a listed
// slot builds its AtlasFont, installing the archived fonts beforehand if LoadFonts left that
// pending; SizedFont goes through Font and caches smaller copies. Lookups are const yet fill these
// slots, hence the mutable members. Clear destroys the fonts, so pointers handed out earlier must
// not outlive it.
constexpr char16_t kFontFolder[] = u"interface\\fonts";
constexpr char16_t kFontListPath[] = u"text\\font.txt";

// A whole number from 1 to 255 (optional leading blanks, then digits only): a colour line.
bool IsColourAlpha(const char16_t* token) {
  while (*token == u' ') ++token;
  int digits = 0;
  for (const char16_t* p = token; *p; ++p, ++digits)
    if (*p < u'0' || *p > u'9') return false;
  // The nine-digit cap keeps the value within 32 bits before ParseInteger sees it. An empty token
  // or a longer run of digits makes the row a font line.
  if (digits == 0 || digits > 9) return false;
  const int32_t value = ParseInteger(token);
  return value >= 1 && value <= 255;
}

uint32_t ColourComponent(const char16_t* token, int lineNumber) {
  if (!token) return 0;
  const int32_t value = ParseInteger(token);
  if (value < 0 || value > 255)
    LogMessage("text\\font.txt line %d: colour value %d is outside 0..255; its low 8 bits are used",
               lineNumber, value);
  // Masking wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
  return static_cast<uint32_t>(value) & 0xFFu;
}

// Has no bounds check of its own: ReadFontList must have found a free colour slot first. Columns
// 128, 255, 0, 0 pack to 0x80FF0000.
void ReadColourLine(const TextTable& table, FontListData* out) {
  const int lineNumber = table.LineNumber();
  const uint32_t a = ColourComponent(table.Field(0), lineNumber);
  const uint32_t r = ColourComponent(table.Field(1), lineNumber);
  const uint32_t g = ColourComponent(table.Field(2), lineNumber);
  const uint32_t b = ColourComponent(table.Field(3), lineNumber);
  out->colours[out->colourCount++] = (a << 24) | (r << 16) | (g << 8) | b;
}

// Relies on the caller's check that a font slot is free. A missing size column is stored as 0, and
// missing style or effects columns set no flags.
void ReadFontLine(TextTable& table, FontListData* out) {
  FontSpec& entry = out->fonts[out->fontCount++];
  table.CopyField(0, entry.faceName);
  const char16_t* size = table.Field(1);
  const char16_t* style = table.Field(2);
  const char16_t* effects = table.Field(3);
  entry.pointSize = size ? ParseInteger(size) : 0;
  entry.fontFlags = 0;
  if (style && ContainsNoCase(style, u"bold")) entry.fontFlags |= kFontBold;
  if (style && ContainsNoCase(style, u"italic")) entry.fontFlags |= kFontItalic;
  if (effects && ContainsNoCase(effects, u"shadow")) entry.fontFlags |= kFontShadow;
  if (effects && ContainsNoCase(effects, u"stroke")) entry.fontFlags |= kFontStroke;
}

int InstallMatching(const char16_t* extension) {
  int installed = 0;
  if (!BeginArchiveSearch(kFontFolder)) return 0;
  char16_t name[256];
  while (NextArchiveMatch(kFontFolder, name, extension)) {
    uint32_t size = 0;
    uint8_t* bytes = ReadArchiveFile(name, &size);
    if (!bytes) continue;
    std::u16string family;
    // The archive's buffer (malloc'd) stays as the font's bytes: no second copy.
    if (RegisterFontBuffer(bytes, size, &family)) {
      ++installed;
    } else {
      LogMessage("Font file %s skipped", ToUtf8(name).c_str());
    }
  }
  return installed;
}

}  // namespace

void ReadFontList(TextFile* file, FontListData* out) {
  if (!out) return;
  *out = FontListData{};
  if (!file) return;
  // A heading, then lines of up to 511 units; a line of four units or fewer ends the list.
  TextTable table(file, kFontListPath, TableRules{kFontListLineLength, true, 4});
  bool reportedFonts = false;
  while (table.NextRow()) {
    const char16_t* first = table.Field(0);
    if (!first) break;
    if (IsColourAlpha(first)) {
      // Tested before the write because the array has nine slots. The break also drops font lines
      // that come after this row.
      if (out->colourCount == kColourSlots) {
        LogMessage("text\\font.txt line %d: a tenth colour line ends the list", table.LineNumber());
        break;
      }
      ReadColourLine(table, out);
    } else if (out->fontCount < kFontSlots) {
      ReadFontLine(table, out);
    } else if (!reportedFonts) {
      // Logged once only; reading goes on because colour lines further down still count.
      LogMessage("text\\font.txt line %d: fonts after the eleventh are ignored",
                 table.LineNumber());
      reportedFonts = true;
    }
  }
}

int InstallArchivedFonts() { return InstallMatching(u".ttf") + InstallMatching(u".otf"); }

FontList::~FontList() { Clear(); }

void FontList::LoadFonts() {
  Clear();
  TextFile* file = OpenTextFile(kFontListPath);
  if (!file) {
    LogMessage("text\\font.txt not found: no fonts");
    return;
  }
  FontListData data;
  ReadFontList(file, &data);
  CloseTextFile(file);
  Load(data);
  // Must follow Load, whose Clear resets this flag; set earlier, the archived fonts would not be
  // installed.
  installPending = true;
}

void FontList::Load(const FontListData& data) {
  Clear();
  for (int i = 0; i < data.colourCount && i < kColourSlots; ++i) colours[i] = data.colours[i];
  for (int i = 0; i < data.fontCount && i < kFontSlots; ++i) {
    slots[i].request = data.fonts[i];
    slots[i].listed = true;
  }
}

void FontList::Clear() {
  sizedFonts.clear();
  for (Slot& slot : slots) slot = Slot{};
  installPending = false;
  for (uint32_t& colour : colours) colour = 0;
}

AtlasFont* FontList::Font(int index) const {
  if (index < 0 || index >= kFontSlots) return nullptr;
  Slot& slot = slots[index];
  // Later requests end here, with the font or with the null left by a failed open. An unlisted
  // slot gives null too.
  if (slot.tried || !slot.listed) return slot.font.get();
  // Set before opening, so a face that fails is tried and logged once until Clear.
  slot.tried = true;
  if (installPending) {
    installPending = false;
    InstallArchivedFonts();
  }
  const FontSpec& entry = slot.request;
  auto font = std::make_unique<AtlasFont>(entry.faceName, entry.pointSize, entry.fontFlags);
  if (!font->Open()) {
    LogMessage("Font %d (\"%s\" %d) left empty", index, ToUtf8(entry.faceName).c_str(),
               entry.pointSize);
    return nullptr;
  }
  slot.font = std::move(font);
  return slot.font.get();
}

bool FontList::IsOpened(int index) const {
  return index >= 0 && index < kFontSlots && slots[index].font != nullptr;
}

AtlasFont* FontList::SizedFont(int index, int pointSize) const {
  AtlasFont* base = Font(index);
  if (!base) return nullptr;
  if (pointSize == base->pointSize) return base;
  // With a 12-point base, 9 goes on to the cache, while 14 and 0 give null.
  if (pointSize <= 0 || pointSize > base->pointSize) return nullptr;
  // The key is size, flags and face name, not the index, so two slots with the same face and style
  // share one smaller font.
  for (const auto& font : sizedFonts)
    if (font->pointSize == pointSize && font->fontFlags == base->fontFlags &&
        EqualsNoCase(font->faceName, base->faceName))
      return font.get();
  auto font = std::make_unique<AtlasFont>(base->faceName, pointSize, base->fontFlags);
  if (!font->Open()) return nullptr;
  // The vector holds pointers, so its growth moves no AtlasFont and addresses returned earlier
  // stay valid.
  sizedFonts.push_back(std::move(font));
  return sizedFonts.back().get();
}

uint32_t FontList::Colour(int index) const {
  return (index >= 0 && index < kColourSlots) ? colours[index] : 0;
}

void FontList::ReleaseDeviceObjects() {
  for (const Slot& slot : slots)
    if (slot.font) slot.font->ReleaseDrawResources();
  for (const auto& font : sizedFonts) font->ReleaseDrawResources();
}

void FontList::RestoreDeviceObjects() {
  for (const Slot& slot : slots)
    if (slot.font) slot.font->CreateDrawResources();
  for (const auto& font : sizedFonts) font->CreateDrawResources();
}
