#include "app/device_objects.h"

#include <array>

#include "base/globals.h"
#include "base/log.h"

namespace {

struct Holder {
  std::function<void()> release;
  std::function<void()> restore;
};

std::array<Holder, static_cast<size_t>(DeviceHolder::Count)> holders;

void Run(DeviceHolder slot, bool release) {
  const Holder& h = holders[static_cast<size_t>(slot)];
  const auto& f = release ? h.release : h.restore;
  if (f) f();
}

}  // namespace

void SetDeviceHolder(DeviceHolder slot, std::function<void()> release,
                     std::function<void()> restore) {
  holders[static_cast<size_t>(slot)] = {std::move(release), std::move(restore)};
}

void ClearDeviceHolders() { holders = {}; }

void ReleaseAllDeviceObjects() {
  for (DeviceHolder slot : {DeviceHolder::InterfaceManager, DeviceHolder::BoxManager,
                            DeviceHolder::CurrentScreen, DeviceHolder::Sidebar,
                            DeviceHolder::DialogueSystem, DeviceHolder::CurrentScene,
                            DeviceHolder::CachedScenes})
    Run(slot, true);
}

void RestoreAllDeviceObjects() {
  for (DeviceHolder slot : {DeviceHolder::InterfaceManager, DeviceHolder::BoxManager,
                            DeviceHolder::CurrentScreen, DeviceHolder::Sidebar,
                            DeviceHolder::CurrentScene, DeviceHolder::DialogueSystem,
                            DeviceHolder::CachedScenes})
    Run(slot, false);
}

void RecoverLostDevice() {
  if (!deviceLost) return;
  LogMessage("Device reset: releasing and restoring device objects");
  ReleaseAllDeviceObjects();
  RestoreAllDeviceObjects();
  deviceLost = 0;
}
