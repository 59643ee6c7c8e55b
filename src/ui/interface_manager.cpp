// The interface manager: strings, fonts, cursors, the full-screen fade and input routing.
#include "ui/interface_manager.h"

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/sprite_object.h"
#include "scene/tool_selection.h"
#include "scene/type_codes.h"
#include "script/event_manager.h"
#include "ui/hover_outline.h"
#include "ui/interface_links.h"
#include "ui/interface_table.h"
#include "ui/screen_input.h"
#include "ui/text/text_draw.h"

InterfaceManager* interfaceManager = nullptr;
ScreenInput* currentScreenInput = nullptr;

namespace {

constexpr float kBlinkSeconds = 0.33f;
constexpr float kMinimumInterval = 1e-6f;

// Either piece may be absent, so each use below tests its pointer for null first.
BoxLayer* boxLayer = nullptr;
DialogueInput* dialogueInput = nullptr;

}  // namespace

void SetBoxLayer(BoxLayer* boxes) { boxLayer = boxes; }
void SetDialogueInput(DialogueInput* dialogue) { dialogueInput = dialogue; }
BoxLayer* CurrentBoxLayer() { return boxLayer; }
DialogueInput* CurrentDialogueInput() { return dialogueInput; }

void ReadInterfaceStrings(TextFile* file, std::vector<InterfaceString>* out) {
  out->clear();
  // A null file still leaves the list emptied, so no rows of an earlier read remain.
  if (!file) return;
  TextTable table(file, kInterfaceTablePath, kInterfaceTableRules);
  ReadInterfaceRows(table, out);
}

// Rows are kept in file order, duplicates included; GetInterfaceText stops at its first match, so
// the earliest row of a key wins.
void ReadInterfaceRows(TextTable& table, std::vector<InterfaceString>* out) {
  out->clear();
  while (table.NextRow()) {
    InterfaceString entry;
    if (!ReadInterfaceRow(table, entry.text)) continue;
    table.CopyField(0, entry.key);
    out->push_back(entry);
  }
}

InterfaceManager::InterfaceManager(bool loadFiles) {
  interfaceManager = this;
  if (loadFiles) {
    LoadInterfaceStrings();
    fontList.LoadFonts();
    CreateCursors();
  }
}

InterfaceManager::~InterfaceManager() {
  // Another manager may have taken the global pointer since, and that one must stay registered.
  if (interfaceManager == this) interfaceManager = nullptr;
  interfaceStrings.clear();
  fontList.Clear();
  cursors[0].reset();
  cursors[1].reset();
}

void InterfaceManager::LoadInterfaceStrings() {
  ForgetFormatReports();  // formats taken from the new strings are checked afresh
  // The path's table lays the current language's strings over the base ones.
  TextTable table(kInterfaceTablePath, kInterfaceTableRules);
  if (!table.IsOpen()) {
    LogMessage("No text\\interface.txt: every interface text is missing");
    // Strings of an earlier load go too, so lookups give the fallback text instead of stale words.
    interfaceStrings.clear();
    return;
  }
  ReadInterfaceRows(table, &interfaceStrings);
}

void InterfaceManager::CreateCursors() {
  static const char16_t* const kPaths[2] = {u"interface\\cursor01.tga", u"interface\\cursor02.tga"};
  // The new sprites hold no pictures yet, so the next DrawnCursor call has to load them.
  cursorPicturesRead = false;
  for (int i = 0; i < 2; ++i) {
    cursors[i] = std::make_unique<SpriteObject>();
    cursors[i]->SceneObject::Create(kPaths[i]);  // the name only: read at the first draw
    cursors[i]->shown = 1;
    cursors[i]->active = 1;
    cursors[i]->pixelTest = 1;
  }
}

SpriteObject* InterfaceManager::DrawnCursor(int index) {
  if (index < 0 || index > 1 || !cursors[index]) return nullptr;
  if (!cursorPicturesRead) {
    // Set before loading, so a picture that cannot be read is not tried again on every draw.
    cursorPicturesRead = true;
    for (auto& cursor : cursors)
      if (cursor) cursor->LoadImage(cursor->name);
  }
  return cursors[index].get();
}

int InterfaceManager::GetInterfaceText(const char16_t* key, WideBuffer out) const {
  // The fallback goes in first, so the buffer is filled whether or not the key is found. With a
  // null buffer the call only tells whether the key exists.
  if (out) CopyWide(out.data, out.capacity, kInterfaceTextNotFound);
  for (const InterfaceString& entry : interfaceStrings) {
    if (!EqualsNoCase(entry.key, key)) continue;
    if (out) CopyWide(out.data, out.capacity, entry.text);
    return 1;
  }
  // Named once per key: a text drawn every frame would otherwise fill the log.
  std::u16string folded = key ? key : u"";
  // Folding makes spellings that differ only in case one entry of missingKeys, in step with the
  // lookup above.
  for (char16_t& c : folded) c = FoldCase(c);
  if (missingKeys.insert(folded).second)
    LogMessage("interface text '%s' is not in text\\interface.txt; \"%s\" is shown",
               ToUtf8(folded).c_str(), ToUtf8(kInterfaceTextNotFound).c_str());
  return 0;
}

