// The sidebar: which button is where, the documents row as conditions change, tools, and the
// documents reader.
#include "hud/sidebar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/player_options.h"
#include "base/utf.h"
#include "hud/magnifier.h"
#include "resources/text_table.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "support/fake_hud.h"
#include "unit/scene/scene_fixture.h"
#include "unit/ui/text_bytes.h"

namespace {

class SidebarTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    tags = std::make_unique<TagStore>();
    events = std::make_unique<EventManager>();
    level.hintsEnabled = true;
    currentLevelView = &level;
  }
  void TearDown() override {
    currentLevelView = nullptr;
    sidebar = nullptr;
    events.reset();
    tags.reset();
    SceneTest::TearDown();
  }
  std::vector<std::string> Queued() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < events->QueueLength(); ++i) {
      const CommandRecord& c = events->QueuedAt(i);
      out.push_back(ToUtf8(c.keyword) + (c.param1[0] ? " " + ToUtf8(c.param1) : ""));
    }
    return out;
  }

  FakeLevelView level;  // the current screen as the sidebar reads it
  std::unique_ptr<TagStore> tags;
  std::unique_ptr<EventManager> events;
};

TEST_F(SidebarTest, ButtonsByPointAsTheyAreShown) {
  using B = SidebarButton;
  struct Case {
    int x, y;
    bool tabs, hintReady, skip;
    B expected;
  } cases[] = {
      {904, 730, true, false, false, B::Menu},   // the menu's corner is inside
      {1010, 762, true, false, false, B::None},  // its far corner is not
      {250, 630, true, false, false, B::ListTab},
      {210, 630, true, false, false, B::None},  // a tab's 5-pixel rim does not count
      {330, 620, true, false, false, B::ItemsTab},
      {500, 640, true, false, false, B::DocsTab},
      {500, 640, false, false, false, B::None},     // no tabs in a mini-game
      {88, 680, true, true, false, B::Hint},        // the cross's bar
      {80, 650, true, true, false, B::Hint},        // the cross's upright
      {50, 645, true, true, false, B::None},        // a corner outside the cross
      {88, 680, true, false, false, B::None},       // the hint only when ready
      {88, 680, false, true, true, B::SkipPuzzle},  // skip wins over the hint
  };
  Sidebar bar;
  for (const Case& c : cases) {
    bar.tabsShown = c.tabs ? 1 : 0;
    level.hints.hintStatus = c.hintReady ? HintStatus::kReady : HintStatus::kCharging;
    level.skip = c.skip;
    EXPECT_EQ(bar.ButtonAt(c.x, c.y, level), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(bar.IsOnHintButton(c.x, c.y), c.expected == B::Hint) << c.x << "," << c.y;
  }
}

TEST_F(SidebarTest, ClicksSwitchTabsAndQueueTheirCommandsButNotWhileTheToolbarMoves) {
  Sidebar bar;
  bar.MouseDown(330, 620);
  EXPECT_EQ(bar.CurrentTab(), 1);
  bar.MouseDown(920, 740);
  level.hints.hintStatus = HintStatus::kReady;
  bar.MouseDown(88, 680);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"buttonbox 6", "action hint"}));
  level.toolbar.SlideIn();  // moving: clicks are ignored
  bar.MouseDown(250, 630);
  EXPECT_EQ(bar.CurrentTab(), 1);
}

TEST_F(SidebarTest, TheDocumentsRowPacksTheDocumentsWhoseConditionHolds) {
  UseArchive("text", {{u"text\\docs.txt",
                       Utf16File(u"referral\ttag seen\npostcard\ttag evening\nnote\n")}});
  Sidebar bar;
  bar.LoadDocs();
  ASSERT_EQ(bar.Docs().size(), 3u);
  auto shown = [&] {
    std::vector<std::string> names;
    for (const DocEntry* doc : bar.ShownDocs()) names.push_back(ToUtf8(doc->name));
    return names;
  };
  EXPECT_EQ(shown(), std::vector<std::string>{"note"});  // a line without a condition
  tags->SetTag(u"evening", 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"postcard", "note"}));
  tags->SetTag(u"seen", 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"referral", "postcard", "note"}));
  // On the documents tab the second place (x 330..430) now opens the postcard.
  bar.ShowTab(2);
  bar.MouseDown(340, 700);
  EXPECT_EQ(Queued(), std::vector<std::string>{"letterbox postcard"});
}

