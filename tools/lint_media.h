// larkspur-tool lint: the pictures, sounds and fonts of a data set, read by the game's readers.
//
// Every file the game would decode is decoded the way the game does it: pictures (.png, .jpg,
// .jpeg, .tga) by the picture decoder (platform/image.h), sounds (.wav, and the music's .mp3,
// which holds WAVE data) by the wave reader down to the samples it would play (audio/wave.h),
// fonts (.ttf, .otf under interface\fonts) by the font registry (platform/font_raster.h). A
// file that fails is one problem naming it and what the reader said. Content sources that the
// build makes (a picture drawn from an SVG, a sound from a recipe) are the build's to check;
// files the build copies as they are are checked here.
//
// The font table's faces are then matched as the game opens them: a face that no font of the
// data provides and that is not installed on this system either is one problem on its line
// of text\font.txt (the game would stand another face in for it).
#pragma once

#include "tools/lint_fit.h"

class LintData;

void CheckMedia(LintData& data, const LintReport& report);
