// Feeds arbitrary text to the settings parser: every value must be in its range, and writing
// the result and parsing it again must give the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Settings parsed = ParseSettings(std::string(reinterpret_cast<const char*>(data), size));
  if (parsed.music < 0 || parsed.music > 10 || parsed.sound < 0 || parsed.sound > 10 ||
      parsed.fullScreen < 0 || parsed.fullScreen > 1 || parsed.slot < 0 || parsed.slot > 5)
    abort();
  if (!(ParseSettings(FormatSettings(parsed)) == parsed)) abort();
  return 0;
}