TEST_F(SidebarTest, AToolFollowsTheCursorUntilClickedAgainDroppedOrTaken) {
  Sidebar bar;
  sidebar = &bar;
  bar.ShowTab(1);
  bar.MouseDown(220 + 95 * 4 + 10, 700);  // the fifth tool
  EXPECT_EQ(ToUtf8(bar.SelectedToolName()), "syringe");
  EXPECT_TRUE(SidebarUseCondition(u"SYRINGE", u""));
  EXPECT_FALSE(SidebarUseCondition(u"pen", u""));
  // While a tool is held the buttons do not react: the click goes to the row.
  bar.MouseDown(920, 740);
  EXPECT_EQ(events->QueueLength(), 0u);
  bar.MouseDown(220 + 95 * 4 + 10, 700);  // the same tool again: put back
  EXPECT_FALSE(bar.HasSelectedTool());
  bar.MouseDown(230, 700);
  bar.RightMouseDown(0, 0);
  EXPECT_FALSE(bar.HasSelectedTool());
  EXPECT_FALSE(SidebarUseCondition(u"", u""));
}

// A hinted tool is marked: a frame round the items tab while another tab is open, round the
// tool once the items tab is; picking up a tool (or dropping one) ends the mark.
TEST_F(SidebarTest, AMarkedToolIsFramedUntilAToolIsPickedUp) {
  Sidebar bar;
  sidebar = &bar;
  // The leftmost x of the lines drawn, -1 when none.
  auto framedLeft = [&] {
    renderer.lines.clear();
    bar.Draw();
    float left = -1.0f;
    for (const auto& line : renderer.lines)
      if (left < 0.0f || line.x1 < left) left = line.x1;
    return static_cast<int>(left);
  };
  EXPECT_EQ(framedLeft(), -1);
  bar.MarkTool(u"nothing");
  EXPECT_EQ(ToUtf8(bar.MarkedTool()), "");
  bar.MarkTool(u"SWAB");
  EXPECT_EQ(ToUtf8(bar.MarkedTool()), "swab");
  EXPECT_EQ(framedLeft(), Sidebar::kButtonRects[2].left);  // the items tab
  bar.ShowTab(1);
  EXPECT_EQ(framedLeft(), 220 + 95 * 2);  // the swab, third tool
  bar.MouseDown(220 + 95 * 2 + 10, 700);
  EXPECT_EQ(ToUtf8(bar.MarkedTool()), "");
  bar.MarkTool(u"pen");
  bar.DropTool();
  EXPECT_EQ(ToUtf8(bar.MarkedTool()), "");
  EXPECT_EQ(framedLeft(), -1);
}

TEST_F(SidebarTest, DocumentLinesWithoutANameAreSkippedAndLongFieldsCut) {
  const std::u16string longName(40, u'n');
  const std::vector<uint8_t> bytes =
      Utf16File(u"\"quoted\"\t\"tag a\"\n\t\t\n" + longName + u"\ttag b\n", false);
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  LogLines log;
  TextTable table(file, u"text\\docs.txt", TableRules{.lineCapacity = 1024});
  const std::vector<DocEntry> docs = ReadDocEntries(table);
  CloseTextFile(file);
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(ToUtf8(docs[0].name), "quoted");
  EXPECT_EQ(ToUtf8(docs[0].condition), "tag a");
  EXPECT_EQ(ToUtf8(docs[1].name), std::string(31, 'n'));
  EXPECT_TRUE(log.Contains("skipped"));
}

}  // namespace

