// 2D drawing on the fixed 1024 x 768 logical screen.
//
// The game draws with a small set of operations: textured sprites (position, scale, roll
// rotation about a centre, colour and opacity), textured or plain triangles with per-vertex
// colour, filled rectangles and lines, a clip viewport, alpha or additive blending, clear and
// present. The SDL renderer does the work: GPU when there is one, software otherwise, and the
// software renderer on an in-memory surface in headless runs, so tests and screenshots take
// the same path as play.
//
// Ownership: the Renderer owns every Texture it creates until DestroyTexture or its own
// destruction (which destroys the remaining ones: pointers held then dangle). Textures do not
// survive a device reset (see Window::PollEvent): a lost texture keeps its pointer, reports
// TextureLost and draws nothing; the game destroys it in ReleaseAllDeviceObjects and creates
// it again from its own pixels. Drawing calls never fail loudly: a null or lost texture, an
// empty rectangle or a bad vertex count draws nothing.
//
// Costs: sprites without rotation or mirroring take SDL's plain copy path; colour, opacity
// and blend mode are only passed to SDL when they change for a texture, so drawing many
// sprites of one texture costs little more than the copies themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Texture;  // opaque; created and destroyed by the Renderer

enum class TextureFilter { Point, Linear };
enum class BlendMode { Alpha, Additive };

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

// One sprite draw. The source rectangle is in texel units (w = 0 means the whole texture).
// The destination is `position` plus the source size times `scaleX`/`scaleY`; `rotation`
// (radians, clockwise on screen) turns it about `centre`, given in destination pixels
// relative to `position`. `color` is ARGB: its RGB modulates the texels and its alpha is the
// opacity (0 to 255).
struct SpriteDraw {
  RectF source;
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float centreX = 0, centreY = 0;
  uint32_t color = 0xFFFFFFFF;
  BlendMode blend = BlendMode::Alpha;
};

// A vertex of a textured triangle: logical position, ARGB colour, texture coordinates 0..1.
struct Vertex {
  float x, y;
  uint32_t color;
  float u, v;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // A texture of w x h pixels from ARGB (0xAARRGGBB) rows (null `argb`: fully transparent),
  // or null when the size is zero, larger than MaxTextureSize(), or the renderer refuses it
  // (logged).
  virtual Texture* CreateTexture(int width, int height, const uint32_t* argb,
                                 TextureFilter filter) = 0;
  // Replaces the texels of the whole texture. False when the texture is null.
  virtual bool UpdateTexture(Texture* texture, const uint32_t* argb) = 0;
  virtual void DestroyTexture(Texture* texture) = 0;  // null is ignored
  virtual void TextureSize(const Texture* texture, int* width, int* height) const = 0;
  // Largest texture side the renderer accepts (8192 when it states no limit).
  virtual int MaxTextureSize() const = 0;
  // True for a null texture or one lost in a device reset (it draws nothing).
  virtual bool TextureLost(const Texture* texture) const = 0;

