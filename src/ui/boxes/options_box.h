// OptionsBox (type 5): full screen, reading texts aloud, spoken clues as text, music volume,
// sound volume and the language (ui/boxes/language_row.h, applied by done); under it the panel
// of the assists (ui/boxes/assists_panel.h).
//
// The volumes are sliders of ten steps: a click on a track starts dragging its knob (the mouse
// is captured so the release arrives even outside the window), the knob snaps to the step
// nearest the cursor, and the release applies and saves the volume (the sound slider plays
// "sound\soundtest.wav"). The check boxes (full screen, "Read texts aloud", "Show spoken clues
// as text", and the assists' rows) are applied only by done (which saves the settings); Escape
// keeps the old choices.
#pragma once

#include "ui/boxes/assists_panel.h"
#include "ui/boxes/box.h"
#include "ui/boxes/language_row.h"

class OptionsBox : public Box {
 public:
  ~OptionsBox() override;  // releases a capture left by a drag
  void Open(int16_t type, const char16_t* text) override;
  void Update(float dt) override;
  void Draw() override;
  void MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;
  void Confirm() override;
  // The buttons, the three check boxes, the two knobs and the assists' check boxes.
  void ListControls(std::vector<UiControl>* out) const override;
  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;

  // The knob's x for `volume` on `track`.
  int KnobX(const TextRect& track, int volume) const { return track.left + step * volume; }

  SpriteObject knob;
  LanguageRow languageRow;
  SpriteObject checkMark;
  TextRect checkRect = {};
  TextRect readAloudRect = {};
  TextRect clueTextRect = {};
  TextRect musicTrack = {};
  TextRect soundTrack = {};
  int16_t fullScreenChoice = 0;
  int16_t readAloudChoice = 0;
  int16_t clueTextChoice = 0;
  int16_t step = 1;
  int16_t dragSlider = 0;  // 0 none, 1 music, 2 sound
  int16_t dragX = 0;
  AssistsPanel assistRows;

 private:
  const TextRect& DraggedTrack() const { return dragSlider == 1 ? musicTrack : soundTrack; }
  void SnapKnob();
  void StopDrag();
};
