// Reading the tool an object asks for from its click variants.
#include "scene/needed_tool.h"

#include "resources/strings.h"
#include "scene/scene_object.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The tool of the first "use TOOL" term of `condition`, or empty.
std::u16string ToolOfCondition(const std::u16string& condition) {
  size_t start = 0;
  while (start <= condition.size()) {
    size_t end = condition.find_first_of(u",|", start);
    if (end == std::u16string::npos) end = condition.size();
    std::u16string term = condition.substr(start, end - start);
    start = end + 1;
    size_t i = 0;
    while (i < term.size() && IsBlank(term[i])) ++i;
    if (term.size() - i < 4 || !EqualsNoCase(term.substr(i, 3).c_str(), u"use") ||
        !IsBlank(term[i + 3]))
      continue;
    i += 4;
    while (i < term.size() && IsBlank(term[i])) ++i;
    size_t stop = i;
    while (stop < term.size() && !IsBlank(term[stop])) ++stop;
    if (stop > i) return term.substr(i, stop - i);
  }
  return {};
}

}  // namespace

std::u16string NeededTool(const SceneObject& object) {
  for (const ConditionalText& variant : object.commandVariants) {
    if (ContainsNoCase(variant.text, u"nomatch")) continue;
    std::u16string tool = ToolOfCondition(variant.condition);
    if (!tool.empty()) return tool;
  }
  return {};
}
