// What the test players share: the input they give the game (InputPlan), how they find where
// a click works, and how they play the three mini-games the way a watching player would.
//
// The players read the game's state only to decide where to click and never change it; every
// effect they have goes through input events pushed into the game's window (mainWindow), which
// reach the next frame as a replay line of that frame would. The input is kept, so a run can be
// written out as replay lines ("+N" after the frame the player began at) and played again by
// the game binary alone.
//
// Each mini-game player acts once per frame (Act) while its screen is current: it returns
// false when that screen is not current, so a caller can try the next one. It gives input only
// when no input of the plan is still waiting and a click would reach the scene (PlayerMayClick).
//   MriPlayer     answers each round at the place the asked organ belongs in the puzzle's
//                 answer table (up to a number of rounds, or all of them), 40 frames into it;
//                 it may also start the rounds with a click clear of the answer places
//   SwabPlayer    every tenth frame wipes a drifting cell that carries bacteria (or a loose
//                 bacterium) with the swab, or draws up a clean one with the syringe; takes the
//                 tool from the scene's hotspot that sends "action swab" or "action syringe"
//   TypingPlayer  takes the syringe, fills it, fills the dish, tests each reagent in turn, then
//                 picks the blood type the bench holds and submits it
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

struct TimedEvent {
  long long frame;
  InputEvent event;
  std::string text;  // the typed text of a "text" line (its Char events follow it)
};

// Input given to the game: pushed when its frame comes, and kept for the replay.
class InputPlan {
 public:
  void Move(long long frame, int x, int y);
  void Down(long long frame);
  void Up(long long frame);
  // Moves to (x, y) and clicks there, all in `frame`.
  void Click(long long frame, int x, int y);
  // A key as the replay names it: "ENTER" (13) or "ESC" (27).
  void Key(long long frame, int code);
  bool Pending() const { return next < events.size(); }
  // Ends the run (through the game's normal shutdown); not part of the replay.
  static void Stop();
  // Pushes the events of `frame` into the game's window.
  void Push(long long frame);
  // Writes the events as "+N" replay lines, the first counted from frame `after`.
  bool Write(const std::string& path, long long after) const;
  size_t Size() const { return events.size(); }

 private:
  void Add(long long frame, const InputEvent& e);
  std::vector<TimedEvent> events;
  size_t next = 0;
};

// The middle of the first hotspot of the current scene whose click command field `sends`
// says yes to.
bool HotspotMiddle(const std::function<bool(const char16_t*)>& sends, int* x, int* y);
// Whether a click command sends "action WORD" (ignoring case).
bool SendsAction(const char16_t* command, const char16_t* word);
// Whether a click now reaches the scene and the screen: no box, no fade, no locked line.
bool PlayerMayClick();

class MriPlayer {
 public:
  // Answers `rounds` rounds, or every round for a negative count. With `startRounds` it also
  // clicks the scan while the puzzle waits for a click (its first round, and after a loss).
  explicit MriPlayer(int rounds = -1, bool startRounds = false)
      : wanted(rounds), starts(startRounds) {}
  bool Act(long long frame, InputPlan& plan);
  // The rounds wanted are answered (never for "every round").
  bool Finished() const { return wanted >= 0 && answered >= wanted; }
  std::vector<int> places;  // the places clicked, in order

 private:
  int wanted;
  bool starts;
  int answered = 0;
  bool wasAsking = false;
  long long roundStart = 0;
};

class SwabPlayer {
 public:
  bool Act(long long frame, InputPlan& plan);
  // The lab is current and done.
  bool Done() const;
  int collected = 0, goal = 0;  // as the dish counted them at the last frame in the lab

 private:
  long long nextAim = 0;
};

class TypingPlayer {
 public:
  bool Act(long long frame, InputPlan& plan);

 private:
  long long nextMove = 0;
};
