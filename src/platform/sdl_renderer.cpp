/*
 * Draws the game's 2D calls through SDL, either at once or by recording them as commands to be
 * compared and run later. A public drawing call filters out input that would draw nothing, then
 * records a command or goes straight to the matching function ending in Now; Run later sends
 * recorded commands to those same functions, so both ways draw alike. RunPending executes what is
 * still waiting, when Present needs a picture or when a texture about to change is used by a
 * waiting call. Present compares the recorded frame with the last one shown and may skip drawing
 * altogether, and EndFrame prepares the recording of the next. Colour and blend settings sent to
 * SDL are cached, so they must be changed through the helpers here or the cache no longer matches
 * SDL.
 */
#include "platform/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/log.h"
#include "platform/image.h"
#include "platform/sdl_texture.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kDegreesPerRadian = 57.29577951308232f;

SDL_BlendMode ToSdl(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// ANDs the pixels together, so the top byte stays 0xFF only if no pixel has a lower alpha: one
// pixel of alpha 0xFE among 0xFF ones gives 0xFE and the answer false.
bool AllOpaque(const uint32_t* argb, size_t count) {
  uint32_t all = 0xFFFFFFFFu;
  for (size_t i = 0; i < count; ++i) all &= argb[i];
  return (all >> 24) == 0xFF;
}

// The casts keep the low byte of each shift: 0x80112233 becomes red 0x11, green 0x22, blue 0x33,
// alpha 0x80.
SDL_Color ToColor(uint32_t argb) {
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                   static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

// Exact float comparison is wanted here: these operators decide whether a frame is unchanged, and
// a tolerance would let small movements go unseen. A NaN is unequal even to itself, so it merely
// makes the frame count as different.
bool operator==(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool operator==(const SpriteDraw& a, const SpriteDraw& b) {
  return a.source == b.source && a.x == b.x && a.y == b.y && a.scaleX == b.scaleX &&
         a.scaleY == b.scaleY && a.rotation == b.rotation && a.centreX == b.centreX &&
         a.centreY == b.centreY && a.color == b.color && a.blend == b.blend;
}

bool SameVertex(const Vertex& a, const Vertex& b) {
  return a.x == b.x && a.y == b.y && a.color == b.color && a.u == b.u && a.v == b.v;
}

}  // namespace

// Takes over both pointers; the destructor frees them. The surface is null when drawing to a
// window. SDL reports 0 for a side without a limit, so the smaller nonzero side wins: width 0 and
// height 4096 give 4096, and 0 for both gives 8192.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    int limit = info.max_texture_width;
    if (info.max_texture_height > 0 && (limit == 0 || info.max_texture_height < limit))
      limit = info.max_texture_height;
    maxTextureSize_ = limit > 0 ? limit : 8192;
  }
}

