// The interface manager's full-screen fade, hovering, cursors and input routing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/globals.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/tool_selection.h"
#include "scene/type_codes.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"
#include "support/stand_in_screen.h"
#include "ui/interface_links.h"
#include "ui/interface_manager.h"
#include "ui/screen_input.h"
#include "unit/scene/scene_fixture.h"

namespace {

// The box manager and the dialogue as the interface sees them: what the test sets, counted.
struct FakeBoxes : BoxLayer {
  // Starts out false, so installing the fake blocks nothing until a test sets boxUp.
  bool IsBoxActive() const override { return boxUp; }
  void OpenPauseMenu() override { ++pauses; }
  bool boxUp = false;
  int pauses = 0;
};
struct FakeDialogue : DialogueState, DialogueInput {
  // Answers true from the start: registering the fake with SetDialogueState is what puts a
  // dialogue up, and TearDown takes it down again.
  bool IsDialogueActive() const override { return true; }
  void DialogueMouseDown(int, int) override { ++clicks; }
  int clicks = 0;
};

// A clickable scene object that notes its clicks and what was queued at that moment.
class ClickObject : public SceneObject {
 public:
  // Replaces the base OnClick without calling it, so a click leaves just these two records.
  // Whatever a test then finds in the queue was put there by the manager's routing.
  void OnClick() override {
    ++clicks;
    // The queue length at this moment shows the order of work: entries of an old line still
    // counted here mean that the object was told before the queue was cleared.
    queuedAtClick = eventManager ? static_cast<int>(eventManager->QueueLength()) : -1;
  }
  int clicks = 0;
  // Stays -1 if no click came, or if one came while there was no event manager, so neither case
  // can be taken for an empty queue.
  int queuedAtClick = -1;
};

// A real hotspot that counts its clicks.
class CountingHotspot : public HotspotObject {
 public:
  // Counts first, then runs the real hotspot's handler, so the tests see the hotspot's own effect
  // on the queue as well as the count.
  void OnClick() override {
    ++clicks;
    HotspotObject::OnClick();
  }
  int clicks = 0;
};

// Builds a hotspot for the key tests: keyName binds it to a key and may be empty, command is the
// line it runs. The object is handed to the scene's list and no test here deletes it, so the
// returned pointer is for looking only.
CountingHotspot* AddHotspot(Scene& scene, const char16_t* keyName, const char16_t* command) {
  auto* spot = new CountingHotspot();
  spot->active = 1;
  // One unit in the corner, far from the mouse at 400,300, so the pointer plays no part in the key
  // tests.
  spot->hitRect = {0, 0, 1, 1};
  CopyWide(spot->keyName, 32, keyName);
  CopyWide(spot->clickCommand, 512, command);
  scene.objects->AddObject(spot);
  return spot;
}

// Takes the type code from the caller, because the routing treats a spot and a picture differently
// although both are ClickObjects here.
ClickObject* AddObject(Scene& scene, uint32_t type, HitRect rect, const char16_t* command) {
  auto* object = new ClickObject();
  object->typeCode = type;
  object->hitRect = rect;
  object->active = 1;
  CopyWide(object->clickCommand, 512, command);
  scene.objects->AddObject(object);
  return object;
}

class InterfaceInputTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    events = std::make_unique<EventManager>();
    tags = std::make_unique<TagStore>();
    // Built with false because no archive is set up at this point; the cursor tests replace it
    // with a default-constructed manager once their pictures are in place.
    manager = std::make_unique<InterfaceManager>(false);
    SetScreenFader(manager.get());  // as the application registers it
    SetHoverPermission(manager.get());
    // Reading a null file gives an empty scene. The table tests call it again for each case to
    // drop the objects of the case before.
    scene.ReadSceneFile(nullptr);
    // An ordinary scene name matters for the Escape test: in the main menu and splash scenes the
    // key opens no pause.
    CopyWide(scene.name, 256, u"scenes\\office.mm1");
    currentScene = &scene;
    // 400,300 lies in the middle of the 390..410 by 290..310 rectangle that the hover and cursor
    // tests give their object.
    mouseX = 400;
    mouseY = 300;
  }
  // The fakes are locals of the test bodies and are already gone when this runs, so every
  // program-wide pointer is cleared before the managers are destroyed. The manager goes first,
  // then tags and events, the reverse of their creation.
  void TearDown() override {
    currentScene = nullptr;
    toolSelection = nullptr;
    SetBoxLayer(nullptr);
    SetDialogueInput(nullptr);
    SetDialogueState(nullptr);
    SetScreenFader(nullptr);
    SetHoverPermission(nullptr);
    manager.reset();
    tags.reset();
    events.reset();
    SceneTest::TearDown();
  }
  std::u16string QueuedKeyword(size_t i) const { return events->QueuedAt(i).keyword; }

  std::unique_ptr<EventManager> events;
  std::unique_ptr<TagStore> tags;
  std::unique_ptr<InterfaceManager> manager;
  Scene scene;
  StandInScreen screen;
};

