// text build and text dump: the game's UTF-16 text tables from and to UTF-8.
//
// build turns a UTF-8 file (an optional UTF-8 mark is dropped) into UTF-16LE with the mark
// FF FE and every line ending as CR LF; invalid UTF-8 is refused. dump turns such a file back
// into UTF-8 with LF line ends on stdout, so build and dump round-trip an LF-ended table.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/utf.h"
#include "tools/commands.h"
#include "tools/tool_files.h"

namespace {

int Build(const char* in, const char* out) {
  std::vector<uint8_t> bytes;
  if (!ReadToolFile(in, &bytes)) return 1;
  std::string text(bytes.begin(), bytes.end());
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  const std::u16string wide = ToUtf16(text);
  const std::string back = ToUtf8(wide);
  if (back != text) {
    size_t at = 0;
    while (at < text.size() && at < back.size() && text[at] == back[at]) ++at;
    const size_t line = 1 + static_cast<size_t>(std::count(
                                text.begin(), text.begin() + static_cast<long>(at), '\n'));
    std::fprintf(stderr, "larkspur-tool: %s: not valid UTF-8 (line %zu)\n", in, line);
    return 1;
  }
  std::vector<uint8_t> result = {0xFF, 0xFE};
  result.reserve(2 + 2 * wide.size() + 64);
  auto put = [&result](char16_t c) {
    result.push_back(static_cast<uint8_t>(c));
    result.push_back(static_cast<uint8_t>(c >> 8));
  };
  for (size_t i = 0; i < wide.size(); ++i) {
    const char16_t c = wide[i];
    if (c == u'\r' && i + 1 < wide.size() && wide[i + 1] == u'\n') continue;  // CR LF -> LF first
    if (c == u'\n') put(u'\r');
    put(c);
  }
  return WriteToolFile(out, result.data(), result.size()) ? 0 : 1;
}

int Dump(const char* in) {
  std::vector<uint8_t> bytes;
  if (!ReadToolFile(in, &bytes)) return 1;
  size_t start = 0;
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    start = 2;
  } else {
    std::fprintf(stderr, "larkspur-tool: %s: no UTF-16 byte-order mark; reading it as UTF-16LE\n",
                 in);
  }
  if (bytes.size() % 2 != 0)
    std::fprintf(stderr, "larkspur-tool: %s: odd size; last byte ignored\n", in);
  std::u16string wide;
  wide.reserve(bytes.size() / 2);
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    const auto c = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
    if (c == u'\n' && !wide.empty() && wide.back() == u'\r') wide.pop_back();
    wide += c;
  }
  const std::string text = ToUtf8(wide);
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "larkspur-tool: cannot write to standard output\n");
    return 1;
  }
  return 0;
}

}  // namespace

int RunText(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[0], "build")) return Build(argv[1], argv[2]);
  if (argc == 2 && !std::strcmp(argv[0], "dump")) return Dump(argv[1]);
  return kUsageError;
}
