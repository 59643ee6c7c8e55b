/*
 * Builds a list of records from the scene's item objects, shows it as words, silhouettes or clues,
 * and matches clicks on the scene against it. Start fills `book` from saved progress or through
 * ChooseItems; it must run once the level is constructed, because the name and count arrive there.
 * A scene click passes from OnMouseDown to TryFind and Found, which ends in CheckLevelDone.
 * `visibleSlots` limits finding, hints and the silhouette strip alike, and `currentGroup` decides
 * between the counted list and group mode.
 */
#include "game/levels/list_level.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "game/levels/level_labels.h"
#include "hud/sidebar_control.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/scene.h"
#include "scene/type_codes.h"
#include "screens/manager_calls.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_draw.h"

namespace {

// The buffer is emptied first and again after a failed lookup, so callers get either the text or
// an empty string, even without an interface manager.
bool LookUpInterfaceText(const char16_t* key, WideBuffer out) {
  if (out) out.data[0] = 0;
  if (!interfaceManager) return false;
  if (interfaceManager->GetInterfaceText(key, out)) return true;
  if (out) out.data[0] = 0;
  return false;
}

// Without an interface manager the size is 0 by 0; MeasureEntry then makes an empty box, which
// EntryAt never hits.
void MeasureWithFonts(int font, const char16_t* text, int* width, int* height) {
  *width = *height = 0;
  if (interfaceManager) MeasureText(interfaceManager->fontList, font, text, width, height);
}

const char* ModeName(ListMode mode) {
  switch (mode) {
    case ListMode::Silhouettes:
      return "silhouette";
    case ListMode::AudioClues:
      return "audio-clue";
    case ListMode::Words:
      break;
  }
  return "word";
}

// The item may be drawn at random in this presentation.
bool SuitsMode(const ItemObject& object, ListMode mode) {
  if (mode == ListMode::Silhouettes) return object.hasSilhouette != 0;
  if (mode == ListMode::AudioClues) return object.hasAudioClue != 0;
  return true;
}

}  // namespace

ListLevel::ListLevel(ListMode listMode)
    : mode(listMode), visibleSlots(static_cast<int16_t>(VisibleSlotsFor(listMode))) {
  measure = &MeasureWithFonts;
  itemFading.StartAppearing();
  SlideToolbarIn();
}

ListLevel::~ListLevel() = default;

// Two tags select the path: NAME set means finished, NAME_started means there is progress to
// restore, and neither means a first visit. A tag counts as unset when it reads -1.
void ListLevel::Start(const char16_t* levelName, int count, int groups) {
  TakeLevelName(levelName);
  // Clamped before narrowing so the cast cannot wrap: 40000 becomes 32767 and -3 becomes 0.
  targetCount = static_cast<int16_t>(std::clamp(count, 0, 32767));
  if (currentScene) currentScene->RefreshObjects();
  if (Tag(name) != -1) {
    SlideToolbarOut(true);
    CheckLevelDone(true);
    // Must follow CheckLevelDone, whose StartVanishing would otherwise leave a fade-out running on
    // a level that is entered already finished.
    itemFading.itemFade = kItemFadeFull;  // the items stay hidden
    itemFading.itemFadeState = ItemFadeState::kStill;
    return;
  }
  // Set before the restore and ChooseItems, which both depend on IsGroupMode. A level with count 0
  // and groups 2 gets group 1 here.
  if (count == 0 && groups > 0) currentGroup = 1;
  char16_t started[64];
  FormatString(started, u"%s_started", name);
  if (Tag(started) != -1) {
    // Joining is off for silhouettes, matching `merge` in ChooseItems, so a restored list has the
    // same shape as a fresh one.
    if (currentScene) book.RestoreJoined(*currentScene, mode != ListMode::Silhouettes);
    if (book.Records().empty()) book.ForgetUnusableProgress();
    if (IsGroupMode()) book.RemoveRecordsOfGroup(0);
    // Tested a second time because removing the group 0 records can empty a list that did restore.
    if (book.Records().empty()) ChooseItems();
  } else {
    clock.clockSeconds = kDefaultLevelSeconds;
    hints = HintMeter{};
    // The value 0 is enough to mark the level, since the test above is only against -1.
    if (tagStore) tagStore->SetTag(started, 0);
    ChooseItems();
  }
  LoadLabels();
  char16_t format[256];
  // Checked once here because FormatEntryText leaves the text empty without a word, on every
  // layout.
  if (mode == ListMode::AudioClues && !LookUpInterfaceText(u"audio", format))
    LogMessage("Level %s: the interface string \"audio\" is missing; the clue entries are empty",
               ToUtf8(name).c_str());
}

void ListLevel::LoadLabels() { LoadLevelLabels(name, book.Records()); }

