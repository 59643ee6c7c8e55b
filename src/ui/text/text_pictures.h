// TextPictures: the texts a font draws again and again, kept as pictures.
//
// A text drawn at whole-pixel positions costs one quad per glyph each time, each tinted by the
// text's colour. Most texts on screen stay the same from frame to frame (a box's message, the
// rows of a dialogue line, a page of a story), so a font keeps a picture of such a text in its
// colour: its glyphs copied from the atlas into one texture, each texel the colour with the
// glyph's coverage (times the colour's opacity) as alpha, drawn in one plain copy. Where two
// glyphs overlap, their coverages combine as blending one over the other would. The pixels
// are the glyph quads' pixels; tinted glyphs blend with the renderer's modulating copy and the
// picture with its plain one, whose rounding may differ by one step of a channel. White text
// at full opacity takes the same copy both ways and gives the same bytes.
//
// A text is kept the third time it is drawn in the same colour, so texts that change every
// frame (a clock, a name being typed, a fade) never make textures. Pictures live until the
// least recently drawn ones make room (more than kTextPictureBudget bytes), until Clear (the
// font's texture goes: a device reset, the font closed), or with the cache. Textures belong to
// the renderer that was the device when they were made; one that no longer is the device took
// its textures with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Renderer;
class Texture;

constexpr size_t kTextPictureBudget = 1536 * 1024;  // bytes of texels per font
constexpr size_t kTextPictureMinLength = 4;         // shorter texts are drawn glyph by glyph

class TextPictures {
 public:
  struct Picture {
    Texture* texture = nullptr;
    int left = 0;  // the picture's left edge from the text's x (ink may start before it)
    int width = 0, height = 0;
  };

  TextPictures() = default;
  ~TextPictures() { Clear(); }
  TextPictures(const TextPictures&) = delete;
  TextPictures& operator=(const TextPictures&) = delete;

  // The kept picture of `text` in `colour` for the current device, or null. A text not kept
  // is counted as seen; `worthKeeping` says whether it has now been seen often enough.
  const Picture* Find(std::u16string_view text, uint32_t colour, bool* worthKeeping);
  // Keeps `picture` (made on the current device) for `text` in `colour`, making room; the least
  // recently drawn pictures go first. Returns the kept picture, or null when it is larger than
  // the whole budget (its texture is destroyed then).
  const Picture* Keep(std::u16string_view text, uint32_t colour, const Picture& picture);
  // Destroys every picture (when their renderer is still the device) and forgets the texts.
  void Clear();
  size_t Count() const { return entries.size(); }
  size_t Bytes() const { return bytes; }

 private:
  struct Entry {
    std::u16string text;
    uint32_t colour = 0;
    Picture picture;
    uint64_t lastUse = 0;
  };
  struct Seen {
    uint64_t hash = 0;
    int times = 0;
  };
  void Drop(size_t index);

  std::vector<Entry> entries;
  std::vector<Seen> seen;     // texts (with their colour) not kept yet, most recent last
  Renderer* owner = nullptr;  // the device the textures were made on
  size_t bytes = 0;
  uint64_t useCounter = 0;
};
