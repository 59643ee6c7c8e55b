// TextPictures: the kept pictures of a font's repeated texts.
#include "ui/text/text_pictures.h"

#include <algorithm>
#include <functional>

#include "platform/device.h"
#include "platform/renderer.h"

namespace {

constexpr size_t kSeenCapacity = 256;
constexpr int kTimesBeforeKept = 3;  // kept at the third draw

size_t BytesOf(const TextPictures::Picture& picture) {
  return static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
}

}  // namespace

const TextPictures::Picture* TextPictures::Find(std::u16string_view text, uint32_t colour,
                                                bool* worthKeeping) {
  // Must come before the lookup, or a picture of the former device could be returned. Drop sees
  // that the owner differs and leaves those textures alone.
  if (owner != device) Clear();  // the textures died with their renderer
  *worthKeeping = false;
  for (Entry& entry : entries) {
    if (entry.colour != colour || entry.text != text) continue;
    entry.lastUse = ++useCounter;
    return &entry.picture;
  }
  // Only the hash of a text not yet kept is stored. Two texts sharing one would share a count and
  // be kept sooner, but never mixed up, since entries are compared by full text and colour.
  const uint64_t hash = std::hash<std::u16string_view>{}(text) ^ (uint64_t{colour} << 29);
  const auto at =
      std::find_if(seen.begin(), seen.end(), [hash](const Seen& s) { return s.hash == hash; });
  if (at == seen.end()) {
    // The front is the text first seen longest ago; seeing a text again does not move it back.
    if (seen.size() == kSeenCapacity) seen.erase(seen.begin());
    seen.push_back(Seen{hash, 1});
    return nullptr;
  }
  if (++at->times >= kTimesBeforeKept) {
    *worthKeeping = true;
    // Forgetting the count means a text whose picture is later dropped must be seen three times
    // again.
    seen.erase(at);
  }
  return nullptr;
}

const TextPictures::Picture* TextPictures::Keep(std::u16string_view text, uint32_t colour,
                                                const Picture& picture) {
  const size_t size = BytesOf(picture);
  // Tested before making room, so an oversized picture does not push out the others.
  if (size > kTextPictureBudget) {
    if (device) device->DestroyTexture(picture.texture);
    return nullptr;
  }
  while (!entries.empty() && bytes + size > kTextPictureBudget) {
    const auto oldest =
        std::min_element(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    Drop(static_cast<size_t>(oldest - entries.begin()));
  }
  owner = device;
  bytes += size;
  entries.push_back(Entry{std::u16string(text), colour, picture, ++useCounter});
  // Points into the vector, so it holds only until the next Keep or Clear.
  return &entries.back().picture;
}

void TextPictures::Drop(size_t index) {
  if (owner && owner == device) device->DestroyTexture(entries[index].picture.texture);
  bytes -= BytesOf(entries[index].picture);
  // The last entry fills the gap, which is fine because age is read from lastUse and not from
  // position.
  entries[index] = std::move(entries.back());
  entries.pop_back();
}

void TextPictures::Clear() {
  while (!entries.empty()) Drop(entries.size() - 1);
  seen.clear();
  bytes = 0;
  owner = device;
}