// The order matters: SDL textures belong to the renderer and go before it, and the surface goes
// last because the software renderer draws into it.
SdlRenderer::~SdlRenderer() {
  ReleaseDimTexture();
  for (Texture* texture : textures_) {
    if (Of(texture)->sdl) SDL_DestroyTexture(Of(texture)->sdl);
    delete Of(texture);
  }
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Texture* SdlRenderer::CreateTexture(int width, int height, const uint32_t* argb,
                                    TextureFilter filter) {
  if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
    LogMessage("Texture of %d x %d refused (limit %d)", width, height, maxTextureSize_);
    return nullptr;
  }
  SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
  if (!sdl) {
    LogMessage("Texture of %d x %d not created: %s", width, height, SDL_GetError());
    return nullptr;
  }
  if (argb) {
    SDL_UpdateTexture(sdl, nullptr, argb, width * 4);
  } else {
    // A new SDL texture has undefined contents, so a transparent picture is uploaded when the
    // caller gives none.
    std::vector<uint32_t> clear(static_cast<size_t>(width) * height, 0);
    SDL_UpdateTexture(sdl, nullptr, clear.data(), width * 4);
  }
  SDL_SetTextureScaleMode(
      sdl, filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  auto* made = new SdlTexture;
  made->sdl = sdl;
  made->width = width;
  made->height = height;
  // The position in textures_ lets DestroyTexture remove the entry without a search.
  made->index = textures_.size();
  // The serial tells textures apart in recorded frames. A pointer could not: a new texture may be
  // allocated at the address of a destroyed one and would then pass for it.
  made->serial = nextSerial_++;
  // Stays false without pixels, since the cleared picture is transparent. ApplyTextureState relies
  // on this flag to leave out blending, so it must follow each change of the texels.
  made->opaque = argb && AllOpaque(argb, static_cast<size_t>(width) * height);
  textures_.push_back(reinterpret_cast<Texture*>(made));
  return textures_.back();
}

// `argb` must hold width times height pixels of the whole texture. The new version number makes
// calls recorded from here on differ from those of the frame before, even if the texels happen to
// be equal.
bool SdlRenderer::UpdateTexture(Texture* texture, const uint32_t* argb) {
  if (!texture || !Of(texture)->sdl || !argb) return false;
  RunPending(texture);  // the calls recorded so far show the old texels
  ++Of(texture)->version;
  Of(texture)->opaque =
      AllOpaque(argb, static_cast<size_t>(Of(texture)->width) * Of(texture)->height);
  return SDL_UpdateTexture(Of(texture)->sdl, nullptr, argb, Of(texture)->width * 4) == 0;
}

void SdlRenderer::DestroyTexture(Texture* texture) {
  if (!texture) return;
  // Waiting commands hold this pointer and would use it after the delete. The frames kept for
  // comparison may go on holding it, because Compare looks at serial and version and does not
  // follow the pointer.
  RunPending(texture);
  // Swap-remove from the list, keeping the moved texture's index right.
  Texture* last = textures_.back();
  // With textures A, B, C and A destroyed, C moves to slot 0 and takes index 0. When the texture
  // is itself the last one, both assignments change nothing and the pop removes it.
  textures_[Of(texture)->index] = last;
  Of(last)->index = Of(texture)->index;
  textures_.pop_back();
  if (Of(texture)->sdl) SDL_DestroyTexture(Of(texture)->sdl);
  delete Of(texture);
}

// A lost texture still answers with its size, which is kept apart from the SDL texture. Either
// output pointer may be null.
void SdlRenderer::TextureSize(const Texture* texture, int* width, int* height) const {
  if (width) *width = texture ? Of(texture)->width : 0;
  if (height) *height = texture ? Of(texture)->height : 0;
}

bool SdlRenderer::TextureLost(const Texture* texture) const {
  return texture == nullptr || Of(texture)->sdl == nullptr;
}

// Brings SDL's per-texture settings in line with the next draw, touching just what differs from
// the cached values. Going from 0xFFFFFFFF to 0x80FFFFFF, for example, sets the alpha to 128 and
// leaves the colour modulation alone. The texture must not be lost.
void SdlRenderer::ApplyTextureState(Texture* texture, uint32_t color, BlendMode blend,
                                    bool plainCopy) {
  if (Of(texture)->color != color) {
    if ((Of(texture)->color & 0x00FFFFFF) != (color & 0x00FFFFFF))
      SDL_SetTextureColorMod(Of(texture)->sdl, static_cast<Uint8>(color >> 16),
                             static_cast<Uint8>(color >> 8), static_cast<Uint8>(color));
    if ((Of(texture)->color >> 24) != (color >> 24))
      SDL_SetTextureAlphaMod(Of(texture)->sdl, static_cast<Uint8>(color >> 24));
    Of(texture)->color = color;
  }
  // An opaque picture copied at full opacity need not read what is under it: blending a texel
  // of alpha 255 gives the texel, so the same pixels for less work per pixel, where most of a
  // frame's cost is filling pixels.
  const SDL_BlendMode mode =
      plainCopy && blend == BlendMode::Alpha && Of(texture)->opaque && (color >> 24) == 0xFF
          ? SDL_BLENDMODE_NONE
          : ToSdl(blend);
  if (Of(texture)->blend != mode) {
    SDL_SetTextureBlendMode(Of(texture)->sdl, mode);
    Of(texture)->blend = mode;
  }
}

void SdlRenderer::SetDrawColor(uint32_t argb) {
  if (drawColor_ != static_cast<int64_t>(argb)) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
    drawColor_ = argb;
  }
}

void SdlRenderer::SetDrawBlend(BlendMode blend) {
  if (drawBlend_ != static_cast<int>(blend)) {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    drawBlend_ = static_cast<int>(blend);
  }
}

