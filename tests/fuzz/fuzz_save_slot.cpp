// Feeds arbitrary bytes to the slot reader, then checks that saving what was loaded and
// loading it again gives the same tag store and player name, and a whole slot (unless a name
// read was unprintable, which saving keeps). The same bytes go to the reader of the digest
// list beside a slot, whose lines must survive writing them out and reading them back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_slot.h"

namespace {

bool SameStore(const TagStore& a, const TagStore& b) {
  if (a.Tags().size() != b.Tags().size() || a.States().size() != b.States().size()) return false;
  for (size_t i = 0; i < a.Tags().size(); ++i) {
    const TagRecord& x = a.Tags()[i];
    const TagRecord& y = b.Tags()[i];
    if (std::u16string_view(x.name) != std::u16string_view(y.name) || x.value != y.value)
      return false;
  }
  for (size_t i = 0; i < a.States().size(); ++i) {
    const StateRecord& x = a.States()[i];
    const StateRecord& y = b.States()[i];
    if (std::u16string_view(x.name) != std::u16string_view(y.name) ||
        std::u16string_view(x.text) != std::u16string_view(y.text))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SlotContents loaded = DecodeSlot(data, size);
  TagStore first;
  ApplySlot(loaded, first);

  const std::vector<uint8_t> saved = EncodeSlot(loaded.name, first);
  const SlotContents reloaded = DecodeSlot(saved.data(), saved.size());
  if (!reloaded.complete && reloaded.problem != SlotProblem::kUnprintable) abort();
  if (reloaded.problem == SlotProblem::kUnprintable && loaded.problem == SlotProblem::kNone)
    abort();
  if (std::u16string_view(reloaded.name) != std::u16string_view(loaded.name)) abort();
  TagStore second;
  ApplySlot(reloaded, second);
  if (!SameStore(first, second)) abort();
  if (EncodeSlot(reloaded.name, second) != saved) abort();

  const std::vector<SlotDigest> digests = ParseSlotDigests(data, size);
  if (digests.size() > kMaxSlotDigests) abort();
  const std::string text = EncodeSlotDigests(digests);
  bool malformed = false;
  if (ParseSlotDigests(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &malformed) !=
          digests ||
      malformed)
    abort();
  return 0;
}
