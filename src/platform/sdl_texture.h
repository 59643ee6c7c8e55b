// The SDL renderer's record of one texture (internal to the platform layer).
//
// One texture of the renderer; callers hold it as the opaque `Texture*` of the Renderer
// interface (a distinct class, so that no other definition of `Texture`, such as a test's fake
// renderer's linked into the same program, can clash with it). `sdl` is null once the texture
// was lost.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/renderer.h"

class SdlTexture {
 public:
  SDL_Texture* sdl = nullptr;
  int width = 0;
  int height = 0;
  size_t index = 0;             // position in SdlRenderer::textures_
  uint64_t serial = 0;          // unique for the renderer's life: frames compare textures by it
  uint64_t version = 0;         // counts UpdateTexture calls
  uint32_t color = 0xFFFFFFFF;  // colour and alpha modulation last given to SDL
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // last given to SDL
  bool opaque = false;                        // every texel's alpha is 255
};

inline SdlTexture* Of(Texture* handle) { return reinterpret_cast<SdlTexture*>(handle); }
inline const SdlTexture* Of(const Texture* handle) {
  return reinterpret_cast<const SdlTexture*>(handle);
}
