// Wide-string helpers: tokenizer, word splitter, quotes, case folding, loose files,
// formatting and number parsing.
//
// Outputs go through WideBuffer and are cut to its capacity; inputs are read only up to the
// limits the callers' data was written for (255, 1023, 31, 19 units), never past their
// terminator.
#include "resources/strings.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/utf.h"
#include "resources/archive.h"
#include "resources/data_paths.h"

namespace {

char16_t* tokenState = nullptr;  // NextToken's one program-wide continuation

bool IsDelimiter(char16_t c, const char16_t* delimiters) {
  // A null delimiter list matches nothing, so the whole text is one token.
  for (const char16_t* d = delimiters; d && *d; ++d) {
    if (*d == c) return true;
  }
  return false;
}

// The first `limit` units of a terminated text (null = empty).
std::u16string_view Head(const char16_t* text, size_t limit) {
  if (!text) return {};
  size_t n = 0;
  while (n < limit && text[n]) ++n;
  return {text, n};
}

// Appends `text` to the terminated contents of `out`, cut to its capacity.
void Append(WideBuffer out, std::u16string_view text) {
  if (!out) return;
  // Finds the current end but never looks past the last unit, so contents without a terminator are
  // cut there too.
  size_t length = 0;
  while (length < out.capacity - 1 && out.data[length]) ++length;
  for (char16_t c : text) {
    if (length >= out.capacity - 1) break;
    out.data[length++] = c;
  }
  out.data[length] = 0;
}

void Clear(WideBuffer out) {
  if (out) out.data[0] = 0;
}

}  // namespace

// Works in place: `text` must be writable and must outlive the scan, since tokens point into it.
// For "a,,b" split at commas the first call returns "a", and the next one, given null, skips the
// second comma and returns "b".
char16_t* NextTokenR(char16_t* text, const char16_t* delimiters, char16_t** state) {
  char16_t* p = text ? text : (state ? *state : nullptr);
  if (!p) return nullptr;
  while (*p && IsDelimiter(*p, delimiters)) ++p;
  if (!*p) {
    // The state is left on the terminator, so later calls with null text return null again.
    if (state) *state = p;
    return nullptr;
  }
  char16_t* token = p;
  while (*p && !IsDelimiter(*p, delimiters)) ++p;
  // Ends the token by overwriting its delimiter and steps past it. At the end of the text p stays
  // on the terminator, so the next call does not run beyond it.
  if (*p) *p++ = 0;
  if (state) *state = p;
  return token;
}

char16_t* NextToken(char16_t* text, const char16_t* delimiters) {
  // A new text replaces the scan in progress, so two scans cannot be interleaved here; NextTokenR
  // with a state of its own allows that.
  return NextTokenR(text, delimiters, &tokenState);
}

void SplitWords(const char16_t* text, const char16_t* delimiters, WideBuffer word1,
                WideBuffer word2, WideBuffer word3, WideBuffer word4, WideBuffer word5) {
  WideBuffer words[5] = {word1, word2, word3, word4, word5};
  // Clearing first leaves the outputs without a word empty. It also happens before the text is
  // read, so `text` must not lie in one of the outputs.
  for (WideBuffer& word : words) Clear(word);
  char16_t work[256];
  // The tokenizer writes terminators into its text, so it gets a copy, cut to 255 units.
  CopyWide(work, 256, Head(text, 255));
  // A private scan: the caller's own NextToken scan is left where it was.
  char16_t* state = nullptr;
  char16_t* token = NextTokenR(work, delimiters, &state);
  for (int i = 0; i < 4 && token; ++i) {
    // An unusable buffer ends the split, and the words after it are not filled in either.
    if (!words[i]) return;
    CopyWide(words[i].data, words[i].capacity, token);
    token = NextTokenR(nullptr, delimiters, &state);
  }
  if (!words[4]) return;
  // The last output takes all remaining words, joined without their delimiters: "a b c d e f"
  // split at spaces leaves "ef" in it.
  for (; token; token = NextTokenR(nullptr, delimiters, &state)) Append(words[4], token);
}

void Unquote(WideBuffer out, const char16_t* text) {
  if (!out) return;
  // The text is copied before anything is written, so `out` may be the buffer that holds it.
  std::u16string value(Head(text, SIZE_MAX));
  if (value.size() >= 1 && value.front() == u'"' && value.back() == u'"') {
    value.erase(0, 1);
    // A text of one lone quote is both front and back; after the erase nothing is left, hence the
    // test for empty.
    if (!value.empty() && value.back() == u'"') value.pop_back();
  }
  std::u16string result;
  result.reserve(value.size());
  for (char16_t c : value) {
    // Runs of quotes shrink to one: say ""hi"" becomes say "hi".
    if (c == u'"' && !result.empty() && result.back() == u'"') continue;
    result += c;
  }
  CopyWide(out.data, out.capacity, result);
}

