// UiControl: one thing on screen that a click works, as the cursor snapping sees it.
//
// Playing without a mouse, Tab (or a controller's Y) puts the cursor on the next control in
// reading order: top to bottom, and left to right along one height. The boxes, the sidebar and
// the scene's hotspots list theirs as a point where a click works the control, and a name that
// speech reads when the cursor lands there. Nothing findable (a level's items) is ever listed.
#pragma once

#include <string>
#include <vector>

struct UiControl {
  int x = 0, y = 0;     // where a click works the control, in logical pixels
  std::u16string name;  // what is spoken when the cursor lands on it
};

// Sorts `controls` in reading order (by y, then x) and drops all but the first of controls at
// the same point.
void SortInReadingOrder(std::vector<UiControl>* controls);
// The control after the point (x, y) in reading order (`forward`), or before it; from the last
// the search wraps to the first. Null when there is none. `controls` must be sorted.
const UiControl* NextControl(const std::vector<UiControl>& controls, int x, int y, bool forward);
// A readable name from a picture path: the file name without folders, extension and trailing
// digits, underscores as spaces ("interface\\help2.png" -> "help").
std::u16string NameFromPicture(const char16_t* path);
