/*
 * Turns controller input and keys into the mouse and key events the game already handles. Two
 * tables map a button or key to an action; the handlers deal with clicks, nudges and the lens
 * themselves and pass the rest to one shared routine. Stick and button state lives in a single
 * PadCursor, fed by controller events and stepped once a frame. Snapping remembers no position:
 * each request lists the targets again and starts from where the cursor is. A key is offered here
 * before its usual handling and again after it, when Space makes its click.
 */
#include "app/cursor_input.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/shell.h"
#include "base/globals.h"
#include "hud/level_view.h"
#include "hud/magnifier.h"
#include "hud/sidebar_control.h"
#include "platform/speech.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/type_codes.h"
#include "script/script_bindings.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/screen_input.h"

namespace {

struct PadBinding {
  PadButton button;
  InputAction action;
};
// The d-pad rows only name the action. The distance comes from padCursor, and Perform does nothing
// for Nudge.
constexpr PadBinding kPadBindings[] = {
    {PadButton::A, InputAction::Click},
    {PadButton::B, InputAction::Back},
    {PadButton::X, InputAction::SnapPrevious},
    {PadButton::Y, InputAction::SnapNext},
    {PadButton::Back, InputAction::ReadList},
    {PadButton::Start, InputAction::Pause},
    {PadButton::LeftShoulder, InputAction::PreviousTab},
    {PadButton::RightShoulder, InputAction::NextTab},
    {PadButton::DpadUp, InputAction::Nudge},
    {PadButton::DpadDown, InputAction::Nudge},
    {PadButton::DpadLeft, InputAction::Nudge},
    {PadButton::DpadRight, InputAction::Nudge},
    {PadButton::RightStick, InputAction::Magnify},
};

struct KeyBinding {
  int key;
  InputAction action;
};
// The lookup compares the whole key value, Shift bit included, so an arrow needs a second row for
// use with Shift. A combination without a row gives None and stays with the game.
constexpr KeyBinding kKeyBindings[] = {
    {32, InputAction::Click},
    {kKeyTab, InputAction::SnapNext},
    {kKeyTab | kKeyShift, InputAction::SnapPrevious},
    {'L', InputAction::ReadList},
    {'Z', InputAction::Magnify},
    {kKeyLeft, InputAction::Nudge},
    {kKeyRight, InputAction::Nudge},
    {kKeyUp, InputAction::Nudge},
    {kKeyDown, InputAction::Nudge},
    {kKeyLeft | kKeyShift, InputAction::Nudge},
    {kKeyRight | kKeyShift, InputAction::Nudge},
    {kKeyUp | kKeyShift, InputAction::Nudge},
    {kKeyDown | kKeyShift, InputAction::Nudge},
};

// One object serves all controllers; the pad number passed with each event tells them apart.
PadCursor padCursor;

void Send(InputEventType type) {
  InputEvent event;
  event.type = type;
  HandleInputEvent(event);
}

void SendKey(int key) {
  InputEvent event;
  event.type = InputEventType::Key;
  event.key = key;
  HandleInputEvent(event);
}

void MoveCursorTo(int x, int y) {
  InputEvent event;
  event.type = InputEventType::MouseMove;
  // The last valid pixel is one less than the size. A move to x = -5 ends at 0, so a nudge at the
  // edge stays on the screen.
  event.x = std::clamp(x, 0, kScreenWidth - 1);
  event.y = std::clamp(y, 0, kScreenHeight - 1);
  HandleInputEvent(event);
}

void MoveCursorBy(int dx, int dy) {
  // MoveCursorWithPads calls this every frame, so without this test resting sticks would send a
  // stream of mouse moves.
  if (dx == 0 && dy == 0) return;
  MoveCursorTo(static_cast<int>(mouseX) + dx, static_cast<int>(mouseY) + dy);
}

// A point of the hotspot where a click reaches it and no item lies: its centre when that
// works, else the nearest such point to it on a grid over its bounds.
bool HotspotPoint(Scene& scene, SceneObject& spot, int* x, int* y) {
  int16_t cx, cy, w, h;
  spot.GetCentreAndSize(&cx, &cy, &w, &h);
  // The bounds are tested first, so the scene is asked only about points on the screen. Comparing
  // with the spot itself rejects points where another object would take the click.
  auto works = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < kScreenWidth && py < kScreenHeight &&
           scene.ObjectAt(px, py, 0, 0) == &spot && scene.ItemAt(px, py) == nullptr;
  };
  // The bounds are rebuilt from centre and size: centre (100,80) and size 40 x 20 give x from 80
  // to 120 and y from 70 to 90, at most 7 x 4 = 28 grid points to try after the centre.
  constexpr int kGrid = 6;
  return NearestPointWhere(cx, cy, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, kGrid, works, x,
                           y);
}

