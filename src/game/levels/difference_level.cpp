/*
 * Runs a find-the-differences level where an item can be clicked in place or at its mirrored x.
 * Start finishes a level already done, restores saved progress or draws a fresh set of items into
 * the book. From then on the book is the shared record: clicks look for open records in it, Find
 * marks them, and the level completes once the current group has none open. Hints and the status
 * line read the same book.
 */
#include "game/levels/difference_level.h"

#include "audio/sound_system.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "game/levels/level_end.h"
#include "hud/dialogue_control.h"
#include "hud/sidebar_control.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/scene.h"
#include "scene/type_codes.h"
#include "screens/manager_calls.h"
#include "screens/screen_factory.h"
#include "script/tag_store.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_draw.h"

DifferenceLevel::DifferenceLevel() { HoldToolbarUntilShown(); }

DifferenceLevel::~DifferenceLevel() = default;

// Progress is kept in two tags, where -1 means unset: NAME for a level already done and
// NAME_started for one begun. The done tag is tested first, so it wins when both are set.
void DifferenceLevel::Start(const char16_t* levelName, int count) {
  TakeLevelName(levelName);
  targetCount = static_cast<int16_t>(count);
  char16_t started[64];
  FormatString(started, u"%s_started", name);
  if (Tag(name) != -1) {
    CheckLevelDone(true);
    return;
  }
  if (Tag(started) != -1) {
    if (currentScene) book.Restore(*currentScene);
    // With records restored, play goes on with the same items. If none came back, the old progress
    // is dropped and a new set is drawn.
    if (!book.Records().empty()) return;
    book.ForgetUnusableProgress();
    ChooseItems();
    return;
  }
  clock.clockSeconds = kDefaultLevelSeconds;
  hints = HintMeter{};
  if (tagStore) tagStore->SetTag(started, 0);
  ChooseItems();
}

// Fills the book in two steps: the always-chosen items of the current group, even beyond the
// target, then random ones of group 0 until targetCount is reached. With a target of 10 and 3
// always-chosen items, 7 are drawn.
void DifferenceLevel::ChooseItems() {
  if (!currentScene) return;
  // Every item object in scene order; spent ones are hidden or taken already.
  std::vector<ItemObject*> objects;
  std::vector<bool> spent;
  for (int n = 1;; ++n) {
    auto* object = static_cast<ItemObject*>(currentScene->FindObjectOfType(n, kTypeITEM));
    if (!object) break;
    objects.push_back(object);
    spent.push_back(false);
  }
  const int total = static_cast<int>(objects.size());
  int taken = 0;
  for (int i = 0; i < total; ++i) {
    ItemObject* object = objects[i];
    if (!object->IsVisible()) {
      spent[i] = true;
    } else if (object->alwaysChosen && object->group == currentGroup) {
      book.Take(object);
      spent[i] = true;
      ++taken;
    }
  }
  auto openOfGroupZero = [&] {
    for (int i = 0; i < total; ++i)
      if (!spent[i] && objects[i]->group == 0) return true;
    return false;
  };
  // openOfGroupZero guarantees an unspent entry, without which the inner redraw loop would never
  // end.
  while (taken < targetCount && total > 0 && openOfGroupZero()) {
    int r = Random() % total;
    while (spent[r]) r = Random() % total;
    if (objects[r]->group != 0) continue;  // stays open; draw again
    book.Take(objects[r]);
    spent[r] = true;
    ++taken;
  }
  if (taken < targetCount)
    LogMessage("Level %s asks for %d differences; the scene offers %d", ToUtf8(name).c_str(),
               targetCount, taken);
}

void DifferenceLevel::ResetLevel() {
  StopHint();
  book.Clear();
  book.ForgetProgress();
  // ChooseItems skips invisible objects and compares with currentGroup, so the refresh and the
  // group reset must come before it.
  if (currentScene) currentScene->RefreshObjects();
  currentGroup = 0;
  levelDone = false;
  clock.clockSeconds = kDefaultLevelSeconds;
  ChooseItems();
  char16_t started[64];
  FormatString(started, u"%s_started", name);
  if (tagStore) tagStore->SetTag(started, 0);
}

