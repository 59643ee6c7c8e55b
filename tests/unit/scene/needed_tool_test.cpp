// The tool an object asks for, read from its click variants.
#include "scene/needed_tool.h"

#include <gtest/gtest.h>

#include "scene/scene_object.h"

TEST(NeededTool, TheFirstVariantThatFindsWithAToolNamesIt) {
  // A condition and the command text that runs when it holds.
  struct Variant {
    const char16_t* condition;
    const char16_t* text;
  };
  // The second row shows that a negated term is passed over and the search goes on to the next
  // variant. The "USE   petri" row shows that case and extra spaces do not matter and that the
  // tool may follow another term.
  const struct {
    std::vector<Variant> variants;
    std::u16string tool;
  } cases[] = {
      {{{u"use swab", u"tag swabbed 1"}}, u"swab"},
      {{{u"!use swab", u"note wrong, nomatch"}, {u"use swab", u"tag swabbed 1"}}, u"swab"},
      {{{u"tag seen, USE   petri", u"tag caught 1"}}, u"petri"},
      {{{u"tag a 1|use thermo", u"tag measured 1"}}, u"thermo"},
      {{{u"use thermo|use pen", u"tag nomatch 1"}}, u""},  // only a wrong-tool answer
      {{{u"!use stetho", u"tag heard 1"}}, u""},           // a negated term names none
      {{{u"user 1", u"tag x 1"}, {u"tag x", u"tag y 1"}}, u""},
      {{}, u""},
  };
  for (const auto& c : cases) {
    SceneObject object;
    // Added in table order, because the first fitting variant decides.
    for (const Variant& v : c.variants) object.AddCommandVariant(v.condition, v.text);
    EXPECT_EQ(NeededTool(object), c.tool) << (c.variants.empty() ? "none" : "with variants");
  }
}