// Runs each fade to its report, counting the updates it took, then checks the final state and that
// a further update reports nothing more.
TEST_F(InterfaceInputTest, FadeStepsAndReports) {
  struct Case {
    int mode;
    int step;
    float interval;
    float dt;
    int updatesToReport;
    int endMode;
    int endAlpha;
  };
  // The counts follow from the alpha range: 255 / 8 is 31.9, so the 32nd step reaches the end.
  // With an interval of 0.02 and updates of 0.01 only every second update steps, which makes 64.
  const Case cases[] = {
      {1, 8, 0.01f, 0.01f, 32, 1, 255},   // covering stays covered
      {2, 8, 0.01f, 0.01f, 32, 0, 0},     // uncovering ends uncovered
      {1, 8, 0.02f, 0.01f, 64, 1, 255},   // a step every second update
      {1, 255, 0.01f, 0.01f, 1, 1, 255},  // one step covers at once
      {2, 100, 0.01f, 0.01f, 3, 0, 0},    // 155, 55, then below 0
      {1, 8, 0.0f, 0.01f, 32, 1, 255},    // no interval: a step every update, still ends
  };
  for (const Case& c : cases) {
    Listener listener;
    manager->StartScreenFade(c.mode, &listener, c.step, c.interval);
    int updates = 0;
    // The limit of 1000 keeps a fade that never reports from hanging the run; the count check
    // below then fails instead.
    while (listener.reports.empty() && updates < 1000) {
      manager->UpdateScreenFade(c.dt);
      ++updates;
    }
    EXPECT_EQ(updates, c.updatesToReport) << c.mode << " " << c.step;
    // An ASSERT, because the next line indexes the first report.
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0], "fade");
    EXPECT_EQ(manager->fadeMode, c.endMode);
    EXPECT_EQ(manager->fadeAlpha, c.endAlpha);
    manager->UpdateScreenFade(1.0f);  // no step pending: nothing more is reported
    EXPECT_EQ(listener.reports.size(), 1u);
  }
}

// Drives the fade from script: the event manager starts it, the interface manager steps it, and
// its end report lets the command line go on to the next tag.
TEST_F(InterfaceInputTest, FadeCommandsRunThroughTheManagerAndTheEventManager) {
  // Starts covered, so that "fade in" has something to uncover.
  manager->CoverScreen();
  events->RunCommandLine(u"fade in, tag shown 1, fade out, tag covered 1", nullptr);
  // 200 frames of 0.01 make two seconds, an upper bound for both fades together.
  for (int frame = 0; frame < 200; ++frame) {
    events->Update(0.01f);
    manager->Update(0.01f);
    if (frame == 10) {
      // -1 is what GetTag gives for a tag that has not been set yet.
      EXPECT_EQ(tags->GetTag(u"shown"), -1);  // "fade" blocks until it ends
    }
  }
  EXPECT_EQ(tags->GetTag(u"shown"), 1);
  EXPECT_EQ(tags->GetTag(u"covered"), 1);
  // Mode 1 with alpha 255 is the covered state, so "fade out" is the command that covers the
  // screen and "fade in" the one that uncovers it.
  EXPECT_EQ(manager->fadeMode, 1);
  EXPECT_EQ(manager->fadeAlpha, 255);
}

