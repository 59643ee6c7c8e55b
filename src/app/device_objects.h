// Releasing and restoring everything the renderer holds, around a device reset.
//
// When the renderer loses its textures (an SDL render reset, a full-screen switch on some
// drivers) every holder of textures releases them and then creates them again, in a fixed
// order. Holders register a pair of functions in their slot; empty slots are skipped.
//   release: interface manager, box manager, current screen, sidebar, dialogue system,
//            current scene, every other cached scene
//   restore: interface manager, box manager, current screen, sidebar, current scene,
//            dialogue system, every other cached scene
// (the current scene is restored before the dialogue system, the reverse of the release order).
#pragma once

#include <functional>

enum class DeviceHolder {
  InterfaceManager,
  BoxManager,
  CurrentScreen,
  Sidebar,
  DialogueSystem,
  CurrentScene,
  CachedScenes,
  Count,
};

void SetDeviceHolder(DeviceHolder slot, std::function<void()> release,
                     std::function<void()> restore);
void ClearDeviceHolders();

void ReleaseAllDeviceObjects();
void RestoreAllDeviceObjects();

// The last step of every frame's update: while deviceLost is set, release, then restore, and
// clear the flag. SDL recreates its renderer state itself, so the reset cannot fail here.
void RecoverLostDevice();
