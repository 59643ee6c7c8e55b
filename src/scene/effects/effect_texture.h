// EffectTexture: the one texture of a particle effect, read from the data and kept across
// device resets.
//
// Load reads a picture the way sprites do (archives first, then a loose file; scene/picture.h)
// and makes one texture of it with linear filtering; the picture's path is kept so that, after
// a device reset has destroyed the texture (Release), Restore can read it again. Effects are
// drawn as textured quads, so a picture larger than the renderer's biggest texture is refused
// rather than cut into tiles. Without a device (tests, tools) nothing is made.
#pragma once

#include <cstdint>

class Texture;

class EffectTexture {
 public:
  EffectTexture() = default;
  ~EffectTexture();  // destroys the texture
  EffectTexture(const EffectTexture&) = delete;
  EffectTexture& operator=(const EffectTexture&) = delete;

  // Forgets any earlier texture, remembers `path` and makes the texture. False when the
  // picture is missing or undecodable, too large, or there is no device; what went wrong is
  // logged once, naming `what` (the effect's kind).
  bool Load(const char16_t* path, const char* what);
  // Destroys the texture; the path stays for Restore (device lost).
  void Release();
  // Makes the texture again from the remembered path unless it exists (device reset). False
  // when there is no path or it cannot be made now.
  bool Restore();
  // Destroys the texture and forgets the path.
  void Clear();

  // The texture, or null (never loaded, released, or lost in a reset the owner has not been
  // told of yet: the renderer then draws nothing with it).
  Texture* Get() const { return texture; }
  int Width() const { return width; }
  int Height() const { return height; }

 private:
  bool Make(bool logFailure, const char* what);

  Texture* texture = nullptr;
  char16_t path[256] = {};
  int width = 0;
  int height = 0;
};