// Each obstacle is put up alone and taken away before the next, so a 0 can come from one cause at
// a time.
TEST_F(InterfaceInputTest, InputAllowedNeedsNoFadeNoLockedLineAndNoDrag) {
  EXPECT_EQ(manager->InputAllowed(), 1);
  manager->CoverScreen();
  EXPECT_EQ(manager->InputAllowed(), 0);
  // Setting the mode back is enough to lift the block: the last check gets 1 with nothing else of
  // the fade undone.
  manager->fadeMode = 0;
  screen.dragging = true;
  EXPECT_EQ(manager->InputAllowed(), 0);
  screen.dragging = false;
  // The wait keeps the line running after "lock" has been carried out; without it the line would
  // be over before the check.
  events->RunCommandLine(u"lock, wait 5", nullptr);
  events->Update(0.01f);
  events->Update(0.01f);
  EXPECT_EQ(manager->InputAllowed(), 0);
  // Clearing the queue also ends the lock, as the next check shows.
  events->ClearQueue();
  EXPECT_EQ(manager->InputAllowed(), 1);
}

TEST_F(InterfaceInputTest, ClickOnObjectWithCommandClearsTheQueueAndSkipsTheScreen) {
  ClickObject* spot = AddObject(scene, kTypeSPOT, {100, 100, 200, 200}, u"tag clicked 1");
  // A line that runs unlocked is replaced by the click.
  events->RunCommandLine(u"unlock, wait 5, tag old 1", nullptr);
  // The updates carry out "unlock" and leave the line at its wait, so it is running and open to
  // input when the click comes.
  events->Update(0.01f);
  events->Update(0.01f);
  manager->OnMouseDown(150, 150);
  EXPECT_EQ(spot->clicks, 1);
  // Of the old line's three commands "unlock" is done, which leaves the wait and the tag: 2.
  EXPECT_EQ(spot->queuedAtClick, 2);  // the hotspot's OnClick runs before its line is queued
  // Both old commands are gone and the object's own single command has taken their place.
  ASSERT_EQ(events->QueueLength(), 1u);
  EXPECT_EQ(QueuedKeyword(0), u"tag");
  EXPECT_EQ(std::u16string(events->QueuedAt(0).param1), u"clicked");
  EXPECT_EQ(manager->pressedObject, spot);
  EXPECT_TRUE(screen.calls.empty());
  events->Update(0.01f);
  // The line was queued together with its object, so the clicked spot is the current object while
  // its command runs.
  EXPECT_EQ(events->ThisObject(), spot);
}

TEST_F(InterfaceInputTest, AClickWaitsForALineQueuedWhileNothingRan) {
  // A talk's end commands are queued after the event manager's update of the frame; a click
  // before they start must not clear them.
  ClickObject* spot = AddObject(scene, kTypeSPOT, {100, 100, 200, 200}, u"tag clicked 1");
  // No update follows, so the line has not started. That differs from the test above, where
  // "unlock" had already run before the click.
  events->RunCommandLine(u"tag ended 1, wait 5", nullptr);
  EXPECT_EQ(manager->InputAllowed(), 0);
  manager->OnMouseDown(150, 150);
  EXPECT_EQ(spot->clicks, 0);
  // Both commands are still there: the refused click neither cleared the queue nor added to it.
  ASSERT_EQ(events->QueueLength(), 2u);
  EXPECT_EQ(std::u16string(events->QueuedAt(0).param1), u"ended");
}

TEST_F(InterfaceInputTest, ClickRoutingTable) {
  struct Case {
    const char* name;
    uint32_t type;
    const char16_t* command;
    bool faded;
    bool toolSelected;
    int expectedClicks;
    size_t expectedQueue;
    bool screenGetsIt;
  };
  // A picture without a command gets OnClick and lets the click through to the screen; with one,
  // its line is queued but OnClick is not called, unlike a spot. A fade swallows the click
  // altogether, while a selected tool sends it past the object to the screen.
  const Case cases[] = {
      {"picture without command", kType2DOB, u"", false, false, 1, 0, true},
      {"picture with command", kType2DOB, u"tag a 1", false, false, 0, 1, false},
      {"during a fade", kTypeSPOT, u"tag a 1", true, false, 0, 0, false},
      {"tool selected", kTypeSPOT, u"tag a 1", false, true, 0, 0, true},
  };
  for (const Case& c : cases) {
    scene.ReadSceneFile(nullptr);
    screen.calls.clear();
    events->ClearQueue();
    ClickObject* object = AddObject(scene, c.type, {0, 0, 50, 50}, c.command);
    manager->fadeMode = c.faded ? 1 : 0;
    // Static because toolSelection still points at it after the last case, until TearDown clears
    // the pointer.
    static struct HeldTool : ToolSelection {
      bool HasSelectedTool() const override { return true; }
    } held;
    toolSelection = c.toolSelected ? &held : nullptr;
    manager->OnMouseDown(10, 10);
    EXPECT_EQ(object->clicks, c.expectedClicks) << c.name;
    EXPECT_EQ(events->QueueLength(), c.expectedQueue) << c.name;
    EXPECT_EQ(!screen.calls.empty(), c.screenGetsIt) << c.name;
  }
}

