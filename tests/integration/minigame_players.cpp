/*
 * Plays three mini-games through queued mouse input. Each Act casts currentScreen to its own
 * mini-game, reads that screen's state, finds the point to click and queues the click in an
 * InputPlan. Push hands the events whose frame has come to mainWindow, and Write turns the same
 * list into replay lines. Within a frame Act has to run before Push, or a click queued for that
 * frame goes out a frame late. Pending ties the two together: a player queues nothing while
 * earlier input still waits.
 */
#include "minigame_players.h"

#include <cstdio>
#include <fstream>

#include "base/globals.h"
#include "game/minigames/blood_typing.h"
#include "game/minigames/mri_puzzle.h"
#include "game/minigames/mri_rules.h"
#include "game/minigames/swab_lab.h"
#include "platform/device.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "screens/screen.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"

// Events must be added in rising frame order: Push stops at the first one that lies ahead, and
// Write prints the difference to the one before. Nothing is erased after pushing, since Write
// needs the whole list.
void InputPlan::Add(long long frame, const InputEvent& e) { events.push_back({frame, e, {}}); }

void InputPlan::Move(long long frame, int x, int y) {
  InputEvent e;
  e.type = InputEventType::MouseMove;
  e.x = x;
  e.y = y;
  Add(frame, e);
}

void InputPlan::Down(long long frame) {
  InputEvent e;
  e.type = InputEventType::LeftDown;
  Add(frame, e);
}

void InputPlan::Up(long long frame) {
  InputEvent e;
  e.type = InputEventType::LeftUp;
  Add(frame, e);
}

// The move has to come first, because Down and Up carry no coordinates of their own.
void InputPlan::Click(long long frame, int x, int y) {
  Move(frame, x, y);
  Down(frame);
  Up(frame);
}

void InputPlan::Key(long long frame, int code) {
  InputEvent e;
  e.type = InputEventType::Key;
  e.key = code;
  Add(frame, e);
}

// Goes straight to the window instead of through Add, so neither Pending nor Write sees it.
void InputPlan::Stop() {
  InputEvent e;
  e.type = InputEventType::Quit;
  if (mainWindow) mainWindow->PushEvent(e);
}

// Also delivers events whose frame has already passed. Without a window `next` still advances, so
// those events are not sent later but stay in the list for Write.
void InputPlan::Push(long long frame) {
  for (; next < events.size() && events[next].frame <= frame; ++next)
    if (mainWindow) mainWindow->PushEvent(events[next].event);
}

// Each line counts from the event before it. With `after` 100, a click at frame 140 and a move at
// 142 give "+40 move", "+0 down", "+0 up" and "+2 move".
bool InputPlan::Write(const std::string& path, long long after) const {
  std::ofstream out(path);
  long long last = after;
  for (const TimedEvent& t : events) {
    out << '+' << (t.frame - last) << ' ';
    last = t.frame;
    switch (t.event.type) {
      case InputEventType::MouseMove:
        out << "move " << t.event.x << ' ' << t.event.y << '\n';
        break;
      case InputEventType::LeftDown:
        out << "down\n";
        break;
      case InputEventType::Key:
        out << "key " << (t.event.key == 27 ? "ESC" : "ENTER") << '\n';
        break;
      // LeftUp lands here: the public methods add no other type than the four handled.
      default:
        out << "up\n";
        break;
    }
  }
  return static_cast<bool>(out);
}

// Tries the scene's spots by number from 1 until a number finds none. Spots with an empty
// rectangle are passed over, but visibility is not looked at. On false, x and y are left
// untouched.
bool HotspotMiddle(const std::function<bool(const char16_t*)>& sends, int* x, int* y) {
  if (!currentScene) return false;
  for (int n = 1;; ++n) {
    SceneObject* spot = currentScene->FindObjectOfType(n, kTypeSPOT);
    if (!spot) return false;
    if (spot->hitRect.IsEmpty() || !sends(spot->clickCommand)) continue;
    *x = (spot->hitRect.left + spot->hitRect.right) / 2;
    *y = (spot->hitRect.top + spot->hitRect.bottom) / 2;
    return true;
  }
}

bool SendsAction(const char16_t* command, const char16_t* word) {
  const std::u16string wanted = std::u16string(u"action ") + word;
  return ContainsNoCase(command, wanted.c_str());
}

