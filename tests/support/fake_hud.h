// Stand-ins for the hud's interfaces, for tests of the hud, screens, levels and mini-games: the
// sidebar (hud/sidebar_control.h), the dialogue system (hud/dialogue_control.h) and the
// current screen as the hud reads it (hud/level_view.h). Each holds what a test sets and
// records what reaches it. None registers itself: a test points `sidebar`, `toolSelection`,
// `dialogueSystem` or `currentLevelView` at it (and its fixture clears them).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hud/dialogue_control.h"
#include "hud/level_view.h"
#include "hud/sidebar_control.h"

class FakeSidebar final : public SidebarControl {
 public:
  // The area where IsOnHintButton answers yes (none while empty).
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };

  void Update(float) override { calls.push_back("update"); }
  void Draw() override { calls.push_back("draw"); }
  void MouseDown(int x, int y) override {
    calls.push_back("down");
    clicks.emplace_back(x, y);
  }
  void RightMouseDown(int, int) override { calls.push_back("right"); }
  void DropTool() override {
    calls.push_back("drop");
    tool.clear();
  }
  bool HasSelectedTool() const override { return !tool.empty(); }

  int CurrentTab() const override { return tab; }
  void ShowTab(int t) override { tab = t; }
  bool IsOnHintButton(int x, int y) const override {
    return x >= hintButton.x && x < hintButton.x + hintButton.w && y >= hintButton.y &&
           y < hintButton.y + hintButton.h;
  }
  void ShowTabs(bool shown) override { tabsShown = shown; }
  const char16_t* SelectedToolName() const override { return tool.c_str(); }
  void TakeTool() override {
    tool.clear();
    ++takes;
  }
  void MarkTool(const char16_t* name) override { marked = name; }

  // Set by the test (and changed by the calls above).
  int tab = 0;
  bool tabsShown = true;
  std::u16string tool;  // the selected tool, empty when none
  Area hintButton;
  // Recorded: the calls of the frame and input in order ("update", "draw", "down", "right",
  // "drop"), the points of the clicks, the tools taken and the last tool marked.
  std::vector<std::string> calls;
  std::vector<std::pair<int, int>> clicks;
  int takes = 0;
  std::u16string marked;
};

class FakeDialogue final : public DialogueControl {
 public:
  bool IsActive() const override { return talking; }
  void StopDialogue() override {
    talking = false;
    ++stops;
  }

  bool talking = false;  // set by the test
  int stops = 0;
};

class FakeLevelView final : public LevelView {
 public:
  const char16_t* LevelName() const override { return name; }
  bool HasSidebar() const override { return sidebarShown; }
  const ToolbarSlide& Toolbar() const override { return toolbar; }
  bool IsDragging() const override { return dragging; }
  bool IsClockShown() const override { return false; }
  bool HintsEnabled() const override { return hintsEnabled; }
  const HintMeter& Hints() const override { return hints; }
  bool SkipAllowed() const override { return skip; }
  const ScreenViewport& Viewport() const override { return viewport; }
  // The toolbar slides only while the sidebar is shown, as a screen's does.
  void SlideToolbarOut(bool immediate) override {
    ++slidOut;
    if (sidebarShown) toolbar.SlideOut(immediate);
  }
  int SlideToolbarIn() override {
    ++slidIn;
    if (sidebarShown) toolbar.SlideIn();
    return sidebarShown;
  }
  int IsLevelDone() override { return levelDone; }

  // Set by the test.
  const char16_t* name = u"lvl";
  bool sidebarShown = true;
  bool dragging = false;
  bool hintsEnabled = false;
  bool skip = false;
  int levelDone = 0;
  ToolbarSlide toolbar;
  HintMeter hints;
  ScreenViewport viewport;
  // Recorded: how often the toolbar was told to slide out and in.
  int slidOut = 0, slidIn = 0;
};
