// autoplayer: plays one case of the game headless from the main menu or the case map to its
// ending, the way a player would, through input events alone (moves, clicks, carried icons,
// keys). After every frame it looks at what the screen shows and acts:
//   - a box is up: it answers the mode box with the mode asked for and every other box with
//     its first button (ok, yes, close), or a click on it (a letter) and Enter when it has none
//   - a dialogue runs: a click shows the line whole, the next goes on to the next line
//   - the main menu: the entry that leads to the case map
//   - the case map: the case's card (its start box, or where the case was left); once the
//     case is done, the run ends
//   - a room between levels (a ward): every clickable thing whose click does something new
//     there (a clue, a person whose talk has moved on, the diagnosis), then a way out to a
//     scene other than the map or the menu (each one is a level not done yet)
//   - a difference level: each difference not found yet; a list level: each item the list
//     offers, taking the sidebar's tool first where an item needs one; a put-back level: each
//     icon of the strip carried to its place
//   - the mini-games: as minigame_players.h plays them
// It reads the game's state only to decide where to click and never changes it.
//
//   autoplayer CASE MODE OUT -- GAME-OPTIONS...
//       MODE is "timed" or "relaxed" (the mode box's answer). OUT gets the input given, as a
//       replay of "+N" lines from frame 0: the game binary with the same options and --replay
//       OUT plays the same run again.
// It prints "case N: M:SS game time" (from the click that starts the case to the case map
// after its ending) and exits with the game's exit code once the case is done and the game
// has shut down; it exits with 1 when the run ends first or when it finds nothing to do for
// a long time (it says where), and with 2 for bad arguments. With AUTOPLAYER_TRACE set in the
// environment it also writes each click and each dialogue line it meets to stderr.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/cursor_input.h"
#include "app/options.h"
#include "app/shell.h"
#include "base/utf.h"
#include "game/levels/difference_level.h"
#include "game/levels/list_level.h"
#include "game/levels/put_back_level.h"
#include "hud/dialogue_system.h"
#include "hud/sidebar.h"
#include "minigame_players.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "screens/screen.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"

