#include "ui/state_marks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/player_options.h"
#include "ui/shapes.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kSegments = 24;

uint32_t WithAlpha(uint32_t argb, int alpha) {
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255)) * (argb >> 24) / 255u;
  return (a << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace

uint32_t StateMarkColour(StateMark mark) {
  switch (mark) {
    case StateMark::Found:
      return kWhite;
    case StateMark::Reaction:
      return 0xFFD55E00u;  // vermillion
    case StateMark::NoReaction:
      return 0xFF0072B2u;  // blue
    case StateMark::Infected:
      return 0xFFF0E442u;  // yellow
    case StateMark::Dead:
      return kWhite;
  }
  return kWhite;
}

bool StateMarksShown() { return assists.colourBlind; }

// Near black: the green and the purple bacteria then differ from the red cells and the grey
// dead ones by lightness under every deficiency (a delta E of 30 or more against either,
// where the green ones and the red cells come within 12 under deuteranopia untinted).
uint32_t BacteriumTint() { return assists.colourBlind ? 0xFF282828u : kWhite; }

void DrawStateMark(StateMark mark, float cx, float cy, float size, int alpha) {
  std::vector<Vertex> t;
  const float h = size / 2.0f;
  const uint32_t colour = WithAlpha(StateMarkColour(mark), alpha);
  const uint32_t dark = WithAlpha(kBlack, alpha);
  const uint32_t white = WithAlpha(kWhite, alpha);
  switch (mark) {
    case StateMark::Found:
      // A check mark with a dark edge, readable on the toolbar's teal.
      for (const auto& [width, argb] :
           {std::pair{size * 0.30f, dark}, std::pair{size * 0.18f, colour}}) {
        AddThickLine(&t, cx - h * 0.8f, cy, cx - h * 0.2f, cy + h * 0.6f, width, argb);
        AddThickLine(&t, cx - h * 0.2f, cy + h * 0.6f, cx + h * 0.9f, cy - h * 0.7f, width, argb);
      }
      break;
    case StateMark::Reaction:
    case StateMark::NoReaction:
      AddDisc(&t, cx, cy, h, dark, kSegments);
      AddDisc(&t, cx, cy, h - 2.0f, colour, kSegments);
      AddThickLine(&t, cx - h * 0.55f, cy, cx + h * 0.55f, cy, size * 0.16f, white);
      if (mark == StateMark::Reaction)
        AddThickLine(&t, cx, cy - h * 0.55f, cx, cy + h * 0.55f, size * 0.16f, white);
      break;
    case StateMark::Infected:
      AddRing(&t, cx, cy, h - 5.0f, h + 1.5f, dark, kSegments, true);
      AddRing(&t, cx, cy, h - 3.5f, h, colour, kSegments, true);
      break;
    case StateMark::Dead:
      for (const auto& [width, argb] :
           {std::pair{size * 0.22f, dark}, std::pair{size * 0.12f, colour}}) {
        AddThickLine(&t, cx - h * 0.6f, cy - h * 0.6f, cx + h * 0.6f, cy + h * 0.6f, width, argb);
        AddThickLine(&t, cx - h * 0.6f, cy + h * 0.6f, cx + h * 0.6f, cy - h * 0.6f, width, argb);
      }
      break;
  }
  DrawShape(t);
}
