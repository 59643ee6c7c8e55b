// The put-back level: missing items and their icons, picking up, dropping and returning,
// the strip's gap, hints, timed mode, leaving and coming back, completion, bad scenes.
#include "game/levels/put_back_level.h"

#include <gtest/gtest.h>

#include <set>

#include "level_fixture.h"
#include "scene/sprite_object.h"
#include "support/fake_hud.h"
#include "ui/boxes/box_manager.h"
#include "unit/ui/text_bytes.h"

namespace {

class PutBackLevelTest : public LevelTest {
 protected:
  void TearDown() override {
    sidebar = nullptr;
    LevelTest::TearDown();
  }
  // A sidebar that only knows which tab is up and where its hint button is, for the tests
  // that set `sidebar` to it.
  FakeSidebar bar;
  static constexpr const char16_t* kNames[] = {u"cup",  u"pen",  u"jug",  u"lamp", u"book",
                                               u"dish", u"vase", u"bell", u"comb", u"fan"};
  // `count` items along the top of the scene, each 60 pixels wide, with a click command and
  // an icon "item_<name>.png" named after its caption (unless `withIcons` is false).
  void AddItems(int count, bool withIcons = true) {
    for (int i = 0; i < count; ++i) {
      ItemObject* item = AddItem({kNames[i], {100 + 80 * i, 100, 160 + 80 * i, 160}});
      CopyWide(item->caption, 256, kNames[i]);
      FormatString(item->clickCommand, u"tag back_%s 1", kNames[i]);
      if (withIcons) AddIcon(kNames[i]);
    }
  }
  SceneObject* AddIcon(const char16_t* caption) {
    SceneObject* icon = scene.objects->CreateObject(kType2DOB);
    FormatString(icon->name, u"scenes\\lvl\\item_%s.png", caption);
    icon->active = 1;
    icon->shown = 0;
    return icon;
  }
  // Starts the level; its toolbar then slides in as the scene's entry event has it do.
  PutBackLevel& Start(bool showToolbar = true) {
    auto* level = new PutBackLevel();
    level->Start(u"lvl", 0);
    if (showToolbar) {
      level->OnAction(u"showtoolbar", u"", u"");
      level->toolbar.Update(1.0f);
    }
    return *level;
  }
  static void Click(PutBackLevel& level, int x, int y) {
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    level.OnMouseDown(x, y);
  }
  // A click in the middle of strip cell `cell` (toolbar shown).
  static void ClickCell(PutBackLevel& level, int cell) {
    Click(level, IconStrip::kLeft + IconStrip::kStep * cell + 50, IconStrip::kTop + 50);
  }
  static ItemObject* Item(const PutBackLevel& level, int index) {
    return level.Book().Records()[index]->objects[0];
  }
  // A click on the record's own item: a right drop.
  static void DropOnItem(PutBackLevel& level, int index) {
    const HitRect& r = Item(level, index)->hitRect;
    Click(level, r.left + 2, r.top + 2);
  }
  // Picks up the icon in `cell` and drops it on its item.
  static void PutBackCell(PutBackLevel& level, int cell) {
    ClickCell(level, cell);
    ASSERT_NE(level.Carried(), nullptr) << "cell " << cell;
    const HitRect& r = level.Carried()->objects[0]->hitRect;
    Click(level, r.left + 2, r.top + 2);
  }
  static int IndexOf(const PutBackLevel& level, const ItemRecord* record) {
    const auto& records = level.Book().Records();
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].get() == record) return static_cast<int>(i);
    return -1;
  }
  // Log lines that contain `part`.
  static int Count(const LogLines& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log.lines)
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }
  static std::vector<int> Shown(const PutBackLevel& level) {
    std::vector<int> shown;
    for (size_t i = 0; i < level.Book().Records().size(); ++i)
      if (Item(level, static_cast<int>(i))->shown) shown.push_back(static_cast<int>(i));
    return shown;
  }
};

