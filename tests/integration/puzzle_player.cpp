// puzzle_player: plays a mini-game of a headless run the way a watching player would, and
// writes the input it gave as a replay segment, so that the game binary can play the same run
// again from the replay alone.
//
//   puzzle_player mri N OUT -- GAME-OPTIONS...
//       answers N rounds of the MRI puzzle at their right places (fewer when the puzzle ends
//       first): 40 frames into each round it clicks the middle of the scene's own hotspot
//       whose click command sends "action insert P", P the place the asked organ belongs at
//       in the puzzle's answer table, then rests the pointer clear of the scan
//   puzzle_player swab OUT -- GAME-OPTIONS...
//       plays the swab lab to its end: every tenth frame it aims at the first drifting thing
//       on the dish that no earlier record covers, wipes a loose bacterium or cleans a cell
//       that carries some with the swab, and draws up a clean cell with the syringe; it takes
//       the tool it needs from the scene's hotspot that sends "action swab" or "action
//       syringe"
//
// GAME-OPTIONS are the game's own (--headless --data --user-dir --frames --dt --seed --replay
// ...); the player starts acting once the replay's last line is past. OUT gets one "+N" line
// per event, the first counted from the replay's last line, so OUT can be appended to that
// replay. The player prints "places P..." (mri: the places it clicked) or "outcome C/G" (swab:
// clean cells collected of the goal) and exits with the game's exit code, or 2 for bad
// arguments.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay.h"
#include "app/shell.h"
#include "base/globals.h"
#include "platform/device.h"
#include "platform/window.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "screens/minigames/mri_puzzle.h"
#include "screens/minigames/mri_rules.h"
#include "screens/minigames/swab_lab.h"
#include "screens/screen.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"

namespace {

struct TimedEvent {
  long long frame;
  InputEvent event;
};

// Input given to the game: pushed when its frame comes, and kept for the segment.
class InputPlan {
 public:
  void Move(long long frame, int x, int y) {
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.x = x;
    e.y = y;
    Add(frame, e);
  }
  // Moves to (x, y) and clicks there, all in `frame`.
  void Click(long long frame, int x, int y) {
    Move(frame, x, y);
    InputEvent e;
    e.type = InputEventType::LeftDown;
    Add(frame, e);
    e.type = InputEventType::LeftUp;
    Add(frame, e);
  }
  bool Pending() const { return next < events.size(); }
  // Ends the run (through the game's normal shutdown); not part of the segment.
  static void Stop() {
    InputEvent e;
    e.type = InputEventType::Quit;
    if (mainWindow) mainWindow->PushEvent(e);
  }
  // Pushes the events of `frame` into the game's window.
  void Push(long long frame) {
    for (; next < events.size() && events[next].frame <= frame; ++next)
      if (mainWindow) mainWindow->PushEvent(events[next].event);
  }
  bool Write(const std::string& path, long long after) const {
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
        default:
          out << "up\n";
          break;
      }
    }
    return static_cast<bool>(out);
  }

 private:
  void Add(long long frame, const InputEvent& e) { events.push_back({frame, e}); }
  std::vector<TimedEvent> events;
  size_t next = 0;
};

// The middle of the first hotspot of the current scene whose click command `sends` says yes.
template <typename Sends>
bool HotspotMiddle(Sends sends, int* x, int* y) {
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

// Whether a click now reaches the scene and the screen: no box, no fade, no locked line.
bool PlayerMayClick() {
  return !(boxManager && boxManager->active) && interfaceManager &&
         interfaceManager->InputAllowed();
}

constexpr int kAwayX = 990, kAwayY = 560;  // where the pointer rests, clear of the scan
constexpr long long kAnswerDelay = 40;     // frames into a round before the answer

class MriPlayer {
 public:
  explicit MriPlayer(int rounds) : wanted(rounds) {}
  void AfterFrame(long long frame) {
    auto* puzzle = dynamic_cast<MriPuzzle*>(currentScreen);
    const bool asking = puzzle && !puzzle->done && puzzle->phase == MriPhase::kAsking &&
                        puzzle->currentOrgan != kNoOrgan;
    if (asking && !wasAsking) roundStart = frame;
    wasAsking = asking;
    if (answered >= wanted && !plan.Pending()) {
      InputPlan::Stop();
      return;
    }
    if (!asking || answered >= wanted || plan.Pending() || frame - roundStart < kAnswerDelay ||
        !PlayerMayClick())
      return;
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
      std::fprintf(stderr, "puzzle_player: no hotspot answers organ %d\n", puzzle->currentOrgan);
      return;
    }
    plan.Click(frame, x, y);
    plan.Move(frame + 2, kAwayX, kAwayY);
    places.push_back(place);
    ++answered;
  }
  void Push(long long frame) { plan.Push(frame); }

  InputPlan plan;
  std::vector<int> places;

 private:
  int wanted;
  int answered = 0;
  bool wasAsking = false;
  long long roundStart = 0;
};

