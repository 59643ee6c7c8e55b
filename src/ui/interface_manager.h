// The interface manager: words, fonts, cursors, the full-screen fade and input routing.
//
// One instance, created first among the managers at start-up (after the renderer); its
// constructor sets `interfaceManager` and makes itself the script's screen fader. It owns
//   - the interface strings of text\interface.txt (every caption, button text and message is
//     looked up by key; an unknown key gives "Interface Text Not Found");
//   - the fonts and colours of text\font.txt (ui/text/font_list.h) for the text services;
//   - the two cursor pictures (interface\cursor01.tga, and cursor02.tga for the glow shown
//     over objects whose cursor number is 11), read the first time a cursor is drawn;
//   - the full-screen fade: "out" covers the screen step by step and stays covered, "in"
//     uncovers it; the listener hears "fade" when a fade reaches its end.
// Each frame it finds the scene object under the pointer. A left click goes to the running
// dialogue, else to the clicked scene object's command line (clearing the queue first), else
// to the current screen; keys go to the scene's key-bound hotspots, then the screen, and
// Escape opens the pause menu. Nothing is hovered or clicked while a fade runs or the screen
// is covered, while a locked command line runs, or while the screen carries an icon.
//
// It implements two interfaces of lower layers, which the application registers: the script
// engine's ScreenFader (the "fade" command) and the hotspots' HoverPermission. Pieces above
// this layer (the boxes, the dialogue) are reached through ui/interface_links.h, the current
// screen through ui/screen_input.h.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resources/wide_buffer.h"
#include "scene/hotspot_object.h"
#include "script/script_bindings.h"
#include "ui/text/font_list.h"

class CommandListener;
class SceneObject;
class SpriteObject;
class TextTable;
struct TextFile;

struct InterfaceString {
  char16_t key[32] = {};
  char16_t text[512] = {};
};

constexpr const char16_t* kInterfaceTextNotFound = u"Interface Text Not Found";

// Reads the interface string table from `file` (positioned after the byte-order mark): the
// first line is a heading; reading stops at the end or at the first line of 4 units or fewer.
// Column 1 the key (cut to 31 units, logged), column 2 the text, column 3 a replacement used
// when longer than one unit and not "0"; texts are unquoted and cut to 511 units. A line
// without a text is skipped.
void ReadInterfaceStrings(TextFile* file, std::vector<InterfaceString>* out);
// The same from a table already open (the game's, with the language's strings laid over).
void ReadInterfaceRows(TextTable& table, std::vector<InterfaceString>* out);

class InterfaceManager : public ScreenFader, public HoverPermission {
 public:
  // Loads the strings, fonts and cursors when `loadFiles` (tests may pass false and fill
  // the strings themselves). Sets interfaceManager.
  explicit InterfaceManager(bool loadFiles = true);
  virtual ~InterfaceManager();
  InterfaceManager(const InterfaceManager&) = delete;
  InterfaceManager& operator=(const InterfaceManager&) = delete;

  // Reads text\interface.txt with the current language's strings laid over it; the shell
  // calls it again when the language changes.
  void LoadInterfaceStrings();
  // Makes the two cursor sprites; their pictures are read the first time one is drawn.
  void CreateCursors();
  // Cursor `index` (0 the arrow, 1 the glow) ready to draw: both pictures are read on the
  // first call. Null when the cursors were not made.
  SpriteObject* DrawnCursor(int index);

  // out := the text of `key` (ignoring case) and 1; else the fallback text and 0.
  int GetInterfaceText(const char16_t* key, WideBuffer out) const;

  void Update(float dt);
  void Draw();  // the cursor, then the fade overlay
  void DrawGameCursor(int number);

  // --- The full-screen fade (ScreenFader) ---
  int FadeMode() const override { return fadeMode; }
  int FadeAlpha() const override { return fadeAlpha; }
  // mode 1 covers from alpha 0, any other mode uncovers from 255; `notify` null means the
  // event manager.
  void StartScreenFade(int mode, CommandListener* notify, int step, float interval) override;
  void SetFadeColour(int16_t colour) override { fadeColour = colour; }
  void UpdateScreenFade(float dt);
  // Fully covered with no step pending: the state the game starts in.
  void CoverScreen();

  // 1 with no fade running, no locked command line and no icon carried by the screen.
  int InputAllowed() const;
  // The screen carries an icon and nothing else holds the input: its clicks go to the screen
  // alone (they place or return the icon), never to scene objects or the dialogue.
  bool CarriedClickAllowed() const;
  // HoverPermission: InputAllowed and no box up.
  bool HotspotHoverAllowed() const override;
  void OnMouseDown(int x, int y);
  void OnMouseUp(int x, int y);
  void OnRightMouseDown(int x, int y);
  void OnKeyDown(int key);
  // Escape would open the pause menu now: input allowed, no unlocked command line running, and
  // a scene other than the main menu and the splash logos.
  bool PauseMenuAllowed() const;

  void ReleaseDeviceObjects();
  void RestoreDeviceObjects();

  // The glow cursor's opacity for the current blink state.
  int GlowAlpha() const;

  FontList fontList;  // fonts and colours
  int16_t fadeMode = 0;
  int16_t fadeAlpha = 0;
  int16_t fadeStep = 0;
  int16_t fadeColour = 0;
  float fadeInterval = 0.0f;
  float fadeTimer = 0.0f;
  int32_t blinkPhase = 0;
  float blinkTimer = 0.33f;
  SceneObject* hoveredObject = nullptr;  // plain references; see the header comment
  SceneObject* pressedObject = nullptr;
  std::unique_ptr<SpriteObject> cursors[2];  // draw them through DrawnCursor
  bool cursorPicturesRead = false;
  std::vector<InterfaceString> interfaceStrings;
  mutable std::set<std::u16string> missingKeys;  // keys looked up in vain, logged once each
  CommandListener* fadeNotify = nullptr;
  int lastCursorNumber = 0;  // the number the last Draw chose (tests read it)
};

extern InterfaceManager* interfaceManager;

// The cursor number that shows the glow over the arrow; every other number shows the arrow.
constexpr int kGlowCursor = 11;