// Always-chosen items go in first, whatever SuitsMode says and even past the count: 12 of them
// with a count of 10 give 12 entries and no random draw.
void ListLevel::ChooseItems() {
  if (!currentScene || !currentScene->objects) return;
  // Every item object in scene order; spent ones are hidden, taken or merged already.
  std::vector<ItemObject*> objects;
  const SceneObjectList& list = *currentScene->objects;
  for (int i = 0; i < list.Count(); ++i) {
    SceneObject* object = list.At(i);
    if (object && object->typeCode == kTypeITEM)
      objects.push_back(static_cast<ItemObject*>(object));
  }
  const int total = static_cast<int>(objects.size());
  std::vector<bool> spent(objects.size(), false);
  for (int i = 0; i < total; ++i)
    if (!objects[i]->IsVisible()) spent[i] = true;
  const bool merge = mode != ListMode::Silhouettes;
  // The objects of group 0 that suit the mode and are still open: the random pass's pool.
  auto drawable = [&](int i) {
    return !spent[i] && objects[i]->group == 0 && SuitsMode(*objects[i], mode);
  };
  int pool = 0;
  for (int i = 0; i < total; ++i)
    if (drawable(i)) ++pool;
  // The pool is adjusted before the item is marked, because `drawable` reads `spent`. In the
  // reverse order the pool would stay too high and the random loop could spin forever with nothing
  // left to draw.
  auto spend = [&](int i) {
    if (drawable(i)) --pool;
    spent[i] = true;
  };
  int taken = 0;
  auto take = [&](int i) {
    ItemObject* object = objects[i];
    ItemRecord& record = book.Take(object);
    spend(i);
    ++taken;
    if (!merge || !object->sharesCaption) return;
    // Same-caption objects join whatever their group or clue, and the whole entry counts once
    // towards `taken`. Objects beyond kMaxObjects stay unspent and can start a second entry with
    // that caption.
    for (int j = 0; j < total && record.objectCount < ItemRecord::kMaxObjects; ++j) {
      if (spent[j] || !objects[j]->sharesCaption) continue;
      if (!EqualsNoCase(objects[j]->caption, object->caption)) continue;
      book.AddObject(record, objects[j]);
      spend(j);
    }
  };
  for (int i = 0; i < total; ++i)
    if (!spent[i] && objects[i]->alwaysChosen && objects[i]->group == currentGroup) take(i);
  if (IsGroupMode()) {
    for (int i = 0; i < total; ++i)
      if (!spent[i] && objects[i]->group != 0) take(i);
    return;
  }
  // A positive pool also means `total` is above zero, so the modulo has a valid divisor. One draw
  // can lower the pool by several when captions merge.
  while (taken < targetCount && pool > 0) {
    int r = Random() % total;
    while (!drawable(r)) r = Random() % total;  // the pool holds at least one
    take(r);
  }
  if (taken < targetCount)
    LogMessage("Level %s asks for %d entries; the scene offers %d items that suit the %s list",
               ToUtf8(name).c_str(), targetCount, taken, ModeName(mode));
}

// `currentGroup` and `targetCount` are left alone, so the new list follows the same rules as the
// first.
void ListLevel::ResetLevel() {
  StopHint();
  book.Clear();
  book.ForgetProgress();
  // Otherwise TryFind would go on refusing the items found with "noflash" before the reset.
  quietFinds.clear();
  if (currentScene) currentScene->RefreshObjects();
  levelDone = false;
  clock.clockSeconds = kDefaultLevelSeconds;
  ChooseItems();
  LoadLabels();
  char16_t started[64];
  FormatString(started, u"%s_started", name);
  if (tagStore) tagStore->SetTag(started, 0);
}

// Lays the list out anew on each call, so drawing and clue clicks both use the toolbar's present
// offset. The returned reference is to `entries`, which the next call overwrites.
const std::vector<ListEntry>& ListLevel::Entries() {
  ListLook look;
  look.mode = mode;
  look.groupMode = IsGroupMode();
  look.yOff = toolbar.DrawOffset();
  LayOutEntries(book.Records(), look, measure, &LookUpInterfaceText, entries);
  if (mode == ListMode::AudioClues)
    clueWords.Apply(entries, soundSystem != nullptr, measure, &LookUpInterfaceText);
  return entries;
}

std::u16string ListLevel::SpokenList() const {
  // Laid out again here: the drawn entries are the last frame's, and this asks only on a key.
  ListLook look;
  look.mode = mode == ListMode::Silhouettes ? ListMode::Words : mode;
  look.groupMode = IsGroupMode();
  std::vector<ListEntry> laid;
  LayOutEntries(book.Records(), look, measure, &LookUpInterfaceText, laid);
  std::u16string spoken;
  for (const ListEntry& entry : laid) {
    // Empty texts are skipped too, such as clue entries when the "audio" string is missing.
    if (!entry.record || entry.record->found || entry.text[0] == 0) continue;
    if (!spoken.empty()) spoken += u"\n";
    spoken += entry.text;
  }
  return spoken;
}

void ListLevel::OnMouseDown(int x, int y) {
  Screen::OnMouseDown(x, y);
  // A click at y 640 still belongs to the scene; from 641 on it can play a clue but never counts
  // as a miss.
  if (y > kToolbarTop) {
    if (mode == ListMode::AudioClues && (!sidebar || sidebar->CurrentTab() == 0)) PlayClue(x, y);
    return;
  }
  if (sidebar && sidebar->IsOnTab(x, y)) return;
  SceneObject* hit = currentScene ? currentScene->ItemAt(x, y) : nullptr;
  if (hit && hit->typeCode == kTypeITEM && TryFind(*static_cast<ItemObject*>(hit))) return;
  Miss();
}

