// How the process asks the system for memory.
#pragma once

// Makes every large block (128 KiB and more: decoded pictures, sound and font files, texture
// pixels) a mapping of its own that goes back to the system when it is freed. Without this
// the C library raises its threshold after the first large block is freed, so the pictures
// of later scenes come from the heap and their pages stay resident after the scene has
// gone. Called once, first thing in main; does nothing where the C library has no such knob.
void ReturnLargeBlocksWhenFreed();
