// The program-wide tool selection pointer.
#include "scene/tool_selection.h"

const ToolSelection* toolSelection = nullptr;

bool SidebarToolSelected() { return toolSelection && toolSelection->HasSelectedTool(); }
