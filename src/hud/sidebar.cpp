/*
 * Draws the bar at the bottom of a level screen and turns mouse clicks into tab changes, a tool in
 * hand, or command lines for the event manager. ButtonAt decides which button lies under a point,
 * and Update (hover) and MouseDown (clicks) both rely on it; clicks that it does not claim, or
 * that come with a tool in hand, go on to the icon row. The level is read through
 * `currentLevelView`, and without one nothing is drawn or clicked. The selected and marked tools
 * are pointers into the tool list, so that list must stay in place once built.
 */
#include "hud/sidebar.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/dialogue_control.h"
#include "hud/magnifier.h"
#include "platform/device.h"
#include "platform/renderer.h"
#include "resources/strings.h"
#include "resources/text_table.h"
#include "scene/tool_selection.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/shapes.h"

namespace {

// These names serve three ends: the order of the icons in the row, the file names of the pictures,
// and the names that conditions and marks are compared with.
constexpr const char16_t* kToolNames[] = {u"thermo",  u"petri", u"swab",  u"reflex",
                                          u"syringe", u"pen",   u"stetho"};

// The hint and skip-puzzle buttons share one cross-shaped area.
constexpr TextRect kHintCross[2] = {{44, 666, 132, 698}, {73, 637, 106, 726}};

// Right and bottom edges are excluded, so two rectangles that share an edge never both claim a
// point.
bool Inside(const TextRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::unique_ptr<SpriteObject> LoadSprite(const char16_t* path) {
  auto sprite = std::make_unique<SpriteObject>();
  sprite->Create(path);
  return sprite;
}

void Queue(const char16_t* line) {
  if (eventManager) eventManager->RunCommandLine(line, nullptr);
}

// An empty condition holds even without an event manager; any other then fails, which hides the
// document.
bool Holds(const char16_t* condition) {
  if (condition[0] == 0) return true;
  return eventManager && eventManager->EvaluateCondition(condition);
}

bool ScreenFading() { return interfaceManager && interfaceManager->fadeMode != 0; }

void DrawSprite(SpriteObject* sprite, int x, int y, int16_t alpha = 255) {
  if (sprite) sprite->DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f, alpha);
}

}  // namespace

// Rows whose name is unreadable or empty are dropped and counted, so one log line covers them all
// instead of one for each row.
std::vector<DocEntry> ReadDocEntries(TextTable& table) {
  std::vector<DocEntry> entries;
  int skipped = 0;
  while (table.NextRow()) {
    DocEntry entry;
    if (!table.UnquoteField(0, entry.name) || entry.name[0] == 0) {
      ++skipped;
      continue;
    }
    table.UnquoteField(1, entry.condition);  // a missing condition holds
    entries.push_back(std::move(entry));
  }
  if (skipped) LogMessage("text\\docs.txt: %d lines without a document name were skipped", skipped);
  return entries;
}

// Only names are set here; the icons stay null until LoadPictures. `selectedTool` and `markedTool`
// point into this vector, so adding or reordering tools later would leave them dangling or on the
// wrong tool.
Sidebar::Sidebar() {
  for (const char16_t* toolName : kToolNames) {
    ToolEntry tool;
    CopyWide(tool.name, 32, toolName);
    tools.push_back(std::move(tool));
  }
}

