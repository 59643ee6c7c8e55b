// The frame table: sorting the rows into their phases and running a phase.
#include "app/frame_table.h"

#include <algorithm>

namespace {

int RankIn(const FramePiece& piece, FramePhase phase) {
  switch (phase) {
    case FramePhase::Create:
      return piece.create.rank;
    case FramePhase::Update:
      return piece.update.rank;
    case FramePhase::Draw:
      return piece.draw.rank;
    case FramePhase::Release:
      return piece.release.rank;
    case FramePhase::Restore:
      return piece.restore.rank;
    case FramePhase::ShutDown:
      return piece.shutDown.rank;
  }
  // Reached only by a value that is no enumerator; it then counts as taking no part.
  return 0;
}

// Runs `column`'s step of every piece in `ordered`.
template <class Signature, class... Args>
void RunColumn(const std::vector<const FramePiece*>& ordered,
               FrameStep<Signature> FramePiece::*column, Args... args) {
  // The step is called without a null test: the constructor lists only pieces ranked above 0, and
  // those must bring a step.
  for (const FramePiece* piece : ordered) (piece->*column).run(args...);
}

}  // namespace

// Keeps the span and pointers into it, not copies of the rows, so the rows must outlive the table.
FrameTable::FrameTable(std::span<const FramePiece> rows) : pieces(rows) {
  // The index doubles as the enumerator's value, so kFramePhaseCount must grow with FramePhase and
  // the enumerators must count up from 0.
  for (int index = 0; index < kFramePhaseCount; ++index) {
    const auto phase = static_cast<FramePhase>(index);
    std::vector<const FramePiece*>& ordered = phases[index];
    for (const FramePiece& piece : pieces)
      if (RankIn(piece, phase) > 0) ordered.push_back(&piece);
    // Rows with ranks 40, 10 and 20 run as 10, 20, 40. Should two ranks be equal, the stable sort
    // keeps them in row order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [phase](const FramePiece* a, const FramePiece* b) {
                       return RankIn(*a, phase) < RankIn(*b, phase);
                     });
  }
}

void FrameTable::Create() const {
  RunColumn(phases[static_cast<int>(FramePhase::Create)], &FramePiece::create);
}

void FrameTable::Update(float dt) const {
  RunColumn(phases[static_cast<int>(FramePhase::Update)], &FramePiece::update, dt);
}

void FrameTable::Draw() const {
  RunColumn(phases[static_cast<int>(FramePhase::Draw)], &FramePiece::draw);
}

void FrameTable::Release() const {
  RunColumn(phases[static_cast<int>(FramePhase::Release)], &FramePiece::release);
}

void FrameTable::Restore() const {
  RunColumn(phases[static_cast<int>(FramePhase::Restore)], &FramePiece::restore);
}

void FrameTable::ShutDown() const {
  RunColumn(phases[static_cast<int>(FramePhase::ShutDown)], &FramePiece::shutDown);
}

// Reads the same sorted lists that the phases run, so the names show the real order without
// running a step.
std::vector<std::string> FrameTable::Order(FramePhase phase) const {
  std::vector<std::string> names;
  for (const FramePiece* piece : phases[static_cast<int>(phase)]) names.emplace_back(piece->name);
  return names;
}
