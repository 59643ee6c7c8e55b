// The current screen as the interface manager and the boxes see it.
//
// Screens live in the layer above the interface (src/screens), yet the interface manager hands
// them the clicks and keys that no scene object took, asks them whether they draw their own
// cursor and whether an icon is being carried, and the boxes ask them for their help page and
// hand them the "newgame" choice. This small interface breaks that cycle: Screen
// implements it, and the Screen constructor and destructor keep `currentScreenInput` equal to
// the program-wide current screen. Nothing here owns a screen.
#pragma once

#include <cstdint>

class ScreenInput {
 public:
  virtual void OnMouseDown(int x, int y) = 0;
  virtual void OnRightMouseDown(int x, int y) = 0;
  virtual void OnMouseUp(int x, int y) = 0;
  virtual void OnKey(int key) = 0;
  // Nonzero: the screen draws the cursor itself with DrawCursor.
  virtual int16_t HasOwnCursor() = 0;
  virtual void DrawCursor(int x, int y) = 0;
  // An icon is being carried (the put-back level); clicks and hovering then wait.
  virtual bool IsDragging() const = 0;
  // The "action" command's first three words after the keyword (the button boxes send
  // "newgame" with two empty words).
  virtual void OnAction(const char16_t* name, const char16_t* a, const char16_t* b) = 0;
  // The help box's page over this screen; null: the common page.
  virtual const char16_t* HelpPicture() const = 0;
  // The screen is a level or mini-game (it has a level name), not a menu or story screen.
  virtual bool IsLevel() const { return false; }

 protected:
  ~ScreenInput() = default;
};

// The current screen, or null when there is none. Written only by the Screen base class.
extern ScreenInput* currentScreenInput;
