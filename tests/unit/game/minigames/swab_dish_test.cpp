// The swab lab's dish: entering at the edges, drift and wobble, sticking and dying, clicks,
// collections and outcomes, spawning, odd frame times and repeatability.
#include "game/minigames/swab_dish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "base/random.h"

namespace {

// Checks the dish by placing records by hand, or by letting a seeded dish fill itself, then moving
// time on with Update and reading records, counters and outcomes. A click only starts a fade on
// the record it hits; the counters and the outcome follow in the Update that ends the fade. Fades
// run from 255 down at 500 a second, so 0.5 second leaves 5 and 0.6 second finishes one. Image
// sizes decide what overlaps and what a click hits, and the random generator is shared, so cases
// that depend on chance set its seed first.
constexpr int kCell = 0;       // a healthy picture
constexpr int kBacterium = 4;  // a bacterium picture

// Healthy pictures 40 x 40, bacteria 20 x 20, dead forms 40 x 40.
std::array<CellSize, SwabDish::kImageCount> TestSizes() {
  std::array<CellSize, SwabDish::kImageCount> sizes;
  for (int i = 0; i < SwabDish::kImageCount; ++i)
    sizes[i] = i == 4 || i == 5 ? CellSize{20, 20} : CellSize{40, 40};
  return sizes;
}

// Makes a record that is already drifting and heading straight down. With the default speed of 0
// it stays where it is put, so a case can let time pass for fades and sticking without the
// positions changing.
DishCell Thing(int image, float x, float y, float speed = 0) {
  DishCell cell;
  cell.image = static_cast<int16_t>(image);
  // Follows from the picture, so a record's kind and its image cannot disagree.
  cell.infected = image == 4 || image == 5;
  cell.state = CellState::kDrifting;
  cell.x = x;
  cell.y = y;
  cell.dirX = 0;
  cell.dirY = 1;
  cell.speed = speed;
  return cell;
}

// A dish that makes nothing by itself: the tests place every record.
SwabDish QuietDish() {
  SwabDish dish;
  dish.SetImageSizes(TestSizes());
  // With both maximums at 0 nothing is spawned however long the dish runs. Start is not called,
  // because it would put a first thing on the dish.
  dish.maxHealthy = dish.maxBacteria = 0;
  return dish;
}

TEST(SwabDish, PlaceAtEdgeEntersEverySideHeadingInward) {
  SwabDish dish;
  std::set<int> sides;
  std::set<bool> sidewaysSigns;
  SeedRandom(11);
  for (int i = 0; i < 400; ++i) {
    DishCell cell = Thing(kCell, 0, 0);
    // Turn, phase and children get values unlike the defaults, so the checks at the end can tell
    // whether placing the cell at an edge wiped them.
    cell.phase = 3;
    cell.angle = 2;
    cell.childCount = 2;
    cell.children = {4, 5, 0};
    dish.PlaceAtEdge(cell);
    // Exactly one edge, the inward component the larger one, the two adding up to 1.
    float inward = 0, sideways = 0;
    // Edge positions are compared exactly, since a placed cell lies right on the edge. The chain
    // finds the edge and turns the direction into an inward and a sideways part, with the sign
    // flipped for the right and bottom edges.
    if (cell.x == SwabDish::kLeft) {
      sides.insert(0);
      inward = cell.dirX;
      sideways = cell.dirY;
    } else if (cell.y == SwabDish::kTop) {
      sides.insert(1);
      inward = cell.dirY;
      sideways = cell.dirX;
    } else if (cell.x == SwabDish::kRight) {
      sides.insert(2);
      inward = -cell.dirX;
      sideways = cell.dirY;
    } else {
      ASSERT_EQ(cell.y, SwabDish::kBottom) << i;
      sides.insert(3);
      inward = -cell.dirY;
      sideways = cell.dirX;
    }
    // Follows from the two rules below: if the parts add up to 1 and the inward one is not the
    // smaller, it is at least one half, as in 0.7 and 0.3.
    EXPECT_GE(inward, 0.5f) << i;
    EXPECT_LE(std::fabs(sideways), inward) << i;
    EXPECT_NEAR(inward + std::fabs(sideways), 1.0f, 1e-5f) << i;
    // A sideways part of exactly 0 leans neither way and is left out.
    if (sideways != 0) sidewaysSigns.insert(sideways > 0);
    EXPECT_GE(cell.x, SwabDish::kLeft);
    EXPECT_LE(cell.x, SwabDish::kRight);
    EXPECT_GE(cell.y, SwabDish::kTop);
    EXPECT_LE(cell.y, SwabDish::kBottom);
    EXPECT_GE(cell.wobble, 0.0f);
    EXPECT_LE(cell.wobble, 0.99f + 1e-6f);
    // The same thing comes back: what it is and how far it turned stay.
    EXPECT_EQ(cell.image, kCell);
    EXPECT_EQ(cell.state, CellState::kDrifting);
    EXPECT_EQ(cell.phase, 3.0f);
    EXPECT_EQ(cell.angle, 2.0f);
    EXPECT_EQ(cell.childCount, 2);
    EXPECT_EQ(cell.children[1], 5);
  }
  // With 400 placements all four edges and both leanings have to turn up; a side that is never
  // chosen would show here.
  EXPECT_EQ(sides.size(), 4u);
  EXPECT_EQ(sidewaysSigns.size(), 2u);
}

TEST(SwabDish, WobbleSwaysAcrossTheMainDirection) {
  struct Case {
    float dirX, dirY;
    bool alongX;  // the main direction
  } cases[] = {{0.8f, 0.2f, true},
               {-0.7f, -0.3f, true},
               {0.3f, 0.7f, false},
               {0.5f, -0.5f, false}};  // a tie counts as vertical
  for (const Case& c : cases) {
    SwabDish dish = QuietDish();
    DishCell cell = Thing(kCell, 500, 300, SwabDish::kSpeed);
    cell.dirX = c.dirX;
    cell.dirY = c.dirY;
    cell.wobble = 0.5f;
    // The phase moves on by the frame time before it is used, so the sway comes from sin(1.1) and
    // not sin(1.0).
    cell.phase = 1.0f;
    dish.AddCell(cell);
    const float dt = 0.1f;
    dish.Update(dt);
    const DishCell& moved = dish.Cells()[0];
    // The distance of the step; direction and sway are both scaled by it. With the direction (0.8,
    // 0.2) the sway is about 0.446, so x moves by 0.8 of the distance and y by 0.2 + 0.446 = 0.646
    // of it.
    const float d = dt * SwabDish::kSpeed;
    const float sway = 0.5f * std::sin(1.1f);
    const float expectX = 500 + d * (c.dirX + (c.alongX ? 0 : sway));
    const float expectY = 300 + d * (c.dirY + (c.alongX ? sway : 0));
    EXPECT_NEAR(moved.x, expectX, 1e-3f) << c.dirX << "," << c.dirY;
    EXPECT_NEAR(moved.y, expectY, 1e-3f) << c.dirX << "," << c.dirY;
    // The picture turns by one unit a second, whatever the direction or speed.
    EXPECT_NEAR(moved.angle, dt, 1e-6f);
    EXPECT_NEAR(moved.phase, 1.1f, 1e-6f);
  }
}

TEST(SwabDish, ABacteriumSticksWhenTheShrunkBoxesOverlap) {
  // The cell at (400, 300), 40 x 40, shrunk by 5: x 385 to 415. The bacterium 20 x 20 shrunk
  // by 3: its centre - 7 to + 7. They meet when the bacterium's centre is past 378 (or before
  // 422), and likewise vertically.
  struct Case {
    float x, y;
    // Touching is not enough. At 378 the bacterium's shrunk box ends at 378 + 7 = 385, just where
    // the cell's begins; at 379 they share one unit and it sticks.
    bool sticks;
  } cases[] = {{378, 300, false}, {379, 300, true}, {421, 300, true}, {422, 300, false},
               {400, 278, false}, {400, 279, true}, {400, 321, true}, {400, 322, false}};
  for (const Case& c : cases) {
    SwabDish dish = QuietDish();
    dish.AddCell(Thing(kCell, 400, 300));
    dish.AddCell(Thing(kBacterium + 1, c.x, c.y));
    dish.Update(0.02f);
    const DishCell& cell = dish.Cells()[0];
    const DishCell& bacterium = dish.Cells()[1];
    EXPECT_EQ(cell.childCount, c.sticks ? 1 : 0) << c.x << "," << c.y;
    // A bacterium that sticks gives up its own record and lives on only as a picture number in the
    // cell's children, so the count of bacteria on the dish drops too.
    EXPECT_EQ(bacterium.state, c.sticks ? CellState::kFree : CellState::kDrifting);
    EXPECT_EQ(dish.bacteriaOnDish, c.sticks ? 0 : 1);
    if (c.sticks) {
      EXPECT_EQ(cell.children[0], kBacterium + 1);
    }
  }
}

TEST(SwabDish, OnlyADriftingHealthyCellTakesABacterium) {
  struct Case {
    const char* what;
    CellState state;
    int image;
  } cases[] = {{"fading", CellState::kFading, kCell},
               {"cleaning", CellState::kCleaning, kCell},
               {"dead", CellState::kDead, kCell},
               {"another bacterium", CellState::kDrifting, kBacterium}};
  for (const Case& c : cases) {
    SwabDish dish = QuietDish();
    // Both records are put at the same point, so the boxes surely overlap and only the target's
    // state or kind can keep the bacterium off.
    DishCell target = Thing(c.image, 400, 300);
    target.state = c.state;
    // A full fade loses just 10 in the 0.02 second below, so the fading states are still in force
    // when the bacterium is tested against them.
    target.fade = 255;
    dish.AddCell(target);
    dish.AddCell(Thing(kBacterium, 400, 300));
    dish.Update(0.02f);
    EXPECT_EQ(dish.Cells()[1].state, CellState::kDrifting) << c.what;
    EXPECT_EQ(dish.Cells()[0].childCount, 0) << c.what;
  }
}

TEST(SwabDish, TheThirdBacteriumKillsACellWhichFadesIntoDeathAndDriftsOn) {
  SwabDish dish = QuietDish();
  DishCell cell = Thing(kCell, 400, 300);
  // Two children are the most a living cell carries; the bacterium added on top of it is the
  // third.
  cell.childCount = 2;
  cell.children = {4, 4, 0};
  dish.AddCell(cell);
  dish.AddCell(Thing(kBacterium + 1, 400, 300));
  dish.Update(0.02f);
  // Stays valid because the quiet dish adds no records later; a growing list could move them.
  const DishCell& dying = dish.Cells()[0];
  EXPECT_EQ(dying.state, CellState::kDead);
  EXPECT_EQ(dying.childCount, 3);
  EXPECT_EQ(dying.children[2], kBacterium + 1);
  // The fade is still at its full value, so the Update that kills a cell does not yet take
  // anything off it.
  EXPECT_EQ(dying.fade, 255.0f);
  EXPECT_EQ(dish.deaths, 0);  // counted when the fade ends
  // Takes 150 off and leaves 105. The next 0.3 second would go below zero, so the fade stops at 0
  // and the death is counted.
  dish.Update(0.3f);
  EXPECT_EQ(dish.deaths, 0);
  dish.Update(0.3f);
  EXPECT_EQ(dish.deaths, 1);
  EXPECT_EQ(dying.fade, 0.0f);
  EXPECT_EQ(dish.healthyOnDish, 1);  // the dead stay on the dish
  // Dead, it keeps drifting, is counted once, cannot be clicked and takes no bacteria.
  DishCell& moving = dish.At(0);
  // The cell had no speed until now; it needs some to show that a dead cell still drifts.
  moving.speed = SwabDish::kSpeed;
  const float y = moving.y;
  dish.Update(0.1f);
  EXPECT_NE(moving.y, y);
  EXPECT_EQ(dish.deaths, 1);
  EXPECT_EQ(dish.Click(static_cast<int>(moving.x), static_cast<int>(moving.y), SwabTool::kSwab),
            ClickEffect::kNone);
  EXPECT_EQ(moving.state, CellState::kDead);
}

TEST(SwabDish, TooManyDeathsLoseOnceForTheVariantsGoal) {
  // Variant 1 (goal 10) loses on the 16th death, variant 3 (goal 15) on the 11th.
  struct Case {
    int variant, dying;
    DishOutcome outcome;
  } cases[] = {{1, 15, DishOutcome::kNone}, {1, 16, DishOutcome::kDead},
               {2, 16, DishOutcome::kDead}, {3, 10, DishOutcome::kNone},
               {3, 11, DishOutcome::kDead}, {3, 14, DishOutcome::kDead}};
  for (const Case& c : cases) {
    SeedRandom(3);
    SwabDish dish;
    dish.SetImageSizes(TestSizes());
    // Start sets the goal for the variant and has to come before the dying cells are added.
    dish.Start(c.variant);
    for (int i = 0; i < c.dying; ++i) {
      DishCell dead = Thing(kCell, 300 + 10.0f * i, 300);
      dead.state = CellState::kDead;
      // One frame of 0.02 second takes off 10, so a fade of 5 ends for all the cells in the same
      // Update and their deaths are counted together.
      dead.fade = 5;
      dish.AddCell(dead);
    }
    EXPECT_EQ(dish.Update(0.02f), c.outcome) << c.variant << " " << c.dying;
    // All deaths of the frame are counted, even those past the limit: 14 for variant 3, which
    // already loses at 11.
    EXPECT_EQ(dish.deaths, c.dying);
    EXPECT_EQ(dish.done, c.outcome != DishOutcome::kNone);
    // The outcome is returned by one Update only; a caller that misses it has to look at done.
    EXPECT_EQ(dish.Update(0.02f), DishOutcome::kNone);  // told once
  }
}

TEST(SwabDish, CollectionsCountWhenTheirFadeEnds) {
  // The number of children decides which counter grows: none adds to the collected, one or more to
  // the contaminated. The tenth clean cell wins and the third contaminated one loses, while an
  // infected cell taken with nine collected leaves the nine as they are.
  struct Case {
    int children;
    int collectedBefore, contaminatedBefore;
    DishOutcome outcome;
    int collected, contaminated;
  } cases[] = {
      {0, 0, 0, DishOutcome::kNone, 1, 0}, {0, 9, 0, DishOutcome::kWon, 10, 0},
      {2, 0, 0, DishOutcome::kNone, 0, 1}, {1, 0, 2, DishOutcome::kContaminated, 0, 3},
      {1, 9, 1, DishOutcome::kNone, 9, 2},
  };
  for (const Case& c : cases) {
    SwabDish dish = QuietDish();
    DishCell cell = Thing(kCell, 400, 300);
    cell.childCount = static_cast<int16_t>(c.children);
    dish.AddCell(cell);
    dish.collected = c.collectedBefore;
    dish.contaminated = c.contaminatedBefore;
    // The point (410, 310) is off the centre but inside the 40 x 40 box around (400, 300).
    EXPECT_EQ(dish.Click(410, 310, SwabTool::kSyringe),
              c.children ? ClickEffect::kCollectInfected : ClickEffect::kCollectClean);
    EXPECT_EQ(dish.Cells()[0].state, CellState::kFading);
    EXPECT_EQ(dish.Update(0.5f), DishOutcome::kNone);  // 255 - 250: still fading
    EXPECT_EQ(dish.collected, c.collectedBefore);
    EXPECT_EQ(dish.contaminated, c.contaminatedBefore);
    // Another 10 off the remaining 5 ends the fade; now the counter moves, the record becomes free
    // and the outcome is reported.
    EXPECT_EQ(dish.Update(0.02f), c.outcome) << c.children << " " << c.collectedBefore;
    EXPECT_EQ(dish.collected, c.collected);
    EXPECT_EQ(dish.contaminated, c.contaminated);
    EXPECT_EQ(dish.Cells()[0].state, CellState::kFree);
    EXPECT_EQ(dish.healthyOnDish, 0);
    EXPECT_EQ(dish.done, c.outcome != DishOutcome::kNone);
    // Clicking where the collected cell was does nothing.
    EXPECT_EQ(dish.Click(410, 310, SwabTool::kSyringe), ClickEffect::kNone);
  }
}

TEST(SwabDish, TheSwabWipesBacteriaAndCleansCellsButLeavesCleanCellsAlone) {
  SwabDish dish = QuietDish();
  dish.AddCell(Thing(kCell, 300, 300));  // clean
  DishCell carrier = Thing(kCell, 500, 300);
  carrier.childCount = 2;
  dish.AddCell(carrier);
  dish.AddCell(Thing(kBacterium, 300, 500));
  EXPECT_EQ(dish.Click(300, 300, SwabTool::kSwab), ClickEffect::kNone);
  EXPECT_EQ(dish.Cells()[0].state, CellState::kDrifting);
  // An untouched fade shows that the click started nothing, not even a cleaning that would end the
  // same way.
  EXPECT_EQ(dish.Cells()[0].fade, 0.0f);
  // The syringe has no effect on a bacterium; only the swab wipes it.
  EXPECT_EQ(dish.Click(300, 500, SwabTool::kSyringe), ClickEffect::kNone);
  EXPECT_EQ(dish.Cells()[2].state, CellState::kDrifting);
  EXPECT_EQ(dish.Click(300, 500, SwabTool::kSwab), ClickEffect::kWipe);
  EXPECT_EQ(dish.Click(500, 300, SwabTool::kSwab), ClickEffect::kClean);
  EXPECT_EQ(dish.Cells()[1].state, CellState::kCleaning);
  // Takes off 300, more than a whole fade, so wiping and cleaning both end here with different
  // results: the bacterium's record is freed, while the cell goes back to drifting without its
  // children.
  dish.Update(0.6f);
  EXPECT_EQ(dish.Cells()[2].state, CellState::kFree);
  EXPECT_EQ(dish.bacteriaOnDish, 0);
  EXPECT_EQ(dish.Cells()[1].state, CellState::kDrifting);
  EXPECT_EQ(dish.Cells()[1].childCount, 0);
  // A cell being cleaned never leaves the dish, so the count stays at 2 throughout.
  EXPECT_EQ(dish.healthyOnDish, 2);
  // Now clean, the syringe collects it as a clean cell.
  EXPECT_EQ(dish.Click(500, 300, SwabTool::kSyringe), ClickEffect::kCollectClean);
}

TEST(SwabDish, ASyringeOnACellStillBeingCleanedCollectsItContaminated) {
  SwabDish dish = QuietDish();
  DishCell carrier = Thing(kCell, 500, 300);
  carrier.childCount = 1;
  dish.AddCell(carrier);
  EXPECT_EQ(dish.Click(500, 300, SwabTool::kSwab), ClickEffect::kClean);
  // Takes 100 off the 255, so the cleaning is still running and the cell keeps its child until
  // that fade ends.
  dish.Update(0.2f);
  EXPECT_EQ(dish.Click(500, 300, SwabTool::kSyringe), ClickEffect::kCollectInfected);
  // Long enough for a whole fade, so the collection is finished and counted as contaminated.
  dish.Update(0.6f);
  EXPECT_EQ(dish.contaminated, 1);
  EXPECT_EQ(dish.collected, 0);
}

TEST(SwabDish, OnlyTheFirstRecordUnderThePointIsHandled) {
  struct Case {
    const char* what;
    CellState firstState;
    int firstImage;
    SwabTool tool;
    ClickEffect effect;
    bool secondTouched;
  } cases[] = {
      {"a bacterium shields with the syringe", CellState::kDrifting, kBacterium, SwabTool::kSyringe,
       ClickEffect::kNone, false},
      {"a clean cell shields with the swab", CellState::kDrifting, kCell, SwabTool::kSwab,
       ClickEffect::kNone, false},
      {"a dead cell is passed over", CellState::kDead, kCell, SwabTool::kSyringe,
       ClickEffect::kCollectInfected, true},
      {"a free record is passed over", CellState::kFree, kCell, SwabTool::kSyringe,
       ClickEffect::kCollectInfected, true},
  };
  for (const Case& c : cases) {
    SwabDish dish = QuietDish();
    DishCell first = Thing(c.firstImage, 400, 300);
    first.state = c.firstState;
    dish.AddCell(first);
    DishCell second = Thing(kCell, 405, 305);
    // The second cell carries a bacterium, so it would answer to either tool. A click without
    // effect therefore means that the first record kept it from getting through.
    second.childCount = 1;
    dish.AddCell(second);
    // The point lies inside both boxes, even when the first is a bacterium reaching only from 390
    // to 410 across.
    EXPECT_EQ(dish.Click(402, 302, c.tool), c.effect) << c.what;
    // Checks the second record itself, because the returned effect alone does not say which record
    // was handled.
    EXPECT_EQ(dish.Cells()[1].state, c.secondTouched ? CellState::kFading : CellState::kDrifting)
        << c.what;
  }
}

TEST(SwabDish, ClicksOutsideTheDishOrAfterTheEndReachNothing) {
  SwabDish dish = QuietDish();
  // The box covers x 180 to 220 and y -8 to 32, so the first two clicks hit the cell's box and are
  // refused only for lying outside the dish.
  dish.AddCell(Thing(kCell, 200, 12));  // its box reaches over the dish's corner
  EXPECT_EQ(dish.Click(194, 12, SwabTool::kSyringe), ClickEffect::kNone);  // x below 195
  EXPECT_EQ(dish.Click(200, 8, SwabTool::kSyringe), ClickEffect::kNone);   // y below 9
  dish.Finish();
  EXPECT_EQ(dish.Click(200, 12, SwabTool::kSyringe), ClickEffect::kNone);
  // Opening the dish again lets the very same click through, which shows that the end alone had
  // blocked it.
  dish.done = false;
  EXPECT_EQ(dish.Click(200, 12, SwabTool::kSyringe), ClickEffect::kCollectClean);
}

TEST(SwabDish, AboutOneThingASecondIsMadeUpToEachKindsMaximum) {
  // Missing pictures (no sizes) keep everything apart, so what was made stays on the dish.
  SeedRandom(5);
  SwabDish dish;
  dish.Start(1);
  // Start makes the first thing at once, without waiting a second.
  EXPECT_EQ(dish.healthyOnDish + dish.bacteriaOnDish, 1);
  // A quarter of a second has an exact binary value, so four frames add up to exactly 1 and the
  // limit can be tested on the frame.
  auto run = [&dish](int frames) {
    for (int i = 0; i < frames; ++i) dish.Update(0.25f);
  };
  run(4);  // 1.0 second: not above 1 yet
  EXPECT_EQ(dish.healthyOnDish + dish.bacteriaOnDish, 1);
  run(1);
  EXPECT_EQ(dish.healthyOnDish + dish.bacteriaOnDish, 2);
  // Each new thing takes five frames, 1.25 seconds, as the time must go past 1. Twenty frames
  // therefore make four more, and 2 + 4 = 6.
  run(20);  // 5 seconds more
  EXPECT_EQ(dish.healthyOnDish + dish.bacteriaOnDish, 6);
  // Enough time for 80 more things when only 44 are missing, so both kinds reach their maximum and
  // stop there.
  run(400);
  EXPECT_EQ(dish.healthyOnDish, 25);
  EXPECT_EQ(dish.bacteriaOnDish, 25);
  EXPECT_EQ(dish.Cells().size(), 50u);
  // A full dish makes nothing; a free record is reused before the list grows.
  DishCell& first = dish.At(0);
  // The state is set from outside, past the dish's own bookkeeping, so the matching counter has to
  // be lowered by hand; otherwise the dish would still seem full and make nothing.
  first.state = CellState::kFree;
  if (first.infected)
    --dish.bacteriaOnDish;
  else
    --dish.healthyOnDish;
  // Five frames are one spawn, which must land in record 0 and leave the list at 50.
  run(5);
  EXPECT_EQ(dish.Cells().size(), 50u);
  EXPECT_EQ(dish.Cells()[0].state, CellState::kDrifting);
}

TEST(SwabDish, KindsFollowTheMaximumsAndNewCellsCarryUpToTwoBacteria) {
  struct Case {
    int maxHealthy, maxBacteria;
    bool healthyMade, bacteriaMade;
  } cases[] = {{0, 40, false, true}, {40, 0, true, false}, {40, 40, true, true}};
  for (const Case& c : cases) {
    SeedRandom(9);
    SwabDish dish;
    dish.Start(2);
    // Set after Start, which has already made one thing. That thing may be of the kind now
    // switched off, so the checks compare with the count before, or with more than one bacterium,
    // instead of with zero.
    dish.maxHealthy = c.maxHealthy;
    dish.maxBacteria = c.maxBacteria;
    const int before = dish.healthyOnDish;
    std::set<int> childCounts;
    // Two hundred seconds of play. No sizes are set, so nothing sticks, and the children found on
    // a cell are those it was made with.
    for (int i = 0; i < 2000; ++i) dish.Update(0.1f);
    EXPECT_EQ(dish.healthyOnDish > before, c.healthyMade);
    EXPECT_EQ(dish.bacteriaOnDish > 1, c.bacteriaMade);
    for (const DishCell& cell : dish.Cells()) {
      if (cell.infected) {
        EXPECT_TRUE(cell.image == 4 || cell.image == 5);
      } else {
        EXPECT_LT(cell.image, 4);
        childCounts.insert(cell.childCount);
      }
    }
    if (c.healthyMade) {
      // None, one and two must all occur, and never three, since a third bacterium kills a cell.
      EXPECT_EQ(childCounts, (std::set<int>{0, 1, 2}));
    }
  }
}

TEST(SwabDish, OddFrameTimesMoveNothingOrBringWanderersBack) {
  SeedRandom(21);
  SwabDish dish;
  dish.SetImageSizes(TestSizes());
  dish.Start(1);
  for (int i = 0; i < 300; ++i) dish.Update(0.05f);
  // A copy, not a reference, because the updates below work on the dish's own list.
  const std::vector<DishCell> before = dish.Cells();
  // Zero, negative and not-a-number times must leave each position exactly as it was, and also
  // spawn nothing.
  for (float dt : {0.0f, -1.0f, -1e30f, std::nanf("")}) {
    dish.Update(dt);
    ASSERT_EQ(dish.Cells().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(dish.Cells()[i].x, before[i].x) << dt;
      EXPECT_EQ(dish.Cells()[i].y, before[i].y) << dt;
    }
  }
  // A stall of several seconds: whatever drifted off comes back in at an edge.
  for (float dt : {4.0f, 30.0f, 1e6f}) {
    dish.Update(dt);
    for (const DishCell& cell : dish.Cells()) {
      // Looks only at the states that are sure to be drifting on the dish; a freed record, for
      // one, just keeps its last position.
      if (cell.state != CellState::kDrifting && cell.state != CellState::kDead) continue;
      // Asked first because a step as long as 1e6 seconds must not leave a position that is
      // infinite or not a number.
      EXPECT_TRUE(std::isfinite(cell.x) && std::isfinite(cell.y)) << dt;
      EXPECT_GE(cell.x, SwabDish::kLeft) << dt;
      EXPECT_LE(cell.x, SwabDish::kRight) << dt;
      EXPECT_GE(cell.y, SwabDish::kTop) << dt;
      EXPECT_LE(cell.y, SwabDish::kBottom) << dt;
    }
  }
}

// Plays a dish for `frames` with a click every 7th frame at a point drawn from the generator.
std::vector<DishCell> Play(uint32_t seed, int frames, int* collected) {
  // Seeding comes before Start, which already uses the generator, and makes each call independent
  // of what ran before it.
  SeedRandom(seed);
  SwabDish dish;
  dish.SetImageSizes(TestSizes());
  dish.Start(1);
  for (int i = 0; i < frames; ++i) {
    dish.Update(0.02f);
    // The tools take turns: frames 0, 14 and 28 use the syringe, frames 7, 21 and 35 the swab, so
    // a run includes collecting as well as wiping and cleaning.
    if (i % 7 == 0)
      dish.Click(SwabDish::kLeft + Random() % SwabDish::kWidth,
                 SwabDish::kTop + Random() % SwabDish::kHeight,
                 (i / 7) % 2 ? SwabTool::kSwab : SwabTool::kSyringe);
  }
  *collected = dish.collected * 100 + dish.contaminated * 10 + dish.deaths;
  return dish.Cells();
}

bool SameCells(const std::vector<DishCell>& a, const std::vector<DishCell>& b) {
  // The sizes must agree first, since the loop uses one index for both lists. The values are then
  // compared exactly, because a true replay repeats the same arithmetic and needs no tolerance.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].state != b[i].state ||
        a[i].image != b[i].image || a[i].childCount != b[i].childCount ||
        a[i].angle != b[i].angle || a[i].fade != b[i].fade)
      return false;
  return true;
}

TEST(SwabDish, TheSameSeedAndFrameTimePlayTheSameDish) {
  // Each score packs three counters into one number: 3 collected, 1 contaminated and 2 deaths give
  // 312.
  int scoreA = 0, scoreB = 0, scoreC = 0;
  const auto a = Play(42, 3000, &scoreA);
  const auto b = Play(42, 3000, &scoreB);
  const auto c = Play(43, 3000, &scoreC);
  EXPECT_TRUE(SameCells(a, b));
  EXPECT_EQ(scoreA, scoreB);
  // A different seed must give a different dish; without this check, a generator that ignored its
  // seed would pass as well.
  EXPECT_FALSE(SameCells(a, c));
}

}  // namespace
