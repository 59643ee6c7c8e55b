// The SDL renderer's offscreen passes: drawing into a target texture clipped to a region.
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_texture.h"

namespace {

SDL_Texture* SdlOf(Texture* texture) { return texture ? Of(texture)->sdl : nullptr; }

}  // namespace

Texture* SdlRenderer::CreateTargetTexture(int width, int height) {
  if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
  Texture* made = CreateTexture(width, height, nullptr, TextureFilter::Linear);
  if (!made) return nullptr;
  // The same record with a texture SDL can draw into in place of the static one.
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) {
    LogMessage("Target texture of %d x %d not created: %s", width, height, SDL_GetError());
    DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  SDL_DestroyTexture(SdlOf(made));
  Of(made)->sdl = target;
  // Each pass fills its region opaque before drawing into it, and only that region is meant to
  // be drawn from: copies of it may skip blending, as those of an opaque picture do.
  Of(made)->opaque = true;
  return made;
}

bool SdlRenderer::BeginOffscreen(Texture* target, const RectF& region) {
  if (offscreenOpen_) return false;  // passes do not nest
  offscreenOpen_ = true;
  savedClipped_ = clipped_;
  savedClip_ = clip_;
  if (Recording()) {
    Record(Command::Kind::OffscreenBegin, target).rect = region;
    return SdlOf(target) != nullptr;
  }
  return BeginOffscreenNow(target, region);
}

void SdlRenderer::EndOffscreen() {
  if (!offscreenOpen_) return;
  offscreenOpen_ = false;
  clipped_ = savedClipped_;
  clip_ = savedClip_;
  if (Recording()) {
    Command& command = Record(Command::Kind::OffscreenEnd, nullptr);
    command.rect = savedClip_;
    command.color = savedClipped_ ? 1 : 0;
    return;
  }
  EndOffscreenNow(savedClipped_, savedClip_);
}

bool SdlRenderer::BeginOffscreenNow(Texture* target, const RectF& region) {
  offscreenFailed_ = true;
  SDL_Texture* sdl = SdlOf(target);
  if (!sdl) return false;
  offscreenPrevious_ = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, sdl) != 0) {
    if (!offscreenFailureLogged_)
      LogMessage("Drawing into a target texture failed: %s", SDL_GetError());
    offscreenFailureLogged_ = true;
    return false;
  }
  offscreenFailed_ = false;
  offscreenRunning_ = true;
  offscreenRegion_ = region;
  ApplyClip(region);
  SetDrawColor(0xFF000000u);
  SetDrawBlendNone();
  const SDL_FRect fill{region.x, region.y, region.w, region.h};
  SDL_RenderFillRectF(renderer_, &fill);
  return true;
}

void SdlRenderer::EndOffscreenNow(bool clipped, const RectF& clip) {
  if (offscreenRunning_) SDL_SetRenderTarget(renderer_, offscreenPrevious_);
  offscreenRunning_ = false;
  offscreenFailed_ = false;
  offscreenPrevious_ = nullptr;
  if (clipped)
    SetViewportNow(clip);
  else
    ResetViewportNow();
}

void SdlRenderer::ApplyClip(const RectF& rect) {
  float left = std::floor(rect.x), top = std::floor(rect.y);
  float right = std::ceil(rect.x + std::max(rect.w, 0.0f));
  float bottom = std::ceil(rect.y + std::max(rect.h, 0.0f));
  if (offscreenRunning_) {
    left = std::max(left, std::floor(offscreenRegion_.x));
    top = std::max(top, std::floor(offscreenRegion_.y));
    right = std::min(right, std::ceil(offscreenRegion_.x + offscreenRegion_.w));
    bottom = std::min(bottom, std::ceil(offscreenRegion_.y + offscreenRegion_.h));
  }
  // An empty rectangle would turn clipping off in SDL: one pixel off the target instead.
  SDL_Rect clip{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                static_cast<int>(bottom - top)};
  if (clip.w <= 0 || clip.h <= 0) clip = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &clip);
}
