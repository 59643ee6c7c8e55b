// State marks: the shapes and colours that tell the demo's states apart without colour alone.
//
// With the assist "Colour-blind friendly" (base/player_options.h) on, each state that the demo
// shows by colour also gets a shape, drawn in a palette whose colours stay apart under
// protanopia, deuteranopia and tritanopia (vermillion, blue, yellow, white and black, which
// differ in lightness as well as hue):
//   found list entry        a check mark left of the entry (beside its strike line)
//   blood reaction          a vermillion badge with a plus: the blood clumped (on the dish
//                           and over the bottle of the reagent)
//   no reaction             a blue badge with a minus: it stayed smooth
//   infected cell           a dashed yellow ring round the cell; its bacteria drawn dark
//   dead cell               a cross over it
// (Needs-tool entries carry their cross whatever the assist.) With the assist off none of this
// is drawn and every colour is the demo's own.
#pragma once

#include <cstdint>

enum class StateMark { Found, Reaction, NoReaction, Infected, Dead };

// The mark's main colour in the colour-blind palette.
uint32_t StateMarkColour(StateMark mark);

// The marks are drawn: the assist is on.
bool StateMarksShown();

// Draws `mark` centred at (cx, cy), `size` pixels across, at opacity `alpha` (0..255).
void DrawStateMark(StateMark mark, float cx, float cy, float size, int alpha = 255);

// How the bacteria are tinted (ARGB modulation): white (no change) with the assist off, near
// black with it on, so that they stand apart from the red cells in lightness.
uint32_t BacteriumTint();
