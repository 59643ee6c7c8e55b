// Box: the base class of every modal interface box.
//
// A box is a background picture centred on the 1024 x 768 screen, up to five buttons (each with
// a normal, an over and a disabled picture), and an optional message. The box manager
// (ui/boxes/box_manager.h) creates a box for a type code, calls Open, and from then on owns it:
// it updates it once a frame, draws it, routes clicks and typed characters to it, and destroys
// it when it has faded out after a close request.
//
// Life of a box: fading in (alpha rises 1000 per second, input ignored), open (alpha 255, input
// taken while `interactive`), suspended (another box is open over it: drawn, not updated, no
// input), closing (Confirm or Cancel called Close(); alpha falls 1000 per second), gone.
//
// The base carries the life every kind shares: hover tracking and its sound, the fade, the
// input gate, drawing the background, message and buttons, the default keys (Escape cancels,
// Enter confirms) and clicks (button 0 confirms, button 1 cancels), and Confirm and Cancel
// that only close. Each kind sets itself up in Open and overrides what it needs, using the
// layout helpers below; the message box of the scripts is ButtonBox (ui/boxes/button_box.h).
//
// A box suspended under another hears from it through two messages whose default ignores them:
// the name entry hands it the typed name, the deletion's yes/no box the confirmation (the
// players box takes both).
//
// A box is modal, and shows it: before its background it dims everything drawn before it (the
// scene, and a box suspended beneath it) with a black overlay that follows the box's fade, at
// most `dimStrength` (kBoxDim; the pause menu darkens more). Every text a box shows keeps to
// its own rectangle (ui/text/text_fit.h): wrapped, in a smaller size of its font where its
// font cannot fit, cut only when even the smallest size cannot.
//
// Missing pictures are not an error: a sprite without a picture draws nothing and has size 0, so
// a box without its background still works (positions are computed from size 0).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/sprite_object.h"
#include "ui/text/text_draw.h"
#include "ui/ui_control.h"

constexpr int kBoxButtonSlots = 5;
// How dark a box makes what lies behind it (overlay opacity, 0..255).
constexpr int16_t kBoxDim = 160;
constexpr int16_t kPauseMenuDim = 224;
// The font and colour of a box's message.
constexpr int kBoxMessageFont = 0;
constexpr int kBoxMessageColour = 1;

// Indices into Box::buttonImages[i].
constexpr int kButtonNormal = 0;
constexpr int kButtonOver = 1;
constexpr int kButtonDisabled = 2;

// Box type codes with a meaning of their own.
constexpr int16_t kBoxQuit = 0;
constexpr int16_t kBoxFirstName = 1;
constexpr int16_t kBoxNextName = 2;
constexpr int16_t kBoxPlayers = 3;
constexpr int16_t kBoxConfirmDelete = 4;
constexpr int16_t kBoxOptions = 5;
constexpr int16_t kBoxPauseMenu = 6;
constexpr int16_t kBoxMode = 7;
constexpr int16_t kBoxClue = 8;
constexpr int16_t kBoxMiss = 11;
constexpr int16_t kBoxTimeout = 12;
constexpr int16_t kBoxNewGame = 13;
constexpr int16_t kBoxStory = 14;
constexpr int16_t kBoxLetter = 15;
constexpr int16_t kBoxNewGameOrMap = 16;
constexpr int16_t kBoxHelp = 17;
constexpr int16_t kBoxStartCase1 = 18;  // 19 and 20 start cases 2 and 3

