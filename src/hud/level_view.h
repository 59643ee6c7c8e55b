// LevelView: the current screen as the in-level interface (sidebar, dialogue) sees it.
//
// Screens live in the layer above the in-level interface, yet the sidebar draws itself where
// the screen's toolbar slide puts it, shows the screen's hint meter, leaves the mouse alone
// while the screen carries an icon, and the dialogue slides the screen's toolbar away while
// it talks. Screen implements this interface and keeps `currentLevelView` equal to the
// current screen. Nothing here owns a screen.
#pragma once

#include <string>

#include "hud/hint_meter.h"
#include "hud/toolbar_slide.h"

// The full-screen viewport that code narrowing the clip rectangle restores.
struct ScreenViewport {
  int x = 0, y = 0, width = 1024, height = 768;
};

class LevelView {
 public:
  // The level or puzzle name; empty on screens that are not levels (menu, story screens).
  virtual const char16_t* LevelName() const = 0;
  // This screen drives the sidebar.
  virtual bool HasSidebar() const = 0;
  virtual const ToolbarSlide& Toolbar() const = 0;
  // An icon is being carried (the put-back level); the sidebar then ignores the mouse.
  virtual bool IsDragging() const = 0;
  // The level clock is shown: the screen has one and the game is in timed mode.
  virtual bool IsClockShown() const = 0;
  // The hint meter runs; the sidebar shows it (or, in a mini-game, the skip button).
  virtual bool HintsEnabled() const = 0;
  virtual const HintMeter& Hints() const = 0;
  // The mini-game may be skipped ("action skip").
  virtual bool SkipAllowed() const = 0;
  virtual const ScreenViewport& Viewport() const = 0;

  // The dialogue slides the toolbar out of sight while it talks (nothing without a sidebar)...
  virtual void SlideToolbarOut(bool immediate) = 0;
  // ... and back in when it ends (returns whether the screen has a sidebar), unless the
  // level is done.
  virtual int SlideToolbarIn() = 0;
  virtual int IsLevelDone() = 0;
  // What the level's list says, as speech reads it when the player asks (L, a controller's
  // Back): the things still to find; empty where there is no list.
  virtual std::u16string SpokenList() const { return {}; }

 protected:
  ~LevelView() = default;
};

// The current screen, or null when there is none. Written only by the Screen base class.
extern LevelView* currentLevelView;
