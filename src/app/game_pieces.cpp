// The game's frame table: one row per long-lived piece, its step and rank in every phase.
//
// Read down one phase's column for its order:
//   create    interface manager, scene cache, sidebar, dialogue system, box manager, event
//             manager, tag store, sound system, progress keeper, magnifier
//   update    box manager (while a box is up), current scene, event manager, interface
//             manager, current screen, dialogue system, sound system, progress keeper (saves
//             the progress of the frame as it is earned)
//   draw      current scene, dialogue system (its bar), current screen (with its sidebar), box
//             manager, magnifier (draws the three before the boxes again, under its lens),
//             interface manager (cursor and full-screen fade, over everything)
//   release   interface manager, magnifier, box manager, current screen, sidebar, dialogue
//             system, current scene, scene cache (every other cached scene)
//   restore   interface manager, box manager, current screen, sidebar, current scene,
//             dialogue system, scene cache (the current scene comes back before the dialogue)
//   shutDown  current screen (its statistics reach the tag store), dialogue system, sidebar,
//             magnifier, event manager, box manager, interface manager, tag store (saved to the
//             current player's slot first), scene cache (with every scene), sound system
//
//
// Registrations: a piece that implements an interface of a lower layer is registered in its
// create step and cleared in its shutDown step, before it is deleted.
#include "app/frame_table.h"
#include "app/progress_keeper.h"
#include "app/shell.h"
#include "audio/sound_system.h"
#include "base/frame_clock.h"
#include "base/globals.h"
#include "base/log.h"
#include "hud/dialogue_system.h"
#include "hud/magnifier.h"
#include "hud/sidebar.h"
#include "platform/device.h"
#include "platform/window.h"
#include "save/save_slot.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "scene/scene_bindings.h"
#include "screens/scene_cache.h"
#include "screens/screen.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_links.h"
#include "ui/interface_manager.h"

