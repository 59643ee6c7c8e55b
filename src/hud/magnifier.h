// The magnifier: a round lens that shows the picture under the cursor twice as large.
//
// An assist (base/player_options.h, "Magnifier"): while it is on, in a level or mini-game the
// player calls the lens up with its key (Z toggles it), a controller button (the right
// stick's click, held) or the sidebar's lens button (toggles it). The lens is centred on the
// cursor, so the point under its centre is the cursor's own: clicks, the cursor's snapping
// and every hit test are those of the game without the lens. It hides while a box is up.
//
// The lens shows what the frame drew, not the raw pictures: the frame's own drawing of the
// scene, the dialogue bar and the screen (with its sidebar) is run a second time into a
// target texture, clipped to the square under the lens (Renderer::BeginOffscreen), and that
// square is drawn scaled into a disc with a thin rim in the boxes' colours. So a hidden item
// stays hidden in it, and the cost is one more drawing of that square. Pictures that follow
// the cursor (a held tool, a carried icon) are left out of that second drawing
// (InLensPass), so the lens never covers what it magnifies with them.
//
// One instance, made by the frame table (app/game_pieces.cpp), which points `magnifier` at it
// and draws it after the boxes and before the cursor. Its target texture is released before a
// device reset and made again at the next draw.
#pragma once

#include <functional>
#include <vector>

#include "platform/renderer.h"

// Where the lens stands and what it shows.
struct Lens {
  float centreX = 0, centreY = 0;
  RectF source;  // the square of the screen it magnifies, inside the screen
};

// The lens's disc as the renderer draws it from the target texture: scaled copies of
// rectangles, and the triangles of their rounded ends.
struct LensDisc {
  std::vector<SpriteDraw> strips;
  std::vector<Vertex> ends;
};

class Magnifier {
 public:
  static constexpr float kRadius = 100.0f;  // the lens is 200 pixels across
  static constexpr float kZoom = 2.0f;
  static constexpr float kRim = 4.0f;  // the rim's width outside the radius
  static constexpr int kSegments = 64;
  static constexpr int kStrips = 25;  // the disc's horizontal strips

  Magnifier() = default;
  ~Magnifier();  // destroys the target
  Magnifier(const Magnifier&) = delete;
  Magnifier& operator=(const Magnifier&) = delete;

  // The assist is on and a level or mini-game is current (a screen with a sidebar).
  static bool Available();
  // The lens shows: available, called up (toggled or held) and no box up.
  bool Shown() const;
  // The key and the sidebar's button toggle it; the controller button holds it. Both are
  // ignored (false) while the lens is not available.
  bool Toggle();
  bool Hold(bool down);
  bool Toggled() const { return toggled; }

  // The lens centred at (x, y).
  static Lens LensAt(float x, float y);
  // The textured disc for `lens`, in horizontal strips (for a target texture of the screen's
  // size), and its rim (plain triangles).
  static LensDisc DiscPieces(const Lens& lens);
  static std::vector<Vertex> RimVertices(const Lens& lens);

  // Draws the lens at the cursor when it shows: `drawFrame` draws the frame's pictures again
  // (into the target texture).
  void Draw(const std::function<void()>& drawFrame);
  void ReleaseDeviceObjects();

 private:
  bool toggled = false;
  bool held = false;
  Texture* target = nullptr;
};

// The game's magnifier, or null (then no key or button calls a lens up).
extern Magnifier* magnifier;

// True while the lens draws the frame again: pictures that follow the cursor stay out of it.
bool InLensPass();
