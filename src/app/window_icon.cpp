/*
 * Draws the icon from a colour function over the unit square, sampled on a grid inside each pixel
 * and averaged into one ARGB value. Shapes are given as fractions of the side, so the picture
 * scales with the size asked for; y grows downwards.
 */
#include "app/window_icon.h"

#include <algorithm>
#include <cmath>

namespace {

struct Colour {
  float a, r, g, b;
};

// Paints the colour at a point of the unit square, or returns false for transparent.
bool Sample(float x, float y, Colour* out) {
  // Rounded tile.
  const float radius = 0.2f;
  // The clamped point is the nearest one of an inner square, so only the corners are cut. For
  // (0.05, 0.05) it is (0.2, 0.2); the squared distance 0.045 exceeds 0.04, hence transparent.
  const float cx = std::clamp(x, radius, 1 - radius);
  const float cy = std::clamp(y, radius, 1 - radius);
  if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) return false;
  *out = {1, 0.10f, 0.55f, 0.58f};  // teal
  // The white cross, left of centre.
  const bool vertical = x > 0.24f && x < 0.44f && y > 0.18f && y < 0.82f;
  const bool horizontal = x > 0.06f && x < 0.62f && y > 0.40f && y < 0.60f;
  if (vertical || horizontal) *out = {1, 0.97f, 0.98f, 0.98f};
  // The larkspur spike on the right: a stem and four blossoms shrinking upwards.
  if (x > 0.765f && x < 0.795f && y > 0.22f && y < 0.88f) *out = {1, 0.30f, 0.62f, 0.34f};
  // Centre x, centre y and radius. Painted after the stem, so blossoms cover it.
  const float blossoms[4][3] = {
      {0.78f, 0.72f, 0.10f}, {0.78f, 0.53f, 0.09f}, {0.78f, 0.36f, 0.075f}, {0.78f, 0.22f, 0.06f}};
  for (const auto& b : blossoms) {
    if ((x - b[0]) * (x - b[0]) + (y - b[1]) * (y - b[1]) < b[2] * b[2])
      *out = {1, 0.55f, 0.36f, 0.85f};  // violet
  }
  return true;
}

}  // namespace

std::vector<uint32_t> MakeWindowIcon(int size) {
  size = std::max(size, 8);
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
  constexpr int kSamples = 4;  // 4 x 4 supersampling smooths the edges
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          Colour c;
          // The half step centres each sample in its subcell: offsets 0.125, 0.375, 0.625 and
          // 0.875 of a pixel.
          const float x = (px + (sx + 0.5f) / kSamples) / size;
          const float y = (py + (sy + 0.5f) / kSamples) / size;
          if (!Sample(x, y, &c)) continue;
          a += c.a;
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
        }
      }
      const float n = kSamples * kSamples;
      auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      const float alpha = a / n;
      // Colour is divided by the covered alpha, not by 16, so edges keep their full colour: 8
      // covered samples of 16 give alpha 128 with undarkened teal. An uncovered pixel takes 0 and
      // avoids dividing by zero.
      const float scale = a > 0 ? 1.0f / a : 0.0f;
      pixels[static_cast<size_t>(py) * size + px] = channel(alpha) << 24 |
                                                    channel(r * scale) << 16 |
                                                    channel(g * scale) << 8 | channel(b * scale);
    }
  }
  return pixels;
}