void ListHotspots(std::vector<UiControl>* out) {
  if (!currentScene || !currentScene->objects) return;
  const SceneObjectList& objects = *currentScene->objects;
  for (int i = 0; i < objects.Count(); ++i) {
    SceneObject* object = objects.At(i);
    if (!object || object->typeCode == kTypeITEM || !object->IsVisible() || !object->HasHitArea())
      continue;
    char16_t command[512] = {};
    object->GetClickCommand(command, 512, 0);
    if (command[0] == 0) continue;
    UiControl control;
    // When no tested point works the hotspot is left out, since a click there would reach
    // something else.
    if (!HotspotPoint(*currentScene, *object, &control.x, &control.y)) continue;
    char16_t caption[256] = {};
    object->GetCaption(caption, 256, 0);
    // This name is what Snap speaks, so an object without a caption takes one made from its
    // picture's name.
    control.name = caption[0] != 0 ? std::u16string(caption) : NameFromPicture(object->name);
    out->push_back(control);
  }
}

void Snap(bool forward) {
  const std::vector<UiControl> targets = SnapTargets();
  // The result points into the local list, which has to outlive it. Null means there is nowhere to
  // go, and then the cursor stays and nothing is spoken.
  const UiControl* next =
      NextControl(targets, static_cast<int>(mouseX), static_cast<int>(mouseY), forward);
  if (!next) return;
  MoveCursorTo(next->x, next->y);
  Speak(next->name);
}

void SwitchTab(int step) {
  if (BoxUp() || !sidebar || !sidebar->TabsShown() || !currentLevelView ||
      !currentLevelView->HasSidebar())
    return;
  // The added 3 keeps the sum from going negative, because % keeps the sign: tab 0 with step -1
  // gives 2, and tab 2 with step 1 gives 6 % 3 = 0.
  const int tab = (sidebar->CurrentTab() + 3 + step) % 3;
  sidebar->ShowTab(tab);
  static const char16_t* const kTabNames[3] = {u"list", u"tools", u"documents"};
  Speak(kTabNames[tab]);
}

void OpenPauseMenu() {
  if (!boxManager || BoxUp() || !interfaceManager || !interfaceManager->PauseMenuAllowed()) return;
  boxManager->OpenPauseMenu();
}

// B: a right click where one drops a tool or returns a carried icon, else Escape.
void GoBack() {
  // While a box is up this is false whatever is held or dragged, so the box gets Escape.
  const bool rightClick = !BoxUp() && ((sidebar && sidebar->HasSelectedTool()) ||
                                       (currentScreenInput && currentScreenInput->IsDragging()));
  if (rightClick)
    Send(InputEventType::RightDown);
  else
    SendKey(27);
}

void HoldLens(bool down) {
  // Pressing under a box passes false. A release passes false too, box or not, so a box that opens
  // during a hold does not keep the lens from being let go.
  if (magnifier) magnifier->Hold(down && !BoxUp());
}

void ReadList() {
  if (currentLevelView) Speak(currentLevelView->SpokenList());
}

// The actions that are the same for a button and a key.
void Perform(InputAction action) {
  switch (action) {
    case InputAction::Back:
      GoBack();
      break;
    case InputAction::PreviousTab:
      SwitchTab(-1);
      break;
    case InputAction::NextTab:
      SwitchTab(1);
      break;
    case InputAction::Pause:
      OpenPauseMenu();
      break;
    case InputAction::SnapNext:
      Snap(true);
      break;
    case InputAction::SnapPrevious:
      Snap(false);
      break;
    case InputAction::ReadList:
      ReadList();
      break;
    // The callers handle these themselves, as they depend on press and release, on direction, or
    // on whether the key is used up. A d-pad press still arrives here and needs nothing more.
    case InputAction::None:
    case InputAction::Click:
    case InputAction::Nudge:
    case InputAction::Magnify:
      break;
  }
}

}  // namespace

InputAction PadButtonAction(PadButton button) {
  for (const PadBinding& binding : kPadBindings)
    if (binding.button == button) return binding.action;
  return InputAction::None;
}

InputAction KeyAction(int key) {
  for (const KeyBinding& binding : kKeyBindings)
    if (binding.key == key) return binding.action;
  return InputAction::None;
}

std::vector<UiControl> SnapTargets() {
  std::vector<UiControl> targets;
  if (BoxUp()) {
    // A box that is closing, or a pause state other than 0, leaves the list empty. The hotspots
    // behind the box are not offered in its place.
    if (boxManager->pauseState == 0 && boxManager->current && !boxManager->closing)
      boxManager->current->ListControls(&targets);
  } else {
    ListHotspots(&targets);
    if (sidebar && currentLevelView && currentLevelView->HasSidebar())
      sidebar->ListControls(&targets);
  }
  // Hotspots were added in scene order with the sidebar after them; sorting merges both into the
  // one order that Snap steps through.
  SortInReadingOrder(&targets);
  return targets;
}

