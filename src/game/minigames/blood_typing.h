// BloodTyping: the blood-typing mini-game on a lab-bench scene ("puzzle typing VARIANT").
//
// The bench's rules live in game/minigames/typing_bench.h; this screen carries them out on
// the scene. The scene supplies, found by name: "typing_syringe" (the syringe in its holder),
// "typing_0".."typing_2" (the anti-A, anti-B and anti-D bottles), "typing_blood" (blood in
// the dish), "typing_reaction" (the clumped blood), the tool pictures "cursor_syringe",
// "cursor_blood", "cursor_dropper" and the buttons "submit.png" and "submit_over.png". Its
// hotspots send "action syringe", "action blood", "action petri" and "action antigen N" and
// are offered while the "action" condition of the same name holds. A missing object is logged
// once when the screen is made; what would show or fade it is then skipped.
//
// On the toolbar (tabs hidden) the screen lists the eight blood types and a submit button,
// enabled once a type is chosen. A right answer, or the sidebar's skip button, ends the game
// and runs the event named after the variant; a wrong answer or one given before all three
// reagents were tested is answered by the dialogues "case%d_typing_wrong" and
// "case%d_typing_nosubmit" (%d the variant's number), and a wrong one clears the bench.
//
// Actions: "syringe", "blood", "petri", "antigen N", "test", "reset", "skip".
#pragma once

#include <array>
#include <functional>

#include "game/minigames/mini_game.h"
#include "game/minigames/typing_bench.h"
#include "screens/screen.h"
#include "screens/screen_factory.h"
#include "ui/text/text_draw.h"

class SceneObject;

// The kind of the blood typing (Screen::kind).
constexpr int16_t kScreenBloodTyping = 4;

class BloodTyping : public MiniGame {
 public:
  BloodTyping();  // finds the bench objects in the current scene; hides the sidebar's tabs

  // An unknown name is logged and played with the first variant's bench; its own name still
  // names the event run at the end.
  void Start(const char16_t* variantName);

  void Draw() override;
  void OnMouseDown(int x, int y) override;
  void OnAction(const char16_t* action, const char16_t* first, const char16_t*) override;
  int IsActionTrue(const char16_t* action) override;

  const TypingBench& Bench() const { return bench; }
  int SelectedType() const { return selectedType; }
  bool SubmitHover() const { return submitHover; }

  // The entry texts' sizes: font 5 of the interface's fonts unless replaced.
  using TextMeasure = std::function<void(const char16_t* text, int* width, int* height)>;
  TextMeasure measureText;

  // The list entry under the point (0..7), or -1.
  int TypeAt(int x, int y) const;
  // Where each entry's text stands (its measured box) and where the submit button stands,
  // with the toolbar's current slide.
  std::array<TextRect, kBloodTypeCount> TypeRects() const;
  TextRect SubmitRect() const;

  // The layout for a toolbar pushed down by `yOff`: four columns of two entries from x 225,
  // 165 pixels wide, the first entry of a column centred in it and the second 25 pixels
  // below at the same x; `sizes` gives each entry's text size.
  static std::array<TextRect, kBloodTypeCount> LayoutTypes(
      const std::array<std::array<int, 2>, kBloodTypeCount>& sizes, int yOff);
  // The submit picture of that size, centred over x 220..880 with its bottom at 754.
  static TextRect LayoutSubmit(int width, int height, int yOff);

 private:
  // Plays the effect's sounds and runs its command line.
  void Carry(const BenchEffect& effect);
  void ResetBench();
  void Submit();
  // Ends the game: empty hands, done, and the variant's event runs.
  void Finish(bool playWinSound);
  void Antigen(const char16_t* word);
  void EntryText(int index, char16_t (&out)[128]) const;
  void FindBenchObjects();
  // A scene comes back from the scene cache as it was left: every game starts on a fresh
  // bench, the syringe and the bottles in place and opaque, the dish empty.
  void SetOutFreshBench();
  void DrawTypeList();
  void DrawSubmit();
  void DrawTool();
  // The colour-blind assist's marks of the tests' results (ui/state_marks.h).
  void DrawReactionMarks();
  // "action petri": the bench's move, and what the dish shows after it.
  void Petri();
  static constexpr float kMarkSize = 26.0f;

  TypingBench bench{1, BloodType::BNeg};
  int selectedType = -1;
  bool submitHover = false;
  bool reportedBadReagent = false;  // one log line per screen
  int dishReagent = -1;  // the reagent whose result the dish shows; -1: none (fresh blood)
  // Plain references into the current scene (null when missing).
  SceneObject* syringe = nullptr;
  std::array<SceneObject*, kReagentCount> bottles = {};
  SceneObject* blood = nullptr;
  SceneObject* reaction = nullptr;
  std::array<SceneObject*, 3> toolImages = {};  // syringe, syringe with blood, dropper
  SceneObject* submitImage = nullptr;
  SceneObject* submitOverImage = nullptr;
};

// The maker of the kinds list's "typing" row: "puzzle typing VARIANT".
void MakeBloodTyping(const ScreenWords& words);
