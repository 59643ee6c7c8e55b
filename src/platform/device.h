// The program-wide window and renderer ("the device").
//
// The shell creates the window at start-up and sets both pointers; they are null before that
// and after shutdown, and every user tests them. Modules that create textures reach the
// renderer through `device`.
#pragma once

class Window;
class Renderer;

extern Window* mainWindow;
extern Renderer* device;