void InterfaceManager::Update(float dt) {
  blinkTimer -= dt;
  // The timer restarts at the full interval and any overshoot is dropped, which keeps it within
  // the range GlowAlpha scales.
  if (blinkTimer <= 0.0f) {
    blinkTimer = kBlinkSeconds;
    blinkPhase = !blinkPhase;
  }
  if (cursors[0]) {
    cursors[0]->position[0] = mouseX;
    cursors[0]->position[1] = mouseY;
  }
  if (fadeMode != 0) UpdateScreenFade(dt);
  // The fade has already stepped, so an uncovering that ends in this call lets hovering resume at
  // once, unless its listener has blocked input again.
  if (!currentScene || !InputAllowed())
    hoveredObject = nullptr;
  else
    hoveredObject =
        currentScene->ObjectAt(static_cast<int>(mouseX), static_cast<int>(mouseY), 0, 0);
}

void InterfaceManager::Draw() {
  int number = 0;
  if (hoveredObject && InputAllowed() && hoveredObject->IsClickable())
    number = hoveredObject->GetCursor();
  const bool inLevel = currentScreenInput && currentScreenInput->IsLevel();
  // This test also refuses while a box is up, which the one above does not: the object's own
  // cursor number can then still be chosen, but no outline. An outline overrides that number with
  // the glow.
  if (hoveredObject && HotspotHoverAllowed() && WantsHoverOutline(*hoveredObject, inLevel)) {
    DrawHoverOutline(*hoveredObject);
    number = kGlowCursor;
  }
  lastCursorNumber = number;
  DrawGameCursor(number);
  if (fadeMode != 0) DrawOverlay(fadeAlpha, nullptr, false, fadeColour != 0);
}

// The opacity is a triangle wave: it falls with the timer while blinkPhase is set and rises as the
// timer runs down otherwise. The factor 3.0303 is about 1 / 0.33, so a blinkTimer of 0.11 gives
// about 85 when falling and about 170 when rising. Both halves meet at the turns, so the glow does
// not jump.
int InterfaceManager::GlowAlpha() const {
  const float t = blinkPhase ? blinkTimer : kBlinkSeconds - blinkTimer;
  int alpha = static_cast<int>(t * 3.0303f * 255.0f);
  return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

void InterfaceManager::DrawGameCursor(int number) {
  if (!cursors[0] || !currentScene || cursorOutside) return;
  const int x = static_cast<int>(cursors[0]->position[0]);
  const int y = static_cast<int>(cursors[0]->position[1]);
  // A screen with its own cursor replaces both the arrow and the glow, whatever number was chosen.
  if (currentScreenInput && currentScreenInput->HasOwnCursor()) {
    currentScreenInput->DrawCursor(x, y);
    return;
  }
  DrawnCursor(0)->DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f, -1);
  if (number == kGlowCursor && cursors[1])
    DrawnCursor(1)->DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f,
                           static_cast<int16_t>(GlowAlpha()));
}

// The caller gives `step` as a positive amount for both directions; the sign is set here. A call
// during a running fade replaces it, and the earlier listener is not told.
void InterfaceManager::StartScreenFade(int mode, CommandListener* notify, int step,
                                       float interval) {
  fadeMode = static_cast<int16_t>(mode);
  if (mode == 1) {
    fadeAlpha = 0;
    fadeStep = static_cast<int16_t>(step);
  } else {
    fadeAlpha = 255;
    fadeStep = static_cast<int16_t>(-step);
  }
  // An interval of 0 or less would leave no step pending and the fade would never report:
  // such a fade steps once a frame instead.
  fadeInterval = interval > 0.0f ? interval : kMinimumInterval;
  // The first step comes one interval after the start, so the starting alpha is held until then.
  fadeTimer = fadeInterval;
  fadeNotify = notify ? notify : eventManager;
}

// At most one step is taken per call, however large dt is. With a step of 100, covering goes 0,
// 100, 200, and then 300 is held at 255; uncovering goes 255, 155, 55, and then -45 ends at 0.
void InterfaceManager::UpdateScreenFade(float dt) {
  if (fadeTimer <= 0.0f) return;
  fadeTimer -= dt;
  if (fadeTimer > 0.0f) return;
  const int next = fadeAlpha + fadeStep;
  fadeTimer = 0.0f;
  if (next > 0 && next < 255) {
    fadeAlpha = static_cast<int16_t>(next);
    fadeTimer = fadeInterval;
    return;
  }
  if (next >= 255) {
    // fadeMode stays nonzero here, so the overlay is still drawn and InputAllowed still refuses
    // until an uncovering fade ends.
    fadeAlpha = 255;
  } else {
    fadeMode = 0;
    fadeAlpha = 0;
  }
  // The fade's fields are settled before this call and not touched after it, so the listener can
  // start the next fade from inside CommandDone.
  CommandListener* notify = fadeNotify;
  if (notify) notify->CommandDone(u"fade");
}