  virtual void DrawSprite(Texture* texture, const SpriteDraw& draw) = 0;
  // `count` vertices, three per triangle; a null texture draws plain coloured triangles.
  virtual void DrawTriangles(Texture* texture, const Vertex* vertices, int count,
                             BlendMode blend) = 0;
  // DrawTriangles for a slow ambient effect (dust in the light, points that fade and sway by a
  // few pixels a second): its picture changes a little every frame. Drawn at once like any
  // call; skipping unchanged frames (below), a frame whose only differences from the one on
  // screen are in such calls is presented at most kAmbientPresentsPerSecond times a second.
  static constexpr int kAmbientPresentsPerSecond = 3;
  virtual void DrawAmbientTriangles(Texture* texture, const Vertex* vertices, int count,
                                    BlendMode blend) {
    DrawTriangles(texture, vertices, count, blend);
  }
  virtual void FillRect(const RectF& rect, uint32_t argb, BlendMode blend = BlendMode::Alpha) = 0;
  // A translucent colour over the whole screen and everything drawn before it this frame (the
  // backdrop of a modal box, a fade): the pixels of FillRect(the screen, argb). While the calls
  // before it are the same as in the frame before (every call, texture content, vertex and
  // viewport, the frame starting with a Clear), the renderer may show the dimmed picture it
  // kept instead of drawing them again; any difference draws them anew.
  virtual void DimScreen(uint32_t argb) {
    FillRect(RectF{0, 0, 1024, 768}, argb, BlendMode::Alpha);
  }
  virtual void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb) = 0;

  // Clips every later draw to `rect` (logical pixels); ResetViewport draws on the whole screen.
  virtual void SetViewport(const RectF& rect) = 0;
  virtual void ResetViewport() = 0;

  // Drawing off the screen, for a magnifier: the calls between BeginOffscreen and
  // EndOffscreen draw into `target` instead of the screen, at the same logical coordinates,
  // clipped to `region` (a SetViewport between them is narrowed to it, ResetViewport
  // gives it); the region is first filled with opaque black. EndOffscreen draws on the
  // screen again with the viewport in force before BeginOffscreen. `target` is made by
  // CreateTargetTexture at the logical screen's size and drawn like any texture, as an
  // opaque one (copies of it may skip blending): only the region of the last pass is to be
  // drawn from, the rest of it is undefined. A renderer that cannot draw into
  // textures makes no target (null) and BeginOffscreen then answers false: nothing is to be
  // drawn for it, and EndOffscreen is still to be called. While calls are recorded (see
  // SetSkipUnchangedFrames) a target that fails when they run takes nothing, and the
  // screen nothing of what was meant for it.
  virtual Texture* CreateTargetTexture(int width, int height) {
    (void)width;
    (void)height;
    return nullptr;
  }
  virtual bool BeginOffscreen(Texture* target, const RectF& region) {
    (void)target;
    (void)region;
    return false;
  }
  virtual void EndOffscreen() {}

  // Fills the whole screen, ignoring the viewport.
  virtual void Clear(uint32_t argb) = 0;
  // Shows the frame. Returns false while the device is lost: from a reset until its
  // DeviceReset event has been taken from the window (the frame may have missed textures).
  virtual bool Present() = 0;

  // The picture at 1024 x 768 as ARGB rows, alpha always 255. Headless: the drawing surface,
  // so after Present it is the last finished frame. In a window the picture is read back
  // from the display at output size and scaled: call it before Present (slow; screenshots
  // and tests only). False (logged) when it cannot be read.
  virtual bool ReadPixels(std::vector<uint32_t>* argb) = 0;
  // The last frame as a PNG file. False (logged) when it cannot be written.
  virtual bool SaveScreenshot(const std::string& path) = 0;

  // Presenting only changed frames (a window turns it on; off by default and headless).
  // While on, the drawing calls of a frame (Clear to Present) are recorded, not run. Present
  // compares the frame with the one before: each call with its texture's identity and content
  // version (UpdateTexture makes a new version), rectangles, colours, angles, vertices, blend
  // and viewport. Equal, and no redraw forced: nothing is drawn or presented, so the display
  // keeps the same picture, and Present waits until one display refresh after the previous
  // present, as a present waiting for the display would, so the frame loop keeps its rate
  // without spinning. Otherwise the calls run in order and the frame is presented. The calls
  // of a frame run at once, before the change, when a texture they draw is updated or
  // destroyed, and before ReadPixels; such a frame is always presented. A frame that differs
  // only in ambient triangles (DrawAmbientTriangles) is neither drawn nor presented until
  // 1 / kAmbientPresentsPerSecond seconds have passed since the last present; it is compared
  // with the frame on screen, so slow changes add up until they show.
  virtual void SetSkipUnchangedFrames(bool skip) { (void)skip; }
  // The next Present draws and presents even an unchanged frame (the window was uncovered,
  // resized or moved; a device reset forces it by itself).
  virtual void ForceRedraw() {}
  struct PresentCounts {
    long long presented = 0;  // frames drawn and presented
    long long skipped = 0;    // unchanged frames neither drawn nor presented
  };
  // Counts since the renderer was made.
  virtual PresentCounts Presents() const { return {}; }
};
