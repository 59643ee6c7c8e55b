// The size lint reads from an SVG source, linked in.
#include <gtest/gtest.h>

#include "tools/lint_data.h"

namespace {

// The box sizes come from the width and height of each SVG source's <svg> element: only the
// whole attributes count (not stroke-width), and a missing or impossible number gives no size.
TEST(SvgPixelSize, ReadsTheSvgElementsOwnWidthAndHeight) {
  struct Case {
    const char* text;
    bool known;
    int width, height;
  };
  const Case cases[] = {
      {"<svg xmlns='x' width=\"560\" height=\"420\">", true, 560, 420},
      {"<?xml?><svg stroke-width=\"3\" height=\"40\" width=\"90\"><rect/></svg>", true, 90, 40},
      {"<svg width=\"560\"><rect height=\"420\"/></svg>", false, 0, 0},
      {"<svg width=\"0\" height=\"420\">", false, 0, 0},
      {"<svg width=\"100001\" height=\"420\">", false, 0, 0},
      {"<svg width=\"560\" height=\"", false, 0, 0},
      {"<rect width=\"5\" height=\"5\"/>", false, 0, 0},
  };
  for (const Case& c : cases) {
    int width = 0, height = 0;
    EXPECT_EQ(SvgPixelSize(c.text, &width, &height), c.known) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(height, c.height) << c.text;
  }
}

}  // namespace
