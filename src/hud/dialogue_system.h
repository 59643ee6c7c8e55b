// DialogueSystem: characters talking in the dialogue bar at the bottom of the screen.
//
// "dialogue ID" starts the block of text\dialogue.txt with that id (hud/dialogue_lines.h):
// the bar slides up (once the level's toolbar has moved out of the way), a portrait fades in
// on the left (hud/portrait_pair.h), and each line types at 40 characters a second behind the
// speaker's name. A click shows the whole line, the next click goes on; after the last line,
// or on the skip button, the bar slides down again. The dialogue's row of text\events.txt
// gives three command lines: the start commands run first and the bar waits for them; the
// last-line commands run when the last line has been read (not when skipped); the end
// commands once the bar is down. At the end the tag named after the id is 0; at the start the
// state "last_location<case>" records the scene. While a box is up nothing moves.
//
// One instance for the whole run, made by the frame table. It implements the hud's
// DialogueControl (its constructor sets `dialogueSystem`, its destructor clears it), the
// script's DialogueState ("waitfortalk") and the interface manager's DialogueInput (clicks),
// which the application registers. The bar and skip pictures are read when the first dialogue
// starts, so start-up and a run that never talks pay nothing for them; portraits are loaded on
// first use and shared until it is deleted.
//
// The start commands go ahead of a queued "waitfortalk" (EventManager::RunCommandLineBefore),
// and waiting for them ends when the queue is idle or its running command is a
// "waitfortalk": so "dialogue X, waitfortalk, ..." runs X's start commands, then talks, then
// goes on, where queuing them behind the waiting command would wait forever.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hud/dialogue_control.h"
#include "hud/dialogue_lines.h"
#include "hud/portrait_pair.h"
#include "script/script_bindings.h"
#include "ui/interface_links.h"
#include "ui/text/text_draw.h"
#include "ui/text/word_wrap.h"

class AtlasFont;
class SpriteObject;

enum class BarSlide : int16_t {
  kStill = 0,
  kSlidingIn = 1,
  kSlidingOut = 2,
};

constexpr float kBarSlidePerSecond = 500.0f;
constexpr float kBarSlideOutDistance = 256.0f;
constexpr float kRevealStepSeconds = 0.025f;  // one character each, at most one a frame
constexpr int kDialogueFont = 0;
constexpr int kNameColour = 6;
constexpr int kTextColour = 1;
constexpr int kPortraitTop = 513;
constexpr int kPortraitCentreX = 107;
// Where the lines are typed in the bar (the content linter checks that each line fits it).
constexpr TextRect kDialogueTextArea{227, 658, 875, 750};

class DialogueSystem final : public DialogueControl, public DialogueState, public DialogueInput {
 public:
  DialogueSystem();  // sets dialogueSystem; the pictures are read by the first dialogue
  ~DialogueSystem();
  DialogueSystem(const DialogueSystem&) = delete;
  DialogueSystem& operator=(const DialogueSystem&) = delete;

  // Starts dialogue `id`, dropping a running one without its command lines.
  void StartDialogue(const char16_t* id);
  void Update(float dt);
  void Draw();
  void MouseDown(int x, int y);
  void StopDialogue() override;
  void ReleaseDeviceObjects();  // the bar, the skip picture and every cached portrait, when read
  void RestoreDeviceObjects();

  bool IsActive() const override { return active; }
  bool IsDialogueActive() const override { return active; }
  void DialogueMouseDown(int x, int y) override { MouseDown(x, y); }

  // The cached portrait of `key` ("scenes\characters\KEY.png"), loaded on first use.
  SpriteObject* GetPortrait(const char16_t* key);
  const DialogueLine* CurrentLine() const;
  int CurrentLength() const;

  // --- State (read by tests) ---
  bool active = false;
  TextRect textRect = kDialogueTextArea;
  TextRect skipRect{904, 730, 1010, 762};
  bool skipHover = false;
  std::vector<DialogueLine> lines;
  int16_t lineIndex = 0;
  int16_t revealed = 0;
  float revealTimer = 0.0f;
  PortraitPair portraits;
  std::vector<std::unique_ptr<SpriteObject>> portraitCache;
  std::unique_ptr<SpriteObject> bar;  // null until the first dialogue starts
  std::unique_ptr<SpriteObject> skipOver;
  float slideOffset = 0.0f;
  BarSlide slideState = BarSlide::kStill;
  char16_t startCommands[256] = {};
  char16_t lastLineCommands[256] = {};
  char16_t endCommands[256] = {};
  char16_t dialogueId[kDialogueIdCapacity] = {};
  bool waitingForStart = false;

 private:
  void LoadPictures();  // the bar and the skip picture, once
  void ReadLines();
  void ReadCommands();
  void RecordLocation() const;
  void NextLine();
  void CloseDialogue();
  void EndDialogue();
  void ShowLine(int index);
  bool StartCommandsDone() const;
  float BarHeight() const;
  // Drawing (dialogue_draw.cpp).
  void DrawText(const TextRect& area);
  void DrawPortraits();
  void LayOutLine(const AtlasFont& font);

  bool picturesLoaded = false;
  int16_t currentLine = -1;  // index into `lines`, -1 for none
  // The current line's rows and its name's width, laid out on the first draw of the line.
  int16_t wrappedLine = -1;
  std::vector<WrappedLine> rows;
  int prefixWidth = 0;
};

// The one dialogue system (the frame table's), or null.
DialogueSystem* TheDialogueSystem();

// Binds "dialogue ID" to the dialogue system (completes at once).
void BindDialogueCommands();
