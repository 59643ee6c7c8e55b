// Fuzzes FormatString with formats from data: the input, read as UTF-16 text, is the format,
// formatted into buffers of several sizes against every argument list the game passes with a
// format it did not write itself (a number; two numbers; text; text and a number; ...). The
// result must stay inside its buffer, and a format without '%' must come back unchanged (and
// FormatMisfits, lint's check of a format, must find nothing wrong with it).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resources/strings.h"

namespace {

constexpr char16_t kName[] = u"Nurse Ines";

void FormatAll(const char16_t* format, WideBuffer out, int number) {
  FormatString(out, format, number);
  FormatString(out, format, number, number / 7);
  FormatString(out, format, kName);
  FormatString(out, format, kName, kName);
  FormatString(out, format, kName, number);
  FormatString(out, format, number, kName);
  FormatString(out, format, static_cast<char16_t>(number));
  FormatString(out, format, nullptr);
  FormatString(out, format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::u16string format(size / 2, u'\0');
  for (size_t i = 0; i < format.size(); ++i)
    format[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  format.resize(std::char_traits<char16_t>::length(format.c_str()));  // text ends at a 0
  const int number = size > 0 ? static_cast<int8_t>(data[0]) * 1000 : -1;
  for (size_t capacity : {1u, 2u, 16u, 600u}) {
    // One unit past the buffer is a guard that must survive.
    std::u16string buffer(capacity + 1, u'#');
    WideBuffer out(buffer.data(), capacity);
    FormatAll(format.c_str(), out, number);
    if (buffer[capacity] != u'#') std::abort();
    const FormatArgument number1(number);
    const std::string misfits = FormatMisfits(format.c_str(), {&number1, 1});
    if (format.find(u'%') == std::u16string::npos) {
      if (!misfits.empty()) std::abort();  // lint would report a text that has no conversion
      FormatString(out, format.c_str(), number, kName);
      if (format.compare(0, capacity - 1, buffer.c_str()) != 0) std::abort();
    }
  }
  return 0;
}
