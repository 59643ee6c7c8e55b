#include "script/tag_store.h"

#include <gtest/gtest.h>

#include <string>

// A name longer than a record holds (63 units) is stored cut; every later use of the same long
// name must reach that one record instead of adding another each time.
TEST(TagStore, LongNamesReachTheRecordTheyMade) {
  TagStore store;
  const std::u16string name = u"case1_" + std::u16string(80, u'x');
  store.SetTag(name.c_str(), 1);
  store.SetTag(name.c_str(), store.GetTag(name.c_str()) + 1);
  EXPECT_EQ(store.Tags().size(), 1u);
  EXPECT_EQ(store.GetTag(name.c_str()), 2);
  // Names that differ only beyond the 63rd unit are one name.
  const std::u16string sibling = name.substr(0, 63) + u"yyy";
  EXPECT_EQ(store.GetTag(sibling.c_str()), 2);
  store.RemoveTag(name.c_str());
  EXPECT_TRUE(store.Tags().empty());

  store.SetState(name.c_str(), u"ward");
  store.SetState(name.c_str(), u"lab");
  ASSERT_EQ(store.States().size(), 1u);
  char16_t text[256];
  ASSERT_TRUE(store.GetState(name.c_str(), text));
  EXPECT_EQ(std::u16string(text), u"lab");
  store.RemoveState(name.c_str());
  EXPECT_FALSE(store.HasState(name.c_str()));
}

// The change count moves with every change of the contents and only then, so whoever saves
// the progress writes only when something changed.
TEST(TagStore, RevisionMovesOnlyWhenTheContentsChange) {
  TagStore store;
  const struct {
    const char* what;
    void (*step)(TagStore&);
    bool changes;
  } steps[] = {
      {"new tag", [](TagStore& s) { s.SetTag(u"a", 1); }, true},
      {"same value", [](TagStore& s) { s.SetTag(u"A", 1); }, false},
      {"new value", [](TagStore& s) { s.SetTag(u"a", 2); }, true},
      {"missing tag removed", [](TagStore& s) { s.RemoveTag(u"none"); }, false},
      {"tag removed", [](TagStore& s) { s.RemoveTag(u"a"); }, true},
      {"new state", [](TagStore& s) { s.SetState(u"s", u"x"); }, true},
      {"last state again", [](TagStore& s) { s.SetState(u"S", u"x"); }, false},
      {"other state", [](TagStore& s) { s.SetState(u"t", u"y"); }, true},
      {"earlier state moves to the end", [](TagStore& s) { s.SetState(u"s", u"x"); }, true},
      {"no state contains it", [](TagStore& s) { s.RemoveStatesContaining(u"zz"); }, false},
      {"states removed", [](TagStore& s) { s.RemoveStatesContaining(u"s"); }, true},
      {"no tag contains it", [](TagStore& s) { s.RemoveTagsContaining(u"zz"); }, false},
      {"cleared", [](TagStore& s) { s.ClearAll(); }, true},
      {"cleared when empty", [](TagStore& s) { s.ClearAll(); }, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const uint64_t before = store.Revision();
    step.step(store);
    EXPECT_EQ(store.Revision() != before, step.changes);
  }
}