// A left click at 10,10 goes to the dialogue although a spot with a command lies there. Right
// clicks and mouse-ups pass the dialogue by.
TEST_F(InterfaceInputTest, DialogueTakesTheClickFirstAndRightClicksOnlyReachTheScreen) {
  AddObject(scene, kTypeSPOT, {0, 0, 50, 50}, u"tag a 1");
  FakeDialogue dialogue;
  SetDialogueState(&dialogue);
  // State and input are registered separately: the first tells that a dialogue is up, the second
  // receives the click, so both must be set.
  SetDialogueInput(&dialogue);
  int& dialogueClicks = dialogue.clicks;
  manager->OnMouseDown(10, 10);
  EXPECT_EQ(dialogueClicks, 1);
  EXPECT_EQ(events->QueueLength(), 0u);
  EXPECT_TRUE(screen.calls.empty());

  manager->OnRightMouseDown(10, 10);
  manager->OnMouseUp(11, 12);
  ASSERT_EQ(screen.calls.size(), 2u);
  EXPECT_EQ(screen.calls[0], "right 10,10");
  EXPECT_EQ(screen.calls[1], "up 11,12");
  manager->fadeMode = 2;
  manager->OnRightMouseDown(10, 10);
  manager->OnMouseUp(1, 1);  // mouse-up is not filtered
  // Two calls before the fade and one more now: the right click was dropped and the mouse-up went
  // through.
  EXPECT_EQ(screen.calls.size(), 3u);
}

// While the screen carries an icon, its clicks place or return it: they reach the screen
// even over an object with a command and while a dialogue is up, but not during a fade or
// a locked command line.
TEST_F(InterfaceInputTest, ACarryingScreenGetsItsClicksPastObjectsAndDialogue) {
  ClickObject* spot = AddObject(scene, kTypeSPOT, {0, 0, 50, 50}, u"tag a 1");
  FakeDialogue dialogue;
  SetDialogueState(&dialogue);
  SetDialogueInput(&dialogue);
  // Dragging by itself makes InputAllowed return 0, so the carrying screen has to get its clicks
  // in spite of that answer.
  screen.dragging = true;
  manager->OnMouseDown(10, 10);
  manager->OnRightMouseDown(20, 20);
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"down 10,10", "right 20,20"}));
  EXPECT_EQ(spot->clicks, 0);
  EXPECT_EQ(dialogue.clicks, 0);
  EXPECT_EQ(events->QueueLength(), 0u);
  // Cleared once for both blocked situations: the final check covers the fade and the locked line
  // together.
  screen.calls.clear();
  manager->fadeMode = 2;
  manager->OnMouseDown(10, 10);
  manager->OnRightMouseDown(10, 10);
  manager->fadeMode = 0;
  events->RunCommandLine(u"lock, wait 5", nullptr);
  events->Update(0.01f);
  events->Update(0.01f);
  manager->OnMouseDown(10, 10);
  EXPECT_TRUE(screen.calls.empty());
}