// Blend mode "none" has no value in BlendMode, so the cache marks it with a constant of its own; a
// later SetDrawBlend then sees a difference and sets SDL again.
void SdlRenderer::SetDrawBlendNone() {
  if (drawBlend_ != kDrawBlendNone) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    drawBlend_ = kDrawBlendNone;
  }
}

void SdlRenderer::DrawSprite(Texture* texture, const SpriteDraw& draw) {
  // A fully transparent sprite is dropped before recording, so moving one about does not make a
  // frame count as changed.
  if (!texture || !Of(texture)->sdl || (draw.color >> 24) == 0) return;
  if (Recording()) {
    Record(Command::Kind::Sprite, texture).sprite = draw;
    return;
  }
  DrawSpriteNow(texture, draw);
}

void SdlRenderer::DrawSpriteNow(Texture* texture, const SpriteDraw& draw) {
  if (!Of(texture)->sdl) return;  // lost after it was recorded
  SDL_Rect src{0, 0, Of(texture)->width, Of(texture)->height};
  // Both sides must be positive for the source rectangle to count; otherwise the whole texture is
  // drawn.
  if (draw.source.w > 0 && draw.source.h > 0) {
    src.x = static_cast<int>(std::lround(draw.source.x));
    src.y = static_cast<int>(std::lround(draw.source.y));
    src.w = static_cast<int>(std::lround(draw.source.w));
    src.h = static_cast<int>(std::lround(draw.source.h));
  }
  // The size comes from the rounded source: a source width of 10.4 at scale 2 draws 20 pixels
  // wide, not 20.8.
  SDL_FRect dst{draw.x, draw.y, src.w * draw.scaleX, src.h * draw.scaleY};
  float centreX = draw.centreX;
  float centreY = draw.centreY;
  int flip = SDL_FLIP_NONE;
  // A negative scale mirrors the sprite about its position.
  if (dst.w < 0) {
    // For a 32 pixel wide source at x = 100 and scaleX = -1, the width of -32 becomes 32 and x
    // becomes 68, so the sprite covers 68 to 100. The centre is relative to x, so it moves by 32
    // the other way and the pivot stays at the same place on screen.
    dst.w = -dst.w;
    dst.x -= dst.w;
    centreX += dst.w;
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (dst.h < 0) {
    dst.h = -dst.h;
    dst.y -= dst.h;
    centreY += dst.h;
    flip |= SDL_FLIP_VERTICAL;
  }
  const bool plainCopy = draw.rotation == 0 && flip == SDL_FLIP_NONE;
  ApplyTextureState(texture, draw.color, draw.blend, plainCopy);
  if (plainCopy) {
    SDL_RenderCopyF(renderer_, Of(texture)->sdl, &src, &dst);
    return;
  }
  const SDL_FPoint centre{centreX, centreY};
  SDL_RenderCopyExF(renderer_, Of(texture)->sdl, &src, &dst, draw.rotation * kDegreesPerRadian,
                    &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTriangles(Texture* texture, const Vertex* vertices, int count,
                                BlendMode blend) {
  if (!vertices || count < 3) return;
  // Passing a lost texture on as null would draw plain coloured triangles in its place, so the
  // call is dropped instead.
  if (texture && !Of(texture)->sdl) return;
  // Leftover vertices that make no whole triangle are cut off: 8 become 6. At least 3 remain after
  // the check above.
  count -= count % 3;
  if (Recording()) {
    RecordTriangles(texture, vertices, count, blend, false);
    return;
  }
  DrawTrianglesNow(texture, vertices, count, blend);
}

// Differs from DrawTriangles only in the flag put on the recorded command, which Compare reads.
// Drawn at once, the two are the same.
void SdlRenderer::DrawAmbientTriangles(Texture* texture, const Vertex* vertices, int count,
                                       BlendMode blend) {
  if (!vertices || count < 3) return;
  if (texture && !Of(texture)->sdl) return;
  count -= count % 3;
  if (Recording()) {
    RecordTriangles(texture, vertices, count, blend, true);
    return;
  }
  DrawTrianglesNow(texture, vertices, count, blend);
}

// Copies the vertices, so the caller may reuse its array at once. The command stores an index
// rather than a pointer because the shared vertex list may move in memory as it grows.
void SdlRenderer::RecordTriangles(Texture* texture, const Vertex* vertices, int count,
                                  BlendMode blend, bool ambient) {
  Command& command = Record(Command::Kind::Triangles, texture);
  command.blend = blend;
  command.firstVertex = frame_.vertices.size();
  command.vertexCount = count;
  command.ambient = ambient;
  frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + count);
}

void SdlRenderer::DrawTrianglesNow(Texture* texture, const Vertex* vertices, int count,
                                   BlendMode blend) {
  // Checked again because the texture may have been lost between recording and running.
  if (texture && !Of(texture)->sdl) return;
  // The buffer is a member so that its memory is reused from call to call.
  vertexBuffer_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    vertexBuffer_[i] = SDL_Vertex{{v.x, v.y}, ToColor(v.color), {v.u, v.v}};
  }
  if (texture) {
    // The vertex colours modulate; the texture's own modulation stays neutral.
    ApplyTextureState(texture, 0xFFFFFFFF, blend, false);
    SDL_RenderGeometry(renderer_, Of(texture)->sdl, vertexBuffer_.data(), count, nullptr, 0);
  } else {
    SetDrawBlend(blend);
    SDL_RenderGeometry(renderer_, nullptr, vertexBuffer_.data(), count, nullptr, 0);
  }
}

void SdlRenderer::FillRect(const RectF& rect, uint32_t argb, BlendMode blend) {
  if (rect.w <= 0 || rect.h <= 0) return;
  if (Recording()) {
    Command& command = Record(Command::Kind::Fill, nullptr);
    command.rect = rect;
    command.color = argb;
    command.blend = blend;
    return;
  }
  FillRectNow(rect, argb, blend);
}

void SdlRenderer::FillRectNow(const RectF& rect, uint32_t argb, BlendMode blend) {
  SetDrawColor(argb);
  // An opaque colour blended over anything gives that colour (SDL's fill blend is exact at
  // alpha 255), so it is filled without reading the pixels under it: a full-screen fade that
  // has covered the screen costs a plain fill instead of a blend of every pixel.
  if (blend == BlendMode::Alpha && (argb >> 24) == 0xFF)
    SetDrawBlendNone();
  else
    SetDrawBlend(blend);
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DimScreen(uint32_t argb) {
  const RectF screen{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
  // Set even when the call is drawn at once: EndFrame reads it to decide whether the next frame is
  // worth recording.
  frameDims_ = true;
  if (!Recording()) {
    FillRectNow(screen, argb, BlendMode::Alpha);
    return;
  }
  Command& command = Record(Command::Kind::Fill, nullptr);
  command.rect = screen;
  command.color = argb;
  command.blend = BlendMode::Alpha;
  // The mark by which RunDimmedStart finds the end of the part it can keep; an ordinary
  // full-screen fill does not carry it.
  command.dim = true;
}

void SdlRenderer::DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) {
  if (Recording()) {
    Command& command = Record(Command::Kind::Line, nullptr);
    // The rectangle serves as storage for the two end points here: w and h hold x2 and y2, not a
    // size. Run unpacks them the same way.
    command.rect = RectF{x1, y1, x2, y2};
    command.color = argb;
    return;
  }
  DrawLineNow(x1, y1, x2, y2, argb);
}

void SdlRenderer::DrawLineNow(float x1, float y1, float x2, float y2, uint32_t argb) {
  SetDrawColor(argb);
  SetDrawBlend(BlendMode::Alpha);
  SDL_RenderDrawLineF(renderer_, x1, y1, x2, y2);
}

void SdlRenderer::SetViewport(const RectF& rect) {
  // These two fields follow the caller's calls, not what SDL has been told so far. StartRecording
  // copies them, since a viewport set in one frame is still in force in the next.
  clipped_ = true;
  clip_ = rect;
  if (Recording()) {
    Record(Command::Kind::Viewport, nullptr).rect = rect;
    return;
  }
  SetViewportNow(rect);
}

void SdlRenderer::SetViewportNow(const RectF& rect) {
  if (offscreenRunning_) {
    ApplyClip(rect);
    return;
  }
  // Rounds outwards so that partly covered pixels are kept: x = 10.5 with w = 20 gives left 10 and
  // right 31, a clip 21 pixels wide. A negative size counts as zero.
  const int left = static_cast<int>(std::floor(rect.x));
  const int top = static_cast<int>(std::floor(rect.y));
  const int right = static_cast<int>(std::ceil(rect.x + (rect.w > 0 ? rect.w : 0)));
  const int bottom = static_cast<int>(std::ceil(rect.y + (rect.h > 0 ? rect.h : 0)));
  const SDL_Rect clip{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::ResetViewport() {
  clipped_ = false;
  if (Recording()) {
    Record(Command::Kind::NoViewport, nullptr);
    return;
  }
  ResetViewportNow();
}

void SdlRenderer::ResetViewportNow() {
  if (offscreenRunning_)
    ApplyClip(offscreenRegion_);
  else
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Clear(uint32_t argb) {
  if (Recording()) {
    Record(Command::Kind::Clear, nullptr).color = argb;
    return;
  }
  ClearNow(argb);
}

void SdlRenderer::ClearNow(uint32_t argb) {
  // SDL clears with the current draw colour, so it has to be set first. SDL's clear ignores the
  // clip rectangle.
  SetDrawColor(argb);
  SDL_RenderClear(renderer_);
}

// True when the picture on screen can stand for the recorded frame. Once some of the frame's calls
// have run (frameRun_), the drawing target no longer holds the shown picture, so the frame has to
// be presented.
bool SdlRenderer::MayKeepShownFrame() {
  if (!skipUnchanged_ || forceRedraw_ || frameRun_) return false;
  switch (frame_.Compare(shown_)) {
    case Difference::None:
      return true;
    case Difference::AmbientOnly: {
      const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
      // Half a refresh early still counts, so that the wait lands on the wanted refresh.
      return since + 0.5 * refreshSeconds_ < 1.0 / kAmbientPresentsPerSecond;
    }
    case Difference::Visible:
      break;
  }
  return false;
}

// Both paths end with EndFrame, which empties the recording; the skipped frame's calls are thus
// dropped without having run.
bool SdlRenderer::Present() {
  if (MayKeepShownFrame()) {
    ++counts_.skipped;
    EndFrame();
    WaitForNextRefresh();
    return !lossPending_;
  }
  RunPending(nullptr);
  SDL_RenderPresent(renderer_);
  ++counts_.presented;
  if (skipUnchanged_) {
    // The two clocks part after this: WaitForNextRefresh moves lastRefresh_ on with each skipped
    // frame, while lastPresent_ stays at the last real present, from which the ambient limit is
    // measured.
    lastRefresh_ = SDL_GetPerformanceCounter();
    lastPresent_ = lastRefresh_;
    // The frame just drawn becomes the one to compare with. This must come before EndFrame, which
    // clears frame_; the swap also hands the old lists over for reuse.
    std::swap(frame_, shown_);
    forceRedraw_ = false;
  }
  EndFrame();
  return !lossPending_;
}

void SdlRenderer::EndFrame() {
  // A frame that dims is likely followed by more (a box stays up for a while): the next one is
  // recorded so that the calls behind its dim can come from the kept picture. The picture is
  // let go with the first frame that does not dim.
  dimmedLastFrame_ = frameDims_;
  frameDims_ = false;
  if (!dimmedLastFrame_) {
    ReleaseDimTexture();
    dimmedStart_.Clear();
  }
  StartRecording();
  frameRun_ = false;
}

void SdlRenderer::SetSkipUnchangedFrames(bool skip) {
  if (skip == skipUnchanged_) return;
  // Calls recorded so far must run before StartRecording below empties the list.
  RunPending(nullptr);
  skipUnchanged_ = skip;
  shown_.Clear();
  StartRecording();
  // shown_ was just emptied and says nothing about the screen, so the next frame must be drawn
  // whatever it holds. This also covers calls that have already run, whose frameRun_ mark is
  // cleared here.
  forceRedraw_ = true;
  frameRun_ = false;
  if (!skip) return;
  // One refresh of the window's display (60 Hz when it does not say).
  SDL_DisplayMode mode;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    refreshSeconds_ = 1.0 / mode.refresh_rate;
  lastRefresh_ = SDL_GetPerformanceCounter();
  lastPresent_ = lastRefresh_;
}

void SdlRenderer::StartRecording() {
  frame_.Clear();
  pendingFrom_ = 0;
  frame_.startClipped = clipped_;
  frame_.startClip = clip_;
}

void SdlRenderer::Frame::Clear() {
  commands.clear();
  vertices.clear();
}

// Copies the first `count` commands, which must exist in `from`, with the vertices they use.
// Vertices are appended in call order, so a prefix of the list is enough: triangles at 0 with 6
// vertices and at 6 with 3 need the first 9. The stored indices stay right because the prefix
// starts at 0.
void SdlRenderer::Frame::CopyStart(const Frame& from, size_t count) {
  commands.assign(from.commands.begin(),
                  from.commands.begin() + static_cast<std::ptrdiff_t>(count));
  size_t vertexEnd = 0;
  for (const Command& command : commands)
    if (command.kind == Command::Kind::Triangles)
      vertexEnd = std::max(vertexEnd, command.firstVertex + command.vertexCount);
  vertices.assign(from.vertices.begin(),
                  from.vertices.begin() + static_cast<std::ptrdiff_t>(vertexEnd));
  startClipped = from.startClipped;
  startClip = from.startClip;
}

SdlRenderer::Difference SdlRenderer::Frame::Compare(const Frame& other) const {
  if (commands.size() != other.commands.size()) return Difference::Visible;
  return Compare(other, commands.size());
}

// Compares the first `count` calls and the viewport they start with. Fields that a kind of command
// does not use keep their initial values on both sides, so one test serves for all kinds.
SdlRenderer::Difference SdlRenderer::Frame::Compare(const Frame& other, size_t count) const {
  if (commands.size() < count || other.commands.size() < count ||
      startClipped != other.startClipped || (startClipped && !(startClip == other.startClip)))
    return Difference::Visible;
  Difference found = Difference::None;
  for (size_t i = 0; i < count; ++i) {
    const Command& a = commands[i];
    const Command& b = other.commands[i];
    if (a.kind != b.kind || a.serial != b.serial || a.version != b.version ||
        !(a.sprite == b.sprite) || !(a.rect == b.rect) || a.color != b.color ||
        a.blend != b.blend || a.ambient != b.ambient || a.dim != b.dim)
      return Difference::Visible;
    if (a.kind != Command::Kind::Triangles) continue;
    // firstVertex is left out of the comparison on purpose: if an earlier ambient call has 6
    // vertices now and had 9 before, the same later triangles start at different places. The count
    // is tested first so that std::equal does not read past the other list.
    const bool same =
        a.vertexCount == b.vertexCount &&
        std::equal(vertices.begin() + static_cast<std::ptrdiff_t>(a.firstVertex),
                   vertices.begin() + static_cast<std::ptrdiff_t>(a.firstVertex + a.vertexCount),
                   other.vertices.begin() + static_cast<std::ptrdiff_t>(b.firstVertex), SameVertex);
    if (same) continue;
    if (!a.ambient) return Difference::Visible;
    // The scan goes on, since a later call may still differ visibly and that outranks an ambient
    // difference.
    found = Difference::AmbientOnly;
  }
  return found;
}

// The reference returned is good until the next Record, when the list may move. Serial and version
// are taken now, so they describe the texture as it was when the call was made.
SdlRenderer::Command& SdlRenderer::Record(Command::Kind kind, Texture* texture) {
  Command& command = frame_.commands.emplace_back();
  command.kind = kind;
  command.texture = texture;
  if (texture) {
    command.serial = Of(texture)->serial;
    command.version = Of(texture)->version;
  }
  return command;
}

// Runs the waiting commands: all of them for null, otherwise only if one of them draws `texture`.
// Even then the whole list runs, because drawing part of it would change the order. pendingFrom_
// marks the first command not yet run, so calls made afterwards are run by a later RunPending
// without repeating the earlier ones.
void SdlRenderer::RunPending(const Texture* texture) {
  if (!Recording() || pendingFrom_ == frame_.commands.size()) return;
  if (texture) {
    bool drawn = false;
    for (size_t i = pendingFrom_; i < frame_.commands.size() && !drawn; ++i)
      drawn = frame_.commands[i].texture == texture;
    if (!drawn) return;
  }
  // The state SDL keeps between frames may be the start of a skipped frame's; set it again.
  if (pendingFrom_ == 0) {
    ApplyStartViewport();
    pendingFrom_ = RunDimmedStart();
  }
  for (size_t i = pendingFrom_; i < frame_.commands.size(); ++i) Run(frame_.commands[i]);
  pendingFrom_ = frame_.commands.size();
  frameRun_ = true;
}

void SdlRenderer::ApplyStartViewport() {
  if (frame_.startClipped)
    SetViewportNow(frame_.startClip);
  else
    ResetViewportNow();
}

// Runs the calls up to the last dim, or copies their kept result, and returns how many it dealt
// with; the caller runs the rest. For Clear, Sprite, Dim, Sprite that is 3. The first such
// recorded frame runs normally and is remembered, an equal second one is drawn into the texture
// and copied, and a third is only copied. An ambient difference also counts as a change here.
size_t SdlRenderer::RunDimmedStart() {
  const std::vector<Command>& commands = frame_.commands;
  size_t count = 0;  // the calls up to and with the last dim
  for (size_t i = commands.size(); i-- > 0;) {
    if (commands[i].dim) {
      count = i + 1;
      break;
    }
  }
  if (count == 0) return 0;
  // Only a frame that starts with a Clear is wholly made by its calls; one that does not
  // shows what the frame before left, which only the screen has.
  const bool same = commands[0].kind == Command::Kind::Clear &&
                    dimmedStart_.commands.size() == count &&
                    frame_.Compare(dimmedStart_, count) == Difference::None;
  SDL_Texture* kept = same ? DimTexture() : nullptr;
  if (kept && !dimKept_) {
    // The same calls two frames running: drawn once more, into the texture, and from then on
    // copied from it while they stay the same. (Drawing into a texture resets the viewport.)
    if (SDL_SetRenderTarget(renderer_, kept) == 0) {
      ApplyStartViewport();
      for (size_t i = 0; i < count; ++i) Run(commands[i]);
      SDL_SetRenderTarget(renderer_, nullptr);
      dimKept_ = true;
    } else {
      LogMessage("Drawing into a texture failed: %s", SDL_GetError());
      ReleaseDimTexture();
      // Remembered so that a renderer which fails once is not asked again in each dimmed frame;
      // the calls are then run on the screen below.
      dimUnavailable_ = true;
      kept = nullptr;
    }
  }
  if (!kept) {
    for (size_t i = 0; i < count; ++i) Run(commands[i]);
    // dimKept_ may be true only while the texture shows exactly the calls in dimmedStart_, so
    // replacing the one resets the other.
    dimmedStart_.CopyStart(frame_, count);
    dimKept_ = false;
    return count;
  }
  // A clip left in force would cut the copy, which has to cover the whole screen.
  ResetViewportNow();
  SDL_RenderCopy(renderer_, kept, nullptr, nullptr);
  // The viewport as those calls left it.
  bool clipped = frame_.startClipped;
  RectF clip = frame_.startClip;
  for (size_t i = 0; i < count; ++i) {
    if (commands[i].kind == Command::Kind::Viewport) {
      clipped = true;
      clip = commands[i].rect;
    } else if (commands[i].kind == Command::Kind::NoViewport) {
      clipped = false;
    }
  }
  // An unclipped result needs no call, as the viewport was reset before the copy.
  if (clipped) SetViewportNow(clip);
  return count;
}

// Returns the texture for the kept picture, or null when it cannot be used. The output must be
// exactly 1024 x 768, so that the copy matches pixel for pixel; at another size drawing into the
// texture and scaling it would not give the same picture. A size change also drops the old
// texture.
SDL_Texture* SdlRenderer::DimTexture() {
  int w = 0, h = 0;
  if (dimUnavailable_ || !SDL_RenderTargetSupported(renderer_) ||
      SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != kWidth || h != kHeight) {
    ReleaseDimTexture();
    return nullptr;
  }
  if (dimTexture_) return dimTexture_;
  dimTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kWidth, kHeight);
  if (!dimTexture_) {
    dimUnavailable_ = true;
    return nullptr;
  }
  // Copied whole over the screen, alpha channel and all, as the calls would leave the screen.
  SDL_SetTextureBlendMode(dimTexture_, SDL_BLENDMODE_NONE);
  dimKept_ = false;
  return dimTexture_;
}

void SdlRenderer::ReleaseDimTexture() {
  if (dimTexture_) SDL_DestroyTexture(dimTexture_);
  dimTexture_ = nullptr;
  dimKept_ = false;
}

// Vertices are looked up in frame_, so the command must belong to frame_ and not to shown_ or
// dimmedStart_.
void SdlRenderer::Run(const Command& command) {
  // After an offscreen pass has failed to start, its calls would land on the screen; they are
  // passed over until the command that ends the pass.
  if (offscreenFailed_ && command.kind != Command::Kind::OffscreenEnd) return;
  switch (command.kind) {
    case Command::Kind::Sprite:
      DrawSpriteNow(command.texture, command.sprite);
      break;
    case Command::Kind::Triangles:
      DrawTrianglesNow(command.texture, frame_.vertices.data() + command.firstVertex,
                       command.vertexCount, command.blend);
      break;
    case Command::Kind::Fill:
      FillRectNow(command.rect, command.color, command.blend);
      break;
    case Command::Kind::Line:
      DrawLineNow(command.rect.x, command.rect.y, command.rect.w, command.rect.h, command.color);
      break;
    case Command::Kind::Viewport:
      SetViewportNow(command.rect);
      break;
    case Command::Kind::NoViewport:
      ResetViewportNow();
      break;
    case Command::Kind::Clear:
      ClearNow(command.color);
      break;
    case Command::Kind::OffscreenBegin:
      BeginOffscreenNow(command.texture, command.rect);
      break;
    case Command::Kind::OffscreenEnd:
      EndOffscreenNow(command.color != 0, command.rect);
      break;
  }
}

// Stands in for the wait of a real present when a frame is skipped. SDL_Delay takes whole
// milliseconds, so a wait of 16.6 ms asks for 16.
void SdlRenderer::WaitForNextRefresh() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t period = static_cast<uint64_t>(refreshSeconds_ * frequency);
  const uint64_t due = lastRefresh_ + period;
  uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    SDL_Delay(static_cast<Uint32>(static_cast<double>(due - now) * 1000.0 / frequency));
    now = SDL_GetPerformanceCounter();
  }
  // Keep the cadence of refreshes; start it again from now after a long stall.
  lastRefresh_ = now > due + period ? now : due;
}

// Frees the SDL textures but keeps the objects and their places in textures_, so pointers held by
// the game and by recorded commands stay valid and draw nothing. The kept dim picture goes too,
// along with the calls it was compared against.
void SdlRenderer::LoseAllTextures() {
  forceRedraw_ = true;
  ReleaseDimTexture();
  dimmedStart_.Clear();
  for (Texture* texture : textures_) {
    if (Of(texture)->sdl) SDL_DestroyTexture(Of(texture)->sdl);
    Of(texture)->sdl = nullptr;
  }
  lossPending_ = true;
}

bool SdlRenderer::ReadPixels(std::vector<uint32_t>* argb) {
  if (!argb) return false;
  argb->assign(static_cast<size_t>(kWidth) * kHeight, 0);
  // Calls still waiting belong in the picture. Running them also sets frameRun_, so the frame will
  // be presented.
  RunPending(nullptr);
  if (surface_) {
    // Headless: the drawing surface is the picture, once the queued commands have run.
    SDL_RenderFlush(renderer_);
    // Copied row by row because the surface's pitch may be larger than the 4096 bytes of a row.
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(
          argb->data() + static_cast<size_t>(y) * kWidth,
          static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
          kWidth * 4);
  } else {
    // A window: read the letterboxed picture at output resolution and scale it back.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // At a scale of 1.5 the picture read is 1536 x 1152.
    const int w = static_cast<int>(std::floor(kWidth * scaleX));
    const int h = static_cast<int>(std::floor(kHeight * scaleY));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Wraps the caller's vector without copying, so the scaled blit writes straight into it and
    // freeing the surface leaves the pixels in place.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(argb->data(), kWidth, kHeight, 32,
                                                          kWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    bool ok = read && out &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels,
                                   read->pitch) == 0;
    if (ok) {
      // Without this the blit would blend by the alpha read from the screen instead of copying the
      // colours.
      SDL_SetSurfaceBlendMode(read, SDL_BLENDMODE_NONE);
      ok = SDL_BlitScaled(read, nullptr, out, nullptr) == 0;
    }
    if (!ok) LogMessage("Reading the screen failed: %s", SDL_GetError());
    if (read) SDL_FreeSurface(read);
    if (out) SDL_FreeSurface(out);
    if (!ok) return false;
  }
  for (uint32_t& pixel : *argb) pixel |= 0xFF000000u;
  return true;
}

// The PNG is 1024 x 768 whatever the window's size, since ReadPixels scales the picture back.
bool SdlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<uint32_t> pixels;
  if (!ReadPixels(&pixels)) return false;
  return EncodePng(path, kWidth, kHeight, pixels.data());
}