void HandlePadEvent(const InputEvent& event) {
  const auto button = static_cast<PadButton>(event.key);
  switch (event.type) {
    case InputEventType::PadDown: {
      int dx = 0, dy = 0;
      // Registers the hold that PadUp checks later. The step it gives is applied before the
      // action, so a press acts at the new position.
      padCursor.Down(event.pad, button, &dx, &dy);
      MoveCursorBy(dx, dy);
      const InputAction action = PadButtonAction(button);
      if (action == InputAction::Click)
        Send(InputEventType::LeftDown);
      else if (action == InputAction::Magnify)
        HoldLens(true);
      else
        Perform(action);
      break;
    }
    case InputEventType::PadUp:
      // Drops the release of a press that is not on record, such as one from before ResetPadInput;
      // otherwise the game would get a LeftUp without its LeftDown. The test has to come before Up
      // ends the hold.
      if (!padCursor.IsHeld(event.pad, button)) break;
      padCursor.Up(event.pad, button);
      if (PadButtonAction(button) == InputAction::Click) Send(InputEventType::LeftUp);
      if (PadButtonAction(button) == InputAction::Magnify) HoldLens(false);
      break;
    case InputEventType::PadAxis:
      padCursor.Axis(event.pad, static_cast<PadAxis>(event.key), event.value);
      break;
    case InputEventType::PadRemoved:
      // A drag made with this controller's A ends as the button's release would end it.
      if (padCursor.Removed(event.pad)) Send(InputEventType::LeftUp);
      break;
    default:
      break;
  }
}

bool TakeCursorKey(int key) {
  const InputAction action = KeyAction(key);
  switch (action) {
    case InputAction::None:
    // Not taken, so that Space first does its usual work; AfterKey adds the click.
    case InputAction::Click:
      return false;
    case InputAction::Nudge: {
      // Shift is read for the step and then masked off to find the direction: Shift+Left gives a
      // step of 32 and a move of (-32, 0).
      const int step = (key & kKeyShift) != 0 ? kArrowBigStep : kArrowStep;
      const int arrow = key & ~kKeyShift;
      MoveCursorBy(arrow == kKeyLeft ? -step : (arrow == kKeyRight ? step : 0),
                   arrow == kKeyUp ? -step : (arrow == kKeyDown ? step : 0));
      return true;
    }
    case InputAction::ReadList:
      // The list is not spoken while text is typed, where L is just a letter of the name.
      if (!TextInputOn()) ReadList();
      return false;  // L keeps its meaning as a letter
    // Toggle runs only when the tests before it pass, and its own result decides whether the key
    // is used up.
    case InputAction::Magnify:
      // Z is the lens's only where the lens can show; elsewhere it is a letter.
      return !BoxUp() && magnifier && magnifier->Toggle();
    default:
      Perform(action);
      return true;
  }
}

void AfterKey(int key) {
  // Space while a name is typed is a character, not a click.
  if (KeyAction(key) != InputAction::Click || (BoxUp() && TextInputOn())) return;
  // Press and release go out together, so unlike the A button, Space cannot hold a drag.
  Send(InputEventType::LeftDown);
  Send(InputEventType::LeftUp);
}

void MoveCursorWithPads(float dt) {
  int dx = 0, dy = 0;
  padCursor.Step(dt, &dx, &dy);
  MoveCursorBy(dx, dy);
}

bool CursorMovesByItself() { return padCursor.IsMoving(); }

// The fresh object holds no buttons, so a release that arrives later is ignored by HandlePadEvent.
void ResetPadInput() { padCursor = PadCursor{}; }

bool NearestPointWhere(int cx, int cy, int left, int top, int right, int bottom, int step,
                       const std::function<bool(int, int)>& works, int* x, int* y) {
  if (works(cx, cy)) {
    *x = cx;
    *y = cy;
    return true;
  }
  std::vector<std::pair<int, int>> points;
  // The step must be above 0 or the loops would not end. The far edges count only when a step
  // lands on them: 0 to 10 in steps of 6 tries 0 and 6.
  for (int py = top; py <= bottom; py += step)
    for (int px = left; px <= right; px += step) points.emplace_back(px, py);
  // Squared distances sort the same way as true ones, so no root is needed.
  auto distance = [&](const std::pair<int, int>& p) {
    return (p.first - cx) * (p.first - cx) + (p.second - cy) * (p.second - cy);
  };
  // Stable, so equal distances keep the scan order, upper rows first and then left to right:
  // around (10,10), the point (10,4) is tried before (4,10).
  std::stable_sort(points.begin(), points.end(),
                   [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
  // Sorting first means that the test, which may search the scene, runs only until the nearest
  // match.
  for (const auto& [px, py] : points)
    if (works(px, py)) {
      *x = px;
      *y = py;
      return true;
    }
  // The outputs are left untouched here, so a caller must check the result before reading them.
  return false;
}
