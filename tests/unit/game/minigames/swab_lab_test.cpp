// The swab lab screen: variants, the scene's pictures, the sidebar, outcomes through dialogues
// and "skip" through the event, "reset", the tool cursor, drawing and odd input.
#include "game/minigames/swab_lab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/kinds.h"
#include "screens/screen_factory.h"
#include "support/fake_hud.h"
#include "unit/game/levels/level_fixture.h"

namespace {

// Remembers the viewports the screen narrows drawing to.
class ViewportRenderer : public FakeRenderer {
 public:
  // Only stores the rectangle, so viewports lists the calls in order. The cross-fade test relies
  // on that order: entry 0 is the dish's window and entry 1 the whole screen.
  void SetViewport(const RectF& rect) override { viewports.push_back(rect); }
  std::vector<RectF> viewports;
};

// Pixel callback for TgaBytes. It ignores the position, so each picture is a flat block; the tests
// look at sizes, places and sprite colours, never at picture content.
uint32_t Opaque(int, int) { return 0xFF40A040u; }

class SwabLabTest : public LevelTest {
 protected:
  // The base fixture is set up first; then device and sidebar are pointed at this fixture's own
  // members, so the tests can read back what the lab draws and does to the tabs.
  void SetUp() override {
    LevelTest::SetUp();
    device = &viewRenderer;
    tabs.tab = 2;  // the documents tab is up when the lab opens
    sidebar = &tabs;
  }
  void TearDown() override {
    LevelTest::TearDown();  // deletes the lab while the sidebar is still there
    // tabs is a member and dies with the fixture, so a pointer left here would dangle into the
    // next test.
    sidebar = nullptr;
  }
  // The dish's pictures in the scene (hidden objects, as the demo scene has them); `skip`
  // leaves one out.
  void AddPictures(const std::u16string& skip = u"") {
    // files pairs the archive path with the bytes, while names keeps the bare file name for
    // comparing with skip and for building the scene objects below.
    std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files;
    std::vector<std::u16string> names;
    for (int i = 1; i <= 10; ++i) {
      char16_t file[32];
      FormatString(file, u"cell%d.png", i);
      names.push_back(file);
      // cell5 and cell6 stand for image numbers 4 and 5, the bacteria, and are half as wide as the
      // cells. The cross-fade test's offsets of 20 and 10 are half of these two sizes.
      const int side = i == 5 || i == 6 ? 20 : 40;
      files.push_back({u"scenes\\swab\\" + names.back(), TgaBytes(side, side, true, Opaque)});
    }
    for (const char16_t* extra : {u"swab_cutout.png", u"syringe_cursor.png", u"swab_cursor.png"}) {
      names.push_back(extra);
      files.push_back({u"scenes\\swab\\" + names.back(), TgaBytes(30, 30, true, Opaque)});
    }
    // The archive has to be in place before the loop below, because each Create is given a path
    // inside it. A skipped picture is still in the archive; it only gets no object in the scene.
    UseArchive("scenes", files);
    for (const std::u16string& file : names) {
      if (file == skip) continue;
      auto* object = scene.objects->CreateObject(kType2DOB);
      const std::u16string path = u"scenes\\swab\\" + file;
      ASSERT_EQ(object->Create(path.c_str()), 1) << ToUtf8(path.c_str());
      object->active = 1;
      object->shown = 0;
    }
  }
  SwabLab& Start(const char16_t* name = u"case1_bloodlab_v1") {
    // The lab is not deleted here. The returned reference holds until DeleteCurrentScreen or the
    // fixture's TearDown, whichever comes first.
    auto* lab = new SwabLab();
    lab->Start(name);
    return *lab;
  }
  // A lab whose dish holds only what the test adds.
  SwabLab& QuietLab() {
    SwabLab& lab = Start();
    // With both maxima at 0 the dish adds no cells of its own during Update, so a test's counts
    // and indexes stay put. The record freed on the next line keeps slot 0, which is why the first
    // cell a test adds is found at Cells()[1].
    lab.Dish().maxHealthy = lab.Dish().maxBacteria = 0;
    lab.Dish().At(0).state = CellState::kFree;  // the first spawn leaves
    return lab;
  }
  static DishCell Cell(int image, float x, float y, int children = 0) {
    DishCell cell;
    cell.image = static_cast<int16_t>(image);
    // Infected follows from the image number, so a test makes a loose bacterium simply by passing
    // 4 or 5.
    cell.infected = image == 4 || image == 5;
    cell.state = CellState::kDrifting;
    cell.x = x;
    cell.y = y;
    cell.dirY = 1;
    cell.childCount = static_cast<int16_t>(children);
    // Carried bacteria all use image 4. The loop writes straight into the cell's array, so
    // children must fit in it; the tests pass at most 3.
    for (int k = 0; k < children; ++k) cell.children[k] = 4;
    return cell;
  }
  // An empty command queue: the old manager goes before the new one sets the global pointer.
  void FreshEvents() {
    events.reset();
    events = std::make_unique<EventManager>();
  }
  // Sets the mouse position as well as passing the point, so code that reads either one sees the
  // same place.
  void Click(SwabLab& lab, int x, int y) {
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    lab.OnMouseDown(x, y);
  }
  int LinesWith(const LogCapture& log, const std::string& part) const {
    int n = 0;
    // The comparison adds 1 or 0, so a line that holds the text twice still counts once.
    for (const std::string& line : log.lines) n += line.find(part) != std::string::npos;
    return n;
  }

