// NoteLine: a short line of text shown for a moment just above the toolbar, over the scene, as
// a quiet remark to the player ("A swab would take a sample of this."). It takes no input and
// blocks nothing: it shows for kNoteSeconds and fades out over the last half second.
//
// The command "note KEY" shows the interface string KEY (ui/interface_manager.h) as the current
// screen's note; a newer note replaces the one showing. A missing key shows nothing (logged).
// The note is a screen effect (scene/effects/screen_effect.h): it goes with its screen.
#pragma once

#include <string>

#include "scene/effects/screen_effect.h"
#include "ui/text/text_draw.h"

class NoteLine final : public ScreenEffect {
 public:
  static constexpr float kNoteSeconds = 3.5f;
  static constexpr float kFadeSeconds = 0.5f;
  // The band the note is drawn in: above the toolbar and the tabs that stand on it (y 608).
  static constexpr TextRect kBand = {112, 564, 912, 600};

  explicit NoteLine(std::u16string text) : text_(std::move(text)) {}
  void Update(float dt) override {
    if (!stopped_) age_ += dt;
  }
  void Draw() override;
  bool IsFinished() const override { return stopped_ || age_ >= kNoteSeconds; }
  void StopEffect() override { stopped_ = true; }

  const std::u16string& Text() const { return text_; }
  // The opacity now: 255, falling to 0 over the last kFadeSeconds.
  int Alpha() const;

 private:
  std::u16string text_;
  float age_ = 0.0f;
  bool stopped_ = false;
};

// The note showing on the current screen, or null.
const NoteLine* CurrentNote();
// Binds the command "note".
void BindNoteCommand();
