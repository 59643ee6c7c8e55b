// The player's assist options that several layers read: stored in settings.ini by the shell,
// changed in the options box, read where they take effect. The shell (src/app) loads and saves
// them; the options box is the only other writer.
#pragma once

// "Show spoken clues as text" (0 or 1): a spoken clue's words show in the list once it has
// been played, and at once while the game has no sound (game/levels/clue_words.h).
extern int showClueText;
