// The list level: choosing and merging items, the entries in play, tools, clue clicks,
// silhouettes, group mode, leaving and coming back, completion and bad input.
#include "game/levels/list_level.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/sound_system.h"
#include "base/player_options.h"
#include "level_fixture.h"
#include "script/script_bindings.h"
#include "support/fake_hud.h"
#include "ui/interface_manager.h"
#include "unit/audio/wave_builder.h"

namespace {

// Drives a list level through clicks, actions and updates over a small scene, then checks its
// records, entries, misses, tags and queued commands. Items are added before Start, which chooses
// from the scene or restores the list saved in the tag store. Scene clicks aim at an item's hit
// rectangle, while strip clicks need an Update first so that the toolbar has slid in. One fake
// sidebar serves as the sidebar, as the tool selection and, through this pointer, as what the
// "use" condition reads.
FakeSidebar* toolSidebar = nullptr;

// Bound as a plain function, so it has no fixture to ask and reads the global pointer. With
// "stetho" in hand "use stetho" holds; with an empty hand no "use" condition does.
bool UseCondition(const char16_t* tool, const char16_t*) {
  return toolSidebar && !toolSidebar->tool.empty() && EqualsNoCase(toolSidebar->tool.c_str(), tool);
}

// Every text is 8 pixels a unit wide and 12 high.
void FixedMeasure(int, const char16_t* text, int* width, int* height) {
  *width = 8 * WideLength(text);
  *height = 12;
}

class ListLevelTest : public LevelTest {
 protected:
  // The waves are only collected here. The archive and the mixer wait for StartSound, so a test
  // that does not call it runs without sound. Kettle is the only item given a clue wave, which
  // lets a test use any other clue as a missing one.
  void SetUp() override {
    LevelTest::SetUp();
    toolSidebar = &bar;
    sidebar = &bar;
    toolSelection = &bar;
    BindCondition(u"use", &UseCondition);
    auto wave = wavetest::ConstantWave(1, 22050, 16, 2.0, 8000);
    sounds.push_back({u"sounds\\match1.wav", wave});
    sounds.push_back({u"sounds\\miss.wav", wave});
    sounds.push_back({u"sounds\\clues\\Kettle.wav", wave});
  }
  void TearDown() override {
    // The level must end while the sound system and the sidebar still exist. The base class
    // deletes the screen too, but only after both would be gone.
    DeleteCurrentScreen();
    audio.reset();
    sidebar = nullptr;
    toolSelection = nullptr;
    toolSidebar = nullptr;
    LevelTest::TearDown();
  }
  // Opens the sound archive (and any other archive given before) and a software mixer.
  void StartSound() {
    UseArchive("sounds", sounds);
    audio = std::make_unique<SoundSystem>();
    ASSERT_EQ(audio->InitDirectSound(AudioBackend::Software), 0);
  }
  // The flag is what allows objects with equal captions to merge into one record; items made with
  // AddNamed go without it.
  ItemObject* AddShared(const char16_t* file, const char16_t* caption, HitRect rect) {
    ItemObject* item = AddItem({file, rect});
    item->sharesCaption = 1;
    CopyWide(item->caption, 256, caption);
    return item;
  }
  ItemObject* AddNamed(const char16_t* file, const char16_t* caption, HitRect rect) {
    ItemObject* item = AddItem({file, rect});
    CopyWide(item->caption, 256, caption);
    return item;
  }
  // The measure is set before Start so that anything laid out there already has the fixed text
  // sizes. The level is not deleted by its caller: DeleteCurrentScreen ends it, which is also how
  // tests leave a level before starting another.
  ListLevel& Start(int count, ListMode mode = ListMode::Words, int groups = 0) {
    auto* level = new ListLevel(mode);
    level->UseMeasure(&FixedMeasure);
    level->Start(u"lvl", count, groups);
    return *level;
  }
  // Keeps the global mouse position in step with the coordinates passed to the handler, so both
  // sources agree on where the click was.
  void Click(ListLevel& level, int x, int y) {
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    level.OnMouseDown(x, y);
  }
  // One pixel inside the top left corner: a rectangle starting at 10, 10 is clicked at 11, 11.
  void ClickOn(ListLevel& level, const ItemObject* item) {
    Click(level, item->hitRect.left + 1, item->hitRect.top + 1);
  }
  static std::vector<std::string> Texts(ListLevel& level) {
    std::vector<std::string> texts;
    for (const ListEntry& entry : level.Entries()) texts.push_back(ToUtf8(entry.text));
    return texts;
  }