TEST_F(PutBackLevelTest, EveryItemStartsMissingWithItsIconWaitingInSceneOrder) {
  AddItems(8);
  PutBackLevel& level = Start(false);
  const auto& records = level.Book().Records();
  ASSERT_EQ(records.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Item(level, i)->shown, 0) << i;
    ASSERT_NE(records[i]->icon, nullptr) << i;
    char16_t expected[64];
    FormatString(expected, u"item_%s.png", kNames[i]);
    EXPECT_TRUE(ContainsNoCase(records[i]->icon->name, expected)) << i;
  }
  EXPECT_EQ(State(u"lvl_item0"), "cup.png");
  EXPECT_EQ(State(u"lvl_item7"), "bell.png");
  EXPECT_EQ(tags->GetTag(u"lvl_started"), 0);
  EXPECT_EQ(level.dragging, false);
  // Held hidden until the scene's entry says "showtoolbar".
  EXPECT_EQ(level.toolbar.toolbarState, ToolbarState::kSlidingOut);
  EXPECT_EQ(level.toolbar.toolbarOffset, 180.0f);
  ClickCell(level, 0);  // the strip is down with the toolbar, out of sight
  EXPECT_EQ(level.Carried(), nullptr);
  level.OnAction(u"showtoolbar", u"", u"");
  EXPECT_EQ(level.toolbar.toolbarState, ToolbarState::kSlidingIn);
  // An "update" command refreshes visibility; the level keeps the items missing.
  scene.RefreshObjects();
  level.OnUpdateCommand();
  EXPECT_TRUE(Shown(level).empty());
}

TEST_F(PutBackLevelTest, ADropOnTheItemPutsItBackAndAnywhereElseOnlySounds) {
  AddItems(3);
  PutBackLevel& level = Start();
  ClickCell(level, 1);
  ASSERT_EQ(IndexOf(level, level.Carried()), 1);
  EXPECT_TRUE(level.IsDragging());
  // On another item's place, on bare scene: the icon stays in hand.
  DropOnItem(level, 0);
  Click(level, 600, 400);
  EXPECT_EQ(IndexOf(level, level.Carried()), 1);
  EXPECT_TRUE(Shown(level).empty());
  EXPECT_TRUE(Queued().empty());
  // On its own place: the item fades in from nothing and its command runs.
  DropOnItem(level, 1);
  EXPECT_EQ(level.Carried(), nullptr);
  EXPECT_FALSE(level.IsDragging());
  EXPECT_EQ(Shown(level), std::vector<int>{1});
  EXPECT_EQ(Item(level, 1)->alpha, 0);
  EXPECT_EQ(Item(level, 1)->fadeDirection, kFadeIn);
  EXPECT_EQ(Queued(), std::vector<std::string>{"tag back_pen"});
  EXPECT_EQ(State(u"lvl_item1"), "pen.png*");
  EXPECT_EQ(tags->GetTag(u"lvl_found"), 1);
  EXPECT_EQ(level.Book().Records()[1]->found, 1);
  EXPECT_EQ(level.IsLevelDone(), 0);
}

TEST_F(PutBackLevelTest, RightClickOrAClickOnTheToolbarReturnsTheIcon) {
  AddItems(3);
  struct Case {
    const char* how;
    int x, y;
    bool right;
    bool returned;
  } cases[] = {
      {"right click on the scene", 600, 300, true, false},
      {"right click on the item's place", 102, 102, true, false},
      {"click on the strip", 600, 700, false, false},
      {"click on the toolbar's top line", 600, 645, false, false},
      {"click just above the toolbar", 600, 644, false, true},  // a wrong drop: still carried
  };
  PutBackLevel& level = Start();
  for (const Case& c : cases) {
    ClickCell(level, 0);
    ASSERT_NE(level.Carried(), nullptr) << c.how;
    mouseX = static_cast<float>(c.x);
    mouseY = static_cast<float>(c.y);
    if (c.right)
      level.OnRightMouseDown(c.x, c.y);
    else
      level.OnMouseDown(c.x, c.y);
    EXPECT_EQ(level.Carried() != nullptr, c.returned) << c.how;
    EXPECT_EQ(level.IsDragging(), c.returned) << c.how;
    // Back in the strip at full opacity.
    if (!c.returned) {
      const auto placed = level.Strip().Layout(level.Book().Records(), level.Carried(), 0);
      EXPECT_EQ(placed[0].alpha, 255) << c.how;
    }
    level.OnRightMouseDown(0, 0);
  }
  EXPECT_EQ(level.Book().CountNotFound(), 3);
}

