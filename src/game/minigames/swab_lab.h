// SwabLab: the swab-culture mini-game ("puzzle swab VARIANT") over a petri-dish scene.
//
// The dish itself (drift, sticking, deaths, collections, the outcome) is SwabDish
// (game/minigames/swab_dish.h); the lab gives it the scene's pictures, the player's clicks
// and the frame time, and turns what happens into sounds, counters and command lines. The scene
// supplies the pictures by name: "cell1.png" to "cell10.png" (healthy cells, bacteria, dead
// forms; usually hidden objects, drawn only by the lab), "swab_cutout.png" (the dish rim drawn
// over the cells), "syringe_cursor.png" and "swab_cursor.png"; its tool buttons send
// "action syringe" and "action swab". Missing pictures are logged once when the lab starts.
//
// Variants by puzzle name (ignoring case): "case1_bloodlab_v1" 1, "case2_bloodlab_v2" 2,
// "case3_bloodlab_v1" 3 (goal 15 instead of 10). The outcome dialogues are
// "case%d_swab_win", "case%d_swab_contaminated" and "case%d_swab_dead" with the variant for %d;
// what follows them is the dialogues' business (their end command lines). Only "skip" runs the
// event named after the puzzle.
//
// Actions: "skip", "syringe", "swab", "reset". While the lab runs it draws its tool as the
// cursor over the dish; the sidebar shows no tabs and offers the skip-puzzle button.
#pragma once

#include <array>

#include "game/minigames/mini_game.h"
#include "game/minigames/swab_dish.h"
#include "screens/screen.h"
#include "screens/screen_factory.h"

class SceneObject;

// The kind of the swab lab (Screen::kind).
constexpr int16_t kScreenSwab = 3;

class SwabLab : public MiniGame {
 public:
  SwabLab();

  // Starts (or restarts) the lab on an empty dish. An unknown name (logged) plays variant 0:
  // variant 1's goal, new cells carrying at most one bacterium.
  void Start(const char16_t* puzzleName);

  void Update(float dt) override;
  void Draw() override;
  void OnMouseDown(int x, int y) override;
  void OnAction(const char16_t* action, const char16_t*, const char16_t*) override;
  int16_t HasOwnCursor() override;
  void DrawCursor(int x, int y) override;

  // 1, 2 or 3 for the three names, 0 for any other.
  static int VariantOf(const char16_t* puzzleName);

  const SwabDish& Dish() const { return dish; }
  SwabDish& Dish() { return dish; }
  SwabTool Tool() const { return tool; }

  static constexpr int kToolbarTop = 640;  // below this the toolbar has the mouse

 private:
  void FindPictures();
  void DrawCell(const DishCell& cell);
  void DrawPicture(int image, float cx, float cy, float angle, int opacity);
  void DrawCounters();
  void Finish(DishOutcome outcome);

  SwabDish dish;
  SwabTool tool = SwabTool::kSyringe;
  std::array<SceneObject*, SwabDish::kImageCount> cellImages = {};  // plain references
  SceneObject* cutout = nullptr;
  std::array<SceneObject*, 2> cursors = {};  // syringe, swab
  bool timeLogged = false;                   // a bad frame time was logged since Start
};

// The maker of the kinds list's "swab" row: "puzzle swab VARIANT".
void MakeSwabLab(const ScreenWords& words);
