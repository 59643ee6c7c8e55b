// The player's assist options that several layers read: stored in settings.ini by the shell,
// changed in the options box, read where they take effect. The shell (src/app) loads and saves
// them; the options box is the only other writer. Every assist is off by default, and while it
// is off the game looks and behaves as it does without it.
#pragma once

// "Show spoken clues as text" (0 or 1): a spoken clue's words show in the list once it has
// been played, and at once while the game has no sound (game/levels/clue_words.h).
extern int showClueText;

// The assists that change what the screen shows.
struct Assists {
  // "Magnifier": the lens (hud/magnifier.h) can be called up in levels and mini-games with
  // its key, a controller button and the sidebar's lens button (shown only while this is on).
  bool magnifier = false;
  // "Outline what can be clicked": outside levels the object or hotspot under the pointer
  // that has a click command is outlined and takes the glowing cursor.
  bool hoverOutline = false;
  // "In levels too": the same in levels and mini-games (it gives hidden items away, so it
  // is a choice of its own; it has no effect while hoverOutline is off).
  bool hoverInLevels = false;
  // "Colour-blind friendly": the demo's state colours come from a palette that stays apart
  // under the common colour-vision deficiencies, and every such state also shows a shape
  // (ui/state_palette.h).
  bool colourBlind = false;
};
extern Assists assists;
