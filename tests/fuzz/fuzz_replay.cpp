// Fuzz target: replay files (--replay), read line by line into timed input events. Every
// event read must carry a frame number that is not negative, and a refused file must say why.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ReplayEvent> events;
  std::string error;
  const bool ok = ParseReplay(text, &events, &error);
  if (!ok && error.empty()) std::abort();
  for (const ReplayEvent& event : events)
    if (event.frame < 0) std::abort();
  return 0;
}
