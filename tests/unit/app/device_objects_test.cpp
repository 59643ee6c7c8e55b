#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/device_objects.h"
#include "base/globals.h"

TEST(DeviceObjects, ReleaseAndRestoreRunInTheirFixedOrders) {
  std::vector<std::string> calls;
  const std::pair<DeviceHolder, const char*> slots[] = {
      {DeviceHolder::InterfaceManager, "interface"}, {DeviceHolder::BoxManager, "boxes"},
      {DeviceHolder::CurrentScreen, "screen"},       {DeviceHolder::Sidebar, "sidebar"},
      {DeviceHolder::DialogueSystem, "dialogue"},    {DeviceHolder::CurrentScene, "scene"},
      {DeviceHolder::CachedScenes, "cache"},
  };
  for (const auto& [slot, name] : slots) {
    const std::string n = name;
    SetDeviceHolder(
        slot, [&calls, n] { calls.push_back("release " + n); },
        [&calls, n] { calls.push_back("restore " + n); });
  }
  deviceLost = 1;
  RecoverLostDevice();
  EXPECT_EQ(deviceLost, 0);
  const std::vector<std::string> expected = {
      "release interface", "release boxes",   "release screen",   "release sidebar",
      "release dialogue",  "release scene",   "release cache",    "restore interface",
      "restore boxes",     "restore screen",  "restore sidebar",  "restore scene",
      "restore dialogue",  "restore cache",
  };
  EXPECT_EQ(calls, expected);

  calls.clear();
  RecoverLostDevice();  // nothing lost: nothing happens
  EXPECT_TRUE(calls.empty());
  ClearDeviceHolders();
}

TEST(DeviceObjects, EmptySlotsAreSkipped) {
  int restored = 0;
  SetDeviceHolder(DeviceHolder::CurrentScene, nullptr, [&] { ++restored; });
  ReleaseAllDeviceObjects();
  RestoreAllDeviceObjects();
  EXPECT_EQ(restored, 1);
  ClearDeviceHolders();
}
