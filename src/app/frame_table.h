// The frame table: every long-lived piece of the game and its place in each phase of the
// program's life.
//
// A piece is a manager (interface manager, scene cache, sidebar, dialogue system, box manager,
// event manager, tag store, sound system) or one of the two current objects that the managers swap
// (the current screen, the current scene). Its row gives, for each phase, a step and the step's
// rank in that phase:
//
//   create    AppStartUp: make the piece and register the interfaces it implements
//   update    UpdateFrame (dt)
//   draw      RenderFrame
//   release   before a device reset: drop what the renderer holds
//   restore   after it: make it again
//   shutDown  AppShutDown: clear the registrations and delete the piece
//
// Each phase runs its steps by rank, lowest first, so every phase keeps an order of its own
// (the box manager is created after the scene cache but updated first). Ranks are unique
// within a phase and step by 10, so a new piece finds its place between two others. Rank 0
// means the piece takes no part in that phase (the sidebar is updated and drawn by the current
// screen, not by the frame); every rank above 0 comes with its step. Adding a piece is one row.
//
// Steps test the program-wide pointer of their manager, so a piece that could not be made
// (the sound system without an audio device) is skipped.
#pragma once

#include <span>
#include <string>
#include <vector>

enum class FramePhase { Create, Update, Draw, Release, Restore, ShutDown };
constexpr int kFramePhaseCount = 6;

// One piece's step in one phase.
template <class Signature>
struct FrameStep {
  int rank = 0;              // place in the phase, lowest first; 0: no part in it
  Signature* run = nullptr;  // the step; set whenever rank is above 0
};

struct FramePiece {
  const char* name;
  FrameStep<void()> create;
  FrameStep<void(float)> update;
  FrameStep<void()> draw;
  FrameStep<void()> release;
  FrameStep<void()> restore;
  FrameStep<void()> shutDown;
};

// The phases over a set of rows, each sorted once by rank.
class FrameTable {
 public:
  explicit FrameTable(std::span<const FramePiece> rows);

  void Create() const;
  void Update(float dt) const;
  void Draw() const;
  void Release() const;
  void Restore() const;
  void ShutDown() const;

  // The names of the pieces with a place in `phase`, in the phase's order.
  std::vector<std::string> Order(FramePhase phase) const;

 private:
  std::span<const FramePiece> pieces;
  std::vector<const FramePiece*> phases[kFramePhaseCount];  // by FramePhase, sorted by rank
};

// The game's rows (app/game_pieces.cpp) and the table over them.
std::span<const FramePiece> GamePieces();
const FrameTable& GameFrame();
