// Scene sources made ASCII before the TOML parser sees them (see toml_ascii.h).
#include "tools/toml_ascii.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// One UTF-8 sequence at text[at]: its code point and length, or length 0 when it is not
// valid UTF-8 (cut short, overlong, a surrogate or beyond U+10FFFF).
struct CodePoint {
  uint32_t value = 0;
  size_t length = 0;
};

CodePoint DecodeUtf8(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t length = 0;
  uint32_t value = 0, least = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

std::string Escape(uint32_t value) {
  char escape[12];
  if (value <= 0xFFFF)
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(value));
  else
    std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(value));
  return escape;
}

class Rewriter {
 public:
  Rewriter(std::string_view source, std::string* output) : text(source), out(output) {}

  bool Run(std::string* error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
    // Every byte beyond ASCII must start a valid sequence, wherever it stands.
    for (size_t i = at; i < text.size();) {
      const size_t length = DecodeUtf8(text, i).length;
      if (length == 0) {
        *error = Where(i) + "not valid UTF-8";
        return false;
      }
      i += length;
    }
    while (at < text.size()) {
      const char c = text[at];
      if (c == '#') {
        Comment();
      } else if (text.substr(at, 3) == "\"\"\"") {
        BasicString(true);
      } else if (c == '"') {
        BasicString(false);
      } else if (text.substr(at, 3) == "'''") {
        LiteralString(true);
      } else if (c == '\'') {
        LiteralString(false);
      } else if (static_cast<uint8_t>(c) >= 0x80) {
        *error = Where(at) + "a character beyond ASCII outside a string or a comment";
        return false;
      } else {
        *out += c;
        ++at;
      }
    }
    return true;
  }

 private:
  std::string Where(size_t position) const {
    const size_t line = 1 + std::count(text.begin(), text.begin() + position, '\n');
    return "line " + std::to_string(line) + ": ";
  }

  bool Ascii() const { return static_cast<uint8_t>(text[at]) < 0x80; }

  // Skips the character at `at` and returns its code point.
  uint32_t Take() {
    const CodePoint point = DecodeUtf8(text, at);
    at += point.length;
    return point.value;
  }

  void Comment() {
    while (at < text.size() && text[at] != '\n') {
      if (Ascii()) {
        *out += text[at++];
      } else {
        Take();
        *out += '?';
      }
    }
  }

  // The length of the run of `quote` characters at `position`.
  size_t QuoteRun(size_t position, char quote) const {
    size_t end = position;
    while (end < text.size() && text[end] == quote) ++end;
    return end - position;
  }

  // Copies a closing delimiter of three quotes at `at`, with the one or two quotes before it
  // that a multi-line string may end with, or copies a shorter run as content. True at the end.
  bool MultiLineQuotes(char quote) {
    const size_t run = QuoteRun(at, quote);
    if (run < 3) {
      out->append(run, quote);
      at += run;
      return false;
    }
    const size_t taken = std::min<size_t>(run, 5);
    out->append(taken, quote);
    at += taken;
    return true;
  }

  void BasicString(bool multiLine) {
    const size_t delimiter = multiLine ? 3 : 1;
    out->append(text.substr(at, delimiter));
    at += delimiter;
    while (at < text.size()) {
      const char c = text[at];
      if (c == '\\') {
        *out += c;
        ++at;
        if (at >= text.size()) return;
        if (Ascii()) {
          *out += text[at++];
        } else {
          Take();
          *out += '?';  // an escape of a letter beyond ASCII is a mistake either way
        }
      } else if (c == '"') {
        if (!multiLine) {
          *out += c;
          ++at;
          return;
        }
        if (MultiLineQuotes('"')) return;
      } else if (c == '\n' && !multiLine) {
        return;  // not closed on its line: the parser says so
      } else if (Ascii()) {
        *out += c;
        ++at;
      } else {
        *out += Escape(Take());
      }
    }
  }

  void LiteralString(bool multiLine) {
    const size_t delimiter = multiLine ? 3 : 1;
    const size_t begin = at + delimiter;
    size_t end = begin;  // end of the content
    size_t close = 0;    // length of the closing delimiter with the quotes it takes in
    if (multiLine) {
      for (end = begin; end < text.size(); ++end) {
        const size_t run = QuoteRun(end, '\'');
        if (run >= 3) {
          end += std::min<size_t>(run - 3, 2);
          close = 3;
          break;
        }
        end += run > 0 ? run - 1 : 0;
      }
    } else {
      while (end < text.size() && text[end] != '\'' && text[end] != '\n') ++end;
      if (end < text.size() && text[end] == '\'') close = 1;
    }
    const std::string_view content = text.substr(begin, std::min(end, text.size()) - begin);
    const bool plain = std::all_of(content.begin(), content.end(),
                                   [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    if (plain || close == 0) {
      // ASCII already, or never closed (the parser reports it): letters beyond ASCII of an
      // unclosed string become '?'.
      out->append(text.substr(at, delimiter));
      at = begin;
      while (at < begin + content.size()) {
        if (Ascii()) {
          *out += text[at++];
        } else {
          Take();
          *out += '?';
        }
      }
      out->append(text.substr(at, close));
      at += close;
      return;
    }
    const std::string quotes(delimiter, '"');
    *out += quotes;
    at = begin;
    while (at < begin + content.size()) {
      const char c = text[at];
      if (c == '\\' || c == '"') {
        *out += '\\';
        *out += c;
        ++at;
      } else if (Ascii()) {
        *out += c;
        ++at;
      } else {
        *out += Escape(Take());
      }
    }
    *out += quotes;
    at += close;
  }

  std::string_view text;
  std::string* out;
  size_t at = 0;
};

}  // namespace

bool MakeTomlAscii(std::string_view text, std::string* ascii, std::string* error) {
  ascii->clear();
  ascii->reserve(text.size());
  return Rewriter(text, ascii).Run(error);
}