  FakeSidebar bar;
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> sounds;
  std::unique_ptr<SoundSystem> audio;
};

TEST_F(ListLevelTest, ObjectsSharingACaptionAreOneEntryCountedDownToTheSingular) {
  struct Case {
    const char* what;
    std::u16string labels;      // the word file, or empty for none
    const char16_t* interface;  // an interface string for the caption, or null
    const char* three;          // the entry with all three left
    const char* one;            // after two finds
  } cases[] = {
      {"labels", u"heading\nPill\tpill\tpills\n", nullptr, "3 pills", "pill"},
      {"caption with s", u"", nullptr, "3 Pills", "Pill"},
      {"interface plural", u"", u"key\ttext\talt\nPill\ttablets\t0\n", "3 tablets", "Pill"},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::u16string, std::vector<uint8_t>>> scenes;
    if (!c.labels.empty())
      scenes.push_back({u"scenes\\lvl.txt", Utf16File(c.labels)});
    else
      scenes.push_back({u"scenes\\other.txt", Utf16File(u"x\n")});
    UseArchive("scenes", scenes);
    std::unique_ptr<InterfaceManager> strings;
    if (c.interface) {
      UseArchive("text", {{u"text\\interface.txt", Utf16File(c.interface)}});
      strings = std::make_unique<InterfaceManager>(true);
    }
    delete scene.objects;
    scene.objects = new SceneObjectList;
    // The case before left its progress in the tags. Without this, Start would restore that list
    // instead of choosing from the new objects.
    tags->ClearAll();
    ItemObject* pills[3] = {};
    pills[0] = AddShared(u"pill1", u"Pill", {10, 10, 20, 20});
    pills[0]->alwaysChosen = 1;  // heads its record: the entry shows its caption
    AddNamed(u"cup", u"Cup", {30, 10, 40, 20});
    pills[1] = AddShared(u"pill2", u"pill", {50, 10, 60, 20});
    pills[2] = AddShared(u"pill3", u"PILL", {70, 10, 80, 20});
    // The count is in entries, not objects: four objects give two records, the pills merging
    // although their captions differ in case.
    ListLevel& level = Start(2);
    ASSERT_EQ(level.Book().Records().size(), 2u) << c.what;
    const ItemRecord* pillRecord = nullptr;
    for (const auto& record : level.Book().Records())
      if (record->objectCount == 3) pillRecord = record.get();
    ASSERT_NE(pillRecord, nullptr) << c.what;
    auto pillText = [&] {
      for (const ListEntry& entry : level.Entries())
        if (entry.record == pillRecord) return ToUtf8(entry.text);
      return std::string("(none)");
    };
    EXPECT_EQ(pillText(), c.three) << c.what;
    ClickOn(level, pills[0]);
    // Adding 1 to the pointer skips the leading digit, so "3 pills" becomes " pills" and the
    // expected text "2 pills".
    EXPECT_EQ(pillText(), std::string("2") + (c.three + 1)) << c.what;
    ClickOn(level, pills[2]);
    // The last one left is shown without a number and in the singular. Where only the interface
    // gives a plural, "3 tablets" therefore ends as the caption "Pill".
    EXPECT_EQ(pillText(), c.one) << c.what;
    // Two of three objects are found, but the record counts as found only with its last one.
    EXPECT_EQ(pillRecord->found, 0) << c.what;
    ClickOn(level, pills[1]);
    EXPECT_EQ(pillRecord->found, 1) << c.what;
    // The level goes first, while the interface strings it was started with still exist.
    DeleteCurrentScreen();
    strings.reset();
  }
}

TEST_F(ListLevelTest, ARecordHoldsElevenObjectsTheTwelfthStartsAnotherEntry) {
  const char16_t* files[] = {u"p0", u"p1", u"p2", u"p3", u"p4",  u"p5",
                             u"p6", u"p7", u"p8", u"p9", u"p10", u"p11"};
  // Rectangles 8 wide at steps of 10 do not overlap. Asking for five entries leaves room for a
  // third record, so the two that result come from the limit per record and not from the count.
  for (int i = 0; i < 12; ++i) AddShared(files[i], u"Pill", {10 * i, 0, 10 * i + 8, 8});
  ListLevel& level = Start(5);
  ASSERT_EQ(level.Book().Records().size(), 2u);
  // A multiset, because the order in which the two records stand is not part of the rule.
  std::multiset<int> counts;
  for (const auto& record : level.Book().Records()) counts.insert(record->objectCount);
  EXPECT_EQ(counts, (std::multiset<int>{11, 1}));
  EXPECT_EQ(level.Book().ItemIndex(), 12);  // one state per object
}

TEST_F(ListLevelTest, OnlyTheFirstFifteenOpenEntriesCanBeFound) {
  std::vector<ItemObject*> items;
  for (int i = 0; i < 16; ++i) {
    char16_t file[16];
    FormatString(file, u"i%d", i);
    ItemObject* item = AddItem({file, {20 * i, 100, 20 * i + 10, 110}});
    item->alwaysChosen = 1;  // in scene order
    items.push_back(item);
  }
  // Only in timed mode do misses in a row build up to a penalty.
  tags->SetTag(u"timed_mode", 1);
  ListLevel& level = Start(16);
  ASSERT_EQ(level.Book().Records().size(), 16u);
  ClickOn(level, items[15]);
  // Records keep their index whether or not they are in play, so index 15 stays the sixteenth item
  // throughout.
  EXPECT_EQ(level.Book().Records()[15]->found, 0);
  EXPECT_EQ(level.Misses().Count(), 1);  // the 16th is not in play: a miss
  // This find leaves fifteen open entries, which brings the sixteenth item into play. The same
  // click that missed before now finds it and sets the miss count back to 0.
  ClickOn(level, items[3]);
  EXPECT_EQ(level.Book().Records()[3]->found, 1);
  ClickOn(level, items[15]);
  EXPECT_EQ(level.Book().Records()[15]->found, 1);
  EXPECT_EQ(level.Misses().Count(), 0);
}

TEST_F(ListLevelTest, SilhouettesKeepObjectsSharingACaptionApartAndNeedTheirFlag) {
  AddShared(u"pill1", u"Pill", {10, 10, 20, 20});
  AddShared(u"pill2", u"Pill", {30, 10, 40, 20});
  AddShared(u"pill3", u"Pill", {50, 10, 60, 20});
  ItemObject* flat = AddNamed(u"flat", u"Note", {70, 10, 80, 20});
  // Without a silhouette the object cannot be listed, so asking for six entries yields only the
  // three pills, each in a record of its own despite the shared caption.
  flat->hasSilhouette = 0;
  ListLevel& level = Start(6, ListMode::Silhouettes);
  EXPECT_EQ(level.VisibleSlots(), 6);
  ASSERT_EQ(level.Book().Records().size(), 3u);
  for (const auto& record : level.Book().Records()) {
    EXPECT_EQ(record->objectCount, 1);
    EXPECT_NE(record->objects[0], flat);
  }
}

TEST_F(ListLevelTest, ARandomPassWithNoSuitableItemEndsWithOneLogLine) {
  AddNamed(u"a", u"A", {10, 10, 20, 20});
  AddNamed(u"b", u"B", {30, 10, 40, 20})->group = 2;
  LogLines log;
  // Five entries are wanted and none can be filled, so the choice has to give up, and report it
  // once instead of once per attempt.
  ListLevel& level = Start(5, ListMode::AudioClues);  // no item has a clue
  EXPECT_TRUE(level.Book().Records().empty());
  int lines = 0;
  for (const std::string& line : log.lines)
    lines += line.find("suit the audio-clue") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // No interface manager exists in this test, so the string that words the clue entries cannot be
  // found.
  EXPECT_TRUE(log.Contains("\"audio\" is missing"));
}

TEST_F(ListLevelTest, ANeedsToolItemIsFoundOnlyWithTheRightTool) {
  StartSound();
  ItemObject* heart = AddNamed(u"heart", u"Heartbeat", {100, 100, 140, 140});
  heart->needsTool = 1;
  // Both variants depend on the tool in hand. What tells them apart is "nomatch" in the second
  // command: it answers a wrong tool and does not count as a find.
  heart->AddCommandVariant(u"use stetho", u"tag heard 1");
  heart->AddCommandVariant(u"use thermo", u"tag nomatch_thermo 1");
  CopyWide(heart->clickCommand, 512, u"tag clicked 1");
  tags->SetTag(u"timed_mode", 1);
  ListLevel& level = Start(1);
  ASSERT_EQ(level.Book().Records().size(), 1u);
  const ItemRecord& record = *level.Book().Records()[0];

  // No tool: the item does not match; a miss.
  ClickOn(level, heart);
  EXPECT_EQ(record.foundCount, 0);
  EXPECT_EQ(level.Misses().Count(), 1);
  // -1 is the value of a tag that is not set.
  EXPECT_EQ(tags->GetTag(u"clicked"), -1);

  // The wrong tool: its "nomatch" command runs, the tool is used up, a miss.
  bar.tool = u"thermo";
  ClickOn(level, heart);
  EXPECT_EQ(record.foundCount, 0);
  EXPECT_EQ(level.Misses().Count(), 2);
  EXPECT_EQ(bar.takes, 1);
  EXPECT_TRUE(bar.tool.empty());
  // Queued reports the keyword and the first parameter only, so the trailing 1 of the command does
  // not appear.
  EXPECT_EQ(Queued(), std::vector<std::string>{"tag nomatch_thermo"});
  events->ClearQueue();

  // The right tool: found with the tool's command, without the match sound.
  bar.tool = u"stetho";
  // Two misses in a row stand at this point. The find clears them, where a third miss would have
  // brought the penalty.
  ClickOn(level, heart);
  EXPECT_EQ(record.found, 1);
  EXPECT_EQ(level.Misses().Count(), 0);
  EXPECT_EQ(bar.takes, 2);
  // The mixer is running, so silence here means that the sound was not started, not that it could
  // not play.
  EXPECT_FALSE(audio->IsSoundPlaying(u"match1"));
  EXPECT_NE(heart->foundStage, 0);
  const auto queued = Queued();
  // Searched for instead of compared as a whole, because this find also completes the level and
  // the queue may hold more than the tool's command.
  EXPECT_NE(std::find(queued.begin(), queued.end(), "tag heard"), queued.end());
}

// A hint on an item that needs a tool marks that tool in the sidebar as well; a hint on an
// ordinary item marks none. A "nomatch" variant for any tool but the right one (or none)
// answers a click without a tool too, and the click is still a miss.
TEST_F(ListLevelTest, AHintOnANeedsToolItemMarksItsTool) {
  StartSound();
  ItemObject* heart = AddNamed(u"heart", u"Heartbeat", {100, 100, 140, 140});
  heart->needsTool = 1;
  heart->alwaysChosen = 1;
  heart->AddCommandVariant(u"use stetho", u"tag heard 1");
  heart->AddCommandVariant(u"!use stetho", u"tag nomatch_heart 1");
  ItemObject* cup = AddNamed(u"cup", u"Cup", {10, 10, 30, 30});
  cup->alwaysChosen = 1;
  tags->SetTag(u"timed_mode", 1);
  ListLevel& level = Start(2);
  std::set<std::u16string> marks;
  for (uint32_t seed = 1; seed < 20; ++seed) {
    SeedRandom(seed);
    // A marker no tool is named by: if it is still there after the hint, the sidebar was not asked
    // to mark anything.
    bar.marked = u"-";
    level.OnAction(u"hint", u"", u"");
    ASSERT_NE(level.HintTarget(), nullptr);
    if (level.HintTarget() == heart)
      EXPECT_EQ(bar.marked, u"stetho");
    else
      EXPECT_EQ(bar.marked, u"-");
    marks.insert(bar.marked);
  }
  // Guards the loop above: both "stetho" and the untouched "-" must have come up over the 19
  // seeds, or one branch would have gone unchecked.
  EXPECT_EQ(marks.size(), 2u);  // both were hinted

  ClickOn(level, heart);  // no tool
  EXPECT_EQ(level.Misses().Count(), 1);
  // With an empty hand "!use stetho" holds, so this variant answers the click, unlike "use thermo"
  // in the test before, which needs that tool in hand.
  EXPECT_EQ(Queued(), std::vector<std::string>{"tag nomatch_heart"});
  EXPECT_EQ(level.Book().CountNotFound(), 2);
}

TEST_F(ListLevelTest, AnOrdinaryFindPlaysTheMatchSoundAndNoflashSkipsTheAnimation) {
  StartSound();
  ItemObject* cup = AddNamed(u"cup", u"Cup", {10, 10, 30, 30});
  ItemObject* note = AddNamed(u"note", u"Note", {50, 10, 70, 30});
  // "noflash" stands first in the click command and suppresses the found animation; the item still
  // counts as found.
  CopyWide(note->clickCommand, 512, u"noflash, hide note");
  ListLevel& level = Start(2);
  ClickOn(level, cup);
  EXPECT_TRUE(audio->IsSoundPlaying(u"match1"));
  EXPECT_NE(cup->foundStage, 0);
  ClickOn(level, note);
  EXPECT_EQ(note->foundStage, 0);
  EXPECT_EQ(level.Book().CountNotFound(), 0);
  EXPECT_EQ(State(u"lvl_item0"), "(none)");  // completed: the progress is forgotten
  // A value of 0 marks the level as finished, and a later Start goes by it.
  EXPECT_EQ(tags->GetTag(u"lvl"), 0);
}

TEST_F(ListLevelTest, AClueClickOnTheStripPlaysTheClueAndIsNeverAMiss) {
  StartSound();
  UseArchive("text",
             {{u"text\\interface.txt", Utf16File(u"key\ttext\talt\naudio\t\"Clue %d\"\t0\n")}});
  InterfaceManager strings(true);
  ItemObject* kettle = AddNamed(u"kettle", u"Kettle", {10, 10, 30, 30});
  kettle->hasAudioClue = 1;
  ItemObject* lamp = AddNamed(u"lamp", u"Lamp", {50, 10, 70, 30});
  lamp->hasAudioClue = 1;
  tags->SetTag(u"timed_mode", 1);
  LogLines log;
  ListLevel& level = Start(2, ListMode::AudioClues);
  level.Update(1.0f);  // the toolbar has slid in
  EXPECT_EQ(level.VisibleSlots(), 10);
  const auto& entries = level.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(ToUtf8(entries[0].text), "Clue 1");
  EXPECT_EQ(entries[1].cell.top, 674);  // the second row of the first column
  // Two columns of 330 share the strip from 220 to 880, the first ending at 550.
  EXPECT_EQ(entries[0].cell.right - entries[0].cell.left, 330);
  // Neither item is marked as always chosen, so their order depends on the random choice and has
  // to be looked up.
  const int kettleEntry = entries[0].record->objects[0] == kettle ? 0 : 1;
  // The boxes are copied, so the clicks below do not depend on the entry list staying as it is.
  const TextRect box = entries[kettleEntry].box;
  const TextRect lampBox = entries[1 - kettleEntry].box;
  // Four clicks, since three misses in a row would already bring a penalty in timed mode.
  for (int i = 0; i < 4; ++i) Click(level, box.left + 2, box.top + 2);
  EXPECT_TRUE(audio->IsSoundPlaying(u"clues\\kettle"));
  Click(level, lampBox.left + 2, lampBox.top + 2);  // its clue sound is missing
  // x 600 lies in the second column, which is empty because both entries stand in the first.
  Click(level, 600, 700);                           // beside every entry
  EXPECT_EQ(level.Misses().Count(), 0);
  EXPECT_EQ(level.clock.penaltySeconds, 0.0f);
  EXPECT_EQ(level.Book().CountNotFound(), 2);
  // Only the lamp's clue is missing: the kettle's is in the sound archive, where it plays from.
  int missing = 0;
  for (const std::string& line : log.lines) {
    if (line.find("clue sound") == std::string::npos) continue;
    ++missing;
    EXPECT_NE(line.find("Lamp"), std::string::npos) << line;
  }
  EXPECT_EQ(missing, 1);
}

// "Show spoken clues as text": an entry shows its clue's words once the clue has been played,
// and every entry at once while there is no sound; with the option off the list is as ever.
TEST_F(ListLevelTest, SpokenCluesShowAsTextWithTheOption) {
  const struct {
    const char* what;
    int option;
    bool sound;
    bool played;
    const char* kettle;  // the kettle's entry afterwards
    const char* lamp;    // the lamp's entry (never played)
  } cases[] = {
      {"option off", 0, true, true, "Clue 1", "Clue 2"},
      {"option off, no sound", 0, false, false, "Clue 1", "Clue 2"},
      {"not played yet", 1, true, false, "Clue 1", "Clue 2"},
      {"played", 1, true, true, "Clue 1: It whistles on the stove.", "Clue 2"},
      {"no sound", 1, false, false, "Clue 1: It whistles on the stove.",
       "Clue 2: It lights the desk."},
  };
  UseArchive("text",
             {{u"text\\interface.txt", Utf16File(u"key\ttext\talt\naudio\t\"Clue %d\"\t0\n"
                                                 u"spoken_Kettle\tIt whistles on the stove.\t0\n"
                                                 u"spoken_Lamp\tIt lights the desk.\t0\n")}});
  InterfaceManager strings(true);
  for (const auto& c : cases) {
    if (c.sound) StartSound();
    delete scene.objects;
    scene.objects = new SceneObjectList;
    tags->ClearAll();
    ItemObject* kettle = AddNamed(u"kettle", u"Kettle", {10, 10, 30, 30});
    kettle->hasAudioClue = 1;
    // Always chosen items come in scene order, which fixes the kettle as entry 0 and the lamp as
    // entry 1.
    kettle->alwaysChosen = 1;
    ItemObject* lamp = AddNamed(u"lamp", u"Lamp", {50, 10, 70, 30});
    lamp->hasAudioClue = 1;
    lamp->alwaysChosen = 1;
    showClueText = c.option;
    ListLevel& level = Start(2, ListMode::AudioClues);
    level.Update(1.0f);
    if (c.played) {
      const TextRect box = level.Entries()[0].box;
      Click(level, box.left + 2, box.top + 2);
    }
    const std::vector<std::string> texts = Texts(level);
    ASSERT_EQ(texts.size(), 2u) << c.what;
    EXPECT_EQ(texts[0], c.kettle) << c.what;
    EXPECT_EQ(texts[1], c.lamp) << c.what;
    const bool words = texts[0] != "Clue 1";
    // Once any entry shows its words, the list changes to one column for all: in the "played" case
    // the lamp still reads "Clue 2", yet its cell also reaches 880 instead of 550.
    EXPECT_EQ(level.Entries()[1].cell.right, words ? 880 : 550) << c.what;
    DeleteCurrentScreen();
    // The mixer must not survive into the next case, which may be one without sound. The level
    // that used it is already gone.
    audio.reset();
  }
  // The option is a global and would otherwise carry over into later tests.
  showClueText = 0;
}

TEST_F(ListLevelTest, GroupModeListsEveryGroupItemInSceneOrder) {
  AddNamed(u"random", u"Cup", {10, 10, 20, 20});
  ItemObject* a = AddShared(u"a", u"Pill", {30, 10, 40, 20});
  a->group = 1;
  ItemObject* b = AddShared(u"b", u"Pill", {50, 10, 60, 20});
  b->group = 1;
  // The random count is 0, so only items with a group are listed; the cup, in group 0, stays out.
  ListLevel& level = Start(0, ListMode::Words, 2);
  EXPECT_TRUE(level.IsGroupMode());
  EXPECT_EQ(level.Entries()[0].cell.top, 654 + 180);  // the toolbar slides in from hidden
  level.Update(1.0f);
  ASSERT_EQ(level.Book().Records().size(), 1u);
  EXPECT_EQ(level.Book().Records()[0]->objectCount, 2);
  const ListEntry& entry = level.Entries()[0];
  EXPECT_EQ(entry.cell.left, 220);
  // The single entry spans the full width of 660, not one 330 column.
  EXPECT_EQ(entry.cell.right, 880);
  EXPECT_EQ(entry.cell.bottom, 754);
  ClickOn(level, a);
  ClickOn(level, b);
  // Both pills belong to one record, so the level is done only after the second click.
  EXPECT_EQ(level.IsLevelDone(), 1);
}

TEST_F(ListLevelTest, ComingBackJoinsTheSavedObjectsOfACaptionAgain) {
  ItemObject* p1 = AddShared(u"pill1", u"Pill", {10, 10, 20, 20});
  AddShared(u"pill2", u"Pill", {30, 10, 40, 20});
  AddNamed(u"cup", u"Cup", {50, 10, 60, 20});
  ListLevel& level = Start(2);
  ASSERT_EQ(level.Book().Records().size(), 2u);
  ClickOn(level, p1);
  DeleteCurrentScreen();
  // Puts the objects back as a freshly entered scene has them. Otherwise p1 would still be hidden
  // from the first visit, and the last check would prove nothing about restoring.
  for (int n = 1; SceneObject* object = scene.FindObjectOfType(n, kTypeITEM); ++n) {
    object->shown = 1;
    static_cast<ItemObject*>(object)->foundStage = 0;
  }
  ListLevel& again = Start(2);
  ASSERT_EQ(again.Book().Records().size(), 2u);
  const ItemRecord* pills = nullptr;
  for (const auto& record : again.Book().Records())
    if (record->objectCount == 2) pills = record.get();
  ASSERT_NE(pills, nullptr);
  // The find made before leaving comes back with the record, which again joins both pills.
  EXPECT_EQ(pills->foundCount, 1);
  EXPECT_EQ(p1->shown, 0);
}

TEST_F(ListLevelTest, RestoringEndsAtAGoneObjectAndGroupModeDropsGroupZero) {
  AddShared(u"pill1", u"Pill", {10, 10, 20, 20})->group = 1;
  AddShared(u"pill2", u"Pill", {30, 10, 40, 20})->group = 1;
  AddNamed(u"cup", u"Cup", {50, 10, 60, 20});
  // The progress tag makes Start restore the item states below instead of choosing anew.
  tags->SetTag(u"lvl_started", 0);
  tags->SetState(u"lvl_item0", u"cup.png");
  // The trailing asterisk marks an object as found, which gives the found count of 1 below. The
  // next state names its partner, and the two join by caption.
  tags->SetState(u"lvl_item1", u"pill1.png*");
  tags->SetState(u"lvl_item2", u"pill2.png");
  tags->SetState(u"lvl_item3", u"gone.png");
  tags->SetState(u"lvl_item4", u"cup.png");
  LogLines log;
  ListLevel& level = Start(0, ListMode::Words, 1);
  ASSERT_EQ(level.Book().Records().size(), 1u);  // the cup's record (group 0) is dropped
  const ItemRecord& pills = *level.Book().Records()[0];
  EXPECT_EQ(pills.objectCount, 2);
  EXPECT_EQ(pills.foundCount, 1);
  EXPECT_TRUE(log.Contains("gone.png"));
}

TEST_F(ListLevelTest, AHintPointsOnlyAtEntriesInPlay) {
  std::vector<ItemObject*> items;
  for (int i = 0; i < 8; ++i) {
    char16_t file[16];
    FormatString(file, u"s%d", i);
    ItemObject* item = AddItem({file, {20 * i, 100, 20 * i + 10, 110}});
    item->alwaysChosen = 1;
    items.push_back(item);
  }
  ListLevel& level = Start(8, ListMode::Silhouettes);
  std::set<ItemObject*> targets;
  for (uint32_t seed = 1; seed < 60; ++seed) {
    SeedRandom(seed);
    level.OnAction(u"hint", u"", u"");
    ASSERT_NE(level.HintTarget(), nullptr);
    targets.insert(level.HintTarget());
  }
  // Silhouettes have six slots, so the targets over 59 seeds must be exactly the first six of
  // eight items: none missing and none from beyond the strip.
  EXPECT_EQ(targets, std::set<ItemObject*>(items.begin(), items.begin() + 6));
}

TEST_F(ListLevelTest, ResetChoosesAFreshListAndAFinishedLevelHidesItsItems) {
  // This line supplies the command to queue when the level "lvl" is finished.
  UseArchive("text", {{u"text\\events.txt", Utf16File(u"lvl\t.\t.\t\"tag done 1\"\n")}});
  ItemObject* cup = AddNamed(u"cup", u"Cup", {10, 10, 20, 20});
  AddNamed(u"pen", u"Pen", {30, 10, 40, 20});
  ListLevel& level = Start(2);
  ClickOn(level, cup);
  // An arbitrary level for the meter, to show that a reset leaves it as it was while the finds are
  // undone.
  level.hints.hintMeter = 30;
  level.OnAction(u"reset", u"", u"");
  EXPECT_EQ(level.Book().CountNotFound(), 2);
  EXPECT_EQ(level.hints.hintMeter, 30.0f);
  EXPECT_EQ(tags->GetTag(u"lvl_started"), 0);
  // Marks the level as finished by hand, so that the next Start takes the path of a level already
  // completed, although nothing is found in the fresh list.
  tags->SetTag(u"lvl", 0);
  DeleteCurrentScreen();
  // Removes what the first visit queued, so the last check sees only the commands of the second
  // Start.
  events->ClearQueue();
  ListLevel& done = Start(2);
  EXPECT_EQ(done.IsLevelDone(), 1);
  EXPECT_EQ(done.itemFading.itemFade, 255.0f);
  // The fade is at rest from the start, not under way.
  EXPECT_EQ(done.itemFading.itemFadeState, ItemFadeState::kStill);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"waitfortalk", "tag done"}));
}

}  // namespace
