/*
 * Defines the shell's shared state with its start values; the loop flag begins set, while the
 * window counts as inactive.
 */
#include "base/globals.h"

int isActive = 0;
int isRunning = 1;
int isFullScreen = 1;
int cursorOutside = 0;
int deviceLost = 0;

float mouseX = 400.0f;
float mouseY = 300.0f;

float frameTime = 0.0f;
float lastFrameTime = 0.0f;

char16_t windowTitle[256] = {};
char16_t playerName[32] = {};

int musicVolume = 7;
int soundVolume = 7;
int currentSlot = 0;

int maxTextureWidth = 256;
int maxTextureHeight = 256;
float maxPointSize = 64.0f;

void QuitGame() { isRunning = 0; }
