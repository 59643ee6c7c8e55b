// The options box: the check boxes, the two volume sliders and the language row.
#include "ui/boxes/options_box.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/player_options.h"
#include "platform/speech.h"
#include "ui/boxes/box_manager.h"

namespace {

// Edits settings in two ways. The three check boxes work on copies that Open takes and Confirm
// writes back, so closing without Confirm leaves the settings alone. A volume instead changes as
// soon as its knob is released: MouseDown picks the track and captures the mouse, Update moves the
// knob with the cursor through SnapKnob, and MouseUp turns the knob's place into a volume from 0
// to 10 and saves it. The field dragSlider ties these steps together: it tells which track is
// meant and, when not 0, that the mouse is captured.
void CaptureMouse(bool capture) {
  if (AppServices* app = CurrentAppServices()) app->CaptureMouse(capture);
}

}  // namespace

// A box destroyed in the middle of a drag gets no MouseUp, so the capture has to be given back
// here.
OptionsBox::~OptionsBox() {
  if (dragSlider != 0) CaptureMouse(false);
}

void OptionsBox::Open(int16_t newType, const char16_t*) {
  BeginOpen(newType);
  LoadBackground(u"interface\\optionsbox.png");
  SetButton(0, u"interface\\done.png", u"interface\\done_over.png", nullptr);
  PlaceButtonCentred(0, 70);
  checkRect = OffsetRect({242, 229, 281, 265}, BoxX(), BoxY());
  readAloudRect = OffsetRect({440, 208, 479, 244}, BoxX(), BoxY());
  clueTextRect = OffsetRect({440, 250, 479, 286}, BoxX(), BoxY());
  musicTrack = OffsetRect({106, 95, 416, 134}, BoxX(), BoxY());
  soundTrack = OffsetRect({106, 163, 416, 202}, BoxX(), BoxY());
  knob.Create(u"interface\\slider.png");
  checkMark.Create(u"interface\\check.png");
  knob.active = knob.shown = 1;
  checkMark.active = checkMark.shown = 1;
  languageRow.Open(BoxX(), BoxY());
  // The choices are held as 0 or 1, the form in which Confirm compares them with the live
  // settings.
  fullScreenChoice = isFullScreen ? 1 : 0;
  readAloudChoice = ReadAloud() ? 1 : 0;
  clueTextChoice = showClueText ? 1 : 0;
  // Ten steps across the track; never 0, so a missing knob or a narrow track cannot divide by 0.
  step = static_cast<int16_t>(
      std::max(1, (soundTrack.right - soundTrack.left - knob.imageWidth) / 10));
  dragSlider = 0;
  assistRows.Open(BoxX(), BoxY(), BoxHeight());
}

// Starts at the track's left end and moves right a step at a time while the cursor, taken as the
// knob's centre, is more than half a step further on. With the track at 300, a knob 30 wide and a
// step of 28, mouseX 380 means a left edge of 365: x goes to 328, then 356, and stops because 356
// + 14 is not below 365. That is volume 2. Ten rounds at most keep the knob within volumes 0 to
// 10.
void OptionsBox::SnapKnob() {
  const TextRect& track = DraggedTrack();
  int x = track.left;
  for (int i = 0; i < 10; ++i)
    if (x + step / 2 < static_cast<int>(mouseX) - knob.imageWidth / 2) x += step;
  dragX = static_cast<int16_t>(x);
}

void OptionsBox::Update(float dt) {
  Box::Update(dt);
  // The drag reads the global mouseX on each update, so the knob follows the cursor between
  // MouseDown and MouseUp.
  if (dragSlider != 0) SnapKnob();
}

void OptionsBox::Draw() {
  Box::Draw();
  if (fullScreenChoice) DrawPicture(&checkMark, checkRect.left, checkRect.top);
  if (readAloudChoice) DrawPicture(&checkMark, readAloudRect.left, readAloudRect.top);
  if (clueTextChoice) DrawPicture(&checkMark, clueTextRect.left, clueTextRect.top);
  languageRow.Draw(static_cast<int>(alpha));
  // During a drag the volume still holds its old value, so the dragged knob is drawn at dragX and
  // the other one at the place of its volume.
  DrawPicture(&knob, dragSlider == 1 ? dragX : KnobX(musicTrack, musicVolume), musicTrack.top);
  DrawPicture(&knob, dragSlider == 2 ? dragX : KnobX(soundTrack, soundVolume), soundTrack.top);
  assistRows.Draw(&checkMark, static_cast<int>(alpha));
}

