// Fuzz target: replay files (--replay), read line by line into timed input events. Every
// event read must carry a frame number that is not negative, a controller event a known button
// or axis and a stick value in range, and a refused file must say why.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay.h"
#include "platform/gamepad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ReplayEvent> events;
  std::string error;
  const bool ok = ParseReplay(text, &events, &error);
  if (!ok && error.empty()) std::abort();
  for (const ReplayEvent& event : events) {
    if (event.frame < 0) std::abort();
    const InputEvent& e = event.event;
    if ((e.type == InputEventType::PadDown || e.type == InputEventType::PadUp) &&
        (e.key < 0 || e.key >= static_cast<int>(PadButton::Count)))
      std::abort();
    if (e.type == InputEventType::PadAxis &&
        (e.key < 0 || e.key >= static_cast<int>(PadAxis::Count) || e.value < -32768 ||
         e.value > 32767))
      std::abort();
  }
  return 0;
}
