// The game's kinds of screen: every screen the factory makes from a scene's puzzle words or
// the "puzzle" command, in one list (game/kinds.cpp) of {the design's word, the tables it is
// in, the kind, the help page, the maker}. The shell hands the list to the factory at
// start-up (UseScreenKinds). A new kind of screen is its folder and one row.
#pragma once

#include <span>

#include "screens/screen_factory.h"

std::span<const ScreenKindRow> GameKinds();
