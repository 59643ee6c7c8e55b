// The completion protocol between subsystems and the command interpreter.
//
// A subsystem that carries out a blocking command (a fade, a sound, a box, an animation) keeps
// a pointer to the one who waits for it and calls CommandDone with the command's keyword when
// it has finished. In the game that is always the event manager; a null target means nothing
// is reported. The interface lives here so that sound, scenes and boxes need not see the
// interpreter.
#pragma once

class CommandListener {
 public:
  virtual void CommandDone(const char16_t* keyword) = 0;

 protected:
  ~CommandListener() = default;
};