namespace {

// Reading a scene file restarts the frame clock, so the reading time is not frame time.
struct ShellFrameClock final : FrameClock {
  void Restart() override { ResetFrameClock(); }
};
ShellFrameClock shellFrameClock;

// Without an audio device the sound system is dropped again and the game runs silent.
void CreateSoundSystem() {
  auto* sound = new SoundSystem();
  const AudioBackend backend =
      mainWindow && mainWindow->IsHeadless() ? AudioBackend::Software : AudioBackend::Device;
  if (sound->InitDirectSound(backend) != 0) {
    LogMessage("No audio device: the game runs without sound");
    delete sound;
  }
}

// The current player's progress goes to their slot before the store is deleted; the current
// screen was deleted first, so its statistics are in it.
void SaveAndDeleteTagStore() {
  if (playerName[0] != 0 && !SaveSlot(currentSlot))
    LogMessage("The progress of the current player could not be saved to slot %d", currentSlot);
  delete tagStore;
}

// The scene cache owns every scene; the current one is only forgotten.
void DeleteSceneCache() {
  frameClock = nullptr;
  SetObjectFader(nullptr);
  delete loadingScene;
  loadingScene = nullptr;
  currentScene = nullptr;
  delete sceneCache;
}

// The sidebar is what the screens call, whether a tool is held, the "use" condition, and the
// watcher that rebuilds the documents when a player's progress is loaded or cleared.
Sidebar* theSidebar = nullptr;

void CreateSidebar() {
  auto* bar = theSidebar = new Sidebar();
  sidebar = bar;
  toolSelection = bar;
  SetTagStoreWatcher(bar);
  SetSlotLoadWatcher(bar);
  BindCondition(u"use", &SidebarUseCondition);
}

void DeleteSidebar() {
  BindCondition(u"use", nullptr);
  SetTagStoreWatcher(nullptr);
  SetSlotLoadWatcher(nullptr);
  toolSelection = nullptr;
  sidebar = nullptr;
  delete theSidebar;
  theSidebar = nullptr;
}

// What the magnifier's lens shows: the frame's drawing up to the boxes, again.
void DrawLensContent() {
  if (currentScene) currentScene->DrawScene();
  if (TheDialogueSystem()) TheDialogueSystem()->Draw();
  if (currentScreen) currentScreen->Draw();
}

constexpr FramePiece kGamePieces[] = {
    {.name = "interface manager",
     .create = {10,
                [] {
                  new InterfaceManager();
                  SetScreenFader(interfaceManager);
                  SetHoverPermission(interfaceManager);
                }},
     .update = {40,
                [](float dt) {
                  if (interfaceManager) interfaceManager->Update(dt);
                }},
     .draw = {50,
              [] {
                if (interfaceManager) interfaceManager->Draw();
              }},
     .release = {10,
                 [] {
                   if (interfaceManager) interfaceManager->ReleaseDeviceObjects();
                 }},
     .restore = {10,
                 [] {
                   if (interfaceManager) interfaceManager->RestoreDeviceObjects();
                 }},
     .shutDown = {60,
                  [] {
                    SetScreenFader(nullptr);
                    SetHoverPermission(nullptr);
                    delete interfaceManager;
                  }}},

    {.name = "scene cache",
     .create = {20,
                [] {
                  new SceneCache();
                  SetObjectFader(&SceneObjectFades());
                  frameClock = &shellFrameClock;
                }},
     .release = {70,
                 [] {
                   if (sceneCache) sceneCache->NotifyOtherScenesLost();
                 }},
     .restore = {70,
                 [] {
                   if (sceneCache) sceneCache->NotifyOtherScenesReset();
                 }},
     .shutDown = {80, &DeleteSceneCache}},

    {.name = "sidebar",
     .create = {30, &CreateSidebar},
     .release = {40,
                 [] {
                   if (sidebar) sidebar->ReleaseDeviceObjects();
                 }},
     .restore = {40,
                 [] {
                   if (sidebar) sidebar->RestoreDeviceObjects();
                 }},
     .shutDown = {30, &DeleteSidebar}},

    {.name = "dialogue system",
     .create = {40,
                [] {
                  auto* dialogue = new DialogueSystem();
                  SetDialogueState(dialogue);
                  SetDialogueInput(dialogue);
                }},
     .update = {60,
                [](float dt) {
                  if (TheDialogueSystem()) TheDialogueSystem()->Update(dt);
                }},
     .draw = {20,
              [] {
                if (TheDialogueSystem()) TheDialogueSystem()->Draw();
              }},
     .release = {50,
                 [] {
                   if (TheDialogueSystem()) TheDialogueSystem()->ReleaseDeviceObjects();
                 }},
     .restore = {60,
                 [] {
                   if (TheDialogueSystem()) TheDialogueSystem()->RestoreDeviceObjects();
                 }},
     .shutDown = {20,
                  [] {
                    SetDialogueState(nullptr);
                    SetDialogueInput(nullptr);
                    delete TheDialogueSystem();
                  }}},

    {.name = "box manager",
     .create = {50,
                [] {
                  new BoxManager();
                  SetBoxLayer(boxManager);
                }},
     .update = {10,
                [](float dt) {
                  if (BoxUp()) boxManager->Update(dt);
                }},
     .draw = {40,
              [] {
                if (boxManager) boxManager->Draw();
              }},
     .release = {20,
                 [] {
                   if (boxManager) boxManager->ReleaseDeviceObjects();
                 }},
     .restore = {20,
                 [] {
                   if (boxManager) boxManager->RestoreDeviceObjects();
                 }},
     .shutDown = {50,
                  [] {
                    SetBoxLayer(nullptr);
                    delete boxManager;
                  }}},

    {.name = "event manager",
     .create = {60, [] { new EventManager(); }},
     .update = {30,
                [](float dt) {
                  if (eventManager) eventManager->Update(dt);
                }},
     .shutDown = {40, [] { delete eventManager; }}},

    {.name = "tag store",
     .create = {70, [] { new TagStore(); }},
     .shutDown = {70, &SaveAndDeleteTagStore}},

    {.name = "sound system",
     .create = {80, &CreateSoundSystem},
     .update = {70,
                [](float dt) {
                  if (soundSystem) soundSystem->Update(dt);
                }},
     .shutDown = {90, [] { delete soundSystem; }}},

    {.name = "progress keeper",
     .create = {90, &ResetProgressKeeper},
     .update = {80, &KeepProgress}},

    {.name = "magnifier",
     .create = {100, [] { magnifier = new Magnifier(); }},
     .draw = {45,
              [] {
                if (magnifier) magnifier->Draw(&DrawLensContent);
              }},
     .release = {15,
                 [] {
                   if (magnifier) magnifier->ReleaseDeviceObjects();
                 }},
     .shutDown = {35,
                  [] {
                    delete magnifier;
                    magnifier = nullptr;
                  }}},

    {.name = "current screen",
     .update = {50,
                [](float dt) {
                  if (currentScreen) currentScreen->Update(dt);
                }},
     .draw = {30,
              [] {
                if (currentScreen) currentScreen->Draw();
              }},
     .release = {30,
                 [] {
                   if (currentScreen) currentScreen->ReleaseDeviceObjects();
                 }},
     .restore = {30,
                 [] {
                   if (currentScreen) currentScreen->RestoreDeviceObjects();
                 }},
     .shutDown = {10, &DeleteCurrentScreen}},

    {.name = "current scene",
     .update = {20,
                [](float dt) {
                  if (currentScene) currentScene->UpdateScene(dt);
                }},
     .draw = {10,
              [] {
                if (currentScene) currentScene->DrawScene();
              }},
     .release = {60,
                 [] {
                   if (currentScene) currentScene->ReleaseDeviceObjects();
                 }},
     .restore = {50,
                 [] {
                   if (currentScene) currentScene->RestoreDeviceObjects();
                 }}},
};

}  // namespace

std::span<const FramePiece> GamePieces() { return kGamePieces; }

const FrameTable& GameFrame() {
  static const FrameTable table(kGamePieces);
  return table;
}