// The pictures are read when the sidebar is first drawn: most runs start on menus and story
// scenes that never show it, and a start-up without them reaches its first frame sooner.
void Sidebar::LoadPictures() {
  if (picturesLoaded) return;
  // Set before the loading starts, so the files are tried once and not again on every draw.
  picturesLoaded = true;
  toolbarImages[0] = LoadSprite(u"scenes\\sidebar\\toolbar_notabs.png");
  toolbarImages[1] = LoadSprite(u"scenes\\sidebar\\toolbar.png");
  timeBox = LoadSprite(u"scenes\\sidebar\\time_box.jpg");
  const char16_t* overPaths[] = {
      u"scenes\\sidebar\\menu_over.jpg", u"scenes\\sidebar\\list_over.jpg",
      u"scenes\\sidebar\\item_over.jpg", u"scenes\\sidebar\\docs_over.jpg"};
  for (int i = 0; i < 4; ++i) overImages[i] = LoadSprite(overPaths[i]);
  const char16_t* tabPaths[] = {u"scenes\\sidebar\\tab1.png", u"scenes\\sidebar\\tab2.png",
                                u"scenes\\sidebar\\tab3.png"};
  for (int i = 0; i < 3; ++i) tabImages[i] = LoadSprite(tabPaths[i]);
  hintImages[0] = LoadSprite(u"scenes\\sidebar\\hint_empty.jpg");
  hintImages[1] = LoadSprite(u"scenes\\sidebar\\hint_full.jpg");
  hintImages[2] = LoadSprite(u"scenes\\sidebar\\hint_over.jpg");
  skipImages[0] = LoadSprite(u"scenes\\sidebar\\skippuzzle.jpg");
  skipImages[1] = LoadSprite(u"scenes\\sidebar\\skippuzzle_over.jpg");
  for (ToolEntry& tool : tools) {
    char16_t path[256];
    // The tool's name picks its files: "swab" gives tool_swab.png for the row and
    // tool_swab_cursor.png for the picture at the mouse.
    FormatString(path, u"scenes\\sidebar\\tool_%s.png", tool.name);
    tool.icon = LoadSprite(path);
    FormatString(path, u"scenes\\sidebar\\tool_%s_cursor.png", tool.name);
    tool.cursor = LoadSprite(path);
  }
}

Sidebar::~Sidebar() = default;

void Sidebar::LoadDocs() {
  // Cleared before the file is opened, so a missing file leaves no documents rather than the
  // former ones. Pointers handed out by ShownDocs end here.
  docs.clear();
  TextTable table(u"text\\docs.txt", TableRules{.lineCapacity = 1024});
  if (!table.IsOpen()) {
    LogMessage("text\\docs.txt is missing: no documents");
    return;
  }
  docs = ReadDocEntries(table);
  // The icons are loaded at once, unlike the pictures that wait for the first draw.
  for (DocEntry& doc : docs) {
    char16_t path[256];
    FormatString(path, u"scenes\\special\\%s_icon.png", doc.name);
    doc.icon = LoadSprite(path);
  }
}

const char16_t* Sidebar::SelectedToolName() const {
  // With no tool in hand this is an empty string, never null, so callers may look at the first
  // character directly.
  return selectedTool ? selectedTool->name : u"";
}

bool SidebarUseCondition(const char16_t* tool, const char16_t*) {
  if (!sidebar || !tool) return false;
  const char16_t* selected = sidebar->SelectedToolName();
  // The test for an empty name keeps an empty `tool` from matching when nothing is in hand.
  return selected[0] != 0 && EqualsNoCase(selected, tool);
}

// Tests the full rectangles of the three tabs, without the inset ButtonAt applies and whether or
// not the tabs are shown.
bool Sidebar::IsOnTab(int x, int y) const {
  for (int i = 1; i <= 3; ++i)
    if (Inside(kButtonRects[i], x, y)) return true;
  return false;
}

bool Sidebar::IsOnHintButton(int x, int y) const {
  // True only while the hint can be taken, since ButtonAt passes over a hint button whose meter is
  // not ready.
  return currentLevelView && ButtonAt(x, y, *currentLevelView) == SidebarButton::Hint;
}

bool Sidebar::IsButtonShown(SidebarButton button, const LevelView& level) const {
  switch (button) {
    case SidebarButton::Menu:
      return true;
    case SidebarButton::ListTab:
    case SidebarButton::ItemsTab:
    case SidebarButton::DocsTab:
      return tabsShown == 1;
    case SidebarButton::Hint:
      // While the meter charges or drains there is no hint button at all, so it neither lights up
      // nor takes a click.
      return level.HintsEnabled() && level.Hints().IsReady();
    case SidebarButton::SkipPuzzle:
      return level.SkipAllowed();
    case SidebarButton::None:
      break;
  }
  return false;
}

