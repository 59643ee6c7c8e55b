// The content author's view of a running game: reloading the data in place (F5) and the
// hit-area view (F9, with --debug). Neither changes anything a player sees unless its key is
// pressed; without --debug F9 does nothing.
//
// Reload (ReloadGameData), in this order: the release steps of the frame table drop every
// picture; the archive set opens each open archive again from disk (ArchiveSet::Reload; a
// folder given names a new data folder, for tests); the interface strings are read again;
// the queued command lines are dropped (they may hold objects of the scene being replaced);
// the scene cache forgets every scene; the restore steps make the pictures again from the new
// archives; and the current scene is read again and entered, which runs its entry event and
// makes its screen. Tags and states are the player's and are kept, so a level entered again
// restores its list from them. The log names each archive with its file's time; the same
// lines show in a note strip along the top of the screen for a few seconds, where an archive
// that stayed old (its file missing or damaged: a build that failed) is marked in red.
//
// Hit-area view: over the frame, every object of the current scene shows its hit area (the
// polygon when it has one, else the rectangle), outlined in a colour per kind, with its name
// and kind; hidden objects are drawn fainter. A panel in the top-right corner names the
// object under the pointer (an item first, as clicks find them) and, for each of its
// conditions (visibility, caption, command and cursor variants), the tags and states the
// condition reads with their values now.
#pragma once

#include <string>
#include <vector>

// Whether F9 may turn the hit-area view on (the --debug option); turning it off also hides it.
void AllowDebugView(bool allowed);
// F9 or the replay event "debugview": the view on or off; nothing unless allowed.
void ToggleDebugView();
bool DebugViewShown();

// F5 or the replay event "reload": see above. `folder` (may be empty) is the data folder to
// read the archives from from now on. Returns the note's lines.
std::vector<std::string> ReloadGameData(const std::string& folder);

// The note's time passes; the frame's own update.
void UpdateAuthorView(float dt);
// Draws the hit-area view and the note, over everything else of the frame.
void DrawAuthorView();
// Forgets the note and the view (start-up and shutdown).
void ResetAuthorView();
