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
  void DrawAmbientTriangles(Texture* texture, const Vertex* vertices, int count,
                            BlendMode blend) override;
  void FillRect(const RectF& rect, uint32_t argb, BlendMode blend) override;
  void DimScreen(uint32_t argb) override;
  void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) override;

  void SetViewport(const RectF& rect) override;
  void ResetViewport() override;

  // Offscreen passes (sdl_renderer_offscreen.cpp).
  Texture* CreateTargetTexture(int width, int height) override;
  bool BeginOffscreen(Texture* target, const RectF& region) override;
  void EndOffscreen() override;

  void Clear(uint32_t argb) override;
  bool Present() override;

  bool ReadPixels(std::vector<uint32_t>* argb) override;
  bool SaveScreenshot(const std::string& path) override;

  void SetSkipUnchangedFrames(bool skip) override;
  void ForceRedraw() override { forceRedraw_ = true; }
  PresentCounts Presents() const override { return counts_; }

  // Destroys the SDL side of every texture and marks it lost; Present fails until the loss
  // has been reported (DeviceLossReported).
  void LoseAllTextures();
  // The DeviceReset event for the last loss has reached the game.
  void DeviceLossReported() { lossPending_ = false; }

  SDL_Renderer* Sdl() const { return renderer_; }

 private:
  // One recorded drawing call; `texture` is only followed while its frame is drawn, frames
  // are compared by `serial` and `version`.
  struct Command {
    // OffscreenEnd: `color` 1 when the viewport in `rect` is to be set again, 0 for none.
    enum class Kind {
      Sprite,
      Triangles,
      Fill,
      Line,
      Viewport,
      NoViewport,
      Clear,
      OffscreenBegin,
      OffscreenEnd
    };
    Kind kind = Kind::Clear;
    Texture* texture = nullptr;
    uint64_t serial = 0;  // 0: no texture
    uint64_t version = 0;
    SpriteDraw sprite;  // Sprite
    RectF rect;         // Fill, Viewport; Line: x1, y1 in x, y and x2, y2 in w, h
    uint32_t color = 0;
    BlendMode blend = BlendMode::Alpha;
    size_t firstVertex = 0;  // Triangles: into the frame's vertices
    int vertexCount = 0;
    bool ambient = false;  // Triangles from DrawAmbientTriangles
    bool dim = false;      // Fill from DimScreen
  };
  // How a frame differs from another.
  enum class Difference { None, AmbientOnly, Visible };
  // The calls of one frame.
  struct Frame {
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    bool startClipped = false;  // the viewport in force when the frame began
    RectF startClip;
    void Clear();
    // How the first `count` calls differ from `other`'s (which has `count` calls or more).
    Difference Compare(const Frame& other, size_t count) const;
    Difference Compare(const Frame& other) const;
    // The first `count` calls (and their vertices) of `from`.
    void CopyStart(const Frame& from, size_t count);
  };

  // Calls are recorded while skipping unchanged frames, and for one frame after a frame that
  // dimmed the screen (see RunDimmedStart).
  bool Recording() const { return skipUnchanged_ || dimmedLastFrame_; }
  Command& Record(Command::Kind kind, Texture* texture);
  void RecordTriangles(Texture* texture, const Vertex* vertices, int count, BlendMode blend,
                       bool ambient);
  // True when an unchanged or only slowly changing frame need not be presented yet.
  bool MayKeepShownFrame();
  // Runs the recorded calls not run yet; `texture` non-null: only when one of them draws it.
  void RunPending(const Texture* texture);
  // Runs the frame's calls up to its last DimScreen, from the dimmed picture kept from the
  // frame before when they are the same; returns how many calls ran (0: none, they run as
  // usual).
  size_t RunDimmedStart();
  // The texture the dimmed picture is kept in, made at first use; null when the renderer
  // cannot draw into a texture or its output is not 1024 x 768 (a scaled window).
  SDL_Texture* DimTexture();
  void ReleaseDimTexture();
  // Empties the frame being recorded and notes the viewport it starts with.
  void StartRecording();
  // After a frame is presented or skipped: notes whether it dimmed, starts the next.
  void EndFrame();
  // Sets the viewport in force when the frame being recorded began.
  void ApplyStartViewport();
  void Run(const Command& command);
  void WaitForNextRefresh();

  void DrawSpriteNow(Texture* texture, const SpriteDraw& draw);
  void DrawTrianglesNow(Texture* texture, const Vertex* vertices, int count, BlendMode blend);
  void FillRectNow(const RectF& rect, uint32_t argb, BlendMode blend);
  void DrawLineNow(float x1, float y1, float x2, float y2, uint32_t argb);
  void SetViewportNow(const RectF& rect);
  void ResetViewportNow();
  void ClearNow(uint32_t argb);
  // False when the target cannot be drawn into: the pass then takes nothing.
  bool BeginOffscreenNow(Texture* target, const RectF& region);
  void EndOffscreenNow(bool clipped, const RectF& clip);
  // The clip rectangle for `rect`, within the offscreen region during a pass.
  void ApplyClip(const RectF& rect);

  void SetDrawColor(uint32_t argb);
  void SetDrawBlend(BlendMode blend);
  void SetDrawBlendNone();  // plain writes, for opaque fills
  // `plainCopy`: an unrotated, unmirrored sprite (an opaque one may then skip blending).
  void ApplyTextureState(Texture* texture, uint32_t color, BlendMode blend, bool plainCopy);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::vector<Texture*> textures_;
  std::vector<SDL_Vertex> vertexBuffer_;
  int maxTextureSize_ = 8192;
  bool lossPending_ = false;
  // Cached renderer draw state (SDL_SetRenderDraw*); -1 means unknown.
  static constexpr int kDrawBlendNone = 100;  // drawBlend_ beside the BlendMode values
  int64_t drawColor_ = -1;
  int drawBlend_ = -1;
  uint64_t nextSerial_ = 1;

  // Presenting only changed frames.
  bool skipUnchanged_ = false;
  bool forceRedraw_ = true;  // the first frame is always shown
  bool frameRun_ = false;    // some of this frame's calls already ran
  size_t pendingFrom_ = 0;   // first recorded call of this frame not run yet
  Frame frame_;              // being recorded
  Frame shown_;              // the last frame presented (or found equal to it)
  bool clipped_ = false;     // the viewport as the game last set it
  RectF clip_;
  PresentCounts counts_;

  // The offscreen pass being recorded or drawn.
  bool offscreenOpen_ = false;  // between BeginOffscreen and EndOffscreen (as called)
  bool savedClipped_ = false;   // the viewport as the game had set it before the pass
  RectF savedClip_;
  bool offscreenRunning_ = false;  // drawing into the target now
  bool offscreenFailed_ = false;   // the pass could not start: its calls are dropped
  RectF offscreenRegion_;
  SDL_Texture* offscreenPrevious_ = nullptr;  // the target before the pass (null: the screen)
  bool offscreenFailureLogged_ = false;

  // The picture kept for dimmed frames.
  bool frameDims_ = false;        // the frame being drawn calls DimScreen
  bool dimmedLastFrame_ = false;  // the last frame presented did
  Frame dimmedStart_;             // the calls up to the last dim of the last dimmed frame
  bool dimKept_ = false;          // dimTexture_ holds the picture of dimmedStart_
  SDL_Texture* dimTexture_ = nullptr;
  bool dimUnavailable_ = false;  // the renderer could not make dimTexture_
  uint64_t lastRefresh_ = 0;     // performance counter at the last present or wait
  uint64_t lastPresent_ = 0;     // performance counter at the last present
  double refreshSeconds_ = 1.0 / 60;
};
