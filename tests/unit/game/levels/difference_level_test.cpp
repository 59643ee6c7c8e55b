// The difference level: choosing the differences, the mirrored click, misses and the penalty,
// leaving and coming back, completion, hints.
#include "game/levels/difference_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level_fixture.h"
#include "ui/boxes/box_manager.h"
#include "unit/ui/text_bytes.h"

namespace {

class DifferenceLevelTest : public LevelTest {
 protected:
  // A row of `count` items of group 0 across the right photo, 40 pixels apart.
  void AddRow(int count) {
    static const char16_t* names[] = {u"r0", u"r1", u"r2", u"r3", u"r4",
                                      u"r5", u"r6", u"r7", u"r8", u"r9"};
    for (int i = 0; i < count; ++i) AddItem({names[i], {520 + 40 * i, 100, 550 + 40 * i, 130}});
  }
  DifferenceLevel& Start(int count, const char16_t* name = u"lvl") {
    auto* level = new DifferenceLevel();
    level->Start(name, count);
    return *level;
  }
  // Clicks at (x, y) with the mouse there, as the interface manager does.
  void Click(DifferenceLevel& level, int x, int y) {
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    level.OnMouseDown(x, y);
  }
  // Finds every open record of the level by clicking its object.
  void FindAll(DifferenceLevel& level) {
    for (const auto& record : level.Book().Records())
      if (!record->found) {
        const HitRect& r = record->objects[0]->hitRect;
        Click(level, r.left + 1, r.top + 1);
      }
  }
  static std::vector<std::string> Files(const DifferenceLevel& level) {
    std::vector<std::string> files;
    for (const auto& record : level.Book().Records()) {
      char16_t file[256];
      FileNameOf(file, record->objects[0]->name);
      files.push_back(ToUtf8(file));
    }
    return files;
  }
};

TEST_F(DifferenceLevelTest, AlwaysChosenItemsOfTheGroupComeFirstThenRandomOnesOfGroupZero) {
  AddItem({u"other_group_always", {0, 0, 10, 10}, 1, 1});
  AddItem({u"always1", {10, 0, 20, 10}, 0, 1});
  AddItem({u"group2", {20, 0, 30, 10}, 2, 0});
  AddItem({u"hidden", {30, 0, 40, 10}, 0, 0, false});
  AddItem({u"always2", {40, 0, 50, 10}, 0, 1});
  AddRow(5);
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    SeedRandom(seed);
    tags->ClearAll();
    DifferenceLevel& level = Start(5);
    const auto files = Files(level);
    ASSERT_EQ(files.size(), 5u) << seed;
    EXPECT_EQ(files[0], "always1.png");
    EXPECT_EQ(files[1], "always2.png");
    for (size_t i = 2; i < files.size(); ++i) EXPECT_EQ(files[i][0], 'r') << files[i];
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), 5u);  // no repeats
    EXPECT_EQ(State(u"lvl_item0"), "always1.png");
    EXPECT_EQ(State(u"lvl_item4"), files[4]);
    EXPECT_EQ(tags->GetTag(u"lvl_started"), 0);
    DeleteCurrentScreen();
  }
  // Asking for more than the scene offers gives every eligible item: 2 always + 5 of the row.
  tags->ClearAll();
  EXPECT_EQ(Start(20).Book().Records().size(), 7u);
}

TEST_F(DifferenceLevelTest, AClickIsTriedWhereItFallsThenInTheOtherPhotoAboveTheTabs) {
  struct Case {
    int x, y;
    const char* found;  // the item found, or "" for none
    int misses;         // misses in a row afterwards (timed mode)
  } cases[] = {
      {612, 300, "a.png", 0},  // directly
      {100, 300, "a.png", 0},  // on the left photo: tried again at (612, 300)
      {612, 620, "b.png", 0},  // directly, in the strip above the toolbar
      {100, 620, "", 1},       // at y 620 there is no mirror: a miss
      {100, 641, "", 0},       // on the toolbar: nothing, not even a miss
  };
  tags->SetTag(u"timed_mode", 1);
  for (const Case& c : cases) {
    delete scene.objects;
    scene.objects = new SceneObjectList;
    AddItem({u"a", {600, 290, 630, 310}});
    AddItem({u"b", {600, 610, 630, 630}});
    tags->RemoveStatesContaining(u"lvl");
    tags->RemoveTagsContaining(u"lvl");
    DifferenceLevel& level = Start(2);
    Click(level, c.x, c.y);
    std::string found;
    for (const auto& record : level.Book().Records())
      if (record->found) {
        char16_t file[256];
        FileNameOf(file, record->objects[0]->name);
        found = ToUtf8(file);
      }
    EXPECT_EQ(found, c.found) << c.x << "," << c.y;
    EXPECT_EQ(level.Misses().Count(), c.misses) << c.x << "," << c.y;
    DeleteCurrentScreen();
  }
}

