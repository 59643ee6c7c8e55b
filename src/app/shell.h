// The spine of the program: start-up, the frame loop, input routing and shutdown.
//
// RunGame does, in order: create the archive set over the data folder; read the window title;
// refuse a second instance and an unusable memory status (each with an error box); load the
// settings; delete "debug.log"; open the window and its renderer; start up (AppStartUp); run
// frames until isRunning is cleared; shut down (AppShutDown); close the window.
//
// The long-lived pieces and their orders are the frame table's (app/frame_table.h, rows in
// app/game_pieces.cpp). AppStartUp binds the script commands of every layer, registers the
// shell's own services (ui/boxes/app_services.h), runs the table's create phase (logging the
// pieces not built yet), covers the screen and queues the first command line. A frame is one
// UpdateFrame (the table's update phase, then lost-device recovery, app/device_objects.h) and
// one RenderFrame (clear, then the table's draw phase). AppShutDown runs the table's shutdown
// phase, which deletes the current screen first so its statistics reach the saved progress.
//
// Input (HandleInputEvent): while a box is up, left clicks, typed characters and keys (as the
// characters they type) go to the box manager only; otherwise clicks and keys go to the
// interface manager, which routes them on (ui/interface_manager.h).
#pragma once

#include <functional>

#include "app/options.h"
#include "platform/window.h"

// Called after every frame the game ran, with the number of the next frame. Input it pushes
// into `mainWindow` (platform/device.h) reaches that frame as a replay line of that number
// would (ahead of the replay's own lines for it). Test players use it to play by what the game
// holds.
using FrameWatcher = std::function<void(long long nextFrame)>;

// Runs the game; returns the process exit code (0 on every normal path, as the game's own
// start-up failures end after their error box; 1 when the window cannot be opened).
// `afterFrame`, when given, is called after each frame.
int RunGame(const AppOptions& options, const FrameWatcher& afterFrame = nullptr);

void UpdateFrame(float dt);
void RenderFrame();
bool AppStartUp();
void AppShutDown();

void ResetFrameClock();
void ClipCursorToWindow();
// The window's messages: focus, mouse, keys, characters, closing, device reset.
void HandleInputEvent(const InputEvent& event);
// A box takes typed characters now (a name is being entered).
bool TextInputOn();

// Writes the four settings (volumes, full screen, current slot) to the settings file.
void SaveSettings();
// Switches between full screen and a window (the picture stays letterboxed) and stores the
// new mode; a switch the display refuses changes nothing.
void ToggleFullScreen();
