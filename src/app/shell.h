// The spine of the program: start-up, the frame loop, input routing and shutdown.
//
// RunGame does, in order: create the archive set over the data folder; read the window title;
// refuse a second instance and an unusable memory status (each with an error box); load the
// settings; delete "debug.log"; open the window and its renderer; create the managers
// (AppStartUp); run frames until isRunning is cleared; delete the managers and save the
// current player (AppShutDown); close the window.
//
// A frame is one UpdateFrame and one RenderFrame. Managers update in the fixed order: box
// manager (while a box is up), current scene, event manager, interface manager, current
// screen, dialogue system, sound system, then lost-device recovery; they draw in the order
// scene, dialogue bar, screen, boxes, and last the cursor and the full-screen fade. A manager
// that does not exist is skipped.
#pragma once

#include "app/options.h"
#include "platform/window.h"

// Runs the game; returns the process exit code (0 on every normal path, as the game's own
// start-up failures end after their error box; 1 when the window cannot be opened).
int RunGame(const AppOptions& options);

void UpdateFrame(float dt);
void RenderFrame();
bool AppStartUp();
void AppShutDown();

void ResetFrameClock();
void ClipCursorToWindow();
// The window's messages: focus, mouse, keys, characters, closing, device reset.
void HandleInputEvent(const InputEvent& event);

// Writes the four settings (volumes, full screen, current slot) to the settings file.
void SaveSettings();
// Switches between full screen and a window (the picture stays letterboxed) and stores the
// new mode; a switch the display refuses changes nothing.
void ToggleFullScreen();
