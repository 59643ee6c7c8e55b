#include "script/event_table.h"

#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"

namespace {

constexpr int kLineCapacity = 1024;
constexpr size_t kFieldCapacity = 256;

void TakeField(char16_t* out, char16_t*& state, const char16_t* name) {
  char16_t* field = NextTokenR(nullptr, u"\t\n", &state);
  out[0] = 0;
  if (!field) return;
  if (WideLength(field) >= kFieldCapacity)
    LogMessage("events.txt: a command line of \"%s\" is longer than 255 characters; cut",
               ToUtf8(name).c_str());
  Unquote(WideBuffer(out, kFieldCapacity), field);
}

}  // namespace

bool LookUpEventRow(const char16_t* name, EventRow* row) {
  if (!row) return false;
  *row = EventRow{};
  TextFile* file = OpenTextFile(u"text\\events.txt");
  if (!file) return false;
  bool found = false;
  char16_t line[kLineCapacity];
  while (!found && ReadTextLine(line, kLineCapacity, file)) {
    char16_t* state = nullptr;
    const char16_t* first = NextTokenR(line, u"\t\n", &state);
    if (!first || !EqualsNoCase(first, name ? name : u"")) continue;
    TakeField(row->startCommands, state, first);
    TakeField(row->lastLineCommands, state, first);
    TakeField(row->endCommands, state, first);
    found = true;
  }
  CloseTextFile(file);
  return found;
}

bool LookUpEventEnd(const char16_t* name, WideBuffer out) {
  EventRow row;
  const bool found = LookUpEventRow(name, &row);
  if (out) CopyWide(out.data, out.capacity, row.endCommands);
  return found;
}
