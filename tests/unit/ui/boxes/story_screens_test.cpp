// The splash screen (logo cycling and hand-over) and the intro screen (typed lines).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/story/intro_screen.h"
#include "game/story/splash_screen.h"
#include "info_fixture.h"
#include "platform/window.h"
#include "scene/scene.h"
#include "scene/sprite_object.h"
#include "scene/type_codes.h"

namespace {

// Steps the splash and intro screens by hand with chosen frame times and clicks, and reads the
// outcome from their counters, the sounds and the event queue. QueuedLine turns that queue into
// text, so a whole hand-over can be compared at once; the splash tests call the queued action
// themselves rather than run the queue. The fixture owns the current scene, which holds the logo
// object for the splash and the skip event for the intro. The drawing test stands outside the
// fixture, builds its own window and counts lit pixels.
std::u16string QueuedLine(const EventManager& events) {
  std::u16string line;
  for (size_t i = 0; i < events.QueueLength(); ++i) {
    const CommandRecord& record = events.QueuedAt(i);
    if (!line.empty()) line += u", ";
    line += record.keyword;
    // Empty parameters are left out, so a record with keyword "fade" and one parameter reads "fade
    // out" without trailing blanks.
    for (const char16_t* word : {record.param1, record.param2, record.param3})
      if (word[0]) line += std::u16string(u" ") + word;
  }
  return line;
}

class StoryScreenTest : public InfoTest {
 protected:
  // The screen goes first, while its scene still exists, and currentScene is cleared before the
  // scene is freed, so the global does not outlive what it points to.
  void TearDown() override {
    DeleteCurrentScreen();
    currentScene = nullptr;
    scene.reset();
    InfoTest::TearDown();
  }
  void WriteLoose(const char* file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(root / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // An empty current scene, with a "skip" event when given.
  Scene& UseScene(const char16_t* skipLine = nullptr) {
    scene = std::make_unique<Scene>();
    scene->ReadSceneFile(nullptr);
    // The event's command line is what the intro queues when the player clicks past its last line.
    if (skipLine) scene->AddEvent(u"skip", skipLine);
    currentScene = scene.get();
    return *scene;
  }
  std::unique_ptr<Scene> scene;
};

TEST_F(StoryScreenTest, SplashShowsEachLogoFiveSecondsThenHandsOverToTheIntro) {
  UseData(u"", u"");
  WriteLoose("logo1.jpg", Picture(40, 30));
  WriteLoose("logo2.jpg", Picture(64, 48));
  Scene& splash = UseScene();
  auto* logo = static_cast<SpriteObject*>(splash.objects->CreateObject(kType2DOB));
  ASSERT_NE(logo, nullptr);
  logo->Create(u"logo1.jpg");
  ASSERT_EQ(logo->imageWidth, 40);

  // The constructor makes the screen the current one, and DeleteCurrentScreen in TearDown frees
  // it, so the test has no delete of its own.
  auto* screen = new SplashScreen();
  EXPECT_EQ(currentScreen, screen);
  EXPECT_NE(screen->HasOwnCursor(), 0);
  // The first logo cannot be cut short.
  screen->OnMouseDown(10, 10);
  screen->OnKey(32);
  // 249 steps of 0.02 s make 4.98 s, just under the limit; the next step of 0.03 brings it to
  // 5.01.
  for (int i = 0; i < 249; ++i) screen->Update(0.02f);
  EXPECT_EQ(events->QueueLength(), 0u);
  EXPECT_EQ(screen->logoNumber, 1);
  screen->Update(0.03f);  // past 5 s (float steps of 0.02 fall just short of it)
  // The number moves on at once, but the picture is swapped only by the "splash" action, which is
  // queued between the fades so that the change happens while the screen is dark.
  EXPECT_EQ(screen->logoNumber, 2);
  EXPECT_EQ(QueuedLine(*events), u"fade out, action splash, fade in");
  events->ClearQueue();

  // The action word is matched without regard to case; another word, as tried below, leaves the
  // logo alone.
  screen->OnAction(u"SPLASH", u"", u"");
  EXPECT_EQ(std::u16string(logo->name), u"logo2.jpg");
  EXPECT_EQ(logo->imageWidth, 64);
  screen->OnAction(u"other", u"", u"");
  EXPECT_EQ(std::u16string(logo->name), u"logo2.jpg");

  // A later logo ends at the next update after a click, unless a screen fade runs.
  screen->Update(1.0f);
  // A fade is set up by hand, so this click must not cut the logo short; the same click with the
  // mode back at 0 does.
  interface->fadeMode = 2;
  screen->OnMouseDown(10, 10);
  screen->Update(0.02f);
  EXPECT_EQ(events->QueueLength(), 0u);
  interface->fadeMode = 0;
  screen->OnMouseDown(10, 10);
  screen->Update(0.02f);
  EXPECT_EQ(screen->logoNumber, 3);
  EXPECT_EQ(QueuedLine(*events), u"fade out, scene intro, fade in");  // no logo3.jpg
}

TEST_F(StoryScreenTest, SplashWithoutALogoObjectKeepsItsTimer) {
  UseData(u"", u"");
  WriteLoose("logo2.jpg", Picture(8, 8));
  UseScene();
  SplashScreen screen;
  // Exactly 5 s is enough, so the limit itself counts as reached.
  screen.Update(5.0f);
  EXPECT_EQ(QueuedLine(*events), u"fade out, action splash, fade in");
  screen.OnAction(u"splash", u"", u"");  // nothing to swap: no crash
  events->ClearQueue();
  screen.Update(5.0f);
  EXPECT_EQ(QueuedLine(*events), u"fade out, scene intro, fade in");
}

// Two opening lines with a foreign one between them: the intro gathers both, skipping the other
// key, ignoring case and dropping the quotation marks around the text.
const char16_t* const kOpening =
    u"opening\tHello.\t0\t.\t.\n"
    u"case1\tNot an opening line\t0\tText\t0\n"
    u"OPENING\t\"Quoted line\"\t0\t.\t.\n";

TEST_F(StoryScreenTest, IntroTypesEachLineThenMovesOnAfterHalfASecond) {
  UseData(kOpening, u"");
  UseSounds();
  UseScene();
  ScreenWords words = SplitScreenWords(u"intro opening");
  MakeIntroScreen(words);
  auto* intro = dynamic_cast<IntroScreen*>(currentScreen);
  ASSERT_NE(intro, nullptr);
  ASSERT_EQ(intro->lines.size(), 2u);
  EXPECT_EQ(std::u16string(intro->lines[1].text), u"Quoted line");
  EXPECT_EQ(intro->currentLine, 0);
  // The first character shows as soon as the lines are loaded, before time has passed.
  EXPECT_EQ(intro->revealed, 1);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"typing"));