bool DifferenceLevel::ItemUnder(int x, int y, ItemRecord** record, ItemObject** object) {
  if (!currentScene) return false;
  SceneObject* hit = currentScene->ItemAt(x, y);
  if (!hit || hit->typeCode != kTypeITEM) return false;
  auto* item = static_cast<ItemObject*>(hit);
  // An item with no open record in the book is treated as no hit.
  ItemRecord* match = book.OpenRecordFor(item);
  if (!match) return false;
  *record = match;
  *object = item;
  return true;
}

void DifferenceLevel::OnMouseDown(int x, int y) {
  Screen::OnMouseDown(x, y);
  if (y > kToolbarTop) return;
  if (sidebar && sidebar->IsOnTab(x, y)) return;
  ItemRecord* record = nullptr;
  ItemObject* object = nullptr;
  // The clicked place is tried before its mirror image, so one click finds at most one item.
  if (ItemUnder(x, y, &record, &object)) {
    Find(*record, *object);
    StopHint();
    return;
  }
  if (static_cast<int>(mouseY) < kMirrorBottom && ItemUnder(MirrorX(x), y, &record, &object)) {
    Find(*record, *object);  // the hint ring keeps turning
    return;
  }
  Miss();
}

void DifferenceLevel::Find(ItemRecord& record, ItemObject& object) {
  PlayMatchSound();
  object.StartFoundAnimation();
  const bool completed = book.CountFound(record);
  book.MarkFound(object, completed);
  // Runs before the completion check, so the item's own command comes ahead of whatever
  // CompleteLevel does.
  if (object.clickCommand[0] != 0) RunLine(object.clickCommand);
  CheckLevelDone(false);
  misses.Reset();
}

// Only Start passes `forced` as true, for a level already done; CompleteLevel then gets false,
// which sets that case apart from finishing in play.
void DifferenceLevel::CheckLevelDone(bool forced) {
  if (!forced && book.CountOpen(currentGroup) > 0) return;
  CompleteLevel(*this, book, !forced);
}

ItemObject* DifferenceLevel::ChooseHintTarget() const {
  return book.ChooseHintTarget(currentGroup);
}

std::u16string DifferenceLevel::SpokenList() const {
  if (!interfaceManager) return {};
  const int left = book.CountNotFound();
  char16_t text[512];
  if (left > 1) {
    char16_t format[512];
    interfaceManager->GetInterfaceText(u"diff", format);
    FormatString(text, format, left);
  } else {
    interfaceManager->GetInterfaceText(u"diff1", text);
  }
  return text;
}

void DifferenceLevel::Draw() {
  Screen::Draw();
  // On another sidebar tab neither the status line nor the mirrored cursor is drawn.
  if (sidebar && sidebar->CurrentTab() != 0) return;
  if (interfaceManager) {
    const std::u16string text = SpokenList();
    const int yOff = toolbar.DrawOffset();
    const TextRect rect{220, 654 + yOff, 880, 754 + yOff};
    DrawTextInRect(interfaceManager->fontList, 5, rect, 1, text.c_str(), 255,
                   kTextCentre | kTextMiddle);
  }
  if (BoxUp() || DialogueRunning()) return;
  const int y = static_cast<int>(mouseY);
  // A second cursor at the mirrored x marks the spot that OnMouseDown also tries.
  if (y < kMirrorBottom && interfaceManager && interfaceManager->cursors[0]) {
    const int x = MirrorX(static_cast<int>(mouseX));
    interfaceManager->DrawnCursor(0)->DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f,
                                             -1);
  }
}

// Takes the level name from word[1] and the count from word[2]; a missing count is logged, but the
// level still starts.
void MakeDifferenceLevel(const ScreenWords& words) {
  if (words.word[2][0] == 0)
    LogMessage("Difference level '%s' names no count: only its always-chosen items are listed",
               ToUtf8(words.word[1]).c_str());
  auto* level = new DifferenceLevel();
  level->Start(words.word[1], ParseInteger(words.word[2]));
}