bool ContainsNoCase(const char16_t* text, const char16_t* part) {
  const std::u16string_view haystack = Head(text, 1023);
  const std::u16string_view needle = Head(part, 1023);
  // An empty or null part is not turned away here and is found in any text, even an empty one, so
  // it places no condition on a search.
  if (needle.size() > haystack.size()) return false;
  for (size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
    size_t k = 0;
    while (k < needle.size() && FoldCase(haystack[start + k]) == FoldCase(needle[k])) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

int CompareNoCase(const char16_t* a, const char16_t* b) {
  if (!a) a = u"";
  if (!b) b = u"";
  for (;; ++a, ++b) {
    const char16_t x = FoldCase(*a), y = FoldCase(*b);
    // The order is that of the folded unit values. A text that is the beginning of the other sorts
    // first, because its terminator is the smaller unit.
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

std::string LooseFilePath(const char16_t* path) {
  const size_t length = WideLength(path);
  if (length == 0) return "";
  if (length > 255) {
    LogMessage("Loose file path too long: %s", ToUtf8(path).c_str());
    return "";
  }
  std::vector<std::string> components;
  if (!SplitDataPath(ToUtf8(path), &components)) {
    LogMessage("Loose file path outside the data folder: %s", ToUtf8(path).c_str());
    return "";
  }
  // Without an archive set the path is taken from the current directory. The result may name a
  // file that does not exist.
  return ResolveDataPath(archiveSet ? archiveSet->DataRoot() : std::string(), components);
}

int FileExists(const char16_t* path) {
  const std::string onDisk = LooseFilePath(path);
  if (onDisk.empty()) return 0;
  struct stat info;
  if (::stat(onDisk.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  // Opening the file shows that it can be read, which stat alone does not tell.
  FILE* file = std::fopen(onDisk.c_str(), "rb");
  if (!file) return 0;
  std::fclose(file);
  return 1;
}

namespace {

// Formats that did not fit their arguments and were logged; each is logged once until
// ForgetFormatReports. Bounded, so random formats cannot grow it without end.
std::set<std::u16string>& ReportedFormats() {
  static std::set<std::u16string> reported;
  return reported;
}
constexpr size_t kMaxReportedFormats = 256;

void ReportFormat(const char16_t* format, const std::string& problems) {
  auto& reported = ReportedFormats();
  std::u16string key(Head(format, 1023));
  if (reported.count(key)) return;
  // A full set is emptied rather than closed to new formats, so a format logged earlier may be
  // logged once more.
  if (reported.size() >= kMaxReportedFormats) reported.clear();
  reported.insert(std::move(key));
  LogMessage("Text \"%s\" does not fit its arguments (%s): written as it stands",
             ToUtf8(format).c_str(), problems.c_str());
}

// One conversion as the format spells it: "%", flags, width, then its letter.
struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  size_t width = 0;
  char16_t letter = 0;            // 0 at the end of the format
  const char16_t* end = nullptr;  // just past the letter (or at the terminator)
};

Conversion ReadConversion(const char16_t* percent) {
  Conversion c;
  const char16_t* f = percent + 1;
  // Flags may come in any order and may repeat; a zero counts as a flag only before the first
  // other digit.
  for (;; ++f) {
    if (*f == u'-')
      c.leftAlign = true;
    else if (*f == u'0')
      c.zeroPad = true;
    else
      break;
  }
  while (*f >= u'0' && *f <= u'9') {
    // The width stops growing once it has reached 1000, so it cannot overflow or ask for huge
    // padding, while the remaining digits are still consumed: "%12345d" gets width 1234.
    if (c.width < 1000) c.width = c.width * 10 + (*f - u'0');
    ++f;
  }
  c.letter = *f;
  // For a format that ends inside a conversion, `end` stays on the terminator, so the loop in
  // FormatInto stops there.
  c.end = *f ? f + 1 : f;
  return c;
}

bool TakesText(char16_t letter) { return letter == u's'; }
bool TakesInteger(char16_t letter) {
  return letter == u'd' || letter == u'i' || letter == u'u' || letter == u'x' || letter == u'c';
}

// The text of a conversion that fits its argument, before padding.
std::u16string Convert(char16_t letter, const FormatArgument& arg) {
  switch (letter) {
    case u's':
      return arg.text ? std::u16string(arg.text) : std::u16string();
    case u'c':
      return std::u16string(1, static_cast<char16_t>(arg.integer));
    case u'u':
      // The value is taken modulo 2^32, so -1 is written as 4294967295.
      return ToUtf16(std::to_string(static_cast<uint32_t>(arg.integer)));
    case u'x': {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%x",
                    static_cast<unsigned>(static_cast<uint32_t>(arg.integer)));
      return ToUtf16(hex);
    }
    default:
      return ToUtf16(std::to_string(arg.integer));
  }
}

void Pad(std::u16string* piece, const Conversion& c, bool numeric) {
  // The width is a minimum; a longer piece is never cut.
  if (piece->size() >= c.width) return;
  const size_t pad = c.width - piece->size();
  // Left alignment wins over zero padding. Otherwise zeros go behind a minus sign: "%05d" with -42
  // gives "-0042".
  if (c.leftAlign)
    piece->append(pad, u' ');
  else if (c.zeroPad && numeric && !piece->empty() && (*piece)[0] == u'-')
    piece->insert(1, pad, u'0');
  else
    piece->insert(0, pad, c.zeroPad && numeric ? u'0' : u' ');
}

}  // namespace

namespace {

// Formats `format` with `args` into `result`; returns what did not fit them ("" when all did).
std::string FormatInto(std::u16string& result, const char16_t* format,
                       std::span<const FormatArgument> args) {
  std::string problems;
  auto problem = [&problems](const char16_t* start, const char16_t* end, const char* what) {
    if (!problems.empty()) problems += "; ";
    problems += ToUtf8(std::u16string(start, end)) + " " + what;
  };
  size_t next = 0;  // the argument the next conversion takes
  const char16_t* f = format ? format : u"";
  while (*f) {
    if (*f != u'%') {
      result += *f++;
      continue;
    }
    const Conversion c = ReadConversion(f);
    if (c.letter == u'%') {
      result += u'%';
      f = c.end;
      continue;
    }
    const bool text = TakesText(c.letter), integer = TakesInteger(c.letter);
    const char* misfit = nullptr;
    if (!text && !integer)
      misfit = "is not a conversion";
    else if (next >= args.size())
      misfit = "has no argument";
    else if (text != (args[next].kind == FormatArgument::Kind::kText))
      misfit = text ? "is given a number" : "is given text";
    // A misfit with a known letter still uses up its argument, so the later ones stay in step: "%s
    // %d" with the numbers 5 and 7 writes "%s 7". An unknown letter uses none.
    if (text || integer) ++next;
    if (misfit) {
      problem(f, c.end, misfit);
      result.append(f, c.end);
      f = c.end;
      continue;
    }
    std::u16string piece = Convert(c.letter, args[next - 1]);
    // Text and single characters are padded with spaces even when the format asks for zeros.
    Pad(&piece, c, c.letter != u's' && c.letter != u'c');
    result += piece;
    f = c.end;
  }
  return problems;
}

}  // namespace

int FormatArguments(WideBuffer out, const char16_t* format, std::span<const FormatArgument> args) {
  if (!out) return 0;
  std::u16string result;
  const std::string problems = FormatInto(result, format, args);
  if (!problems.empty()) ReportFormat(format, problems);
  CopyWide(out.data, out.capacity, result);
  // Measured after the cut, so it is the length of what is in the buffer, not of the full text.
  return static_cast<int>(WideLength(out.data));
}

std::string FormatMisfits(const char16_t* format, std::span<const FormatArgument> args) {
  std::u16string result;
  // Runs the same formatting for its list of misfits only; the text is dropped and nothing is
  // logged or remembered.
  return FormatInto(result, format, args);
}

void ForgetFormatReports() { ReportedFormats().clear(); }

float ParseNumber(const char16_t* text) {
  char narrow[32];
  const std::u16string_view head = Head(text, 31);
  size_t n = 0;
  // A unit outside ASCII becomes '?', at which strtod stops reading. A text that does not start
  // with a number gives 0.
  for (char16_t c : head) narrow[n++] = c < 0x80 ? static_cast<char>(c) : '?';
  narrow[n] = 0;
  return static_cast<float>(std::strtod(narrow, nullptr));
}

int32_t ParseInteger(const char16_t* text) {
  const std::u16string_view head = Head(text, 19);
  size_t i = 0;
  while (i < head.size() && (head[i] == u' ' || (head[i] >= u'\t' && head[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < head.size() && (head[i] == u'+' || head[i] == u'-')) negative = head[i++] == u'-';
  int64_t value = 0;
  for (; i < head.size() && head[i] >= u'0' && head[i] <= u'9'; ++i) {
    value = value * 10 + (head[i] - u'0');
    // Holding the value at 2^40 keeps the next multiplication by ten well inside 64 bits, however
    // many digits follow.
    if (value > INT64_C(1) << 40) value = INT64_C(1) << 40;  // far beyond 32 bits: clamps below
  }
  if (negative) value = -value;
  // Values out of range go to the nearest limit: "3000000000" gives 2147483647. A text without
  // digits arrives here as 0.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

void FileNameOf(WideBuffer out, const char16_t* path) {
  if (!out) return;
  const char16_t* name = path ? path : u"";
  for (const char16_t* p = name; *p; ++p) {
    // Only a backslash separates folders here. A path that ends in one gives an empty name, and a
    // path without any is copied whole.
    if (*p == u'\\') name = p + 1;
  }
  CopyWide(out.data, out.capacity, name);
}
