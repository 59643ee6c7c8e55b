// What a scene does when it becomes current, besides showing its objects: its music, its entry
// events, its skip command, and the keys its hotspots are bound to.
//
// These act on one Scene and need nothing above the scene layer, so the interface manager (key
// routing) and the scene cache (switching, src/screens/scene_cache.h) both call them.
//   - Music: every `music` entry whose condition holds plays, looping; loops the scene does not
//     want stop first, and a file already playing goes on without a break.
//   - Entry event: the first `events` entry whose condition holds runs; later ones do not.
//   - Keys: a hotspot bound to "VK_RETURN" fires on any key; one bound to "VK_ESCAPE" on
//     Escape (27), but after the first hotspot that does not fire the key counts as 0, so
//     Escape reaches only the first hotspot in list order.
#pragma once

#include "resources/wide_buffer.h"

class Scene;

void StartSceneMusic(Scene& scene);
// 1 when some music entry's condition holds and its file equals `file` ignoring case.
int SceneWantsMusic(const Scene& scene, const char16_t* file);
void RunEntryEvent(Scene& scene);
// The command line of the first event whose condition is exactly "skip" (ignoring case).
void GetSkipCommand(const Scene& scene, WideBuffer out);
// 1 when a hotspot took the key (its OnClick ran and its command line was queued); the walk
// itself is the hotspot kind's PressHotspotKey (scene/hotspot_object.h).
int HandleSceneKey(Scene& scene, int key);
