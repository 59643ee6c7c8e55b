// The tool an object asks for: read from its click variants, so that a hint can point the
// player at the tool as well as at the object.
//
// A variant names the tool it is found with by a term "use TOOL" in its condition (terms are
// separated by ',' or '|'); a variant whose text contains "nomatch" answers a wrong tool and
// names none, and so does a negated term ("!use TOOL"). The first variant that names a tool
// decides.
#pragma once

#include <string>

class SceneObject;

// The tool's name ("swab", ...), or empty when no variant names one.
std::u16string NeededTool(const SceneObject& object);
