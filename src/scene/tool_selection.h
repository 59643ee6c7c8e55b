// Whether the player holds a tool picked from the sidebar.
//
// While a tool is held the scene's item search prefers items hit by their hit area (the tool
// is applied to the item under its tip), and the interface manager hands clicks to the screen
// instead of the scene objects. The sidebar lives above the scene layer; it implements
// ToolSelection and sets `toolSelection` while it exists. Without one no tool is held.
#pragma once

class ToolSelection {
 public:
  virtual bool HasSelectedTool() const = 0;

 protected:
  ~ToolSelection() = default;
};

// The sidebar, or null when there is none.
extern const ToolSelection* toolSelection;

// True while the sidebar exists and has a selected tool.
bool SidebarToolSelected();