// With the timer at 0 UpdateScreenFade returns at once, so the cover holds, and no listener is
// called, until StartScreenFade.
void InterfaceManager::CoverScreen() {
  fadeAlpha = 255;
  fadeMode = 1;
  fadeTimer = 0.0f;
}

int InterfaceManager::InputAllowed() const {
  if (fadeMode != 0) return 0;
  if (eventManager && eventManager->IsInputBlocked()) return 0;
  if (currentScreenInput && currentScreenInput->IsDragging()) return 0;
  return 1;
}

bool InterfaceManager::HotspotHoverAllowed() const {
  if (boxLayer && boxLayer->IsBoxActive()) return false;
  return InputAllowed() != 0;
}

// Carrying an icon makes InputAllowed return 0, so the two never hold together. The mouse handlers
// must ask this one first, or the click that puts the icon down would be dropped.
bool InterfaceManager::CarriedClickAllowed() const {
  if (!currentScreenInput || !currentScreenInput->IsDragging()) return false;
  if (fadeMode != 0) return false;
  return !(eventManager && eventManager->IsInputBlocked());
}

void InterfaceManager::OnMouseDown(int x, int y) {
  if (CarriedClickAllowed()) {
    currentScreenInput->OnMouseDown(x, y);
    return;
  }
  if (!InputAllowed()) return;
  if (DialogueIsActive() && dialogueInput) {
    dialogueInput->DialogueMouseDown(x, y);
    return;
  }
  const bool toolSelected = SidebarToolSelected();
  // Looked up again at the click's own position, since the last Update may have seen the pointer
  // elsewhere. With a sidebar tool selected no object is sought and the click falls through to the
  // screen.
  hoveredObject = (!currentScene || toolSelected) ? nullptr : currentScene->ObjectAt(x, y, 0, 0);
  bool taken = false;
  if (SceneObject* object = hoveredObject) {
    char16_t command[512] = {};
    object->GetClickCommand(command, 512, 0);
    if (command[0] != 0) {
      // A kTypeSPOT object gets OnClick besides its command; other types that have a command only
      // run the command.
      if (object->typeCode == kTypeSPOT) object->OnClick();
      if (eventManager) {
        // Emptied first, so that commands still queued do not run on after the new line.
        eventManager->ClearQueue();
        eventManager->RunCommandLine(command, object);
      }
      LogMessage("add %s", ToUtf8(command).c_str());
      taken = true;
    } else {
      object->OnClick();
    }
    pressedObject = object;
  }
  // An object without a command has had its OnClick but does not take the click, so the screen
  // hears it as well.
  if (!taken && currentScreenInput) currentScreenInput->OnMouseDown(x, y);
}

// Input is not tested here, so the screen still gets the release when a fade or a locked command
// line began after the press.
void InterfaceManager::OnMouseUp(int x, int y) {
  if (currentScreenInput) currentScreenInput->OnMouseUp(x, y);
}

void InterfaceManager::OnRightMouseDown(int x, int y) {
  if (CarriedClickAllowed()) {
    currentScreenInput->OnRightMouseDown(x, y);
    return;
  }
  if (!InputAllowed()) return;
  if (currentScreenInput) currentScreenInput->OnRightMouseDown(x, y);
  pressedObject = nullptr;
}

// A key the scene takes goes no further, Escape included. Otherwise the screen hears it first, and
// PauseMenuAllowed then judges the state that OnKey left behind.
void InterfaceManager::OnKeyDown(int key) {
  if (currentScene && HandleSceneKey(*currentScene, key)) return;
  if (currentScreenInput) currentScreenInput->OnKey(key);
  if (key == 27 && PauseMenuAllowed() && boxLayer) boxLayer->OpenPauseMenu();
}

// Scene names are matched by part and without regard to case, so a scene named "MainMenu2" would
// be excluded too.
bool InterfaceManager::PauseMenuAllowed() const {
  return InputAllowed() && !(eventManager && eventManager->IsRunningUnlocked()) && currentScene &&
         !ContainsNoCase(currentScene->name, u"mainmenu") &&
         !ContainsNoCase(currentScene->name, u"splash");
}

void InterfaceManager::ReleaseDeviceObjects() {
  fontList.ReleaseDeviceObjects();
  for (auto& cursor : cursors)
    if (cursor) cursor->ReleaseDeviceObjects();
}

void InterfaceManager::RestoreDeviceObjects() {
  fontList.RestoreDeviceObjects();
  for (auto& cursor : cursors)
    if (cursor) cursor->RestoreDeviceObjects();
}