namespace {

constexpr long long kBoxPause = 10;      // frames after answering a box
constexpr long long kTalkPause = 6;      // frames between two clicks in a dialogue
constexpr long long kFindPause = 10;     // frames after a find
constexpr long long kRoomPause = 15;     // frames after a click in a room or a menu
constexpr float kStuckSeconds = 120.0f;  // game time without anything to do: stuck
constexpr int kMostVisits = 4;           // a way out taken more often leads nowhere
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

std::string Utf8(const char16_t* text) { return ToUtf8(std::u16string(text)); }

std::u16string CommandOf(const SceneObject& object) {
  char16_t command[512] = {};
  object.GetClickCommand(command, 512, 0);
  return command;
}

// The scene names a command line switches to ("scene NAME"), in order.
std::vector<std::u16string> ScenesOf(const std::u16string& command) {
  std::vector<std::u16string> scenes;
  std::u16string folded;
  for (char16_t c : command) folded += FoldCase(c);
  for (size_t at = folded.find(u"scene "); at != std::u16string::npos;
       at = folded.find(u"scene ", at + 1)) {
    if (at > 0 && folded[at - 1] != u',' && folded[at - 1] != u' ' && folded[at - 1] != u')')
      continue;
    size_t begin = at + 6;
    while (begin < folded.size() && folded[begin] == u' ') ++begin;
    size_t end = begin;
    while (end < folded.size() && folded[end] != u',' && folded[end] != u' ' && folded[end] != u')')
      ++end;
    if (end > begin) scenes.push_back(folded.substr(begin, end - begin));
  }
  return scenes;
}

bool IsMenuScene(const std::u16string& scene) {
  return scene == u"case_map" || scene == u"mainmenu";
}

// The command's first step is a switch to the map or the menu (possibly behind a fade out).
bool LeadsBack(const std::u16string& command) {
  std::u16string rest = command;
  while (!rest.empty() && rest.front() == u' ') rest.erase(0, 1);
  const std::u16string fade = u"fade out";
  if (rest.size() >= fade.size() &&
      EqualsNoCase(rest.substr(0, fade.size()).c_str(), u"fade out")) {
    rest.erase(0, fade.size());
    while (!rest.empty() && (rest.front() == u',' || rest.front() == u' ')) rest.erase(0, 1);
  }
  const std::vector<std::u16string> scenes = ScenesOf(rest);
  const std::u16string head = u"scene ";
  return !scenes.empty() && IsMenuScene(scenes.front()) && rest.size() >= head.size() &&
         EqualsNoCase(rest.substr(0, head.size()).c_str(), head.c_str());
}

// The command switches to a scene other than the map and the menu: a way to a level.
bool LeadsAway(const std::u16string& command) {
  for (const std::u16string& scene : ScenesOf(command))
    if (!IsMenuScene(scene)) return true;
  return false;
}

// A clickable thing of the current scene as the cursor snapping finds it: where a click works
// it, the object that click reaches and its command now.
struct Clickable {
  int x = 0, y = 0;
  SceneObject* object = nullptr;
  std::u16string command;
};

std::vector<Clickable> SceneClickables() {
  std::vector<Clickable> out;
  if (!currentScene) return out;
  for (const UiControl& control : SnapTargets()) {
    SceneObject* object = currentScene->ObjectAt(control.x, control.y, 0, 0);
    if (!object || object->typeCode == kTypeITEM) continue;
    const std::u16string command = CommandOf(*object);
    if (command.empty()) continue;
    bool seen = false;
    for (const Clickable& c : out) seen = seen || c.object == object;
    if (!seen) out.push_back({control.x, control.y, object, command});
  }
  return out;
}

// Where a click finds `item`: its middle when the scene's item search answers it there, else
// the grid point nearest the middle that does, clear of the toolbar (below `bottom`) and of
// the sidebar's tabs. `carried` tests the item's own hit area only (a put-back drop, where the
// item is still hidden).
bool ItemPoint(ItemObject& item, int bottom, bool carried, int* x, int* y) {
  int left = item.hitRect.left, top = item.hitRect.top;
  int right = item.hitRect.right, down = item.hitRect.bottom;
  if (item.hitRect.IsEmpty()) {
    left = static_cast<int>(item.position[0]);
    top = static_cast<int>(item.position[1]);
    right = left + static_cast<int>(std::lround(item.imageWidth * item.scale[0]));
    down = top + static_cast<int>(std::lround(item.imageHeight * item.scale[1]));
  }
  const int cx = (left + right) / 2, cy = (top + down) / 2;
  auto works = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= kScreenWidth || py >= bottom) return false;
    if (sidebar && sidebar->IsOnTab(px, py)) return false;
    if (carried) return item.HitTest(px, py, 0) != 0;
    return currentScene && currentScene->ItemAt(px, py) == &item;
  };
  constexpr int kGrid = 3;
  return NearestPointWhere(cx, cy, left, top, right, down, kGrid, works, x, y);
}

// The tool an item is found with: the "use TOOL" of its command variant that finds it (not the
// one that answers every other tool with "nomatch").
std::u16string ToolFor(const ItemObject& item) {
  for (const ConditionalText& variant : item.commandVariants) {
    if (ContainsNoCase(variant.text, u"nomatch")) continue;
    std::u16string condition = variant.condition;
    const size_t at = condition.find(u"use ");
    if (at == std::u16string::npos) continue;
    size_t end = at + 4;
    while (end < condition.size() && condition[end] != u' ' && condition[end] != u'|' &&
           condition[end] != u',' && condition[end] != u')')
      ++end;
    return condition.substr(at + 4, end - at - 4);
  }
  return {};
}

// The sidebar control of that name (a tab or a tool), if shown.
bool SidebarControlNamed(const std::u16string& name, int* x, int* y) {
  std::vector<UiControl> controls;
  if (sidebar) sidebar->ListControls(&controls);
  for (const UiControl& control : controls)
    if (EqualsNoCase(control.name.c_str(), name.c_str())) {
      *x = control.x;
      *y = control.y;
      return true;
    }
  return false;
}

class AutoPlayer {
 public:
  AutoPlayer(int number, bool timedMode, float frameSeconds)
      : caseNumber(number), timed(timedMode), dt(frameSeconds) {
    doneTag = u"case" + ToUtf16(std::to_string(number)) + u"_done";
    startWord = u"startcase" + ToUtf16(std::to_string(number));
    continueWord = u"current_case " + ToUtf16(std::to_string(number));
  }

