// The in-level interface's program-wide pointers.
#include "hud/dialogue_control.h"
#include "hud/level_view.h"
#include "hud/sidebar_control.h"

LevelView* currentLevelView = nullptr;
SidebarControl* sidebar = nullptr;
DialogueControl* dialogueSystem = nullptr;

// A null `dialogueSystem` counts as no dialogue, so callers such as the sidebar need no check.
bool DialogueRunning() { return dialogueSystem && dialogueSystem->IsActive(); }