void OptionsBox::MouseDown(int x, int y) {
  if (!AcceptsInput()) return;
  Box::MouseDown(x, y);
  if (!AcceptsInput()) return;  // done closed the box
  if (RectContains(checkRect, x, y)) {
    fullScreenChoice = fullScreenChoice ? 0 : 1;
    PlayClickSound();
  }
  if (RectContains(readAloudRect, x, y)) {
    readAloudChoice = readAloudChoice ? 0 : 1;
    PlayClickSound();
  }
  if (RectContains(clueTextRect, x, y)) {
    clueTextChoice = clueTextChoice ? 0 : 1;
    PlayClickSound();
  }
  languageRow.MouseDown(x, y);
  if (assistRows.MouseDown(x, y)) PlayClickSound();
  // A further press during a drag must not switch to the other track.
  if (dragSlider != 0) return;
  if (RectContains(musicTrack, x, y))
    dragSlider = 1;
  else if (RectContains(soundTrack, x, y))
    dragSlider = 2;
  else
    return;
  PlayClickSound();
  CaptureMouse(true);
  // Needs dragSlider set, since DraggedTrack depends on it. It gives dragX a value for this drag
  // at once, so a release before the next Update does not use the place left by an earlier one.
  SnapKnob();
}

void OptionsBox::MouseUp(int, int) {
  if (dragSlider == 0) return;
  // SnapKnob leaves dragX a whole number of steps from the track's left end, so the division is
  // exact: 56 pixels at a step of 28 give volume 2.
  const int volume = std::clamp((dragX - DraggedTrack().left) / step, 0, 10);
  if (dragSlider == 1) {
    musicVolume = volume;
    if (soundSystem) soundSystem->ApplyVolumes();
  } else {
    soundVolume = volume;
    if (soundSystem) {
      // The new volume is applied before the test sound starts, so that the player hears the level
      // just chosen.
      soundSystem->ApplyVolumes();
      soundSystem->PlaySoundFile(u"sound\\soundtest.wav", 0, nullptr);
    }
  }
  if (AppServices* app = CurrentAppServices()) app->SaveSettings();
  StopDrag();
}

void OptionsBox::StopDrag() {
  dragSlider = 0;
  CaptureMouse(false);
}

void OptionsBox::Confirm() {
  // Compared before anything is applied; afterwards the choices and the live settings would be
  // equal and the change would go unnoticed.
  const bool changed = readAloudChoice != (ReadAloud() ? 1 : 0) ||
                       clueTextChoice != (showClueText ? 1 : 0) || assistRows.Changed();
  // These are set before languageRow.Apply, because a language change stores all settings and must
  // find the new values in place.
  SetReadAloud(readAloudChoice != 0);
  showClueText = clueTextChoice;
  assistRows.Apply();
  // A new language is stored by the shell with the other settings.
  if (!languageRow.Apply() && changed)
    if (AppServices* app = CurrentAppServices()) app->SaveSettings();
  // The shell's call is a toggle, so it is made only when the choice differs from the present
  // mode.
  if (fullScreenChoice != (isFullScreen ? 1 : 0))
    if (AppServices* app = CurrentAppServices()) app->ToggleFullScreen();
  Close();
}

// Gives each control of this box as a named point that MouseDown reacts to; for a check box it is
// the centre of the rectangle tested there.
void OptionsBox::ListControls(std::vector<UiControl>* out) const {
  Box::ListControls(out);
  auto middle = [](int a, int b) { return (a + b) / 2; };
  // A knob's centre: a click there takes the knob without moving it.
  const int half = knob.imageWidth / 2;
  out->push_back({KnobX(musicTrack, musicVolume) + half, middle(musicTrack.top, musicTrack.bottom),
                  u"music volume"});
  out->push_back({KnobX(soundTrack, soundVolume) + half, middle(soundTrack.top, soundTrack.bottom),
                  u"sound volume"});
  out->push_back({middle(checkRect.left, checkRect.right), middle(checkRect.top, checkRect.bottom),
                  u"full screen"});
  out->push_back({middle(readAloudRect.left, readAloudRect.right),
                  middle(readAloudRect.top, readAloudRect.bottom), u"read texts aloud"});
  out->push_back({middle(clueTextRect.left, clueTextRect.right),
                  middle(clueTextRect.top, clueTextRect.bottom), u"show spoken clues as text"});
  languageRow.ListControls(out);
  assistRows.ListControls(out);
}

void OptionsBox::ReleaseDeviceObjects() {
  knob.ReleaseDeviceObjects();
  checkMark.ReleaseDeviceObjects();
  languageRow.ReleaseDeviceObjects();
  assistRows.ReleaseDeviceObjects();
  Box::ReleaseDeviceObjects();
}

void OptionsBox::RestoreDeviceObjects() {
  Box::RestoreDeviceObjects();
  knob.RestoreDeviceObjects();
  checkMark.RestoreDeviceObjects();
  languageRow.RestoreDeviceObjects();
  assistRows.RestoreDeviceObjects();
}