TEST_F(PutBackLevelTest, NoPickUpWithinOneAndAHalfSecondsOfAPutBackToTheLeft) {
  AddItems(8);
  PutBackLevel& level = Start();
  PutBackCell(level, 2);  // "jug" is back; its cell is the gap
  struct Step {
    float wait;      // seconds of play before the click
    int cell;        // the cell clicked
    const char* at;  // the item picked up, or "" for none
  } steps[] = {
      {0.0f, 0, "cup"},   {0.0f, 1, "pen"},                  // left of the gap: as before
      {0.0f, 2, ""},      {0.5f, 3, ""},    {0.75f, 5, ""},  // at and right of it: nothing
      {0.25f, 2, "lamp"},                                    // 1.5 s later: the strip has closed
      {0.0f, 5, "vase"},                                     // and the seventh item came in
  };
  for (const Step& step : steps) {
    level.Update(step.wait);
    ClickCell(level, step.cell);
    char16_t file[256] = {};
    if (level.Carried()) FileNameOf(file, level.Carried()->objects[0]->name);
    const std::string expected = step.at[0] ? std::string(step.at) + ".png" : "";
    EXPECT_EQ(ToUtf8(file), expected) << "cell " << step.cell;
    level.OnRightMouseDown(0, 0);
  }
}

