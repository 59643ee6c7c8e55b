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
