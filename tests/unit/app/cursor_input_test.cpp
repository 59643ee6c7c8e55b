// Playing without a mouse: where the cursor snaps on each kind of screen, that it never snaps
// onto an item to find, and the controller's buttons working the boxes as clicks and keys do.
#include "app/cursor_input.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shell.h"
#include "platform/speech.h"
#include "scene/hotspot_object.h"
#include "ui/boxes/options_box.h"
#include "unit/game/levels/level_fixture.h"
#include "unit/ui/boxes/box_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

void Pad(InputEventType type, PadButton button, int pad = 0) {
  InputEvent event;
  event.type = type;
  event.pad = pad;
  event.key = static_cast<int>(button);
  HandlePadEvent(event);
}

void Press(PadButton button, int pad = 0) {
  Pad(InputEventType::PadDown, button, pad);
  Pad(InputEventType::PadUp, button, pad);
}

void Key(int key) {
  InputEvent event;
  event.type = InputEventType::Key;
  event.key = key;
  HandleInputEvent(event);
}

std::pair<int, int> Cursor() { return {static_cast<int>(mouseX), static_cast<int>(mouseY)}; }

std::vector<std::string> Names(const std::vector<UiControl>& controls) {
  std::vector<std::string> names;
  for (const UiControl& c : controls) names.push_back(ToUtf8(c.name));
  return names;
}

// Reading aloud into a recording for the length of a test.
struct Listening {
  Listening() {
    SetSpeechOutput(&speech);
    SetReadAloud(true);
  }
  ~Listening() {
    SetReadAloud(false);
    SetSpeechOutput(nullptr);
  }
  RecordedSpeech speech;
};

}  // namespace

class CursorBoxTest : public BoxTest {
 protected:
  void SetUp() override {
    BoxTest::SetUp();
    ResetPadInput();
  }
};

TEST(CursorInput, OneActionPerButtonAndKey) {
  EXPECT_EQ(PadButtonAction(PadButton::A), InputAction::Click);
  EXPECT_EQ(PadButtonAction(PadButton::B), InputAction::Back);
  EXPECT_EQ(PadButtonAction(PadButton::Y), InputAction::SnapNext);
  EXPECT_EQ(PadButtonAction(PadButton::X), InputAction::SnapPrevious);
  EXPECT_EQ(PadButtonAction(PadButton::Start), InputAction::Pause);
  EXPECT_EQ(PadButtonAction(PadButton::Back), InputAction::ReadList);
  EXPECT_EQ(PadButtonAction(PadButton::LeftShoulder), InputAction::PreviousTab);
  EXPECT_EQ(PadButtonAction(PadButton::RightShoulder), InputAction::NextTab);
  EXPECT_EQ(KeyAction(kKeyTab), InputAction::SnapNext);
  EXPECT_EQ(KeyAction(kKeyTab | kKeyShift), InputAction::SnapPrevious);
  EXPECT_EQ(KeyAction(32), InputAction::Click);
  EXPECT_EQ(KeyAction(kKeyDown | kKeyShift), InputAction::Nudge);
  EXPECT_EQ(PadButtonAction(PadButton::RightStick), InputAction::Magnify);
  EXPECT_EQ(KeyAction('Z'), InputAction::Magnify);
  // The game's own keys keep their meaning.
  for (int key : {27, 13, 8, int('5'), int('A')}) EXPECT_EQ(KeyAction(key), InputAction::None);
}

// Y (and Tab) walk the pause menu's buttons top to bottom and wrap; X goes back; each name is
// spoken; A on "options" opens the options box, whose controls come in reading order.
TEST_F(CursorBoxTest, SnapsThroughTheOpenBoxAndAClicksThere) {
  Listening listening;
  Open(kBoxPauseMenu);
  Points visited;
  for (int i = 0; i < 5; ++i) {
    Press(PadButton::Y);
    visited.push_back(Cursor());
  }
  EXPECT_EQ(visited, Points({{512, 292}, {512, 352}, {512, 412}, {512, 472}, {512, 292}}));
  EXPECT_EQ(listening.speech.said,
            std::vector<std::string>({"resume", "options", "help", "quit", "resume"}));
  Press(PadButton::X);
  EXPECT_EQ(Cursor(), std::make_pair(512, 472));
  Key(kKeyTab);
  EXPECT_EQ(Cursor(), std::make_pair(512, 292));
  Key(kKeyTab | kKeyShift);
  Key(kKeyTab | kKeyShift);
  Key(kKeyTab | kKeyShift);
  EXPECT_EQ(Cursor(), std::make_pair(512, 352));

  Press(PadButton::A);
  Frames(6);
  ASSERT_NE(boxes->current, nullptr);
  EXPECT_EQ(boxes->current->type, kBoxOptions);
  // In reading order: the two check boxes on the right stand above and below full screen; the
  // language row stands left of done, a little higher; the assists' panel under the box
  // follows done.
  EXPECT_EQ(Names(SnapTargets()),
            std::vector<std::string>({"music volume", "sound volume", "read texts aloud",
                                      "full screen", "show spoken clues as text", "language",
                                      "done", "magnifier", "outline what can be clicked",
                                      "outline in levels too", "colour-blind friendly"}));
  // A yes/no box: left to right.
  boxes->OpenBox(kBoxQuit, u"msg", 1);
  Frames(6);
  EXPECT_EQ(Names(SnapTargets()), std::vector<std::string>({"yes", "no"}));
}