// The values 0 to 3 of SidebarButton are also the indexes of `kButtonRects`: menu, list, items,
// documents. Hidden buttons are passed over, so they cannot cover anything.
SidebarButton Sidebar::ButtonAt(int x, int y, const LevelView& level) const {
  for (int i = 0; i < 4; ++i) {
    const auto button = static_cast<SidebarButton>(i);
    if (!IsButtonShown(button, level)) continue;
    TextRect r = kButtonRects[i];
    // The tabs answer only 5 pixels inside their edges; the menu button keeps its whole rectangle.
    if (i > 0) r = {r.left + 5, r.top + 5, r.right - 5, r.bottom - 5};
    if (Inside(r, x, y)) return button;
  }
  // A point counts if it lies in either bar of the cross: (88, 640) is in the upright one, while
  // (50, 640), in a corner between the bars, is in neither.
  const bool inCross = Inside(kHintCross[0], x, y) || Inside(kHintCross[1], x, y);
  // Skipping wins where both could be shown, in step with Draw, which then paints the skip button
  // in place of the meter.
  if (inCross && IsButtonShown(SidebarButton::SkipPuzzle, level)) return SidebarButton::SkipPuzzle;
  if (inCross && IsButtonShown(SidebarButton::Hint, level)) return SidebarButton::Hint;
  return SidebarButton::None;
}

// Lists a point and a name for each control that can be used now. The conditions and row positions
// follow those of the drawing and clicking code and must change together with them.
void Sidebar::ListControls(std::vector<UiControl>* out) const {
  if (!currentLevelView) return;
  const LevelView& level = *currentLevelView;
  static const char16_t* const kNames[4] = {u"menu", u"list", u"tools", u"documents"};
  for (int i = 0; i < 4; ++i) {
    if (!IsButtonShown(static_cast<SidebarButton>(i), level)) continue;
    const TextRect& r = kButtonRects[i];
    out->push_back({(r.left + r.right) / 2, (r.top + r.bottom) / 2, kNames[i]});
  }
  if (magnifier && Magnifier::Available())
    out->push_back({static_cast<int>(kLensButtonX),
                    static_cast<int>(kLensButtonY) + level.Toolbar().DrawOffset(), u"magnifier"});
  // The centre of the hint button's cross.
  const int hintX = (kHintCross[0].left + kHintCross[0].right) / 2;
  // The flat bar gives the centre (88, 682), which lies inside both bars.
  const int hintY = (kHintCross[0].top + kHintCross[0].bottom) / 2;
  if (IsButtonShown(SidebarButton::SkipPuzzle, level))
    out->push_back({hintX, hintY, u"skip puzzle"});
  else if (IsButtonShown(SidebarButton::Hint, level))
    out->push_back({hintX, hintY, u"hint"});
  if (tabsShown != 1) return;
  const int rowY = kRowTop + 40;
  if (currentTab == static_cast<int16_t>(SidebarTab::Docs)) {
    int left = kRowLeft;
    // The same list and step as in ClickRow, so each point falls inside its document's 100 pixel
    // square.
    for (const DocEntry* doc : ShownDocs()) {
      out->push_back({left + 50, rowY, doc->name});
      left += kDocStep;
    }
  } else if (currentTab == static_cast<int16_t>(SidebarTab::Items)) {
    int left = kRowLeft;
    for (const ToolEntry& tool : tools) {
      out->push_back({left + kToolStep / 2, rowY, tool.name});
      left += kToolStep;
    }
  }
}

// Conditions are evaluated afresh on each call, so documents appear or vanish as the game's state
// changes, and those after them shift along the row. The pointers refer to `docs` and must not be
// kept across LoadDocs.
std::vector<const DocEntry*> Sidebar::ShownDocs() const {
  std::vector<const DocEntry*> shown;
  for (const DocEntry& doc : docs)
    if (Holds(doc.condition)) shown.push_back(&doc);
  return shown;
}

void Sidebar::Update(float dt) {
  // Runs ahead of the early returns, so the mark keeps pulsing under a box or during a fade.
  markClock += dt;
  if (!currentLevelView || BoxUp() || ScreenFading()) return;
  const LevelView& level = *currentLevelView;
  if (level.Toolbar().IsMoving() || level.IsDragging()) {
    // Drops the highlight while the bar slides or an icon is carried, as clicks are ignored then
    // too.
    hoverButton = SidebarButton::None;
    return;
  }
  // With a tool in hand the hovered button stays as it was, because clicks then go to the row and
  // not to the buttons.
  if (selectedTool) return;
  const SidebarButton hovered = ButtonAt(static_cast<int>(mouseX), static_cast<int>(mouseY), level);
  // Going on only when the button changes keeps the hover sound to once per entry instead of once
  // per frame.
  if (hovered == hoverButton) return;
  if (hovered == SidebarButton::Menu || hovered == SidebarButton::Hint ||
      hovered == SidebarButton::SkipPuzzle)
    PlayHoverSound();
  hoverButton = hovered;
}

