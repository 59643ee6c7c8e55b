/*
 * Runs the table's release and restore columns, one at a time or, when deviceLost is set, one
 * after the other.
 */
#include "app/device_objects.h"

#include "base/globals.h"
#include "base/log.h"

void ReleaseAllDeviceObjects(const FrameTable& table) { table.Release(); }

void RestoreAllDeviceObjects(const FrameTable& table) { table.Restore(); }

void RecoverLostDevice(const FrameTable& table) {
  if (!deviceLost) return;
  LogMessage("Device reset: releasing and restoring device objects");
  ReleaseAllDeviceObjects(table);
  RestoreAllDeviceObjects(table);
  deviceLost = 0;
}
