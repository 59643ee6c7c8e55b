/*
 * Hides the scene's item objects and lets the player carry their icons from the toolbar strip back
 * to their places. Start fills `book` with one record per item, and AttachIcons and
 * ApplyItemVisibility must follow each time the records are rebuilt. OnMouseDown either picks up a
 * record or hands the carried one to Drop or ReturnIcon; a good drop updates the book and then
 * checks for completion. `draggedRecord` points into the book, so it must not outlive the records.
 */
#include "game/levels/put_back_level.h"

#include <string>

#include "base/globals.h"
#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "game/levels/level_end.h"
#include "hud/magnifier.h"
#include "hud/sidebar_control.h"
#include "platform/device.h"
#include "platform/renderer.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/scene.h"
#include "scene/type_codes.h"
#include "screens/manager_calls.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"

namespace {

// A missing sidebar counts as the list tab being open, so the strip still draws and takes clicks.
bool ListTabShown() { return !sidebar || sidebar->CurrentTab() == 0; }

// Every item object of the scene, in scene order.
template <typename Visit>
void ForEachItemObject(Visit visit) {
  if (!currentScene) return;
  // Objects are numbered from 1 within their type, and the first null ends the walk.
  for (int n = 1;; ++n) {
    SceneObject* object = currentScene->FindObjectOfType(n, kTypeITEM);
    if (!object) return;
    visit(static_cast<ItemObject*>(object));
  }
}

void SetViewport(float x, float y, float width, float height) {
  if (device) device->SetViewport(RectF{x, y, width, height});
}

}  // namespace

PutBackLevel::PutBackLevel() { HoldToolbarUntilShown(); }

PutBackLevel::~PutBackLevel() {
  draggedRecord = nullptr;
  dragging = false;
}

void PutBackLevel::Start(const char16_t* levelName, int count) {
  TakeLevelName(levelName);
  targetCount = static_cast<int16_t>(count);
  if (currentScene) currentScene->RefreshObjects();
  strip.visibleSlots = IconStrip::kDefaultSlots;
  if (Tag(name) != -1) {
    ForEachItemObject([](ItemObject* item) { item->Show(); });
    SlideToolbarOut(true);
    CheckLevelDone(true);
    // Comes last so that no fade begun by the completion stays in force over the items just shown.
    itemFading = ItemFade{};
    return;
  }
  char16_t started[64];
  FormatString(started, u"%s_started", name);
  if (Tag(started) != -1) {
    if (currentScene) book.Restore(*currentScene, ItemBook::FoundObjects::Show);
    if (book.Records().empty()) {
      book.ForgetUnusableProgress();
      ChooseItems();
      // ChooseItems has already attached the icons and set the visibility, so the steps below are
      // not needed.
      return;
    }
    AttachIcons();
    ApplyItemVisibility();
    return;
  }
  clock.clockSeconds = kDefaultLevelSeconds;
  hints = HintMeter{};
  if (tagStore) tagStore->SetTag(started, 0);
  ChooseItems();
}

void PutBackLevel::ChooseItems() {
  ForEachItemObject([this](ItemObject* item) { book.Take(item); });
  if (book.Records().empty())
    LogMessage("Put-back level %s: the scene has no item objects", ToUtf8(name).c_str());
  AttachIcons();
  ApplyItemVisibility();
}

// Icons are looked up again after every restore or choice. An item with caption "vase" looks for
// "item_vase.png"; one with no caption or no match keeps a null icon, which DrawIcons skips. The
// names are gathered so that one log line covers them all.
void PutBackLevel::AttachIcons() {
  std::string missing;
  for (const auto& record : book.Records()) {
    ItemObject* item = record->objects[0];
    record->icon = nullptr;
    if (!item) continue;
    if (item->caption[0] != 0 && currentScene) {
      char16_t iconName[300];
      FormatString(iconName, u"item_%s.png", item->caption);
      record->icon = currentScene->FindObject(iconName, 1, 0);
    }
    if (record->icon) continue;
    char16_t file[256];
    FileNameOf(file, item->name);
    missing += (missing.empty() ? "" : ", ") + ToUtf8(file);
  }
  if (!missing.empty())
    LogMessage(
        "Put-back level %s: no icon object 'item_CAPTION.png' for %s; their cells stay empty",
        ToUtf8(name).c_str(), missing.c_str());
}

void PutBackLevel::ApplyItemVisibility() {
  // A finished level entered again has no records, so going on would hide every item that Start
  // has just shown.
  if (levelDone) return;
  // Everything is hidden first, then the found items are shown, so the result does not depend on
  // what was visible before.
  ForEachItemObject([](ItemObject* item) { item->Hide(); });
  for (const auto& record : book.Records())
    if (record->found && record->objects[0]) record->objects[0]->Show();
}

void PutBackLevel::ResetLevel() {
  StopHint();
  book.Clear();
  book.ForgetProgress();
  if (currentScene) currentScene->RefreshObjects();
  clock.clockSeconds = kDefaultLevelSeconds;
  currentGroup = 0;
  // Must be cleared before ChooseItems, because ApplyItemVisibility does nothing while it is set
  // and the items would stay in view.
  levelDone = false;
  ChooseItems();
  // The old pointer refers to a record that the book has given up.
  draggedRecord = nullptr;
  dragging = false;
  hintTarget = nullptr;
  char16_t started[64];
  FormatString(started, u"%s_started", name);
  if (tagStore) tagStore->SetTag(started, 0);
}