// A missing box manager counts as no open box, while a missing interface manager counts as no
// input allowed.
bool PlayerMayClick() {
  return !(boxManager && boxManager->active) && interfaceManager &&
         interfaceManager->InputAllowed();
}

namespace {

constexpr int kAwayX = 990, kAwayY = 560;  // where the pointer rests, clear of the scan
constexpr long long kAnswerDelay = 40;     // frames into a round before the answer
constexpr long long kAimEvery = 10;        // frames between two aims at the dish
constexpr long long kBenchPause = 30;      // frames between two moves on the blood bench

// The middle of the first shown hotspot whose click command, as it stands now (its variants
// follow the bench's step), is exactly `command`.
bool ShownHotspotSending(const char16_t* command, int* x, int* y) {
  if (!currentScene) return false;
  for (int n = 1;; ++n) {
    SceneObject* spot = currentScene->FindObjectOfType(n, kTypeSPOT);
    if (!spot) return false;
    if (spot->hitRect.IsEmpty() || !spot->IsVisible()) continue;
    char16_t now[512] = {};
    spot->GetClickCommand(now, 512, 0);
    if (CompareNoCase(now, command) != 0) continue;
    *x = (spot->hitRect.left + spot->hitRect.right) / 2;
    *y = (spot->hitRect.top + spot->hitRect.bottom) / 2;
    return true;
  }
}

}  // namespace

bool MriPlayer::Act(long long frame, InputPlan& plan) {
  auto* puzzle = dynamic_cast<MriPuzzle*>(currentScreen);
  if (!puzzle) {
    wasAsking = false;
    return false;
  }
  const bool asking =
      !puzzle->done && puzzle->phase == MriPhase::kAsking && puzzle->currentOrgan != kNoOrgan;
  // The delay runs from the frame where asking begins, not from each frame it lasts: a round first
  // seen at frame 500 is answered at 540 at the earliest.
  if (asking && !wasAsking) roundStart = frame;
  wasAsking = asking;
  if (starts && !puzzle->done && puzzle->phase == MriPhase::kWaiting && !plan.Pending() &&
      frame - roundStart >= kAnswerDelay && PlayerMayClick()) {
    // Where the pointer rests is clear of every answer place: a click there starts a round.
    plan.Click(frame, kAwayX, kAwayY);
    // Restarts the delay, so if the puzzle goes on waiting the next starting click comes at least
    // 40 frames later.
    roundStart = frame;
    return true;
  }
  if (!asking || Finished() || plan.Pending() || frame - roundStart < kAnswerDelay ||
      !PlayerMayClick())
    return true;
  int place = -1;
  for (int p = 0; p < kMriOrganCount; ++p)
    if (puzzle->rules.slotOrgan[p] == puzzle->currentOrgan) place = p;
  int x = 0, y = 0;
  const bool found = place >= 0 && HotspotMiddle(
                                       [place](const char16_t* command) {
                                         return AnswerPlaceOfCommand(command) == place;
                                       },
                                       &x, &y);
  if (!found) {
    std::fprintf(stderr, "player: no hotspot answers organ %d\n", puzzle->currentOrgan);
    // Nothing was queued or counted, so the next frame tries again.
    return true;
  }
  plan.Click(frame, x, y);
  // Until this move is pushed the plan stays pending, which also holds back a second answer for
  // those two frames.
  plan.Move(frame + 2, kAwayX, kAwayY);
  places.push_back(place);
  // Counts the answer when it is queued, so Finished can be true before the click is pushed; a
  // caller that stops the run must also wait for Pending to clear.
  ++answered;
  return true;
}

bool SwabPlayer::Done() const {
  auto* lab = dynamic_cast<SwabLab*>(currentScreen);
  return lab && lab->IsLevelDone();
}