  ViewportRenderer viewRenderer;
  FakeSidebar tabs;
};

TEST_F(SwabLabTest, PuzzleNamesPickTheVariantAndItsGoal) {
  // Variant 3 asks for 15 cells, the others for 10. A name outside the three, such as
  // case2_bloodlab_v1 or the empty one, still gives a playable lab: variant 0, goal 10 and one log
  // line.
  struct Case {
    const char16_t* name;
    int variant, goal;
  } cases[] = {{u"case1_bloodlab_v1", 1, 10},
               {u"CASE2_BLOODLAB_V2", 2, 10},
               {u"case3_bloodlab_v1", 3, 15},
               {u"case2_bloodlab_v1", 0, 10},
               {u"", 0, 10}};
  for (const Case& c : cases) {
    // A new capture for each case, so the count below covers this Start alone.
    LogCapture log;
    SwabLab& lab = Start(c.name);
    EXPECT_EQ(SwabLab::VariantOf(c.name), c.variant);
    EXPECT_EQ(lab.Dish().variant, c.variant);
    EXPECT_EQ(lab.Dish().collectGoal, c.goal);
    EXPECT_EQ(lab.Dish().contaminationLimit, 3);
    EXPECT_EQ(LinesWith(log, "is not one of the three variants"), c.variant == 0 ? 1 : 0);
    DeleteCurrentScreen();
  }
}

TEST_F(SwabLabTest, TheLabOffersSkipHidesTheTabsAndGivesThemBack) {
  SwabLab& lab = Start();
  EXPECT_EQ(lab.kind, kScreenSwab);
  EXPECT_TRUE(lab.SkipAllowed());
  EXPECT_FALSE(lab.HintsEnabled());
  EXPECT_FALSE(lab.IsClockShown());
  EXPECT_TRUE(lab.HasSidebar());
  EXPECT_FALSE(tabs.tabsShown);
  // SetUp left tab 2 open, so 0 here shows that the lab itself changed the tab.
  EXPECT_EQ(tabs.tab, 0);
  EXPECT_EQ(lab.Toolbar().toolbarState, ToolbarState::kSlidingIn);
  EXPECT_STREQ(ToUtf8(lab.LevelName()).c_str(), "case1_bloodlab_v1");
  DeleteCurrentScreen();
  EXPECT_TRUE(tabs.tabsShown);
}

TEST_F(SwabLabTest, MissingPicturesAreLoggedOncePerStartAndTheDishGoesOn) {
  AddPictures(u"cell3.png");
  LogCapture log;
  SwabLab& lab = Start();
  // 200 frames of 0.05 s are ten seconds of play; a message written per frame would show up as 200
  // lines and not 1.
  for (int i = 0; i < 200; ++i) {
    lab.Update(0.05f);
    lab.Draw();
  }
  EXPECT_EQ(LinesWith(log, "lacks cell3.png"), 1);
  // Start puts one cell on the dish, so more than 1 means that spawning went on despite the
  // missing picture.
  EXPECT_GT(lab.Dish().healthyOnDish + lab.Dish().bacteriaOnDish, 1);
  lab.OnAction(u"reset", u"", u"");
  // The capture is still the same one, so 2 means that reset looked for the pictures again and
  // logged once more.
  EXPECT_EQ(LinesWith(log, "lacks cell3.png"), 2);
}

TEST_F(SwabLabTest, AnEmptySceneIsLoggedOnceAndDrawsNothingButTheCounters) {
  LogCapture log;
  SwabLab& lab = Start();
  for (int i = 0; i < 100; ++i) {
    lab.Update(0.05f);
    lab.Draw();
  }
  // No AddPictures here, so every picture is missing, yet all the names share one line. The next
  // check pins the end of that list and its order.
  EXPECT_EQ(LinesWith(log, "the scene lacks"), 1);
  EXPECT_EQ(LinesWith(log, "swab_cutout.png, syringe_cursor.png, swab_cursor.png"), 1);
  EXPECT_TRUE(viewRenderer.draws.empty());
  // Without the tool's picture the ordinary cursor stays.
  mouseY = 300;
  EXPECT_EQ(lab.HasOwnCursor(), 0);
}

TEST_F(SwabLabTest, BadFrameTimesAreLoggedOnceAndMoveNothing) {
  AddPictures();
  LogCapture log;
  SwabLab& lab = Start();
  // The position is copied before the bad frames, to compare with the same record afterwards.
  const float x = lab.Dish().Cells()[0].x, y = lab.Dish().Cells()[0].y;
  for (int i = 0; i < 10; ++i) lab.Update(-0.5f);
  // Zero must not move the cell either, and after ten negative times it adds no second log line.
  lab.Update(0.0f);
  EXPECT_EQ(lab.Dish().Cells()[0].x, x);
  EXPECT_EQ(lab.Dish().Cells()[0].y, y);
  EXPECT_EQ(LinesWith(log, "a frame time of"), 1);
}

TEST_F(SwabLabTest, OutcomesStartTheirDialoguesAndOnlySkipRunsTheEvent) {
  AddPictures();
  // The last column is what skip runs. The win, contamination and death cases below use the same
  // puzzle name, and their queues hold none of these commands, which shows that those outcomes
  // leave the event alone.
  UseArchive("text",
             {{u"text\\events.txt",
               Utf16File(u"case2_bloodlab_v2\t.\t.\t\"tag lab_skipped 1, scene ward\"\n")}});
  // Each case starts one click short of its end. Win has 9 of the 10 cells and a clean cell to
  // collect; contaminated has 2 of the 3 allowed and a cell still carrying two bacteria, which the
  // syringe takes up as the third.
  struct Case {
    const char* what;
    int children, collectedBefore, contaminatedBefore;
    std::vector<std::string> queued;
  } cases[] = {
      {"win", 0, 9, 0, {"sounda level", "dialogue case2_swab_win"}},
      {"contaminated", 2, 0, 2, {"sounda lose", "dialogue case2_swab_contaminated"}},
  };
  for (const Case& c : cases) {
    SwabLab& lab = Start(u"case2_bloodlab_v2");
    // The same quieting as in QuietLab, done by hand because this lab needs the case 2 name for
    // its dialogue ids.
    lab.Dish().maxHealthy = lab.Dish().maxBacteria = 0;
    lab.Dish().At(0).state = CellState::kFree;
    lab.Dish().AddCell(Cell(0, 400, 300, c.children));
    lab.Dish().collected = c.collectedBefore;
    lab.Dish().contaminated = c.contaminatedBefore;
    Click(lab, 400, 300);
    EXPECT_FALSE(lab.IsLevelDone());
    // The click alone does not finish the lab. One step of 0.6 s is long enough for either outcome
    // to arrive.
    lab.Update(0.6f);
    EXPECT_TRUE(lab.IsLevelDone()) << c.what;
    EXPECT_EQ(Queued(), c.queued) << c.what;
    // Empties the queue, so the next Queued() shows only what the next lab adds.
    FreshEvents();
    DeleteCurrentScreen();
  }
  // Too many deaths.
  SwabLab& dying = Start(u"case2_bloodlab_v2");
  dying.Dish().maxHealthy = dying.Dish().maxBacteria = 0;
  // Sixteen dead cells with their fade almost run out, so a single frame of 0.02 s is enough to
  // bring the deaths outcome. Unlike the other two outcomes it queues a dialogue and no sound.
  for (int i = 0; i < 16; ++i) {
    DishCell dead = Cell(1, 300 + 10.0f * i, 300, 3);
    dead.state = CellState::kDead;
    dead.fade = 1;
    dying.Dish().AddCell(dead);
  }
  dying.Update(0.02f);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"dialogue case2_swab_dead"}));
  FreshEvents();
  DeleteCurrentScreen();
  // Skip: the event's end column, and the lab is over.
  SwabLab& skipped = Start(u"case2_bloodlab_v2");
  // Upper case on purpose: the action word is matched without regard to case.
  skipped.OnAction(u"SKIP", u"", u"");
  EXPECT_TRUE(skipped.IsLevelDone());
  EXPECT_EQ(Queued(), (std::vector<std::string>{"tag lab_skipped", "scene ward"}));
  // Clicks right on the first cell. It must stay drifting, because a finished lab takes no more
  // clicks.
  Click(skipped, static_cast<int>(skipped.Dish().Cells()[0].x),
        static_cast<int>(skipped.Dish().Cells()[0].y));
  EXPECT_EQ(skipped.Dish().Cells()[0].state, CellState::kDrifting);
}

