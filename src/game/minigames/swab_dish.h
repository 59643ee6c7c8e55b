// SwabDish: the petri dish of the swab lab, without pictures, sounds or scripts.
//
// Healthy cells and loose bacteria enter at the dish's edges and drift across it at 100
// pixels a second, wobbling across their main direction and turning at one radian a second;
// whatever leaves the dish comes back in at a random edge as the same record. A loose
// bacterium whose box touches a drifting healthy cell sticks to it, and a cell carrying three
// dies: it fades into its dead form and drifts on. The player's syringe collects a cell (clean
// or contaminated, counted when its fade ends), the swab wipes a loose bacterium away or
// cleans the bacteria off a cell. Enough clean collections win; three contaminated ones, or
// more deaths than the dish can spare, lose.
//
// Records are never removed while the dish runs: a record whose thing left the dish is free
// and is reused by the next spawn, so the list holds at most as many records as were ever on
// the dish at once. Every random draw comes from the program's generator (base/random.h), so a
// run with a fixed seed and fixed frame times repeats exactly.
//
// The dish knows its pictures only by size (image indices as in the scene: 0 to 3 healthy
// cells, 4 and 5 bacteria, 6 to 9 the dead forms of 0 to 3). A size of 0 x 0 stands for a
// missing picture: such a thing drifts but never touches nor is clicked.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

enum class CellState : int16_t {
  kFree = 0,      // not on the dish; the record waits to be reused
  kDrifting = 1,  // on the dish
  kFading = 2,    // wiped away or collected: fades out, then becomes free
  kCleaning = 3,  // its bacteria fade off; the cell stays
  kDead = 4,      // fades into its dead form, then drifts for good
};

enum class SwabTool : int16_t { kSyringe = 0, kSwab = 1 };

// What a click on the dish did; the lab plays the sounds that go with it.
enum class ClickEffect : int16_t {
  kNone,             // nothing under the point, or the tool does nothing to what is there
  kCollectClean,     // syringe on a healthy cell without bacteria
  kCollectInfected,  // syringe on a healthy cell carrying bacteria
  kClean,            // swab on a cell carrying bacteria
  kWipe,             // swab on a loose bacterium
};

// How the lab ended in this update, if it did.
enum class DishOutcome : int16_t { kNone, kWon, kContaminated, kDead };

struct DishCell {
  int16_t image = 0;
  bool infected = false;  // a loose bacterium; a healthy cell otherwise
  CellState state = CellState::kFree;
  float x = 0, y = 0;  // centre, screen pixels
  float angle = 0;     // roll, radians
  float dirX = 0, dirY = 0;
  float wobble = 0;  // 0.00 to 0.99
  float speed = 0;   // pixels a second
  float phase = 0;   // seconds of drift
  float fade = 0;    // 255 down to 0 while fading, cleaning or dying
  int16_t childCount = 0;
  std::array<int16_t, 3> children = {};  // image indices of the stuck bacteria
};

struct CellSize {
  int16_t width = 0, height = 0;
};

// Integer box, left and top inclusive, right and bottom exclusive.
struct CellBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int px, int py) const {
    return px >= left && px < right && py >= top && py < bottom;
  }
  bool Intersects(const CellBox& o) const {
    return std::max(left, o.left) < std::min(right, o.right) &&
           std::max(top, o.top) < std::min(bottom, o.bottom);
  }
  CellBox Shrunk(int by) const { return {left + by, top + by, right - by, bottom - by}; }
};

class SwabDish {
 public:
  static constexpr int kLeft = 195, kTop = 9, kRight = 818, kBottom = 632;
  static constexpr int kWidth = kRight - kLeft;   // 623
  static constexpr int kHeight = kBottom - kTop;  // 623
  static constexpr int kImageCount = 10;
  static constexpr int kFirstBacterium = 4;
  static constexpr int kFirstDead = 6;
  static constexpr float kSpeed = 100.0f;
  static constexpr float kFadePerSecond = 500.0f;
  static constexpr float kSpawnSeconds = 1.0f;
  static constexpr int kMaxChildren = 3;

  // The sizes of the ten pictures (0 x 0 for a missing one).
  void SetImageSizes(const std::array<CellSize, kImageCount>& sizes) { imageSizes = sizes; }
  // Empties the dish and starts a lab of `variant` (1, 2 or 3; any other number plays with
  // variant 1's goal and new cells carry at most one bacterium): counters zeroed, one thing
  // spawned.
  void Start(int variant);
  // Advances every record by dt seconds (a negative dt counts as 0) and spawns about one new
  // thing a second while either kind is below its maximum. Returns the outcome reached now.
  DishOutcome Update(float dt);
  // A click at (x, y) with `tool`; only the first record under the point is handled. Nothing
  // once the lab is done or outside the dish.
  ClickEffect Click(int x, int y, SwabTool tool);
  // Ends the lab without an outcome (the player skipped it): no more spawns or clicks.
  void Finish() { done = true; }

  // Puts the record at a random edge, heading inward; state, picture and children stay.
  void PlaceAtEdge(DishCell& cell);
  // The record's box: its centre plus and minus half its picture's size.
  CellBox BoxOf(const DishCell& cell) const { return BoxOf(cell.x, cell.y, cell.image); }
  CellBox BoxOf(float cx, float cy, int image) const;
  static bool OnDish(int x, int y) { return x >= kLeft && x < kRight && y >= kTop && y < kBottom; }

  const std::vector<DishCell>& Cells() const { return cells; }
  DishCell& At(size_t index) { return cells[index]; }
  // For tests that set up a dish by hand: appends a record and counts it on the dish.
  DishCell& AddCell(const DishCell& cell);

  int variant = 1;
  bool done = false;
  float spawnTimer = 0;
  int healthyOnDish = 0;  // dead ones included
  int bacteriaOnDish = 0;
  int deaths = 0;
  int collected = 0;
  int contaminated = 0;
  int maxHealthy = 25;
  int maxBacteria = 25;
  int collectGoal = 10;
  int contaminationLimit = 3;

 private:
  void SpawnCell();
  // The loose bacterium sticks to the first drifting healthy cell it touches: true if it did.
  bool StickToCell(DishCell& bacterium);
  void Drift(DishCell& cell, float dt);
  // The fade of a collected, wiped or cleaned record; the outcome it completes, if any.
  DishOutcome EndFade(DishCell& cell);

  std::vector<DishCell> cells;
  std::array<CellSize, kImageCount> imageSizes = {};
};