void Sidebar::MouseDown(int x, int y) {
  if (!currentLevelView) return;
  const LevelView& level = *currentLevelView;
  if (level.Toolbar().IsMoving() || level.IsDragging()) return;
  // Tested before the buttons and the row, so the lens button takes the click. With a tool in hand
  // it is passed over, like the other buttons.
  if (!selectedTool && OnLensButton(x, y, level.Toolbar().DrawOffset())) {
    PlayClickSound();
    magnifier->Toggle();
    return;
  }
  const SidebarButton button = ButtonAt(x, y, level);
  // A tool in hand sends every click to the row, where it can be put back or swapped; the menu,
  // tabs and hint do not respond until then.
  if (button == SidebarButton::None || selectedTool) {
    ClickRow(x, y);
    return;
  }
  const int number = static_cast<int>(button);
  // Buttons number the tabs from 1 and `currentTab` from 0: with the list open (0), its button (1)
  // makes no click, as nothing would change. The hint button is silent here as well.
  if (number != currentTab + 1 && button != SidebarButton::Hint) PlayClickSound();
  switch (button) {
    case SidebarButton::Menu:
      Queue(u"buttonbox 6");
      break;
    case SidebarButton::ListTab:
    case SidebarButton::ItemsTab:
    case SidebarButton::DocsTab:
      // The items button, number 2, opens tab 1.
      currentTab = static_cast<int16_t>(number - 1);
      break;
    case SidebarButton::Hint:
      Queue(u"action hint");
      break;
    case SidebarButton::SkipPuzzle:
      Queue(u"action skip");
      break;
    case SidebarButton::None:
      break;
  }
}

bool Sidebar::OnLensButton(int x, int y, int yOff) const {
  if (!magnifier || !Magnifier::Available()) return false;
  const float dx = static_cast<float>(x) - kLensButtonX;
  // Taking the slide off the mouse position compares it with the button's resting place, so the
  // circle follows the toolbar.
  const float dy = static_cast<float>(y - yOff) - kLensButtonY;
  return dx * dx + dy * dy <= kLensButtonRadius * kLensButtonRadius;
}

void Sidebar::DrawLensButton(int yOff) const {
  if (!magnifier || !Magnifier::Available()) return;
  const float cx = kLensButtonX, cy = kLensButtonY + static_cast<float>(yOff);
  const float r = kLensButtonRadius;
  // Reflects the toggle only; a lens held up by the controller does not light the button.
  const bool on = magnifier->Toggled();
  const bool over =
      !selectedTool && OnLensButton(static_cast<int>(mouseX), static_cast<int>(mouseY), yOff);
  // The toolbar's buttons: a teal face in a white rim, amber while hovered or on; on it a
  // small lens with its handle.
  const uint32_t rim = over || on ? 0xFFF2B66Du : 0xFFF7FCFBu;
  std::vector<Vertex> t;
  AddDisc(&t, cx, cy, r, rim, 32);
  AddDisc(&t, cx, cy, r - 2.0f, on ? 0xFF2F8A90u : 0xFF174D55u, 32);
  AddRing(&t, cx - 2.0f, cy - 2.0f, 4.5f, 7.0f, 0xFFF7FCFBu, 24);
  AddThickLine(&t, cx + 3.0f, cy + 3.0f, cx + 8.0f, cy + 8.0f, 3.0f, 0xFFF7FCFBu);
  DrawShape(t);
}