TEST_F(InterfaceInputTest, KeysGoToHotspotsThenTheScreenAndEscapeOpensThePause) {
  FakeBoxes boxes;
  SetBoxLayer(&boxes);
  int& pauses = boxes.pauses;
  // 27 is Escape. The scene holds no hotspot yet, so the key both reaches the screen and opens the
  // pause.
  manager->OnKeyDown(27);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(screen.calls.back(), "key 27");

  // One name is written partly in capitals and must hold back the pause just the same.
  for (const char16_t* name : {u"scenes\\mainmenu.mm1", u"scenes\\SPLASH.mm1"}) {
    CopyWide(scene.name, 256, name);
    manager->OnKeyDown(27);
  }
  EXPECT_EQ(pauses, 1);

  CopyWide(scene.name, 256, u"scenes\\office.mm1");
  // A running line holds back the pause even when it is not locked, so the count stays at 1.
  events->RunCommandLine(u"wait 5", nullptr);  // an unlocked line runs
  events->Update(0.01f);
  manager->OnKeyDown(27);
  EXPECT_EQ(pauses, 1);
  events->ClearQueue();
  manager->OnKeyDown(65);  // not Escape
  EXPECT_EQ(pauses, 1);

  // A hotspot bound to Enter takes every key; the screen then sees nothing.
  CountingHotspot* spot = AddHotspot(scene, u"VK_RETURN", u"tag entered 1");
  // Emptied so that the check below speaks of this key alone.
  screen.calls.clear();
  manager->OnKeyDown(27);
  EXPECT_EQ(spot->clicks, 1);
  EXPECT_TRUE(screen.calls.empty());
  EXPECT_EQ(pauses, 1);
  // The one entry is the hotspot's own command, queued by the real OnClick.
  EXPECT_EQ(events->QueueLength(), 1u);
}

// HandleSceneKey goes through the objects in scene order. A hotspot that does not fire changes the
// key to 0 for those after it, so an Escape-bound one further on no longer matches, while an
// Enter-bound one fires for whatever key it is given.
TEST_F(InterfaceInputTest, HotspotKeyOrder) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
    int key;
    int firstClicks;
    int secondClicks;
  };
  const Case cases[] = {
      {u"VK_ESCAPE", u"VK_ESCAPE", 27, 1, 0},  // the first takes Escape
      {u"", u"VK_ESCAPE", 27, 0, 0},           // after a hotspot that does not fire, key 0
      {u"", u"vk_return", 27, 0, 1},           // Enter-bound fires wherever it stands
      {u"VK_RETURN", u"VK_ESCAPE", 27, 1, 0},  // Enter-bound first takes Escape too
      {u"VK_ESCAPE", u"", 13, 0, 0},           // Escape-bound ignores other keys
  };
  for (const Case& c : cases) {
    scene.ReadSceneFile(nullptr);
    CountingHotspot* a = AddHotspot(scene, c.first, u"tag a 1");
    AddObject(scene, kType2DOB, {0, 0, 1, 1}, u"tag skip 1");  // not a hotspot: skipped
    CountingHotspot* b = AddHotspot(scene, c.second, u"tag b 1");
    const int taken = HandleSceneKey(scene, c.key);
    EXPECT_EQ(a->clicks, c.firstClicks);
    EXPECT_EQ(b->clicks, c.secondClicks);
    // At most one hotspot fires per case, so the sum is 0 or 1 and matches the returned flag.
    EXPECT_EQ(taken, c.firstClicks + c.secondClicks);
  }
}

TEST_F(InterfaceInputTest, HotspotsHoverOnlyWhileInputIsAllowed) {
  // Fetched through the global registration, as a hotspot would, and not from the manager
  // directly.
  const HoverPermission* permission = CurrentHoverPermission();
  ASSERT_NE(permission, nullptr);
  EXPECT_TRUE(permission->HotspotHoverAllowed());
  manager->fadeMode = 1;
  EXPECT_FALSE(permission->HotspotHoverAllowed());
  manager->fadeMode = 0;
  FakeBoxes boxes;
  // An open box forbids hovering too, with the fade already back at 0.
  boxes.boxUp = true;
  SetBoxLayer(&boxes);
  EXPECT_FALSE(permission->HotspotHoverAllowed());
}

TEST_F(InterfaceInputTest, HoverFollowsInputAllowed) {
  ClickObject* object = AddObject(scene, kTypeSPOT, {390, 290, 410, 310}, u"tag a 1");
  manager->Update(0.01f);
  EXPECT_EQ(manager->hoveredObject, object);
  manager->fadeMode = 1;
  manager->Update(0.01f);
  EXPECT_EQ(manager->hoveredObject, nullptr);
  manager->fadeMode = 0;
  // Without a current scene, Update must still run and leave nothing hovered.
  currentScene = nullptr;
  manager->Update(0.01f);
  EXPECT_EQ(manager->hoveredObject, nullptr);
}

