// Fuzzes the interface string reader: the input is read as text\interface.txt (after an
// optional byte-order mark); every entry must be terminated within its fixed fields, and each
// key must be found again by the manager's case-insensitive lookup.
#include <cstdint>
#include <cstdlib>

#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "ui/interface_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextFile* file = OpenMemoryFile(data, size);
  if (!file) return 0;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    uint8_t mark[2];
    ReadBytes(mark, 1, 2, file);
  }
  static InterfaceManager* manager = new InterfaceManager(false);
  ReadInterfaceStrings(file, &manager->interfaceStrings);
  CloseTextFile(file);
  if (manager->interfaceStrings.size() > size / 2) abort();  // one line holds at least 5 units
  for (const InterfaceString& entry : manager->interfaceStrings) {
    if (WideLength(entry.key) > 31 || WideLength(entry.text) > 511) abort();
    char16_t out[512];
    if (!manager->GetInterfaceText(entry.key, out)) abort();
    char16_t tiny[3];
    manager->GetInterfaceText(entry.key, tiny);
    if (WideLength(tiny) > 2) abort();
  }
  char16_t out[64];
  if (manager->GetInterfaceText(u"\x1 not a key \x1", out) != 0) abort();
  return 0;
}
