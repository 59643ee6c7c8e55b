// SidebarControl: what the screens and the scene switch call on the sidebar.
//
// The sidebar is the toolbar along the bottom of every level and mini-game: one instance for
// the whole run. It does not run by itself: a screen that has the sidebar updates it, draws
// it and passes it the clicks no scene object took; the scene switch drops its tool. It reads
// the current screen through hud/level_view.h. The sidebar (hud/sidebar.h) implements this
// interface and the scene layer's ToolSelection; the frame table's create step sets `sidebar`
// and `toolSelection`, its shutdown step clears them. Callers test the pointer: without a
// sidebar their step is skipped.
#pragma once

#include <vector>

#include "scene/tool_selection.h"
#include "ui/ui_control.h"

class SidebarControl : public ToolSelection {
 public:
  virtual void Update(float dt) = 0;
  virtual void Draw() = 0;
  virtual void MouseDown(int x, int y) = 0;
  // A right click drops the selected tool.
  virtual void RightMouseDown(int x, int y) = 0;
  // Drops the selected tool, if any (a new scene is entered).
  virtual void DropTool() = 0;

  // What the levels and mini-games use. The levels draw their list and take list clicks only
  // on the list tab (0; 1 is the tools, 2 the documents) and ignore clicks on the tabs; the
  // mini-games hide the tabs while they run. A level applying the selected tool to the scene
  // takes it. The defaults describe a sidebar without tabs or tools.
  virtual int CurrentTab() const { return 0; }
  virtual void ShowTab(int) {}
  virtual bool IsOnTab(int, int) const { return false; }
  // The point is on the hint button while it is offered (a hint is ready). The put-back
  // level asks so while an icon is carried, when the sidebar itself ignores the mouse.
  virtual bool IsOnHintButton(int, int) const { return false; }
  virtual void ShowTabs(bool) {}
  virtual bool TabsShown() const { return false; }
  // The selected tool's name ("thermo", ...), empty when none.
  virtual const char16_t* SelectedToolName() const { return u""; }
  // Deselects the tool a level has just applied.
  virtual void TakeTool() {}
  // A hint points at an object found only with `tool`: the sidebar marks that tool (the items
  // tab while another tab is open, then the tool itself) until a tool is picked up, taken or
  // dropped, or another tool is marked. An unknown or empty name marks nothing.
  virtual void MarkTool(const char16_t*) {}
  // The marked tool's name, empty when none.
  virtual const char16_t* MarkedTool() const { return u""; }

  // Playing without a mouse: the buttons shown now and the tools or documents of the open
  // tab, where the cursor snaps (ui/ui_control.h).
  virtual void ListControls(std::vector<UiControl>*) const {}

  // Device loss and reset: the sidebar's pictures.
  virtual void ReleaseDeviceObjects() {}
  virtual void RestoreDeviceObjects() {}

 protected:
  ~SidebarControl() = default;
};

extern SidebarControl* sidebar;
