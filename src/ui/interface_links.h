// What the interface manager asks of the pieces above it: the box manager and the dialogue
// system.
//
// Each is a small interface that the piece implements; the application registers it when it
// creates the piece and clears it before deleting it. While none is registered the interface
// behaves as if the piece did not exist: no box is ever up, Escape opens nothing, and clicks
// never go to a dialogue. (Whether a dialogue runs is the script engine's DialogueState,
// script/script_bindings.h.)
#pragma once

// The modal boxes, as the interface manager sees them.
class BoxLayer {
 public:
  // A box or the pause overlay is up: hotspots then stop hovering.
  virtual bool IsBoxActive() const = 0;
  // Escape on a scene other than the main menu and the splash: opens the pause menu.
  virtual void OpenPauseMenu() = 0;

 protected:
  ~BoxLayer() = default;
};

// The running dialogue takes the left clicks while DialogueIsActive() holds.
class DialogueInput {
 public:
  virtual void DialogueMouseDown(int x, int y) = 0;

 protected:
  ~DialogueInput() = default;
};

// Registration, by the application; null clears.
void SetBoxLayer(BoxLayer* boxes);
void SetDialogueInput(DialogueInput* dialogue);
// The registered pieces, or null.
BoxLayer* CurrentBoxLayer();
DialogueInput* CurrentDialogueInput();