  void AfterFrame(long long frame) {
    if (!finished && !stuck) {
      const size_t before = plan.Size();
      if (!plan.Pending() && frame >= nextAct) Decide(frame);
      if (plan.Size() != before) lastAction = frame;
      if (!finished && !stuck && (frame - lastAction) * dt > kStuckSeconds)
        Stuck(frame, "nothing to do for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                         " s of game time");
    }
    plan.Push(frame);
    if ((finished || stuck) && !plan.Pending() && !stopSent) {
      InputPlan::Stop();
      stopSent = true;
    }
  }

  InputPlan plan;
  bool finished = false;
  bool stuck = false;
  long long startFrame = -1, endFrame = -1;

 private:
  void Stuck(long long frame, const std::string& why) {
    std::fprintf(stderr, "autoplayer: stuck at frame %lld in %s: %s\n", frame,
                 currentScene ? Utf8(currentScene->name).c_str() : "no scene", why.c_str());
    stuck = true;
  }

  void Decide(long long frame) {
    if (boxManager && boxManager->active) {
      AnswerBox(frame);
      return;
    }
    boxTries = 0;
    if (DialogueSystem* talk = TheDialogueSystem(); talk && talk->active) {
      if (talk->slideState == BarSlide::kStill && !talk->waitingForStart) {
        if (trace)
          std::fprintf(stderr, "%lld talk %s, line %d of %zu\n", frame,
                       Utf8(talk->dialogueId).c_str(), talk->lineIndex + 1, talk->lines.size());
        Click(frame, 560, 700, kTalkPause);
      }
      return;
    }
    if (!interfaceManager || !interfaceManager->InputAllowed() || !currentScene) return;
    if (currentScreen && currentScreen->HasSidebar()) mapVisits = 0;  // in a level: progress
    if (mri.Act(frame, plan) || swab.Act(frame, plan) || typing.Act(frame, plan)) return;
    if (auto* level = dynamic_cast<DifferenceLevel*>(currentScreen)) {
      PlayDifferences(frame, *level);
      return;
    }
    if (auto* level = dynamic_cast<ListLevel*>(currentScreen)) {
      PlayList(frame, *level);
      return;
    }
    if (auto* level = dynamic_cast<PutBackLevel*>(currentScreen)) {
      PlayPutBack(frame, *level);
      return;
    }
    levelClicks.clear();
    if (ContainsNoCase(currentScene->name, u"case_map.mm1")) {
      PlayCaseMap(frame);
      return;
    }
    if (ContainsNoCase(currentScene->name, u"mainmenu.mm1")) {
      for (const Clickable& c : SceneClickables())
        for (const std::u16string& scene : ScenesOf(c.command))
          if (scene == u"case_map") {
            Click(frame, c.x, c.y, kRoomPause);
            return;
          }
      Stuck(frame, "the main menu has no way to the case map");
      return;
    }
    PlayRoom(frame);
  }

  void Click(long long frame, int x, int y, long long pause) {
    if (trace)
      std::fprintf(stderr, "%lld %s click %d %d\n", frame,
                   currentScene ? Utf8(currentScene->name).c_str() : "-", x, y);
    plan.Click(frame, x, y);
    nextAct = frame + pause;
  }

  void AnswerBox(long long frame) {
    if (boxManager->pauseState != 0) {
      Click(frame, 512, 384, kBoxPause);
      return;
    }
    Box* box = boxManager->current;
    if (!box || boxManager->closing || !box->AcceptsInput()) return;
    std::vector<UiControl> controls;
    box->ListControls(&controls);
    if (box->type == kBoxMode) {
      const char16_t* wanted = timed ? u"timed" : u"relaxed";
      for (const UiControl& control : controls)
        if (EqualsNoCase(control.name.c_str(), wanted)) {
          Click(frame, control.x, control.y, kBoxPause);
          return;
        }
    }
    if (!controls.empty()) {
      Click(frame, controls.front().x, controls.front().y, kBoxPause);
    } else if (boxTries++ == 0) {
      Click(frame, 512, 384, kBoxPause);  // a letter closes on any click
    } else {
      plan.Key(frame, 13);
      nextAct = frame + kBoxPause;
    }
  }

  void PlayCaseMap(long long frame) {
    if (startFrame >= 0 && tagStore && tagStore->GetTag(doneTag.c_str()) > 0) {
      finished = true;
      endFrame = frame;
      return;
    }
    for (const Clickable& c : SceneClickables()) {
      const bool starts = ContainsNoCase(c.command.c_str(), startWord.c_str()) &&
                          !ContainsNoCase(c.command.c_str(), u"restartcase");
      if (starts || ContainsNoCase(c.command.c_str(), continueWord.c_str())) {
        if (startFrame < 0) startFrame = frame;
        if (++mapVisits > kMostVisits) {
          Stuck(frame, "case " + std::to_string(caseNumber) + " keeps coming back to the map");
          return;
        }
        Click(frame, c.x, c.y, kRoomPause);
        return;
      }
    }
    Stuck(frame, "the case map offers no card for case " + std::to_string(caseNumber));
  }

  // A room between levels: what a click there does new, else a way on.
  void PlayRoom(long long frame) {
    const std::vector<Clickable> clickables = SceneClickables();
    for (const Clickable& c : clickables) {
      if (LeadsBack(c.command) || LeadsAway(c.command)) continue;
      if (!tried.insert({c.object, c.command}).second) continue;
      Click(frame, c.x, c.y, kRoomPause);
      return;
    }
    const Clickable* way = nullptr;
    for (const Clickable& c : clickables)
      if (!LeadsBack(c.command) && LeadsAway(c.command) &&
          (!way || visits[c.command] < visits[way->command]))
        way = &c;
    if (!way) return;  // waits: a talk or an event may still open a way
    if (++visits[way->command] > kMostVisits) {
      Stuck(frame, "the way '" + ToUtf8(way->command) + "' was taken " +
                       std::to_string(kMostVisits) + " times");
      return;
    }
    Click(frame, way->x, way->y, kRoomPause);
  }

  // Clicks `item` where the scene's search finds it; false when no point does.
  bool ClickItem(long long frame, ItemObject& item, int bottom) {
    int x = 0, y = 0;
    if (!ItemPoint(item, bottom, false, &x, &y)) return false;
    levelClicks.insert(&item);
    Click(frame, x, y, kFindPause);
    return true;
  }

  // Each record's objects still to find.
  template <typename Each>
  static void OpenObjects(const ItemBook& book, int limit, Each each) {
    int open = 0;
    for (const auto& record : book.Records()) {
      if (record->found) continue;
      if (limit >= 0 && ++open > limit) break;
      for (int i = 0; i < record->objectCount; ++i) {
        ItemObject* object = record->objects[i];
        if (object && object->IsVisible() && object->foundStage == 0 && each(*object)) return;
      }
    }
  }

  void PlayDifferences(long long frame, DifferenceLevel& level) {
    if (level.IsLevelDone()) return;
    OpenObjects(level.Book(), -1, [&](ItemObject& item) {
      return !levelClicks.count(&item) && ClickItem(frame, item, DifferenceLevel::kToolbarTop);
    });
  }

  void PlayList(long long frame, ListLevel& level) {
    if (level.IsLevelDone() || !sidebar) return;
    int x = 0, y = 0;
    if (sidebar->HasSelectedTool()) {
      // The tool is held: the item it was taken for.
      if (toolTarget && ClickItem(frame, *toolTarget, ListLevel::kToolbarTop)) {
        toolTarget = nullptr;
        return;
      }
      toolTarget = nullptr;
    }
    ItemObject* needsTool = nullptr;
    bool clicked = false;
    OpenObjects(level.Book(), level.VisibleSlots(), [&](ItemObject& item) {
      if (levelClicks.count(&item)) return false;
      if (item.needsTool) {
        if (!needsTool) needsTool = &item;
        return false;
      }
      clicked = ClickItem(frame, item, ListLevel::kToolbarTop);
      return clicked;
    });
    if (clicked || !needsTool) return;
    // An item found only with a tool: the tools tab, the tool, then the item.
    const std::u16string tool = ToolFor(*needsTool);
    if (tool.empty()) {
      levelClicks.insert(needsTool);
      std::fprintf(stderr, "autoplayer: no tool finds %s\n", Utf8(needsTool->name).c_str());
      return;
    }
    if (sidebar->CurrentTab() != static_cast<int>(SidebarTab::Items)) {
      if (SidebarControlNamed(u"tools", &x, &y)) Click(frame, x, y, kRoomPause);
      return;
    }
    if (SidebarControlNamed(tool, &x, &y)) {
      toolTarget = needsTool;
      Click(frame, x, y, kRoomPause);
    }
  }

  void PlayPutBack(long long frame, PutBackLevel& level) {
    if (level.IsLevelDone() || !sidebar) return;
    int x = 0, y = 0;
    if (level.Carried()) {
      // Only when a carried icon was left in hand: put it where it belongs.
      ItemObject* item = level.Carried()->objects[0];
      if (item && ItemPoint(*item, PutBackLevel::kToolbarTop, true, &x, &y))
        Click(frame, x, y, kFindPause);
      return;
    }
    if (sidebar->CurrentTab() != static_cast<int>(SidebarTab::List)) {
      if (SidebarControlNamed(u"list", &x, &y)) Click(frame, x, y, kRoomPause);
      return;
    }
    const int yOff = level.Toolbar().DrawOffset();
    if (yOff != 0) return;
    const auto& records = level.Book().Records();
    for (const IconPlacement& icon : level.Strip().Layout(records, nullptr, yOff)) {
      if (!icon.record || icon.record->found || icon.alpha < 255) continue;
      const int ix = static_cast<int>(icon.x) + IconStrip::kCellSize / 2;
      const int iy = static_cast<int>(icon.y) + IconStrip::kCellSize / 2;
      if (level.Strip().RecordAt(records, ix, iy, yOff) != icon.record) continue;
      ItemObject* item = icon.record->objects[0];
      int tx = 0, ty = 0;
      if (!item || !ItemPoint(*item, PutBackLevel::kToolbarTop, true, &tx, &ty)) continue;
      // Picks the icon up, carries it over the scene and puts it down on its place.
      plan.Click(frame, ix, iy);
      constexpr int kSteps = 8;
      for (int s = 1; s <= kSteps; ++s)
        plan.Move(frame + 1 + s, ix + (tx - ix) * s / kSteps, iy + (ty - iy) * s / kSteps);
      Click(frame + kSteps + 2, tx, ty, kFindPause + kSteps);
      return;
    }
  }

  const bool trace = std::getenv("AUTOPLAYER_TRACE") != nullptr;  // each click on stderr
  int caseNumber;
  bool timed;
  float dt;
  std::u16string doneTag, startWord, continueWord;
  long long nextAct = 0, lastAction = 0;
  bool stopSent = false;
  int boxTries = 0;
  int mapVisits = 0;
  std::set<std::pair<SceneObject*, std::u16string>> tried;  // room clicks made
  std::map<std::u16string, int> visits;                     // ways out taken
  std::set<const ItemObject*> levelClicks;                  // items clicked in this level
  ItemObject* toolTarget = nullptr;
  MriPlayer mri{-1, true};
  SwabPlayer swab;
  TypingPlayer typing;
};

int Usage() {
  std::fprintf(stderr, "usage: autoplayer CASE timed|relaxed OUT -- GAME-OPTIONS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 4 || args[3] != "--") return Usage();
  int caseNumber = 0;
  if (std::sscanf(args[0].c_str(), "%d", &caseNumber) != 1 || caseNumber < 1) return Usage();
  if (args[1] != "timed" && args[1] != "relaxed") return Usage();
  const std::string out = args[2];
  AppOptions options;
  std::string error;
  if (!ParseOptions(std::vector<std::string>(args.begin() + 4, args.end()), &options, &error)) {
    std::fprintf(stderr, "autoplayer: %s\n", error.c_str());
    return 2;
  }
  if (!options.replayFile.empty()) {
    std::fprintf(stderr, "autoplayer: plays without a replay\n");
    return 2;
  }
  const float dt = options.fixedDt > 0 ? options.fixedDt : kHeadlessFrameTime;
  AutoPlayer player(caseNumber, args[1] == "timed", dt);
  const int rc = RunGame(options, [&](long long nextFrame) { player.AfterFrame(nextFrame); });
  if (!player.plan.Write(out, 0)) {
    std::fprintf(stderr, "autoplayer: cannot write %s\n", out.c_str());
    return 1;
  }
  if (!player.finished) {
    if (!player.stuck)
      std::fprintf(stderr, "autoplayer: the run ended before case %d did\n", caseNumber);
    return 1;
  }
  const int seconds = static_cast<int>(std::lround((player.endFrame - player.startFrame) * dt));
  std::printf("case %d: %d:%02d game time\n", caseNumber, seconds / 60, seconds % 60);
  return rc;
}
