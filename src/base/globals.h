// The program-wide state of the application shell.
//
// There is no application object: these variables are read by many modules under these
// names. The shell (src/app) owns them and is the only writer unless a comment says otherwise.
#pragma once

#include <cstdint>

// Run state.
extern int isActive;       // the window has the focus; frames run only while set
extern int isRunning;      // the frame loop runs while set; cleared by QuitGame and closing
extern int isFullScreen;   // 1 full screen (letterboxed), 0 windowed; a stored setting
extern int cursorOutside;  // windowed: the system cursor is outside the client area
extern int deviceLost;  // the renderer lost its textures; recovery runs at the end of UpdateFrame

// Input: the last mouse position in logical pixels of the 1024 x 768 screen.
extern float mouseX;
extern float mouseY;

// Clock values in seconds of the current and the previous frame.
extern float frameTime;
extern float lastFrameTime;

// Texts (UTF-16, terminated).
extern char16_t windowTitle[256];  // from the interface strings; names the settings and the lock
extern char16_t playerName[32];    // the current player's name; empty when none is chosen

// Settings (see platform/settings_file.h): volumes 0 to 10, the current save slot 0 to 5.
extern int musicVolume;
extern int soundVolume;
extern int currentSlot;

// Renderer limits read by image loading and particles.
extern int maxTextureWidth;
extern int maxTextureHeight;
extern float maxPointSize;

// Logical screen size.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Ends the frame loop after the current frame (the command "quit").
void QuitGame();