// True when (x, y) lies in `rect`: left and top inclusive, right and bottom exclusive.
inline bool RectContains(const TextRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
inline TextRect OffsetRect(const TextRect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

class Box {
 public:
  Box();
  virtual ~Box();  // destroys the background and every button image
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;

  // --- The operations every kind may override (the destructor is the first) ---

  // Sets the box up for `type`; `text` (may be null) is what the type says (for the button
  // box the interface-string key of the message). Every kind starts with BeginOpen.
  virtual void Open(int16_t type, const char16_t* text) = 0;
  // Hover tracking (hover sound on a new button) and the fade in or out.
  virtual void Update(float dt);
  // The dim behind the box, then background, message, buttons, all at opacity (int)alpha.
  virtual void Draw();
  // A hit button plays the click sound; button 0 calls Confirm, button 1 Cancel.
  virtual void MouseDown(int x, int y);
  virtual void MouseUp(int x, int y);
  // Escape (27) calls Cancel, Enter (13) Confirm; other characters are ignored.
  virtual void KeyChar(char16_t ch);
  // The first enabled button whose rectangle holds the point; -1 for none and while the pause
  // overlay is shown.
  virtual int16_t HitButton(int x, int y);
  // The answers (first button or Enter; second button or Escape). A kind without actions of
  // its own only closes: both end with Close().
  virtual void Confirm();
  virtual void Cancel();
  virtual void ReleaseDeviceObjects();  // background and every button image
  virtual void RestoreDeviceObjects();
  // Playing without a mouse: the controls the cursor snaps to (the enabled buttons, named
  // after their pictures; kinds add their own), and the text speech reads when the box opens
  // (the message; kinds with other texts add them).
  virtual void ListControls(std::vector<UiControl>* out) const;
  virtual std::u16string SpokenText() const { return message; }

  // --- Messages from the box opened over this one (ignored unless a kind takes them) ---

  // A name was typed in the name entry: true when this box took it.
  virtual bool OnNameEntered(const char16_t*) { return false; }
  // The yes/no box confirmed the deletion of the current player.
  virtual void OnDeleteConfirmed() {}

  // --- Helpers for the kinds ---

  // The common start of every Open: interactive, alpha 0, the type.
  void BeginOpen(int16_t newType);
  // Loads `path` into the background, centres it on the screen and shows it.
  void LoadBackground(const char16_t* path);
  // Loads the pictures of button `index` (any path may be null) and makes it count: buttonCount
  // grows to index + 1. The rectangle gets the normal picture's size at (left, top).
  void SetButton(int index, const char16_t* normal, const char16_t* over, const char16_t* disabled);
  // Places button `index` centred horizontally on the background with its top at
  // background bottom - `fromBottom`, with the normal picture's size.
  void PlaceButtonCentred(int index, int fromBottom);
  // Places button `index` at `rect` offset by the background's corner.
  void PlaceButtonAt(int index, const TextRect& rect);
  // Width and height of button `index`'s normal picture (0 when missing).
  int ButtonWidth(int index) const;
  int ButtonHeight(int index) const;
  // The background's top-left corner and size.
  int BoxX() const { return static_cast<int>(background.position[0]); }
  int BoxY() const { return static_cast<int>(background.position[1]); }
  int BoxWidth() const { return background.imageWidth; }
  int BoxHeight() const { return background.imageHeight; }
  // Fully faded in, interactive and not closing: the gate of every click and key (a box that
  // was already answered takes no second answer while it fades out).
  bool AcceptsInput() const;
  // Asks the box manager to close this box (sets its `closing`).
  void Close();
  // Draws a picture that may be null at (x, y) with the box's opacity.
  void DrawPicture(SpriteObject* picture, int x, int y) const;

  // --- Fields ---
  SpriteObject background;
  std::unique_ptr<SpriteObject> buttonImages[kBoxButtonSlots][3];  // any may be null
  int32_t interactive = 0;
  float alpha = 0.0f;
  int16_t buttonCount = 0;
  int16_t type = 0;
  char16_t message[256] = {};
  int16_t hoverButton = -1;
  TextRect buttonRects[kBoxButtonSlots] = {};
  TextRect messageRect = {};
  int32_t buttonDisabled[kBoxButtonSlots] = {};
  int16_t dimStrength = kBoxDim;  // the dim's opacity when the box is fully faded in
};

// The interface sounds of boxes, the sidebar and the dialogue bar: "sounds\mouseover.wav" and
// "sounds\mouseclick.wav", played once, when the sound system exists.
void PlayHoverSound();
void PlayClickSound();