// B is Escape in a box; Start opens the pause menu where Escape would, and only then.
TEST_F(CursorBoxTest, BackIsEscapeAndStartOpensThePauseMenu) {
  Scene ward;
  CopyWide(ward.name, 256, u"scenes\\case1_ward.mm1");
  currentScene = &ward;
  Press(PadButton::Start);
  Frames(6);
  ASSERT_NE(boxes->current, nullptr);
  EXPECT_EQ(boxes->current->type, kBoxPauseMenu);
  Press(PadButton::Start);  // a box is up: no second menu
  EXPECT_EQ(boxes->underneath, nullptr);
  Press(PadButton::B);
  EXPECT_EQ(boxes->closing, 1);
  Frames(6);
  EXPECT_EQ(boxes->active, 0);

  CopyWide(ward.name, 256, u"scenes\\mainmenu.mm1");
  Press(PadButton::Start);
  EXPECT_EQ(boxes->active, 0);
  currentScene = nullptr;
}

// A held on the music knob drags it; the controller unplugged mid-drag ends the drag as a
// release: the volume is applied and saved, the mouse capture let go.
TEST_F(CursorBoxTest, UnpluggedMidDragEndsTheDragAsARelease) {
  auto* options = static_cast<OptionsBox*>(Open(kBoxOptions));
  Press(PadButton::Y, 3);  // the music knob at 7
  Pad(InputEventType::PadDown, PadButton::A, 3);
  EXPECT_EQ(options->dragSlider, 1);
  Key(kKeyRight | kKeyShift);  // 32 pixels right: one step of the track further
  Frames(1);
  InputEvent removed;
  removed.type = InputEventType::PadRemoved;
  removed.pad = 3;
  HandlePadEvent(removed);
  EXPECT_EQ(options->dragSlider, 0);
  EXPECT_EQ(musicVolume, 8);
  EXPECT_EQ(log.settingsSaved, 1);
  ASSERT_FALSE(log.captures.empty());
  EXPECT_FALSE(log.captures.back());
  // Its A is forgotten: a later release of another controller's A clicks nothing twice.
  HandlePadEvent(removed);
  EXPECT_EQ(log.settingsSaved, 1);
}

class CursorSceneTest : public LevelTest {
 protected:
  HotspotObject* AddSpot(const char16_t* caption, HitRect rect, const char16_t* command) {
    auto* spot = static_cast<HotspotObject*>(scene.objects->CreateObject(kTypeSPOT));
    CopyWide(spot->caption, 256, caption);
    CopyWide(spot->clickCommand, 512, command);
    spot->hitRect = rect;
    spot->active = 1;
    return spot;
  }
};

// Hotspots with a click command, in reading order; those without a command, hidden ones and
// items are never targets, and a hotspot is reached beside an item lying on its centre, never
// on it.
TEST_F(CursorSceneTest, SnapsToHotspotsInReadingOrderAndNeverOntoAnItem) {
  AddSpot(u"door", {800, 600, 900, 700}, u"scene corridor");
  AddSpot(u"window", {100, 300, 200, 400}, u"cluebox window");
  AddSpot(u"chart", {400, 100, 500, 200}, u"cluebox chart");
  AddSpot(u"wall", {0, 0, 1024, 80}, u"");                          // no command
  AddSpot(u"hidden", {600, 300, 700, 400}, u"scene x")->shown = 0;  // not visible
  AddItem({u"orchid", {430, 130, 470, 170}});                       // on the chart's centre
  AddItem({u"lamp", {300, 300, 360, 360}});
  AddSpot(u"under the lamp", {300, 300, 360, 360}, u"scene y");  // wholly covered by the lamp
  const std::vector<UiControl> targets = SnapTargets();
  EXPECT_EQ(Names(targets), std::vector<std::string>({"chart", "window", "door"}));
  for (const UiControl& target : targets) {
    SCOPED_TRACE(ToUtf8(target.name));
    EXPECT_EQ(scene.ItemAt(target.x, target.y), nullptr);
    SceneObject* hit = scene.ObjectAt(target.x, target.y, 0, 0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(ToUtf8(hit->caption), ToUtf8(target.name));
  }
  EXPECT_EQ(targets[1].x, 150);  // uncovered: the centre
  EXPECT_EQ(targets[1].y, 350);
  EXPECT_LE(std::abs(targets[0].x - 450) + std::abs(targets[0].y - 150), 30);  // near it
}
