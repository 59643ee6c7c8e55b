/*
 * Samples a 32-pixel icon, whose pixels are indexed as row * 32 + column with alpha in the top
 * byte.
 */
#include <gtest/gtest.h>

#include "app/window_icon.h"

TEST(WindowIcon, HasTransparentCornersAndAnOpaqueTile) {
  const auto icon = MakeWindowIcon(32);
  ASSERT_EQ(icon.size(), 32u * 32u);
  EXPECT_EQ(icon[0] >> 24, 0u);  // rounded corner
  EXPECT_EQ(icon[31 * 32 + 31] >> 24, 0u);
  EXPECT_EQ(icon[16 * 32 + 11], 0xFFF7FAFAu);  // the white cross
  EXPECT_EQ(icon[28 * 32 + 4] >> 24, 0xFFu);   // teal tile
}
