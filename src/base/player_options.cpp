/*
 * Defines the assist options, which start switched off.
 */
#include "base/player_options.h"

int showClueText = 0;
Assists assists;