TEST_F(PutBackLevelTest, TheStripOffersSixIconsAndTheSeventhEntersAfterAPutBack) {
  AddItems(8);
  PutBackLevel& level = Start();
  auto drawn = [&] {
    std::vector<int> out;
    for (const IconPlacement& p : level.Strip().Layout(level.Book().Records(), nullptr, 0))
      out.push_back(IndexOf(level, p.record));
    return out;
  };
  EXPECT_EQ(drawn(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  PutBackCell(level, 0);
  level.Update(0.25f);
  EXPECT_EQ(drawn(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));  // 0 fading, 6 sliding in
  level.Update(1.0f);
  EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PutBackLevelTest, AHintPointsAtTheCarriedItemsPlaceElseAtOneTheStripOffers) {
  AddItems(8);
  PutBackLevel& level = Start();
  ClickCell(level, 4);
  ItemObject* carried = level.Carried()->objects[0];
  for (uint32_t seed = 1; seed < 20; ++seed) {
    SeedRandom(seed);
    level.OnAction(u"hint", u"", u"");
    EXPECT_EQ(level.HintTarget(), carried) << seed;
    EXPECT_EQ(level.hints.hintStatus, HintStatus::kDraining);
  }
  EXPECT_EQ(level.lastHintTarget, carried);
  level.OnRightMouseDown(0, 0);
  // Not carrying: one of the first six items still missing (the first is back already).
  PutBackCell(level, 0);
  std::set<int> targets;
  for (uint32_t seed = 1; seed < 80; ++seed) {
    SeedRandom(seed);
    level.OnAction(u"hint", u"", u"");
    ASSERT_NE(level.HintTarget(), nullptr);
    for (int i = 0; i < 8; ++i)
      if (Item(level, i) == level.HintTarget()) targets.insert(i);
  }
  EXPECT_EQ(targets, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PutBackLevelTest, TheHintButtonAsksForAHintWhileAnIconIsCarried) {
  sidebar = &bar;
  bar.hintButton = {0, 641, 100, 127};
  AddItems(2);
  PutBackLevel& level = Start();
  ClickCell(level, 1);
  Click(level, 60, 680);  // on the hint button: the icon stays in hand
  EXPECT_NE(level.Carried(), nullptr);
  EXPECT_EQ(Queued(), std::vector<std::string>{"action hint"});
  Click(level, 160, 680);  // elsewhere on the toolbar: returned
  EXPECT_EQ(level.Carried(), nullptr);
}

TEST_F(PutBackLevelTest, WrongDropsNeverCostClockTimeInTimedMode) {
  BoxManager boxes;
  AddItems(3);
  tags->SetTag(u"timed_mode", 1);
  PutBackLevel& level = Start();
  level.clock.clockSeconds = 300;
  ClickCell(level, 0);
  for (int i = 0; i < 7; ++i) Click(level, 500 + 10 * i, 400);
  EXPECT_NE(level.Carried(), nullptr);
  EXPECT_EQ(level.clock.penaltySeconds, 0.0f);
  EXPECT_EQ(boxes.current, nullptr);
  // Two seconds of play cost two seconds, nothing more.
  for (int i = 0; i < 4; ++i) level.Update(0.5f);
  EXPECT_EQ(level.clock.clockSeconds, 298);
}

TEST_F(PutBackLevelTest, LeavingKeepsThePutBackItemsButNotTheCarriedIcon) {
  AddItems(8);
  PutBackLevel& level = Start();
  PutBackCell(level, 3);
  level.Update(2.0f);
  PutBackCell(level, 0);
  level.Update(2.0f);
  ClickCell(level, 2);
  ASSERT_NE(level.Carried(), nullptr);
  DeleteCurrentScreen();
  for (int n = 1; SceneObject* object = scene.FindObjectOfType(n, kTypeITEM); ++n)
    object->shown = 1;  // as a freshly entered scene shows them
  PutBackLevel& again = Start();
  EXPECT_EQ(again.Book().Records().size(), 8u);
  EXPECT_EQ(Shown(again), (std::vector<int>{0, 3}));
  EXPECT_EQ(again.Carried(), nullptr);
  EXPECT_FALSE(again.IsDragging());
  EXPECT_EQ(tags->GetTag(u"lvl_found"), 2);
  ASSERT_NE(again.Book().Records()[5]->icon, nullptr);
  // Put-back icons are gone from the strip at once; the first cell holds "pen".
  ClickCell(again, 0);
  EXPECT_EQ(IndexOf(again, again.Carried()), 1);
}

TEST_F(PutBackLevelTest, ThePutBackOfTheLastItemQueuesTheEndAndAFinishedLevelEndsAtOnce) {
  UseArchive("text",
             {{u"text\\events.txt", Utf16File(u"lvl\t.\t.\t\"tag tidy 1, scene ward\"\n")}});
  AddItems(2);
  PutBackLevel& level = Start();
  PutBackCell(level, 0);
  level.Update(2.0f);
  // With the event manager idle the end waits 1.5 s; a command still queued is pause enough.
  EXPECT_EQ(Queued(), std::vector<std::string>{"tag back_cup"});
  events->ClearQueue();
  Item(level, 1)->clickCommand[0] = 0;
  PutBackCell(level, 0);
  EXPECT_EQ(level.IsLevelDone(), 1);
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{"wait 1.5", "waitfortalk", "tag tidy", "scene ward"}));
  EXPECT_EQ(tags->GetTag(u"lvl"), 0);
  EXPECT_EQ(tags->GetTag(u"lvl_started"), -1);
  EXPECT_EQ(State(u"lvl_item0"), "(none)");
  DeleteCurrentScreen();
  events->ClearQueue();
  for (int n = 1; SceneObject* object = scene.FindObjectOfType(n, kTypeITEM); ++n)
    object->shown = 0;
  PutBackLevel& again = Start();
  EXPECT_EQ(again.IsLevelDone(), 1);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"waitfortalk", "tag tidy", "scene ward"}));
  for (int n = 1; SceneObject* object = scene.FindObjectOfType(n, kTypeITEM); ++n)
    EXPECT_EQ(object->shown, 1);
  EXPECT_EQ(again.toolbar.toolbarState, ToolbarState::kSlidingOut);
  again.OnAction(u"showtoolbar", u"", u"");
  EXPECT_EQ(again.toolbar.toolbarState, ToolbarState::kSlidingOut);
}

TEST_F(PutBackLevelTest, ResetMakesEveryItemMissingAgainAndKeepsTheHintMeter) {
  AddItems(4);
  PutBackLevel& level = Start();
  PutBackCell(level, 0);
  level.Update(2.0f);
  ClickCell(level, 1);
  ASSERT_NE(level.Carried(), nullptr);
  level.hints.hintMeter = 40;
  level.OnAction(u"reset", u"", u"");
  EXPECT_EQ(level.Carried(), nullptr);
  EXPECT_FALSE(level.IsDragging());
  EXPECT_EQ(level.Book().CountNotFound(), 4);
  EXPECT_TRUE(Shown(level).empty());
  EXPECT_EQ(tags->GetTag(u"lvl_found"), -1);
  EXPECT_EQ(tags->GetTag(u"lvl_started"), 0);
  EXPECT_EQ(State(u"lvl_item0"), "cup.png");
  EXPECT_EQ(level.hints.hintMeter, 40.0f);
  ClickCell(level, 0);  // no gap left behind
  EXPECT_EQ(IndexOf(level, level.Carried()), 0);
}