bool SwabPlayer::Act(long long frame, InputPlan& plan) {
  auto* lab = dynamic_cast<SwabLab*>(currentScreen);
  if (!lab) return false;
  // Copied before the early returns below, so the counts are current even on the frame where the
  // level is done.
  collected = lab->Dish().collected;
  goal = lab->Dish().collectGoal;
  if (lab->IsLevelDone() || plan.Pending() || frame < nextAim || !PlayerMayClick()) return true;
  const SwabDish& dish = lab->Dish();
  const auto& cells = dish.Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    const DishCell& cell = cells[i];
    if (cell.state != CellState::kDrifting) continue;
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    // Only where this record is the first one under the point: a click handles that one.
    bool covered = false;
    // Free and dead records cover nothing. If the box of cell 2 holds the middle of cell 5, cell 5
    // is skipped and the search goes on with cell 6.
    for (size_t j = 0; j < i && !covered; ++j)
      covered = cells[j].state != CellState::kFree && cells[j].state != CellState::kDead &&
                dish.BoxOf(cells[j]).Contains(x, y);
    if (covered || !SwabDish::OnDish(x, y)) continue;
    const SwabTool tool =
        cell.infected || cell.childCount > 0 ? SwabTool::kSwab : SwabTool::kSyringe;
    if (tool != lab->Tool()) {
      // Takes the tool first; the aim is taken again once the lab holds it.
      const char16_t* word = tool == SwabTool::kSwab ? u"swab" : u"syringe";
      int bx = 0, by = 0;
      if (!HotspotMiddle([word](const char16_t* c) { return SendsAction(c, word); }, &bx, &by)) {
        std::fprintf(stderr, "player: no hotspot sends 'action %s'\n",
                     tool == SwabTool::kSwab ? "swab" : "syringe");
        // Puts the next try a million frames off, so the message is not printed again on each
        // frame.
        nextAim = frame + 1000000;
        return true;
      }
      plan.Click(frame, bx, by);
      // No full pause here: the cells drift on, so the target is chosen afresh from the next frame
      // on.
      nextAim = frame + 1;
      return true;
    }
    plan.Click(frame, x, y);
    nextAim = frame + kAimEvery;
    return true;
  }
  // Nothing could be aimed at; nextAim is unchanged, so the next frame looks again.
  return true;
}

// Keeps no record of its moves: the bench's step alone picks the next one, so a click that left
// the step unchanged is repeated after kBenchPause frames.
bool TypingPlayer::Act(long long frame, InputPlan& plan) {
  auto* lab = dynamic_cast<BloodTyping*>(currentScreen);
  if (!lab) return false;
  if (lab->IsLevelDone() || plan.Pending() || frame < nextMove || !PlayerMayClick()) return true;
  const TypingBench& bench = lab->Bench();
  int x = 0, y = 0;
  bool found = false;
  const char16_t* wanted = nullptr;
  switch (bench.Step()) {
    case BenchStep::EmptyHands:
      if (!bench.AllTested()) {
        wanted = u"action syringe";
        break;
      }
      // Every reagent tested: the type the bench shows, then submit.
      if (lab->SelectedType() != static_cast<int>(bench.Correct())) {
        const TextRect r = lab->TypeRects()[static_cast<size_t>(bench.Correct())];
        x = (r.left + r.right) / 2;
        y = (r.top + r.bottom) / 2;
      } else {
        const TextRect r = lab->SubmitRect();
        x = (r.left + r.right) / 2;
        y = (r.top + r.bottom) / 2;
      }
      found = true;
      break;
    case BenchStep::EmptySyringe:
      wanted = u"action blood";
      break;
    case BenchStep::SyringeWithBlood:
    case BenchStep::Dropper:
      wanted = u"action petri";
      break;
    case BenchStep::BloodInDish: {
      // One command per reagent, by index; a larger kReagentCount needs more entries here, as the
      // rest would be null.
      static const char16_t* const kAntigens[kReagentCount] = {
          u"action antigen 0", u"action antigen 1", u"action antigen 2"};
      for (int r = 0; r < kReagentCount && !wanted; ++r)
        if (!bench.Tested(r)) wanted = kAntigens[r];
      break;
    }
  }
  // A step that set neither `wanted` nor `found` falls through to the message below.
  if (wanted) found = ShownHotspotSending(wanted, &x, &y);
  if (!found) {
    std::fprintf(stderr, "player: the blood bench offers nothing for step %d\n",
                 static_cast<int>(bench.Step()));
    nextMove = frame + 1000000;
    return true;
  }
  plan.Click(frame, x, y);
  nextMove = frame + kBenchPause;
  return true;
}