TEST_F(SwabLabTest, ToolsAndClicksWorkOnlyWhileTheLabRunsAndResetStartsAfresh) {
  AddPictures();
  SwabLab& lab = QuietLab();
  lab.Dish().AddCell(Cell(0, 400, 300, 1));
  lab.Dish().AddCell(Cell(4, 600, 300));
  EXPECT_EQ(lab.Tool(), SwabTool::kSyringe);
  lab.OnAction(u"swab", u"", u"");
  EXPECT_EQ(lab.Tool(), SwabTool::kSwab);
  Click(lab, 600, 300);
  // The swab treats its targets differently: a loose bacterium starts to fade away, while a cell
  // carrying one goes into cleaning and stays on the dish.
  EXPECT_EQ(lab.Dish().Cells()[2].state, CellState::kFading);
  Click(lab, 400, 300);
  EXPECT_EQ(lab.Dish().Cells()[1].state, CellState::kCleaning);
  lab.OnAction(u"syringe", u"", u"");
  EXPECT_EQ(lab.Tool(), SwabTool::kSyringe);
  // A click on the toolbar reaches no cell even where a cell's box would reach.
  lab.Dish().AddCell(Cell(0, 500, 620));
  // A 40-pixel picture centred on y 620 spans 600 to 640, so the point at 635 lies on it; the
  // click is still kept from the cell.
  Click(lab, 500, 635);
  EXPECT_EQ(lab.Dish().Cells()[3].state, CellState::kDrifting);
  lab.Update(0.6f);
  // Set by hand so that reset has a count to clear.
  lab.Dish().contaminated = 2;
  lab.OnAction(u"reset", u"", u"");
  // Four records were on the dish before; only the first cell of a fresh start is left.
  EXPECT_EQ(lab.Dish().Cells().size(), 1u);
  EXPECT_EQ(lab.Dish().contaminated, 0);
  EXPECT_EQ(lab.Tool(), SwabTool::kSyringe);
  EXPECT_FALSE(lab.IsLevelDone());
  EXPECT_STREQ(ToUtf8(lab.LevelName()).c_str(), "case1_bloodlab_v1");
}