// Whether a click command sends "action WORD".
bool SendsAction(const char16_t* command, const char16_t* word) {
  const std::u16string wanted = std::u16string(u"action ") + word;
  return ContainsNoCase(command, wanted.c_str());
}

constexpr long long kAimEvery = 10;  // frames between two aims

class SwabPlayer {
 public:
  void AfterFrame(long long frame) {
    lab = dynamic_cast<SwabLab*>(currentScreen);
    if (lab && lab->IsLevelDone() && !plan.Pending()) {
      InputPlan::Stop();
      return;
    }
    if (!lab || lab->IsLevelDone() || plan.Pending() || frame < nextAim || !PlayerMayClick())
      return;
    const SwabDish& dish = lab->Dish();
    const auto& cells = dish.Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
      const DishCell& cell = cells[i];
      if (cell.state != CellState::kDrifting) continue;
      const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
      // Only where this record is the first one under the point: a click handles that one.
      bool covered = false;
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
          std::fprintf(stderr, "puzzle_player: no hotspot sends 'action %s'\n",
                       tool == SwabTool::kSwab ? "swab" : "syringe");
          nextAim = frame + 1000000;
          return;
        }
        plan.Click(frame, bx, by);
        nextAim = frame + 1;
        return;
      }
      plan.Click(frame, x, y);
      nextAim = frame + kAimEvery;
      return;
    }
  }
  void Push(long long frame) { plan.Push(frame); }

  InputPlan plan;
  SwabLab* lab = nullptr;
  int collected = 0, goal = 0;

  void Note() {
    if (!lab) return;
    collected = lab->Dish().collected;
    goal = lab->Dish().collectGoal;
  }

 private:
  long long nextAim = 0;
};

int Usage() {
  std::fprintf(stderr,
               "usage: puzzle_player mri N OUT -- GAME-OPTIONS...\n"
               "       puzzle_player swab OUT -- GAME-OPTIONS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t dashes = 0;
  while (dashes < args.size() && args[dashes] != "--") ++dashes;
  if (dashes == args.size() || dashes < 2) return Usage();
  const std::string game = args[0];
  const std::string out = args[dashes - 1];
  int rounds = 0;
  if (game == "mri") {
    if (dashes != 3 || std::sscanf(args[1].c_str(), "%d", &rounds) != 1) return Usage();
  } else if (game != "swab" || dashes != 2) {
    return Usage();
  }
  AppOptions options;
  std::string error;
  if (!ParseOptions(
          std::vector<std::string>(args.begin() + static_cast<long>(dashes) + 1, args.end()),
          &options, &error)) {
    std::fprintf(stderr, "puzzle_player: %s\n", error.c_str());
    return 2;
  }
  // The player acts only after the replay it follows.
  long long replayEnd = 0;
  if (!options.replayFile.empty()) {
    std::vector<ReplayEvent> replay;
    if (!LoadReplay(options.replayFile, &replay, &error)) {
      std::fprintf(stderr, "puzzle_player: %s\n", error.c_str());
      return 2;
    }
    if (!replay.empty()) replayEnd = replay.back().frame;
  }

  MriPlayer mri(rounds);
  SwabPlayer swab;
  const int rc = RunGame(options, [&](long long nextFrame) {
    if (nextFrame <= replayEnd) return;
    if (game == "mri") {
      mri.AfterFrame(nextFrame);
      mri.Push(nextFrame);
    } else {
      swab.AfterFrame(nextFrame);
      swab.Note();
      swab.Push(nextFrame);
    }
  });
  const InputPlan& plan = game == "mri" ? mri.plan : swab.plan;
  if (!plan.Write(out, replayEnd)) {
    std::fprintf(stderr, "puzzle_player: cannot write %s\n", out.c_str());
    return 1;
  }
  if (game == "mri") {
    std::printf("places");
    for (int p : mri.places) std::printf(" %d", p);
    std::printf("\n");
  } else {
    std::printf("outcome %d/%d\n", swab.collected, swab.goal);
  }
  return rc;
}