// Playing without a mouse, the cursor snaps to the buttons shown and the open tab's row, in
// reading order; each point is one a click takes as that control.
TEST_F(SidebarTest, SnappingReachesTheShownButtonsAndTheOpenRow) {
  Sidebar bar;
  sidebar = &bar;
  auto names = [&] {
    std::vector<UiControl> controls;
    bar.ListControls(&controls);
    SortInReadingOrder(&controls);
    std::vector<std::string> out;
    for (const UiControl& c : controls) {
      out.push_back(ToUtf8(c.name));
      if (out.back() == "hint") {
        EXPECT_TRUE(bar.IsOnHintButton(c.x, c.y));
      }
      if (out.back() == "tools") {
        EXPECT_EQ(bar.ButtonAt(c.x, c.y, level), SidebarButton::ItemsTab);
      }
    }
    return out;
  };
  level.hints.hintStatus = HintStatus::kCharging;
  EXPECT_EQ(names(), std::vector<std::string>({"list", "tools", "documents", "menu"}));
  level.hints.hintStatus = HintStatus::kReady;
  EXPECT_EQ(names(), std::vector<std::string>({"list", "tools", "documents", "hint", "menu"}));
  bar.ShowTab(1);
  const std::vector<std::string> withTools = names();
  ASSERT_EQ(withTools.size(), 12u);  // the seven tools in their row, left to right
  EXPECT_EQ(withTools[4], "thermo");
  bar.ShowTabs(false);  // a mini-game
  level.skip = true;
  EXPECT_EQ(names(), std::vector<std::string>({"skip puzzle", "menu"}));
}

// The sidebar's pictures are read when it is first drawn, once: making it costs no texture.
TEST_F(SidebarTest, PicturesAreReadAtTheFirstDraw) {
  const auto grey = [](int, int) { return 0xFF808080u; };
  UseArchive("scenes", {{u"scenes\\sidebar\\toolbar.png", TgaBytes(1024, 160, false, grey)},
                        {u"scenes\\sidebar\\tab1.png", TgaBytes(90, 40, false, grey)},
                        {u"scenes\\sidebar\\tool_swab.png", TgaBytes(95, 100, false, grey)}});
  Sidebar bar;
  EXPECT_EQ(renderer.live, 0);
  bar.tabsShown = 1;
  bar.Draw();
  const int afterFirst = renderer.live;
  EXPECT_GT(afterFirst, 0);
  ASSERT_FALSE(renderer.draws.empty());  // the toolbar
  bar.ReleaseDeviceObjects();
  bar.RestoreDeviceObjects();
  bar.Draw();
  EXPECT_EQ(renderer.live, afterFirst);
}

// The magnifier's assist: off (the default), its button neither shows nor takes a click and
// its key does nothing; on, the button toggles the lens in a level, is reached by snapping,
// and the lens shows only while no box is up.
TEST_F(SidebarTest, TheLensButtonAndTheLensFollowTheMagnifierAssist) {
  Sidebar bar;
  Magnifier lens;
  magnifier = &lens;
  const int x = static_cast<int>(Sidebar::kLensButtonX),
            y = static_cast<int>(Sidebar::kLensButtonY);
  auto listed = [&] {
    std::vector<UiControl> controls;
    bar.ListControls(&controls);
    for (const UiControl& c : controls)
      if (c.name == u"magnifier") return c.x == x && c.y == y;
    return false;
  };
  assists.magnifier = false;
  bar.MouseDown(x, y);
  EXPECT_FALSE(lens.Toggled());
  EXPECT_FALSE(lens.Toggle());
  EXPECT_FALSE(lens.Hold(true));
  EXPECT_FALSE(lens.Shown());
  EXPECT_FALSE(listed());
  EXPECT_TRUE(Queued().empty());

  assists.magnifier = true;
  EXPECT_TRUE(listed());
  bar.MouseDown(x, y);
  EXPECT_TRUE(lens.Toggled());
  EXPECT_TRUE(lens.Shown());
  bar.MouseDown(x, y);
  EXPECT_FALSE(lens.Shown());
  EXPECT_TRUE(lens.Hold(true));  // the controller's button: while it is held
  EXPECT_TRUE(lens.Shown());
  lens.Hold(false);
  EXPECT_FALSE(lens.Shown());
  EXPECT_TRUE(Queued().empty());  // the button queues nothing

  currentLevelView = nullptr;  // a menu or story screen: no lens
  EXPECT_FALSE(lens.Toggle());
  EXPECT_FALSE(lens.Shown());
  assists.magnifier = false;
  magnifier = nullptr;
}