TEST_F(InterfaceInputTest, BlinkFlipsEveryThirdOfASecond) {
  const int start = manager->blinkPhase;
  manager->Update(0.2f);
  EXPECT_EQ(manager->blinkPhase, start);
  manager->Update(0.2f);
  EXPECT_NE(manager->blinkPhase, start);
  // 0.2 and 0.2 overshoot 0.33 by 0.07. The timer starts again from the full 0.33, so the
  // overshoot is dropped and not carried into the next phase.
  EXPECT_FLOAT_EQ(manager->blinkTimer, 0.33f);
}

class InterfaceCursorTest : public InterfaceInputTest {
 protected:
  void SetUp() override {
    InterfaceInputTest::SetUp();
    const auto white = [](int, int) { return 0xFFFFFFFFu; };
    // Two opaque 8 by 8 pictures, one for each of the manager's cursor slots.
    UseArchive("interface", {{u"interface\\cursor01.tga", TgaBytes(8, 8, true, white)},
                             {u"interface\\cursor02.tga", TgaBytes(8, 8, true, white)}});
    // The old manager must go before the new one is built: construction sets the program-wide
    // interfaceManager and destruction clears it, and a plain assignment would do these in the
    // wrong order.
    manager.reset();
    manager = std::make_unique<InterfaceManager>();
    cursorOutside = 0;
  }
};

TEST_F(InterfaceCursorTest, GlowOnlyForCursorEleven) {
  struct Case {
    int cursor;
    const char16_t* command;
    int number;
    size_t draws;
  };
  // Cursor 11 takes two draws, the picture and its glow; cursor 5 takes one. An object without a
  // command does not set the cursor: its 11 is ignored, the number is 0 and there is no glow.
  const Case cases[] = {{11, u"tag a 1", 11, 2}, {5, u"tag a 1", 5, 1}, {11, u"", 0, 1}};
  for (const Case& c : cases) {
    scene.ReadSceneFile(nullptr);
    ClickObject* object = AddObject(scene, kTypeSPOT, {390, 290, 410, 310}, c.command);
    object->cursor = static_cast<int16_t>(c.cursor);
    manager->Update(0.01f);
    // Cleared after Update, so the count covers Draw alone.
    renderer.draws.clear();
    manager->Draw();
    EXPECT_EQ(manager->lastCursorNumber, c.number);
    EXPECT_EQ(renderer.draws.size(), c.draws);
  }
}

TEST_F(InterfaceCursorTest, ScreenDrawsItsOwnCursorAndOutsideDrawsNone) {
  screen.ownCursor = 1;
  manager->Update(0.01f);
  renderer.draws.clear();
  manager->Draw();
  EXPECT_TRUE(renderer.draws.empty());
  // The screen is asked to draw at the mouse position, and the manager adds no picture of its own.
  EXPECT_EQ(screen.calls.back(), "cursor 400,300");
  screen.ownCursor = 0;
  cursorOutside = 1;
  manager->Draw();
  EXPECT_TRUE(renderer.draws.empty());
  cursorOutside = 0;
}

// The cursor pictures are read when a cursor is first drawn (a screen with its own cursor
// reads none); a device reset before that makes nothing, after it both come back.
TEST_F(InterfaceCursorTest, PicturesAreReadAtTheFirstDrawAndSurviveADeviceReset) {
  const int before = renderer.live;
  manager->ReleaseDeviceObjects();
  manager->RestoreDeviceObjects();
  EXPECT_EQ(renderer.live, before);
  screen.ownCursor = 1;
  manager->Update(0.01f);
  manager->Draw();
  EXPECT_EQ(renderer.live, before);

  screen.ownCursor = 0;
  renderer.draws.clear();
  manager->Draw();
  // One draw loads both pictures, although only one of them is shown.
  EXPECT_EQ(renderer.live, before + 2);
  ASSERT_EQ(renderer.draws.size(), 1u);
  EXPECT_EQ(renderer.draws[0].sprite.x, 400.0f);
  EXPECT_EQ(manager->cursors[1]->imageWidth, 8);
  manager->ReleaseDeviceObjects();
  // Releasing frees both textures but the manager keeps what it needs to make them again, so the
  // count returns to before + 2 after the restore.
  EXPECT_EQ(renderer.live, before);
  manager->RestoreDeviceObjects();
  EXPECT_EQ(renderer.live, before + 2);
  renderer.draws.clear();
  manager->Draw();
  EXPECT_EQ(renderer.draws.size(), 1u);
  EXPECT_EQ(renderer.live, before + 2);  // not read again
}

}  // namespace