TEST_F(PutBackLevelTest, OnlyTheListTabOffersIcons) {
  FakeSidebar& tabs = bar;
  sidebar = &tabs;
  tabs.tab = 2;
  AddItems(2);
  PutBackLevel& level = Start();
  EXPECT_EQ(tabs.tab, 0);  // the level opens the list tab
  tabs.tab = 1;
  ClickCell(level, 0);
  EXPECT_EQ(level.Carried(), nullptr);
  tabs.tab = 0;
  ClickCell(level, 0);
  EXPECT_NE(level.Carried(), nullptr);
}

TEST_F(PutBackLevelTest, AnItemWithoutAnIconKeepsItsCellAndIsLoggedOnce) {
  AddItems(3, false);
  AddIcon(u"cup");
  ItemObject* blank = AddItem({u"blank", {600, 100, 660, 160}});  // no caption at all
  LogLines log;
  PutBackLevel& level = Start();
  EXPECT_EQ(Count(log, "no icon object"), 1);
  EXPECT_TRUE(log.Contains("pen.png, jug.png, blank.png"));
  EXPECT_NE(level.Book().Records()[0]->icon, nullptr);
  EXPECT_EQ(level.Book().Records()[1]->icon, nullptr);
  // The cell answers; the item can be carried and put back; drawing skips the empty cells.
  ClickCell(level, 3);
  ASSERT_NE(level.Carried(), nullptr);
  EXPECT_EQ(level.Carried()->objects[0], blank);
  Click(level, 610, 110);
  EXPECT_EQ(blank->shown, 1);
  ClickCell(level, 1);
  level.Draw();
  EXPECT_EQ(Count(log, "no icon object"), 1);
}

// The progress tag without item states: every item is missing again and can be put back, and
// the scene does not look empty.
TEST_F(PutBackLevelTest, ProgressWithoutItemStatesStartsAfresh) {
  AddItems(3);
  tags->SetTag(u"lvl_started", 0);
  tags->SetTag(u"back_cup", 1);
  LogLines log;
  PutBackLevel& level = Start();
  ASSERT_EQ(level.Book().Records().size(), 3u);
  EXPECT_EQ(Count(log, "starts afresh"), 1);
  EXPECT_TRUE(Shown(level).empty());
  EXPECT_EQ(State(u"lvl_item2"), "jug.png");
  EXPECT_EQ(tags->GetTag(u"back_cup"), 1);
  for (int i = 0; i < 3; ++i) {
    level.Update(2.0f);
    events->ClearQueue();
    PutBackCell(level, 0);
  }
  EXPECT_EQ(level.IsLevelDone(), 1);
}

TEST_F(PutBackLevelTest, ARestoredStateNamingAGoneObjectEndsTheListOnce) {
  AddItems(3);
  tags->SetTag(u"lvl_started", 0);
  tags->SetState(u"lvl_item0", u"jug.png*");
  tags->SetState(u"lvl_item1", u"gone.png");
  tags->SetState(u"lvl_item2", u"pen.png");
  LogLines log;
  PutBackLevel& level = Start();
  ASSERT_EQ(level.Book().Records().size(), 1u);
  EXPECT_EQ(Count(log, "gone.png"), 1);
  // Only the restored, put-back item shows; items the list lost stay missing.
  for (int n = 1; SceneObject* object = scene.FindObjectOfType(n, kTypeITEM); ++n)
    EXPECT_EQ(object->shown != 0, object == Item(level, 0)) << ToUtf8(object->name);
  level.Update(2.0f);
  ClickCell(level, 0);
  EXPECT_EQ(level.Carried(), nullptr);  // nothing waits in the strip
}

}  // namespace