TEST_F(DifferenceLevelTest, ThreeMissesInARowInTimedModeCostAPenaltyAndOpenTheMissBox) {
  BoxManager boxes;
  AddRow(3);
  tags->SetTag(u"timed_mode", 1);
  DifferenceLevel& level = Start(3);
  const HitRect first = level.Book().Records()[0]->objects[0]->hitRect;
  auto miss = [&] { Click(level, 300, 500); };
  // Two misses, a find, two misses: the find started the count again.
  miss();
  miss();
  Click(level, first.left + 1, first.top + 1);
  miss();
  miss();
  EXPECT_EQ(level.clock.penaltySeconds, 0.0f);
  EXPECT_EQ(boxes.current, nullptr);
  miss();  // the third in a row
  EXPECT_EQ(level.clock.penaltySeconds, 3.0f);
  ASSERT_NE(boxes.current, nullptr);
  EXPECT_EQ(boxes.current->type, 11);
  EXPECT_EQ(level.Misses().Count(), 0);
  // Relaxed mode: misses only sound.
  tags->SetTag(u"timed_mode", 0);
  level.clock.penaltySeconds = 0;
  for (int i = 0; i < 4; ++i) miss();
  EXPECT_EQ(level.clock.penaltySeconds, 0.0f);
}

TEST_F(DifferenceLevelTest, LeavingAndComingBackRestoresTheListWithItsFoundMarks) {
  AddRow(10);
  DifferenceLevel& level = Start(7);
  const auto chosen = Files(level);
  for (int i : {0, 3, 5}) {
    const HitRect& r = level.Book().Records()[i]->objects[0]->hitRect;
    Click(level, r.left + 1, r.top + 1);
  }
  DeleteCurrentScreen();
  for (int n = 1; SceneObject* object = scene.FindObjectOfType(n, kTypeITEM); ++n)
    object->shown = 1;  // as a freshly entered scene shows them
  DifferenceLevel& again = Start(7);
  EXPECT_EQ(Files(again), chosen);
  int found = 0;
  for (size_t i = 0; i < again.Book().Records().size(); ++i) {
    const ItemRecord& record = *again.Book().Records()[i];
    const bool shouldBeFound = i == 0 || i == 3 || i == 5;
    EXPECT_EQ(record.found != 0, shouldBeFound) << i;
    EXPECT_EQ(record.objects[0]->shown == 0, shouldBeFound) << i;  // found ones hidden at once
    found += record.found;
  }
  EXPECT_EQ(found, 3);
  EXPECT_EQ(tags->GetTag(u"lvl_found"), 3);
}

TEST_F(DifferenceLevelTest, ARestoredItemMissingFromTheSceneEndsTheList) {
  AddRow(3);
  tags->SetTag(u"lvl_started", 0);
  tags->SetState(u"lvl_item0", u"r1.png*");
  tags->SetState(u"lvl_item1", u"gone.png");
  tags->SetState(u"lvl_item2", u"r2.png");
  LogLines log;
  DifferenceLevel& level = Start(3);
  EXPECT_EQ(Files(level), std::vector<std::string>{"r1.png"});
  EXPECT_TRUE(log.Contains("gone.png"));
}

