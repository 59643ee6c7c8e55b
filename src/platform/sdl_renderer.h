// The Renderer on an SDL_Renderer (internal to the platform layer).
//
// Wraps one SDL_Renderer with the logical size 1024 x 768. It keeps every texture it made in
// a list so that a device reset can mark them all lost: a lost texture keeps its wrapper (the
// game still holds the pointer) but draws nothing until the game destroys it and creates a
// new one. Drawing state that SDL keeps per texture (blend mode, colour and alpha
// modulation) is cached in the wrapper, so repeated draws of one texture change nothing.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/renderer.h"

class SdlRenderer : public Renderer {
 public:
  // Takes ownership of `renderer`; `surface` (headless drawing target, may be null) as well.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Texture* CreateTexture(int width, int height, const uint32_t* argb,
                         TextureFilter filter) override;
  bool UpdateTexture(Texture* texture, const uint32_t* argb) override;
  void DestroyTexture(Texture* texture) override;
  void TextureSize(const Texture* texture, int* width, int* height) const override;
  int MaxTextureSize() const override { return maxTextureSize_; }
  bool TextureLost(const Texture* texture) const override;

  void DrawSprite(Texture* texture, const SpriteDraw& draw) override;
  void DrawTriangles(Texture* texture, const Vertex* vertices, int count, BlendMode blend) override;
  void FillRect(const RectF& rect, uint32_t argb, BlendMode blend) override;
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) override;

  void SetViewport(const RectF& rect) override;
  void ResetViewport() override;

  void Clear(uint32_t argb) override;
  bool Present() override;

  bool ReadPixels(std::vector<uint32_t>* argb) override;
  bool SaveScreenshot(const std::string& path) override;

  // Destroys the SDL side of every texture and marks it lost; Present fails until the loss
  // has been reported (DeviceLossReported).
  void LoseAllTextures();
  // The DeviceReset event for the last loss has reached the game.
  void DeviceLossReported() { lossPending_ = false; }

  SDL_Renderer* Sdl() const { return renderer_; }

 private:
  void SetDrawColor(uint32_t argb);
  void SetDrawBlend(BlendMode blend);
  void ApplyTextureState(Texture* texture, uint32_t color, BlendMode blend);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::vector<Texture*> textures_;
  std::vector<SDL_Vertex> vertexBuffer_;
  int maxTextureSize_ = 8192;
  bool lossPending_ = false;
  // Cached renderer draw state (SDL_SetRenderDraw*); -1 means unknown.
  int64_t drawColor_ = -1;
  int drawBlend_ = -1;
};
