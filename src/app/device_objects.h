// Releasing and restoring everything the renderer holds, around a device reset.
//
// When the renderer loses its textures (an SDL render reset, a full-screen switch on some
// drivers) every holder of textures releases them and then creates them again. The holders and
// their orders are the release and restore columns of the frame table (app/frame_table.h):
//   release: interface manager, box manager, current screen, sidebar, dialogue system,
//            current scene, every other cached scene
//   restore: interface manager, box manager, current screen, sidebar, current scene,
//            dialogue system, every other cached scene
// (the current scene is restored before the dialogue system, the reverse of the release order).
// Pieces without a step in a column are skipped.
#pragma once

#include "app/frame_table.h"

void ReleaseAllDeviceObjects(const FrameTable& table = GameFrame());
void RestoreAllDeviceObjects(const FrameTable& table = GameFrame());

// The last step of every frame's update: while deviceLost is set, release, then restore, and
// clear the flag. SDL recreates its renderer state itself, so the reset cannot fail here.
void RecoverLostDevice(const FrameTable& table = GameFrame());