void Sidebar::ClickRow(int x, int y) {
  // Without tabs there is no row, so the click has no effect.
  if (tabsShown != 1) return;
  if (currentTab == static_cast<int16_t>(SidebarTab::Docs)) {
    int left = kRowLeft;
    for (const DocEntry* doc : ShownDocs()) {
      // The square is 100 pixels wide whatever the step between documents; if two overlapped, the
      // left one would win.
      if (Inside({left, kRowTop, left + 100, kRowTop + 100}, x, y)) {
        PlayClickSound();
        char16_t line[64];
        FormatString(line, u"letterbox %s", doc->name);
        Queue(line);
        return;
      }
      left += kDocStep;
    }
  } else if (currentTab == static_cast<int16_t>(SidebarTab::Items)) {
    int left = kRowLeft;
    for (const ToolEntry& tool : tools) {
      if (Inside({left, kRowTop, left + kToolStep, kRowTop + 100}, x, y)) {
        // Clicking the tool in hand puts it back, and clicking another swaps straight to it.
        selectedTool = selectedTool == &tool ? nullptr : &tool;
        // Any click on a tool ends the mark, whether or not it was the marked one.
        markedTool = nullptr;
        PlayClickSound();
        return;
      }
      left += kToolStep;
    }
  }
}

void Sidebar::DrawRow(int yOff) {
  const int y = kRowTop + yOff;
  if (currentTab == static_cast<int16_t>(SidebarTab::Docs)) {
    int left = kRowLeft;
    for (const DocEntry* doc : ShownDocs()) {
      DrawSprite(doc->icon.get(), left, y);
      left += kDocStep;
    }
  } else if (currentTab == static_cast<int16_t>(SidebarTab::Items)) {
    int left = kRowLeft;
    for (const ToolEntry& tool : tools) {
      // The tool in hand stays in the row at about half opacity, to show where a click puts it
      // back.
      DrawSprite(tool.icon.get(), left, y, &tool == selectedTool ? 128 : 255);
      left += kToolStep;
    }
  }
}

// A null, empty or unknown name simply removes the mark. Restarting the clock makes each new mark
// begin at the same point of its pulse.
void Sidebar::MarkTool(const char16_t* tool) {
  markedTool = nullptr;
  for (const ToolEntry& entry : tools)
    if (tool && tool[0] != 0 && EqualsNoCase(entry.name, tool)) markedTool = &entry;
  markClock = 0.0f;
}

void Sidebar::DrawMark(int yOff) {
  // The mark is held back, not removed, while a tool is in hand.
  if (!markedTool || selectedTool) return;
  // An amber frame that pulses twice a second.
  const float wave = 0.5f + 0.5f * std::sin(markClock * 2.0f * 6.2831853f);
  // The wave runs from 0 to 1, so the alpha swings between 150 and 255 and the frame never fades
  // out entirely.
  const uint32_t colour = (static_cast<uint32_t>(150.0f + 105.0f * wave) << 24) | 0xF2B66Du;
  // While another tab is open the marked tool is not in view, so the frame goes round the items
  // tab to lead the player there first.
  if (currentTab != static_cast<int16_t>(SidebarTab::Items)) {
    TextRect tab = kButtonRects[static_cast<int>(SidebarButton::ItemsTab)];
    tab.top += yOff;
    tab.bottom += yOff;
    DrawFrame(tab, colour, 3);
    return;
  }
  // The distance from the start of the vector is the tool's place in the row: the third tool has
  // index 2 and sits two steps from the left.
  const int index = static_cast<int>(markedTool - tools.data());
  const int left = kRowLeft + index * kToolStep;
  DrawFrame({left, kRowTop + yOff, left + kToolStep, kRowTop + 100 + yOff}, colour, 3);
}

void Sidebar::DrawHintMeter(const LevelView& level, int yOff) {
  if (level.Hints().IsReady()) {
    DrawSprite(hintImages[1].get(), 40, 633 + yOff);
    if (hoverButton == SidebarButton::Hint) DrawSprite(hintImages[2].get(), 40, 633 + yOff);
    return;
  }
  DrawSprite(hintImages[0].get(), 40, 633 + yOff);
  // The full picture through a window that grows from the bottom with the charge.
  const float meter = level.Hints().hintMeter;
  // One unit of charge is one pixel: at 44 the window starts at 682 and is 44 high, so its lower
  // edge stays at 726, the foot of the hint cross.
  const int top = static_cast<int>(726.0f - meter + static_cast<float>(yOff));
  // Keeps the window on the screen as the toolbar slides down: with an offset of 60 and a charge
  // of 44 it starts at 742, and only 26 rows remain.
  const int height = std::min(static_cast<int>(meter), 768 - top);
  // An empty meter, or one slid below the screen, leaves no window to draw through.
  if (!device || height <= 0) return;
  device->SetViewport(RectF{40, static_cast<float>(top), 100, static_cast<float>(height)});
  DrawSprite(hintImages[1].get(), 40, 633 + yOff);
  // The level's own viewport must come back, or everything drawn after the meter would be cut to
  // this narrow window.
  const ScreenViewport& full = level.Viewport();
  device->SetViewport(RectF{static_cast<float>(full.x), static_cast<float>(full.y),
                            static_cast<float>(full.width), static_cast<float>(full.height)});
}

