/*
 * Holds the single definitions of the two shared pointers, initially null.
 */
#include "platform/device.h"

Window* mainWindow = nullptr;
Renderer* device = nullptr;