// The lens magnifies the square under its centre twice: the disc's centre shows the cursor's
// own point, its edge the point half the radius away, and a source past the screen's edge the
// edge itself.
TEST(Magnifier, TheDiscShowsTheSquareUnderItTwiceAsLarge) {
  const struct {
    float x, y;
    RectF source;
  } cases[] = {
      {512, 384, {462, 334, 100, 100}},
      {10, 20, {0, 0, 60, 70}},
      {1020, 760, {970, 710, 54, 58}},
  };
  for (const auto& c : cases) {
    const Lens lens = Magnifier::LensAt(c.x, c.y);
    EXPECT_EQ(lens.source.x, c.source.x);
    EXPECT_EQ(lens.source.y, c.source.y);
    EXPECT_EQ(lens.source.w, c.source.w);
    EXPECT_EQ(lens.source.h, c.source.h);
    const LensDisc disc = Magnifier::DiscPieces(lens);
    ASSERT_EQ(disc.ends.size() % 3, 0u);
    // The strips and their ends cover the disc, each point once.
    float area = 0;
    for (const SpriteDraw& strip : disc.strips) {
      area += strip.source.w * strip.source.h * strip.scaleX * strip.scaleY;
      EXPECT_EQ(strip.scaleX, Magnifier::kZoom);
      // Each strip's rectangle shows the source under it: its corner kZoom times nearer.
      EXPECT_NEAR(strip.source.x, c.x + (strip.x - c.x) / Magnifier::kZoom, 0.01f);
      EXPECT_NEAR(strip.source.y, c.y + (strip.y - c.y) / Magnifier::kZoom, 0.01f);
      const float right = strip.x - c.x + strip.source.w * Magnifier::kZoom;
      const float top = strip.y - c.y;
      EXPECT_LE(right * right + top * top, Magnifier::kRadius * Magnifier::kRadius + 0.01f);
    }
    const std::vector<Vertex>& ends = disc.ends;
    for (size_t i = 0; i < ends.size(); i += 3)
      area += std::abs((ends[i + 1].x - ends[i].x) * (ends[i + 2].y - ends[i].y) -
                       (ends[i + 2].x - ends[i].x) * (ends[i + 1].y - ends[i].y)) /
              2.0f;
    // (short chords stand in for the circle's arcs: under a pixel of it is lost at the edge)
    EXPECT_NEAR(area, 3.14159f * Magnifier::kRadius * Magnifier::kRadius, 400.0f);
    for (const Vertex& v : ends) {
      const float dx = v.x - c.x, dy = v.y - c.y;
      EXPECT_LE(dx * dx + dy * dy, Magnifier::kRadius * Magnifier::kRadius + 0.01f);
      const float sx = std::clamp(c.x + dx / Magnifier::kZoom, 0.0f, 1024.0f);
      const float sy = std::clamp(c.y + dy / Magnifier::kZoom, 0.0f, 768.0f);
      EXPECT_NEAR(v.u * 1024.0f, sx, 0.01f);
      EXPECT_NEAR(v.v * 768.0f, sy, 0.01f);
    }
  }
  // The rim lies just outside the disc.
  for (const Vertex& v : Magnifier::RimVertices(Magnifier::LensAt(512, 384))) {
    const float r = std::hypot(v.x - 512.0f, v.y - 384.0f);
    EXPECT_GE(r, Magnifier::kRadius - 1.6f);
    EXPECT_LE(r, Magnifier::kRadius + Magnifier::kRim + 0.01f);
  }
}