// Carrying takes two clicks, not a held button: the first picks an icon up, and the next one drops
// it, returns it or asks for a hint.
void PutBackLevel::OnMouseDown(int x, int y) {
  Screen::OnMouseDown(x, y);
  if (draggedRecord) {
    // The sidebar ignores the mouse while an icon is carried; its hint button still answers,
    // pointing at the carried item's place.
    if (sidebar && sidebar->IsOnHintButton(x, y)) {
      if (eventManager) eventManager->RunCommandLine(u"action hint", nullptr);
      return;
    }
    if (y < kToolbarTop)
      Drop(x, y);
    else
      ReturnIcon();
    return;
  }
  if (!ListTabShown()) return;
  // Null when the click is on no icon, which leaves the hand empty; `dragging` mirrors the
  // pointer.
  draggedRecord = strip.RecordAt(book.Records(), x, y, toolbar.DrawOffset());
  dragging = draggedRecord != nullptr;
}

void PutBackLevel::OnRightMouseDown(int x, int y) {
  Screen::OnRightMouseDown(x, y);
  ReturnIcon();
}

// Letting go is all it takes, since DrawIcons lays the strip out from the records and the carried
// one each time.
void PutBackLevel::ReturnIcon() {
  draggedRecord = nullptr;
  dragging = false;
}

// Needs a carried record: `draggedRecord` is dereferenced at once, and OnMouseDown has tested it.
void PutBackLevel::Drop(int x, int y) {
  ItemRecord& record = *draggedRecord;
  ItemObject* item = record.objects[0];
  if (!item || !item->HitTest(x, y, 0)) {
    PlaySound(u"sounds\\miss.wav");  // the icon stays in hand; no miss is counted
    return;
  }
  // Zeroed so that the test below sees an empty command if nothing is written.
  char16_t command[512] = {};
  item->GetClickCommand(command, 512, 0);
  if (command[0] != 0 && eventManager) eventManager->RunCommandLine(command, nullptr);
  PlayMatchSound();
  item->StartFade(true, nullptr);
  // The record has to be counted before CheckLevelDone, which looks at how many are still open.
  const bool completed = book.CountFound(record);
  book.MarkFound(*item, completed);
  CheckLevelDone(false);
  StopHint();
  ReturnIcon();
}

void PutBackLevel::CheckLevelDone(bool forced) {
  if (!forced && book.CountOpen(currentGroup) > 0) return;
  // The last argument is true only when a drop has just finished the level, not on entering one
  // already done.
  CompleteLevel(*this, book, !forced);
}

ItemObject* PutBackLevel::ChooseHintTarget() const {
  // The carried item's place, else one of the items still missing that the strip offers:
  // the first `visibleSlots` of them.
  if (draggedRecord) return draggedRecord->objects[0];
  std::vector<ItemObject*> offered;
  for (const auto& record : book.Records()) {
    // The limit applies to the items gathered, not the records passed, so found records take up no
    // place.
    if (static_cast<int>(offered.size()) >= strip.visibleSlots) break;
    ItemObject* item = record->objects[0];
    if (!record->found && item && item->group == currentGroup) offered.push_back(item);
  }
  // Also keeps the modulo below from dividing by zero.
  if (offered.empty()) return nullptr;
  const size_t start = static_cast<size_t>(Random()) % offered.size();
  for (size_t i = start; i < offered.size(); ++i)
    if (!offered[i]->IsVisible()) return offered[i];
  return nullptr;
}

void PutBackLevel::DrawIcons() {
  // The clip rectangle is fixed, so it is used only while the toolbar stands still.
  const bool clip = !toolbar.IsMoving();
  if (clip)
    SetViewport(IconStrip::kLeft, IconStrip::kTop, IconStrip::kClipWidth, IconStrip::kClipHeight);
  for (const IconPlacement& place :
       strip.Layout(book.Records(), draggedRecord, toolbar.DrawOffset())) {
    if (place.record->icon)
      place.record->icon->DrawAt(place.x, place.y, 0.0f, static_cast<int16_t>(place.alpha));
  }
  // Puts the full viewport back; otherwise everything drawn afterwards would be cut to the strip.
  if (clip)
    SetViewport(static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                static_cast<float>(viewport.width), static_cast<float>(viewport.height));
}

void PutBackLevel::Draw() {
  Screen::Draw();
  if (!ListTabShown()) return;
  DrawIcons();
  if (BoxUp() || !draggedRecord || !draggedRecord->icon || InLensPass()) return;
  // Drawn last, so it lies over the scene and the strip. With the mouse at 400, 300 the icon's
  // corner is at 350, 250.
  draggedRecord->icon->DrawAt(static_cast<float>(static_cast<int>(mouseX) - kCarriedIconOffset),
                              static_cast<float>(static_cast<int>(mouseY) - kCarriedIconOffset),
                              0.0f, -1);
}

void MakePutBackLevel(const ScreenWords& words) {
  auto* level = new PutBackLevel();
  level->Start(words.word[1], ParseInteger(words.word[2]));
}