  // "Hello." is six units: five more steps of 0.025 s.
  for (int i = 0; i < 4; ++i) intro->Update(0.025f);
  EXPECT_EQ(intro->revealed, 5);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"typing"));
  intro->Update(0.025f);
  EXPECT_EQ(intro->revealed, 6);
  EXPECT_FALSE(sounds->IsSoundPlaying(u"typing"));  // complete: silent
  // The pause after a finished line is 0.5 s: 0.49 is still short of it, and the further 0.02
  // makes 0.51.
  intro->Update(0.49f);
  EXPECT_EQ(intro->currentLine, 0);
  intro->Update(0.02f);
  EXPECT_EQ(intro->currentLine, 1);
  EXPECT_EQ(intro->revealed, 1);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"typing"));

  // After the last line, automatic steps do nothing more.
  for (int i = 0; i < 200; ++i) intro->Update(0.025f);
  EXPECT_EQ(intro->currentLine, 1);
  // "Quoted line" has 11 characters with its space and without the quotation marks.
  EXPECT_EQ(intro->revealed, 11);
  EXPECT_EQ(events->QueueLength(), 0u);

  DeleteCurrentScreen();
}

TEST_F(StoryScreenTest, IntroClicksCompleteAdvanceAndFinallySkip) {
  UseData(kOpening, u"");
  UseSounds();
  UseScene(u"tag skipped 1");
  IntroScreen intro;
  intro.LoadLines(u"opening");
  intro.Update(0.025f);
  ASSERT_EQ(intro.revealed, 2);

  // While a command line runs, clicks do nothing.
  events->RunCommandLine(u"wait 1", nullptr);
  // The queued "wait 1" stands for a running command line; without this block a click during the
  // opening fade would already complete the text.
  intro.OnMouseDown(5, 5);
  EXPECT_EQ(intro.revealed, 2);
  events->ClearQueue();

  intro.OnMouseDown(5, 5);  // completes the line and silences the typing
  EXPECT_EQ(intro.revealed, 6);
  EXPECT_FALSE(sounds->IsSoundPlaying(u"typing"));
  intro.OnMouseDown(5, 5);  // the next line
  EXPECT_EQ(intro.currentLine, 1);
  EXPECT_EQ(intro.revealed, 1);
  // This click only completes the second line, so the queue is still empty; leaving the line takes
  // one more.
  intro.OnMouseDown(5, 5);
  EXPECT_EQ(events->QueueLength(), 0u);
  intro.OnMouseDown(5, 5);  // past the last line: the skip command line
  EXPECT_EQ(QueuedLine(*events), u"tag skipped 1");
}

