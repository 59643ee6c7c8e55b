// Sidebar: the toolbar along the bottom of every level and mini-game.
//
// It carries the menu button (the pause menu), three tabs (the list of things to find, the
// seven medical tools, the documents the player has earned), the hint meter with its hint
// button or, in mini-games, a skip-puzzle button, the background of the level clock, and the
// magnifier's button while that assist is on. On
// the items tab the player picks a tool, which follows the cursor until a level takes it, it
// is clicked again, the right button drops it or a scene switch drops it. On the documents
// tab every document whose condition holds opens as a letter box.
//
// One instance lives for the whole run: the frame table creates it after the scene cache and
// registers it as `sidebar` (what the screens call), `toolSelection` (whether a tool is held)
// and the watcher that rebuilds the documents when a player's progress is loaded or cleared.
// It does not run by itself: a screen with a sidebar calls Update, Draw, MouseDown and
// RightMouseDown; it reads the screen through `currentLevelView` (the toolbar's slide, the
// hint meter, the clock and skip flags). Its effects on the game are command lines:
// "buttonbox 6", "action hint", "action skip", "letterbox NAME".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hud/level_view.h"
#include "hud/sidebar_control.h"
#include "save/save_slot.h"
#include "scene/sprite_object.h"
#include "script/tag_store.h"
#include "ui/text/text_draw.h"

class TextTable;

// One line of text\docs.txt: a document and the condition under which it is offered.
struct DocEntry {
  char16_t name[32] = {};
  char16_t condition[256] = {};
  std::unique_ptr<SpriteObject> icon;  // "scenes\special\NAME_icon.png"
};

struct ToolEntry {
  char16_t name[32] = {};
  std::unique_ptr<SpriteObject> icon;    // "scenes\sidebar\tool_NAME.png"
  std::unique_ptr<SpriteObject> cursor;  // "scenes\sidebar\tool_NAME_cursor.png"
};

// The buttons, by number: the menu, the three tabs, the hint button and skip puzzle.
enum class SidebarButton : int16_t {
  None = -1,
  Menu = 0,
  ListTab = 1,
  ItemsTab = 2,
  DocsTab = 3,
  Hint = 5,
  SkipPuzzle = 6,
};

enum class SidebarTab : int16_t { List = 0, Items = 1, Docs = 2 };

// The document lines of text\docs.txt: a name (cut to 31 units) and a condition (cut to
// 255; a line with a name alone is a document shown always). Lines without a name are
// skipped. Cuts and skips are logged once per read.
std::vector<DocEntry> ReadDocEntries(TextTable& table);

class Sidebar final : public SidebarControl, public TagStoreWatcher, public SlotLoadWatcher {
 public:
  Sidebar();  // the seven tools; their pictures and the bar's are read at the first Draw
  ~Sidebar();
  Sidebar(const Sidebar&) = delete;
  Sidebar& operator=(const Sidebar&) = delete;

  // --- SidebarControl ---
  void Update(float dt) override;
  void Draw() override;
  void MouseDown(int x, int y) override;
  void RightMouseDown(int, int) override { DropTool(); }
  void DropTool() override {
    selectedTool = nullptr;
    markedTool = nullptr;
  }
  int CurrentTab() const override { return currentTab; }
  void ShowTab(int tab) override { currentTab = static_cast<int16_t>(tab); }
  // The point lies in the list, items or documents tab.
  bool IsOnTab(int x, int y) const override;
  bool IsOnHintButton(int x, int y) const override;
  void ShowTabs(bool shown) override { tabsShown = shown ? 1 : 0; }
  bool TabsShown() const override { return tabsShown == 1; }
  const char16_t* SelectedToolName() const override;
  void TakeTool() override {
    selectedTool = nullptr;
    markedTool = nullptr;
  }
  void MarkTool(const char16_t* tool) override;
  const char16_t* MarkedTool() const override { return markedTool ? markedTool->name : u""; }
  bool HasSelectedTool() const override { return selectedTool != nullptr; }
  void ListControls(std::vector<UiControl>* out) const override;

  // --- The documents follow the player's progress ---
  void OnTagsCleared() override { LoadDocs(); }
  void OnSlotLoaded(int) override { LoadDocs(); }
  // Rebuilds the document list from text\docs.txt (a missing file leaves it empty).
  void LoadDocs();
  const ToolEntry* SelectedTool() const { return selectedTool; }

  bool IsButtonShown(SidebarButton button, const LevelView& level) const;
  // The button under the point: the first shown of the menu and the tabs (the tabs' rectangles
  // shrunk by 5 on each side), then skip puzzle or hint in their shared cross-shaped area.
  SidebarButton ButtonAt(int x, int y, const LevelView& level) const;
  // The documents whose condition holds now, in file order (the row packs them).
  std::vector<const DocEntry*> ShownDocs() const;

  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;

  const std::vector<DocEntry>& Docs() const { return docs; }
  const std::vector<ToolEntry>& Tools() const { return tools; }

  int16_t currentTab = 0;  // SidebarTab as a number: the levels read and set it
  int16_t tabsShown = 1;   // 0 while a mini-game runs: the toolbar without tabs
  SidebarButton hoverButton = SidebarButton::None;

  static constexpr TextRect kButtonRects[4] = {
      {904, 730, 1010, 762}, {208, 608, 319, 648}, {320, 608, 436, 648}, {437, 608, 562, 648}};
  static constexpr int kRowLeft = 220;
  static constexpr int kRowTop = 654;
  static constexpr int kDocStep = 110;
  static constexpr int kToolStep = 95;
  // The magnifier's button (hud/magnifier.h), a small round one between the clock's box and
  // the menu button, shown while the magnifier's assist is on: a click toggles the lens.
  static constexpr float kLensButtonX = 957.0f;
  static constexpr float kLensButtonY = 711.0f;
  static constexpr float kLensButtonRadius = 14.0f;

 private:
  void ClickRow(int x, int y);
  bool OnLensButton(int x, int y, int yOff) const;
  void DrawLensButton(int yOff) const;
  void DrawRow(int yOff);
  void DrawHintMeter(const LevelView& level, int yOff);
  void DrawMark(int yOff);
  std::vector<SpriteObject*> AllSprites();
  void LoadPictures();  // once
  bool picturesLoaded = false;

  std::array<std::unique_ptr<SpriteObject>, 2> toolbarImages;  // without, with tabs
  std::unique_ptr<SpriteObject> timeBox;
  std::array<std::unique_ptr<SpriteObject>, 4> overImages;
  std::array<std::unique_ptr<SpriteObject>, 3> tabImages;
  std::array<std::unique_ptr<SpriteObject>, 3> hintImages;  // empty, full, over
  std::array<std::unique_ptr<SpriteObject>, 2> skipImages;  // button, over
  std::vector<DocEntry> docs;
  std::vector<ToolEntry> tools;
  const ToolEntry* selectedTool = nullptr;
  const ToolEntry* markedTool = nullptr;  // the tool a hint points at
  float markClock = 0.0f;                 // drives the mark's pulse
};

// "use TOOL": the selected tool is TOOL (ignoring case). Bound by the frame table.
bool SidebarUseCondition(const char16_t* tool, const char16_t*);
