// The script commands and conditions that reach the scene cache and the current screen.
//
// BindScreenCommands binds: "scene NAME" (the name resolved as the interpreter says, then the
// scene cache's LoadScene), "updatemusic" (the current scene's music again), "puzzle KIND NAME
// A B" (screens/screen_factory.h), "action NAME A B" (the current screen's OnAction), "update"
// (the current scene's objects refresh their visibility, then the screen's OnUpdateCommand),
// "note KEY" (screens/note_line.h),
// and the conditions "action NAME" (the screen's IsActionTrue) and "level NAME" (the current
// level's or puzzle's name equals NAME ignoring case; menu and story screens leave their name
// empty, so a level's name never matches there). All complete at once; a missing scene
// cache, scene or screen makes them do nothing and the conditions false.
#pragma once

void BindScreenCommands();
