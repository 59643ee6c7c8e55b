// The put-back level's icon strip: cells, the gap a put-back leaves and how it closes.
#include "game/levels/icon_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

class IconStripTest : public ::testing::Test {
 protected:
  // `count` waiting records.
  void Make(int count) {
    records.clear();
    for (int i = 0; i < count; ++i) records.push_back(std::make_unique<ItemRecord>());
  }
  void PutBack(int index, float secondsAgo) {
    records[index]->found = 1;
    records[index]->foundTimer = secondsAgo;
  }
  int IndexOf(const ItemRecord* record) const {
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].get() == record) return static_cast<int>(i);
    return -1;
  }
  // The record under the centre of cell `cell` (toolbar at rest), as an index; -1 for none.
  int AtCell(int cell) const {
    const int x = IconStrip::kLeft + IconStrip::kStep * cell + 50;
    return IndexOf(strip.RecordAt(records, x, IconStrip::kTop + 50, 0));
  }
  struct Drawn {
    int index;
    float x;
    int alpha;
  };
  std::vector<Drawn> Layout(const ItemRecord* carried = nullptr, int yOff = 0) const {
    std::vector<Drawn> out;
    for (const IconPlacement& p : strip.Layout(records, carried, yOff)) {
      EXPECT_EQ(p.y, static_cast<float>(IconStrip::kTop + yOff));
      out.push_back({IndexOf(p.record), p.x, p.alpha});
    }
    return out;
  }
  static float CellX(float cell) { return IconStrip::kLeft + IconStrip::kStep * cell; }

  IconStrip::Records records;
  IconStrip strip;
};

void ExpectLayout(const std::vector<std::tuple<int, float, int>>& expected,
                  const std::vector<int>& indices, const std::vector<float>& xs,
                  const std::vector<int>& alphas, const char* what) {
  ASSERT_EQ(indices.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(indices[i], std::get<0>(expected[i])) << what << " icon " << i;
    EXPECT_FLOAT_EQ(xs[i], std::get<1>(expected[i])) << what << " icon " << i;
    EXPECT_EQ(alphas[i], std::get<2>(expected[i])) << what << " icon " << i;
  }
}

TEST_F(IconStripTest, EightItemsShowSixAndThePutBackOneFadesWhileTheSeventhSlidesIn) {
  Make(8);
  struct Case {
    float timer;  // seconds since the second icon was put back; < 0: nothing put back
    std::vector<std::tuple<int, float, int>> drawn;  // record, x, opacity
  } cases[] = {
      {-1.0f,
       {{0, CellX(0), 255},
        {1, CellX(1), 255},
        {2, CellX(2), 255},
        {3, CellX(3), 255},
        {4, CellX(4), 255},
        {5, CellX(5), 255}}},
      // Just put back: half opaque where it was; the seventh waits right of the strip.
      {0.0f,
       {{0, CellX(0), 255},
        {1, CellX(1), 128},
        {2, CellX(2), 255},
        {3, CellX(3), 255},
        {4, CellX(4), 255},
        {5, CellX(5), 255},
        {6, CellX(6), 255}}},
      // Half way: a quarter opaque, the icons after it half a cell to the left.
      {0.5f,
       {{0, CellX(0), 255},
        {1, CellX(1), 64},
        {2, CellX(1.5f), 255},
        {3, CellX(2.5f), 255},
        {4, CellX(3.5f), 255},
        {5, CellX(4.5f), 255},
        {6, CellX(5.5f), 255}}},
      // After a second the gap is closed and the put-back icon is gone.
      {1.0f,
       {{0, CellX(0), 255},
        {2, CellX(1), 255},
        {3, CellX(2), 255},
        {4, CellX(3), 255},
        {5, CellX(4), 255},
        {6, CellX(5), 255}}},
  };
  for (const Case& c : cases) {
    Make(8);
    if (c.timer >= 0.0f) PutBack(1, c.timer);
    std::vector<int> indices;
    std::vector<float> xs;
    std::vector<int> alphas;
    for (const Drawn& d : Layout()) {
      indices.push_back(d.index);
      xs.push_back(d.x);
      alphas.push_back(d.alpha);
    }
    ExpectLayout(c.drawn, indices, xs, alphas, ("timer " + std::to_string(c.timer)).c_str());
  }
}

TEST_F(IconStripTest, TheCarriedIconStaysInItsCellAtHalfOpacity) {
  Make(3);
  const auto drawn = Layout(records[1].get());
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].alpha, 255);
  EXPECT_EQ(drawn[1].alpha, 128);
  EXPECT_FLOAT_EQ(drawn[1].x, CellX(1));
  EXPECT_EQ(drawn[2].alpha, 255);
}

TEST_F(IconStripTest, NothingAtOrRightOfAFreshGapCanBePickedUpFor1Point5Seconds) {
  struct Case {
    float timer;
    std::vector<int> cells;  // the record each of cells 0..6 answers (-1 none)
  } cases[] = {
      {-1.0f, {0, 1, 2, 3, 4, 5, -1}},  // six cells; the seventh item is not offered yet
      {0.0f, {0, -1, -1, -1, -1, -1, -1}},
      {1.2f, {0, -1, -1, -1, -1, -1, -1}},  // drawn closed, still locked
      {1.5f, {0, 2, 3, 4, 5, 6, -1}},       // the seventh item takes the sixth cell
  };
  for (const Case& c : cases) {
    Make(8);
    if (c.timer >= 0.0f) PutBack(1, c.timer);
    for (int cell = 0; cell < 7; ++cell)
      EXPECT_EQ(AtCell(cell), c.cells[cell]) << "timer " << c.timer << " cell " << cell;
  }
}

TEST_F(IconStripTest, ACellAnswersOnlyInsideItsFivePixelMarginAndMovesWithTheToolbar) {
  Make(2);
  struct Case {
    int x, y, yOff;
    int record;
  } cases[] = {
      {225, 659, 0, 0},    // first pixel inside the margin
      {224, 659, 0, -1},   // in the margin
      {314, 748, 0, 0},    // last pixel inside
      {315, 748, 0, -1},   // right margin
      {320, 700, 0, -1},   // between the cells (and in the next one's margin)
      {335, 700, 0, 1},    // the second cell
      {250, 700, 90, -1},  // the toolbar is half way down: the cell is lower
      {250, 760, 90, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IndexOf(strip.RecordAt(records, c.x, c.y, c.yOff)), c.record)
        << c.x << "," << c.y << " yOff " << c.yOff;
}

}  // namespace