TEST_F(SwabLabTest, TheToolCursorShowsOverTheDishWhileTheLabRuns) {
  AddPictures();
  SwabLab& lab = Start();
  // The lower edge is inclusive: at y 640 the tool is still shown, at 641 it is not. The last case
  // repeats y 300 with the lab done, so there only the done flag can hide it.
  struct Case {
    float mouseY;
    bool done;
    int16_t own;
  } cases[] = {{300, false, 1}, {640, false, 1}, {641, false, 0}, {300, true, 0}};
  for (const Case& c : cases) {
    mouseY = c.mouseY;
    lab.done = c.done;
    EXPECT_EQ(lab.HasOwnCursor(), c.own) << c.mouseY << " " << c.done;
  }
  lab.done = false;
  viewRenderer.draws.clear();
  lab.OnAction(u"swab", u"", u"");
  lab.DrawCursor(333, 222);
  ASSERT_EQ(viewRenderer.draws.size(), 1u);
  // The picture is placed with its corner at the given point, not centred on it.
  EXPECT_EQ(viewRenderer.draws[0].sprite.x, 333);
  EXPECT_EQ(viewRenderer.draws[0].sprite.y, 222);
}

TEST_F(SwabLabTest, ADyingCellCrossFadesWithItsBacteriaTurningAboutItsCentre) {
  AddPictures();
  SwabLab& lab = QuietLab();
  DishCell dying = Cell(2, 400, 300, 3);
  dying.state = CellState::kDead;
  dying.fade = 100;
  dying.angle = std::numbers::pi_v<float> / 2;
  lab.Dish().AddCell(dying);
  // Both lists are cleared after the lab has started, so index 0 is the first thing this Draw
  // does.
  viewRenderer.draws.clear();
  viewRenderer.viewports.clear();
  lab.Draw();
  // The cell at 100, its dead form at 155, three bacteria at 100, then the rim.
  ASSERT_GE(viewRenderer.draws.size(), 6u);
  auto alpha = [&](size_t i) { return viewRenderer.draws[i].sprite.color >> 24; };
  EXPECT_EQ(alpha(0), 100u);
  // The two forms share the full 255: with fade at 100 the dead form gets 255 - 100 = 155.
  EXPECT_EQ(alpha(1), 155u);
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(alpha(i), 100u);
  const SpriteDraw& cell = viewRenderer.draws[0].sprite;
  // Sprites are placed by their top left corner: 400 - 40 / 2 = 380 and 300 - 40 / 2 = 280. The
  // turning centre is given inside the picture, hence 20.
  EXPECT_FLOAT_EQ(cell.x, 380);
  EXPECT_FLOAT_EQ(cell.y, 280);
  EXPECT_FLOAT_EQ(cell.rotation, std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(cell.centreX, 20);
  // Turned a quarter: (+20, -10) lands at (+10, +20); (0, +23) at (-23, 0).
  const SpriteDraw& first = viewRenderer.draws[2].sprite;
  // Adding 10, half of a bacterium's 20 pixels, gives its centre. A quarter turn takes (x, y) to
  // (-y, x), so (20, -10) becomes (10, 20), and from the cell's centre (400, 300) that is (410,
  // 320).
  EXPECT_NEAR(first.x + 10, 410, 1e-3);
  EXPECT_NEAR(first.y + 10, 320, 1e-3);
  const SpriteDraw& third = viewRenderer.draws[4].sprite;
  EXPECT_NEAR(third.x + 10, 377, 1e-3);
  EXPECT_NEAR(third.y + 10, 300, 1e-3);
  // The dish was drawn through its window, then the whole screen again.
  ASSERT_GE(viewRenderer.viewports.size(), 2u);
  // The window runs from x 187 to 827 and is 640 high, the same height down to which the tool
  // cursor shows.
  EXPECT_EQ(viewRenderer.viewports[0].x, 187);
  EXPECT_EQ(viewRenderer.viewports[0].w, 640);
  EXPECT_EQ(viewRenderer.viewports[0].h, 640);
  EXPECT_EQ(viewRenderer.viewports[1].w, 1024);
  EXPECT_EQ(viewRenderer.viewports[1].h, 768);
}

TEST_F(SwabLabTest, TheLabWinsWhenAPlayerFollowsTheCells) {
  // A player who watches the dish: wipes every loose bacterium near a cell, cleans carriers
  // and collects clean cells, reading where they are each frame.
  AddPictures();
  // A fixed seed makes the spawns, and so the whole game, repeat from run to run.
  SeedRandom(1234);
  SwabLab& lab = Start(u"case3_bloodlab_v1");
  int frame = 0;
  // At 0.02 s a frame the limit is 400 s of play, so a lab that cannot be won fails the test and
  // does not hang it.
  for (; frame < 20000 && !lab.IsLevelDone(); ++frame) {
    lab.Update(0.02f);
    // Acts on every tenth frame, about once in 0.2 s.
    if (frame % 10 != 0) continue;
    const auto& cells = lab.Dish().Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
      const DishCell& cell = cells[i];
      if (cell.state != CellState::kDrifting) continue;
      const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
      // Aim only where this record is the first one under the point.
      bool covered = false;
      // A click goes to the first record whose box holds the point, so any earlier live cell over
      // it would take the click. Free and dead records do not get in the way.
      for (size_t j = 0; j < i; ++j)
        if (cells[j].state != CellState::kFree && cells[j].state != CellState::kDead &&
            lab.Dish().BoxOf(cells[j]).Contains(x, y))
          covered = true;
      if (covered || !SwabDish::OnDish(x, y)) continue;
      // The syringe is only for clean cells. Used on a carrier it would add a contamination, and
      // the test expects none at the end.
      const bool wantSwab = cell.infected || cell.childCount > 0;
      lab.OnAction(wantSwab ? u"swab" : u"syringe", u"", u"");
      Click(lab, x, y);
      // One action per turn: the click may have changed the cells, so the next target is chosen
      // from a fresh look.
      break;
    }
  }
  EXPECT_TRUE(lab.IsLevelDone());
  EXPECT_EQ(lab.Dish().collected, 15);
  EXPECT_EQ(lab.Dish().contaminated, 0);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"sounda level", "dialogue case3_swab_win"}));
}

TEST_F(SwabLabTest, ThePuzzleCommandMakesTheLab) {
  UseScreenKinds(GameKinds());
  // The first word picks the kind of screen and the second is the puzzle name. The goal of 15
  // below belongs to variant 3 alone, so it shows that the name reached the lab.
  ScreenWords words = SplitScreenWords(u"swab case3_bloodlab_v1");
  CreatePuzzleScreen(words);
  ASSERT_NE(currentScreen, nullptr);
  EXPECT_EQ(currentScreen->kind, kScreenSwab);
  EXPECT_EQ(static_cast<SwabLab*>(currentScreen)->Dish().collectGoal, 15);
  // Clears the registered kinds, so that later tests do not inherit them.
  UseScreenKinds({});
}

}  // namespace
