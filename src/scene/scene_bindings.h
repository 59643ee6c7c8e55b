// The script commands and conditions that act on the current scene's objects.
//
// BindSceneCommands connects the interpreter's rows to this layer: "show" and "hide" (the
// n-th object whose name contains the first argument; "hide this" hides the object the line
// was started for), "play" and "playa" (the first animation whose name contains the first
// argument, or without one the "this" object when it is an animation; "play" waits for the
// animation's "play" report, "playa" goes on at once; with no such animation both complete at
// once), and the condition
// "scene NAME" (the current scene's name contains NAME). Called once at start-up, after the
// script bindings are reset; calling it again changes nothing.
//
// SceneObjectFades carries out the object fades of "fade in NAME" / "fade out NAME" ("this",
// or the first object of the current scene whose name contains NAME); the application
// registers it with the script engine (SetObjectFader).
#pragma once

class ObjectFader;

void BindSceneCommands();
ObjectFader& SceneObjectFades();