TEST_F(StoryScreenTest, IntroHoldsStillWhileABoxIsUp) {
  UseData(kOpening, u"");
  UseSounds();
  UseScene();
  IntroScreen intro;
  intro.LoadLines(u"opening");
  boxes->active = 1;
  intro.Update(0.025f);
  EXPECT_FALSE(sounds->IsSoundPlaying(u"typing"));
  // Ten steps under the box reveal nothing, and that time is not made up later: the first step
  // after it closes adds a single character.
  for (int i = 0; i < 10; ++i) intro.Update(0.025f);
  EXPECT_EQ(intro.revealed, 1);
  boxes->active = 0;
  intro.Update(0.025f);
  EXPECT_EQ(intro.revealed, 2);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"typing"));  // started again, once
}

TEST_F(StoryScreenTest, IntroWithoutLinesShowsOnlyContinueAndIgnoresClicks) {
  UseData(kOpening, u"");
  UseScene(u"tag skipped 1");
  IntroScreen intro;
  // No line has this key, so there is no current line; the clicks do not run the skip event
  // either, although the scene has one.
  intro.LoadLines(u"nothing");
  EXPECT_EQ(intro.CurrentLine(), nullptr);
  intro.Update(1.0f);
  intro.OnMouseDown(5, 5);
  intro.OnMouseDown(5, 5);
  EXPECT_EQ(events->QueueLength(), 0u);
}

// Drawn on the headless renderer: finished lines in full, the typing line only up to its
// revealed characters, "continue" in the bottom right corner.
TEST(IntroDrawing, TypedPartShowsAndTheRestIsClipped) {
  WindowConfig config;
  config.headless = true;
  std::string error;
  std::unique_ptr<Window> window = Window::Create(config, &error);
  ASSERT_NE(window, nullptr) << error;
  device = window->GetRenderer();
  {
    // The inner block destroys the manager and its fonts while the device and the window still
    // exist.
    InterfaceManager manager(false);
    manager.fontList.Load(InfoFonts());
    if (!manager.fontList.Font(kIntroFont)) GTEST_SKIP() << "no DejaVu Sans on this machine";
    InterfaceString continueText;
    CopyWide(continueText.key, 32, u"continue");
    CopyWide(continueText.text, 512, u"Continue");
    manager.interfaceStrings.push_back(continueText);

    IntroScreen intro;
    TextRow first, second;
    CopyWide(first.text, 1024, u"MMMMMMMMMM");
    CopyWide(second.text, 1024, u"MMMMMMMMMM");
    intro.lines = {first, second};
    // With the second line current, the first counts as finished and is drawn in full, whatever
    // the value of revealed.
    intro.currentLine = 1;
    intro.revealed = 5;

    // Counts the pixels that are not black in the half-open area x0 to x1, y0 to y1. The mask
    // drops alpha, so the opaque black background counts as empty; 1024 is the width of a pixel
    // row.
    auto inkInRow = [&](int x0, int x1, int y0, int y1) {
      std::vector<uint32_t> pixels;
      EXPECT_TRUE(device->ReadPixels(&pixels));
      int count = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if ((pixels[static_cast<size_t>(y) * 1024 + x] & 0x00FFFFFFu) != 0) ++count;
      return count;
    };
    device->Clear(0xFF000000u);
    intro.Draw();
    device->Present();
    int fullWidth = 0, halfWidth = 0, height = 0;
    MeasureText(manager.fontList, kIntroFont, u"MMMMMMMMMM", &fullWidth, &height);
    MeasureText(manager.fontList, kIntroFont, u"MMMMM", &halfWidth, nullptr);
    // Lines start 25 from the top with a gap of 20 between them, so a line height of 30 would put
    // the second at 75.
    const int secondTop = 25 + height + 20;
    // The first line in full.
    EXPECT_GT(inkInRow(25 + halfWidth + 2, 25 + fullWidth, 25, 25 + height), 0);
    // The second: its first five letters, nothing after them.
    EXPECT_GT(inkInRow(25, 25 + halfWidth, secondTop, secondTop + height), 0);
    // Starting 2 pixels after the fifth letter leaves room for its soft edge, and ending 4 past
    // the full width catches ink that spills over.
    EXPECT_EQ(inkInRow(25 + halfWidth + 2, 25 + fullWidth + 4, secondTop, secondTop + height), 0);
    // "Continue" ends at (999, 743).
    EXPECT_GT(inkInRow(900, 999, 700, 743), 0);
    EXPECT_EQ(inkInRow(1000, 1024, 700, 768), 0);
  }
  device = nullptr;
}

}  // namespace