void Sidebar::Draw() {
  if (!currentLevelView) return;
  // Has to come before the first use of a picture, as the toolbar and button images are null until
  // then.
  LoadPictures();
  const LevelView& level = *currentLevelView;
  const int yOff = level.Toolbar().DrawOffset();
  SpriteObject* toolbar = toolbarImages[tabsShown == 1 ? 1 : 0].get();
  if (toolbar) DrawSprite(toolbar, 0, 768 - toolbar->imageHeight + yOff);
  if (level.IsClockShown()) DrawSprite(timeBox.get(), 904, 663 + yOff);
  // The skip button and the meter share one spot, so at most one is drawn; the meter also gives
  // way while a dialogue runs.
  if (level.SkipAllowed()) {
    DrawSprite(skipImages[0].get(), 40, 633 + yOff);
    if (hoverButton == SidebarButton::SkipPuzzle) DrawSprite(skipImages[1].get(), 40, 633 + yOff);
  } else if (level.HintsEnabled() && !DialogueRunning()) {
    DrawHintMeter(level, yOff);
  }
  const int hovered = static_cast<int>(hoverButton);
  // Only the menu and the tabs index `overImages`; the range test keeps out the hint and skip
  // buttons, whose highlights are drawn with them above.
  if (hovered >= 0 && hovered <= 3)
    DrawSprite(overImages[hovered].get(), kButtonRects[hovered].left, kButtonRects[hovered].top);
  if (tabsShown == 1) {
    // Guards the array: a `currentTab` outside 0 to 2 draws no tab picture.
    if (currentTab >= 0 && currentTab < 3) {
      const TextRect& tab = kButtonRects[currentTab + 1];
      DrawSprite(tabImages[currentTab].get(), tab.left, tab.top + yOff);
    }
    DrawRow(yOff);
    DrawMark(yOff);
  }
  DrawLensButton(yOff);
  // Drawn last so that the tool lies over the bar. The lens's second drawing leaves it out, since
  // it would cover what is being magnified.
  if (!BoxUp() && selectedTool && !InLensPass())
    DrawSprite(selectedTool->cursor.get(), static_cast<int>(mouseX) - 40,
               static_cast<int>(mouseY) - 40);
}

// Gathers every picture held here for the two device functions below, so a new picture member must
// be added to it. Entries may be null, as they are before the first draw, and callers have to
// check.
std::vector<SpriteObject*> Sidebar::AllSprites() {
  std::vector<SpriteObject*> all;
  for (auto& s : toolbarImages) all.push_back(s.get());
  all.push_back(timeBox.get());
  for (auto& s : overImages) all.push_back(s.get());
  for (auto& s : tabImages) all.push_back(s.get());
  for (auto& s : hintImages) all.push_back(s.get());
  for (auto& s : skipImages) all.push_back(s.get());
  for (auto& doc : docs) all.push_back(doc.icon.get());
  for (auto& tool : tools) {
    all.push_back(tool.icon.get());
    all.push_back(tool.cursor.get());
  }
  return all;
}

// Works on the sprites' device side only: the objects stay in place, so pointers to tools and
// documents outlast a device reset.
void Sidebar::ReleaseDeviceObjects() {
  for (SpriteObject* sprite : AllSprites())
    if (sprite) sprite->ReleaseDeviceObjects();
}

void Sidebar::RestoreDeviceObjects() {
  for (SpriteObject* sprite : AllSprites())
    if (sprite) sprite->RestoreDeviceObjects();
}
