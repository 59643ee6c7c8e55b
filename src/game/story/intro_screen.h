// IntroScreen: lines of text typed out one after another over a scene ("intro" scenes).
//
// The scene's puzzle text names the lines: "intro opening" types every line of
// text\abstract.txt whose key is "opening" (its second field), in file order. A line types at
// 40 characters a second with the looping "typing" sound, stays half a second once complete,
// and the next one starts below it. A click completes a typing line at once, or starts the
// next line; a click after the last line runs the scene's "skip" command line. While a box is
// up nothing types and the typing sound is silenced. Lines already typed stay on the screen,
// and the interface string "continue" sits in the bottom right corner. From the first line on,
// a dark translucent band lies behind the block of lines, so that the scene's snow does not
// run through the text.
#pragma once

#include <cstdint>
#include <vector>

#include "screens/screen.h"
#include "screens/screen_factory.h"
#include "ui/boxes/story_box.h"
#include "ui/text/text_draw.h"

constexpr float kTypingStepSeconds = 0.025f;
constexpr float kLinePauseSeconds = 0.5f;
constexpr int kIntroFont = 9;

class IntroScreen : public Screen {
 public:
  IntroScreen();
  ~IntroScreen() override;  // stops the typing sound

  // Reads the lines of `key`; the first starts typing.
  void LoadLines(const char16_t* key);

  void Update(float dt) override;
  void Draw() override;
  void OnMouseDown(int x, int y) override;

  // The line being typed or last typed, or null before any.
  const TextRow* CurrentLine() const;
  int CurrentLength() const;

  TextRect textRect{25, 25, 999, 743};
  std::vector<TextRow> lines;
  int16_t lineIndex = 0;
  int16_t currentLine = -1;  // index into `lines`, -1 for none
  int16_t revealed = 0;
  float revealTimer = 0.0f;

 private:
  // Moves to the next line; past the last one a click runs the scene's skip command.
  void NextLine(bool byClick);
  void StartLine(int index);
  void DrawTypedLine(const TextRow& line, int top);
};

// The maker of the kinds list's "intro" row: the second word names the lines.
void MakeIntroScreen(const ScreenWords& words);
