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
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay.h"
#include "app/shell.h"
#include "minigame_players.h"

namespace {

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
  InputPlan plan;
  const int rc = RunGame(options, [&](long long nextFrame) {
    if (nextFrame <= replayEnd) return;
    if (game == "mri") {
      mri.Act(nextFrame, plan);
      if (mri.Finished() && !plan.Pending()) InputPlan::Stop();
    } else {
      swab.Act(nextFrame, plan);
      if (swab.Done() && !plan.Pending()) InputPlan::Stop();
    }
    plan.Push(nextFrame);
  });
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