// A damaged slot: the level's progress tag without item states, or with states that name no
// object of the scene. The level starts afresh (a full list that can be finished), logged
// once; the slot's other tags and states stay.
TEST_F(DifferenceLevelTest, ProgressWithoutUsableItemsStartsAfreshAndKeepsTheRest) {
  AddRow(5);
  const std::vector<std::vector<const char16_t*>> damages = {{}, {u"gone.png*", u"r1.png"}};
  for (const auto& states : damages) {
    tags->ClearAll();
    tags->SetTag(u"lvl_started", 0);
    tags->SetTag(u"lvl_found", 2);
    tags->SetTag(u"lvl_ring_orchid", 1);
    tags->SetState(u"last_location1", u"lvl");
    for (size_t i = 0; i < states.size(); ++i) {
      char16_t name[32];
      FormatString(name, u"lvl_item%d", static_cast<int>(i));
      tags->SetState(name, states[i]);
    }
    LogLines log;
    DifferenceLevel& level = Start(3);
    EXPECT_EQ(level.Book().Records().size(), 3u);
    EXPECT_EQ(log.Count("starts afresh"), 1);
    EXPECT_EQ(State(u"lvl_item0"), Files(level)[0]);
    EXPECT_EQ(State(u"lvl_item2"), Files(level)[2]);
    EXPECT_EQ(tags->GetTag(u"lvl_found"), -1);
    EXPECT_EQ(tags->GetTag(u"lvl_started"), 0);
    EXPECT_EQ(tags->GetTag(u"lvl_ring_orchid"), 1);
    EXPECT_EQ(State(u"last_location1"), "lvl");
    FindAll(level);
    EXPECT_EQ(level.IsLevelDone(), 1);
    DeleteCurrentScreen();
    events->ClearQueue();
    for (int n = 1; SceneObject* object = scene.FindObjectOfType(n, kTypeITEM); ++n) {
      object->shown = 1;  // the scene entered afresh, its finds over
      static_cast<ItemObject*>(object)->foundStage = 0;
    }
  }
}

TEST_F(DifferenceLevelTest, CompletionQueuesThePauseTheWaitForTalkAndTheEvent) {
  UseArchive("text",
             {{u"text\\events.txt", Utf16File(u"lvl\t.\t.\t\"tag done 1, scene ward\"\n")}});
  AddRow(2);
  DifferenceLevel& level = Start(2);
  FindAll(level);
  EXPECT_EQ(level.IsLevelDone(), 1);
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{"wait 1.5", "waitfortalk", "tag done", "scene ward"}));
  // The level's progress is forgotten; only the tag that says it is done stays.
  EXPECT_EQ(tags->GetTag(u"lvl"), 0);
  EXPECT_EQ(tags->GetTag(u"lvl_started"), -1);
  EXPECT_EQ(State(u"lvl_item0"), "(none)");
  // Entering a finished level completes it again at once, without the pause.
  DeleteCurrentScreen();
  events->ClearQueue();
  DifferenceLevel& again = Start(2);
  EXPECT_EQ(again.IsLevelDone(), 1);
  EXPECT_TRUE(again.Book().Records().empty());
  EXPECT_EQ(Queued(), (std::vector<std::string>{"waitfortalk", "tag done", "scene ward"}));
}

TEST_F(DifferenceLevelTest, AHintPointsAtAVisibleItemStillToFind) {
  AddRow(4);
  DifferenceLevel& level = Start(4);
  const auto& records = level.Book().Records();
  Click(level, records[0]->objects[0]->hitRect.left + 1, 101);  // found
  records[2]->objects[0]->shown = 0;                            // open but not visible
  std::set<ItemObject*> targets;
  for (uint32_t seed = 1; seed < 40; ++seed) {
    SeedRandom(seed);
    level.OnAction(u"hint", u"", u"");
    ASSERT_NE(level.HintTarget(), nullptr);
    targets.insert(level.HintTarget());
    EXPECT_EQ(level.hints.hintStatus, HintStatus::kDraining);
  }
  EXPECT_EQ(targets, (std::set<ItemObject*>{records[1]->objects[0], records[3]->objects[0]}));
  // Nothing left to find: no target, but the meter still drains.
  FindAll(level);
  level.hints.hintStatus = HintStatus::kReady;
  level.OnAction(u"hint", u"", u"");
  EXPECT_EQ(level.HintTarget(), nullptr);
  EXPECT_EQ(level.hints.hintStatus, HintStatus::kDraining);
}

TEST_F(DifferenceLevelTest, ResetChoosesAFreshListAndKeepsTheHintMeter) {
  AddRow(6);
  DifferenceLevel& level = Start(3);
  const HitRect& r = level.Book().Records()[0]->objects[0]->hitRect;
  Click(level, r.left + 1, r.top + 1);
  level.hints.hintMeter = 40;
  level.clock.clockSeconds = 100;
  level.OnAction(u"reset", u"", u"");
  EXPECT_EQ(level.Book().Records().size(), 3u);
  EXPECT_EQ(level.Book().CountNotFound(), 3);
  EXPECT_EQ(tags->GetTag(u"lvl_found"), -1);
  EXPECT_EQ(tags->GetTag(u"lvl_started"), 0);
  EXPECT_EQ(level.hints.hintMeter, 40.0f);
  EXPECT_EQ(level.clock.clockSeconds, 600);
}

}  // namespace