void ListLevel::PlayClue(int x, int y) {
  const ListEntry* entry = EntryAt(Entries(), x, y);
  if (!entry) return;
  const ItemObject* first = entry->record->objects[0];
  if (!first || !first->IsVisible()) return;
  char16_t path[512];
  FormatString(path, u"sounds\\clues\\%s.wav", first->caption);
  // Noted before the file check, so a clue whose sound is missing still counts as heard.
  clueWords.Heard(first);
  if (!ArchiveFileExists(path) && !reportedMissingClue) {
    reportedMissingClue = true;
    LogMessage("Level %s: the clue sound %s is missing (later missing clues are not reported)",
               ToUtf8(name).c_str(), ToUtf8(path).c_str());
  }
  PlaySound(path);
}

// Walks the records in list order. Found records are searched too but use no slot, so with 15
// slots the search stops at the 16th open record.
bool ListLevel::TryFind(ItemObject& object) {
  if (object.foundStage != 0) return false;
  if (std::find(quietFinds.begin(), quietFinds.end(), &object) != quietFinds.end()) return false;
  int open = 0;
  for (const auto& record : book.Records()) {
    if (!record->found && ++open > visibleSlots) break;
    for (int i = 0; i < record->objectCount; ++i) {
      if (record->objects[i] != &object) continue;
      if (!object.needsTool) {
        PlayMatchSound();
        Found(*record, object, object.clickCommand);
        return true;
      }
      char16_t command[512];
      // The search then runs out and returns false, so OnMouseDown counts a miss and the tool is
      // kept.
      if (!object.GetClickCommand(command, 512, 1)) continue;  // no "use" that holds
      if (sidebar) sidebar->TakeTool();
      if (ContainsNoCase(command, u"nomatch")) {
        RunLine(command);
        Miss();
        // Returning false here would make OnMouseDown call Miss a second time.
        return true;
      }
      Found(*record, object, command);
      return true;
    }
  }
  return false;
}

// The book is updated before CheckLevelDone counts the open records, and the item's own command
// runs before any completion event.
void ListLevel::Found(ItemRecord& record, ItemObject& object, const char16_t* command) {
  if (ContainsNoCase(command, u"noflash"))
    quietFinds.push_back(&object);
  else
    object.StartFoundAnimation();
  const bool completed = book.CountFound(record);
  book.MarkFound(object, completed);
  if (command[0] != 0) RunLine(command);
  CheckLevelDone(false);
  misses.Reset();
  StopHint();
}

// `forced` skips both the open count and the pause; it is used when a finished level is entered
// again.
void ListLevel::CheckLevelDone(bool forced) {
  if (!forced && book.CountOpen(currentGroup) > 0) return;
  book.ForgetProgress();
  // This is the tag Start looks at first, so the next visit takes the finished path.
  if (tagStore) tagStore->SetTag(name, 0);
  if (!forced && eventManager && !eventManager->IsBusy()) RunLine(u"wait 1.5");
  RunLine(u"waitfortalk");
  char16_t line[512];
  LookUpEvent(line, name);
  RunLine(line);
  levelDone = true;
  itemFading.StartVanishing();
  PlaySound(u"sounds\\level.wav");
}

// Passes the same slot limit that TryFind applies, so hints and clicks work from the same part of
// the list.
ItemObject* ListLevel::ChooseHintTarget() const {
  return book.ChooseHintTargetAmong(currentGroup, visibleSlots);
}

void ListLevel::Draw() {
  Screen::Draw();
  if (sidebar && sidebar->CurrentTab() != 0) return;
  if (mode == ListMode::Silhouettes) {
    PlaceSilhouettes(book.Records(), toolbar.DrawOffset(), visibleSlots, silhouettes);
    // Clipped only while the toolbar is at rest, because the clip rectangle is fixed and does not
    // follow the toolbar's offset.
    DrawSilhouettes(silhouettes, !toolbar.IsMoving(), viewport);
  } else if (interfaceManager) {
    DrawWordList(Entries(), interfaceManager->fontList, IsGroupMode());
  }
}

namespace {

void MakeLevel(ListMode mode, const ScreenWords& words) {
  if (words.word[2][0] == 0)
    LogMessage("List level '%s' names no count: only its always-chosen items are listed",
               ToUtf8(words.word[1]).c_str());
  auto* level = new ListLevel(mode);
  level->Start(words.word[1], ParseInteger(words.word[2]), ParseInteger(words.word[3]));
}

}  // namespace

void MakeWordLevel(const ScreenWords& words) { MakeLevel(ListMode::Words, words); }
void MakeSilhouetteLevel(const ScreenWords& words) { MakeLevel(ListMode::Silhouettes, words); }
void MakeClueLevel(const ScreenWords& words) { MakeLevel(ListMode::AudioClues, words); }
