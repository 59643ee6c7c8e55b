// Fuzzes the font list reader and the text layout: the input is read as text\font.txt (after
// an optional byte-order mark), the limits of the list are checked, and every face name read
// is laid out and measured as a text with one real font, in rectangles and with the flags the
// input suggests.
#include <cstdint>
#include <cstdlib>

#include "base/utf.h"
#include "resources/text_file.h"
#include "ui/text/font_list.h"
#include "ui/text/text_draw.h"

namespace {

FontList* LayoutFonts() {
  static FontList* fonts = [] {
    auto* list = new FontList;
    FontListData data;
    CopyWide(data.fonts[0].faceName, 80, u"DejaVu Sans");
    data.fonts[0].pointSize = 10;
    data.fontCount = 1;
    list->Load(data);
    return list;
  }();
  return fonts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextFile* file = OpenMemoryFile(data, size);
  if (!file) return 0;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    uint8_t mark[2];
    ReadBytes(mark, 1, 2, file);
  }
  FontListData list;
  ReadFontList(file, &list);
  CloseTextFile(file);
  if (list.fontCount < 0 || list.fontCount > kFontSlots) abort();
  if (list.colourCount < 0 || list.colourCount > kColourSlots) abort();

  const FontList& fonts = *LayoutFonts();
  for (int i = 0; i < list.fontCount; ++i) {
    const FontSpec& entry = list.fonts[i];
    if (entry.faceName[79] != 0) abort();
    const int width = (entry.pointSize % 600 + 600) % 600;
    const TextRect rect{0, 0, width, 200};
    const uint32_t flags =
        static_cast<uint32_t>(entry.fontFlags) * 0x40u | (entry.pointSize & 0x10Fu);
    int w = 0, h = 0;
    const int lines = MeasureWrapped(fonts, 0, rect, entry.faceName, &w, &h, flags);
    if (lines < 0 || w < 0 || h < 0) abort();
    MeasureText(fonts, 0, entry.faceName, &w, &h);
  }
  return 0;
}
