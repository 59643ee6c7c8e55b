// DialogueControl: what the screens and the scene switch ask of the dialogue system.
//
// The dialogue system shows characters talking in the dialogue bar; the level clock holds
// still while a dialogue runs, and entering a new scene stops it. The dialogue system
// implements this interface; its constructor sets `dialogueSystem`, its destructor clears it.
// Callers test the pointer: without a dialogue system no dialogue runs.
#pragma once

class DialogueControl {
 public:
  // A dialogue is running.
  virtual bool IsActive() const = 0;
  // Ends the running dialogue at once: no command line runs and no tag changes.
  virtual void StopDialogue() = 0;

 protected:
  ~DialogueControl() = default;
};

extern DialogueControl* dialogueSystem;

// True while the dialogue system exists and a dialogue runs.
bool DialogueRunning();
