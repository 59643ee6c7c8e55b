/*
 * Puts click points in reading order, steps from one to the next, and makes names out of picture
 * paths. Sorting and stepping share one comparison, y first and then x, so a list must be sorted
 * before it is searched: the search takes the first match it meets.
 */
#include "ui/ui_control.h"

#include <algorithm>

namespace {

bool Before(int ax, int ay, int bx, int by) { return ay != by ? ay < by : ax < bx; }

}  // namespace

void SortInReadingOrder(std::vector<UiControl>* controls) {
  std::stable_sort(controls->begin(), controls->end(), [](const UiControl& a, const UiControl& b) {
    return Before(a.x, a.y, b.x, b.y);
  });
  // Dropping works on neighbours only, which the sort has just made of equal points.
  controls->erase(
      std::unique(controls->begin(), controls->end(),
                  [](const UiControl& a, const UiControl& b) { return a.x == b.x && a.y == b.y; }),
      controls->end());
}

const UiControl* NextControl(const std::vector<UiControl>& controls, int x, int y, bool forward) {
  if (controls.empty()) return nullptr;
  if (forward) {
    // The comparison is strict, so a control at (x, y) itself is passed over and repeated steps
    // move on.
    for (const UiControl& control : controls)
      if (Before(x, y, control.x, control.y)) return &control;
    return &controls.front();
  }
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if (Before(it->x, it->y, x, y)) return &*it;
  return &controls.back();
}

std::u16string NameFromPicture(const char16_t* path) {
  std::u16string name = path ? path : u"";
  // Folders go first, so a dot in a folder's name is not taken for the extension.
  const size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.erase(dot);
  while (!name.empty() && name.back() >= u'0' && name.back() <= u'9') name.pop_back();
  std::replace(name.begin(), name.end(), u'_', u' ');
  return name;
}
