#include "hud/magnifier.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "base/player_options.h"
#include "hud/level_view.h"
#include "platform/device.h"
#include "ui/boxes/box_manager.h"
#include "ui/shapes.h"

Magnifier* magnifier = nullptr;

namespace {

bool lensPass = false;

// The rim: the boxes' white edge with their dark teal outside it and a pale line inside.
constexpr uint32_t kRimWhite = 0xFFF7FCFBu;
constexpr uint32_t kRimOuter = 0xFF1B5760u;
constexpr uint32_t kRimInner = 0x998FD3CFu;

}  // namespace

Magnifier::~Magnifier() { ReleaseDeviceObjects(); }

bool Magnifier::Available() {
  return assists.magnifier && currentLevelView && currentLevelView->HasSidebar();
}

bool Magnifier::Shown() const { return Available() && (toggled || held) && !BoxUp(); }

bool Magnifier::Toggle() {
  if (!Available()) {
    toggled = false;
    return false;
  }
  toggled = !toggled;
  return true;
}

bool Magnifier::Hold(bool down) {
  held = down && Available();
  return Available();
}

Lens Magnifier::LensAt(float x, float y) {
  Lens lens;
  lens.centreX = x;
  lens.centreY = y;
  const float half = kRadius / kZoom;
  const float left = std::max(0.0f, x - half), top = std::max(0.0f, y - half);
  const float right = std::min(static_cast<float>(kScreenWidth), x + half);
  const float bottom = std::min(static_cast<float>(kScreenHeight), y + half);
  lens.source = RectF{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
  return lens;
}

LensDisc Magnifier::DiscPieces(const Lens& lens) {
  // Each point of the disc shows the screen point kZoom times nearer the centre; a point
  // whose source lies off the screen shows the screen's edge.
  auto at = [&lens](float dx, float dy) {
    const float sx = std::clamp(lens.centreX + dx / kZoom, 0.0f, static_cast<float>(kScreenWidth));
    const float sy = std::clamp(lens.centreY + dy / kZoom, 0.0f, static_cast<float>(kScreenHeight));
    return Vertex{lens.centreX + dx, lens.centreY + dy, 0xFFFFFFFFu, sx / kScreenWidth,
                  sy / kScreenHeight};
  };
  // Horizontal strips between two chords. Most of a strip is a rectangle, copied scaled (the
  // renderer's fastest way); only its two ends, where the circle bends, are triangles, small
  // ones, since a triangle costs the walk of its whole bounding box.
  LensDisc disc;
  auto halfWidth = [](float y) { return std::sqrt(std::max(0.0f, kRadius * kRadius - y * y)); };
  for (int i = 0; i < kStrips; ++i) {
    const float y0 = -kRadius + 2.0f * kRadius * static_cast<float>(i) / kStrips;
    const float y1 = -kRadius + 2.0f * kRadius * static_cast<float>(i + 1) / kStrips;
    const float w0 = halfWidth(y0), w1 = halfWidth(y1);
    // The rectangle's half width in whole source pixels.
    const float inner = std::floor(std::min(w0, w1) / kZoom) * kZoom;
    if (inner > 0.0f) {
      SpriteDraw strip;
      strip.source = {lens.centreX - inner / kZoom, lens.centreY + y0 / kZoom, 2.0f * inner / kZoom,
                      (y1 - y0) / kZoom};
      strip.x = lens.centreX - inner;
      strip.y = lens.centreY + y0;
      strip.scaleX = strip.scaleY = kZoom;
      disc.strips.push_back(strip);
    }
    for (const float side : {-1.0f, 1.0f}) {
      const Vertex a = at(side * w0, y0), b = at(side * inner, y0), c = at(side * inner, y1),
                   d = at(side * w1, y1);
      disc.ends.insert(disc.ends.end(), {a, b, c, a, c, d});
    }
  }
  return disc;
}

std::vector<Vertex> Magnifier::RimVertices(const Lens& lens) {
  std::vector<Vertex> out;
  AddRing(&out, lens.centreX, lens.centreY, kRadius - 1.5f, kRadius, kRimInner, kSegments);
  AddRing(&out, lens.centreX, lens.centreY, kRadius, kRadius + kRim - 1.5f, kRimWhite, kSegments);
  AddRing(&out, lens.centreX, lens.centreY, kRadius + kRim - 1.5f, kRadius + kRim, kRimOuter,
          kSegments);
  return out;
}

void Magnifier::Draw(const std::function<void()>& drawFrame) {
  if (!Shown() || !device) return;
  if (target && device->TextureLost(target)) ReleaseDeviceObjects();
  if (!target) target = device->CreateTargetTexture(kScreenWidth, kScreenHeight);
  if (!target) return;  // the renderer cannot draw into textures: no lens
  const Lens lens = LensAt(mouseX, mouseY);
  lensPass = true;
  const bool drawn = device->BeginOffscreen(target, lens.source);
  if (drawn && drawFrame) drawFrame();
  device->EndOffscreen();
  lensPass = false;
  if (!drawn) return;
  const LensDisc disc = DiscPieces(lens);
  for (const SpriteDraw& strip : disc.strips) device->DrawSprite(target, strip);
  device->DrawTriangles(target, disc.ends.data(), static_cast<int>(disc.ends.size()),
                        BlendMode::Alpha);
  const std::vector<Vertex> rim = RimVertices(lens);
  device->DrawTriangles(nullptr, rim.data(), static_cast<int>(rim.size()), BlendMode::Alpha);
}

void Magnifier::ReleaseDeviceObjects() {
  if (target && device) device->DestroyTexture(target);
  target = nullptr;
}

bool InLensPass() { return lensPass; }
