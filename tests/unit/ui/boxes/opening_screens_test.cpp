// The heartbeat screen (its one hand-over) and the cast screen (the phases of each character,
// the alternating match sounds, the logo), and Escape or Space on both.
#include <gtest/gtest.h>

#include "game/story/cast_screen.h"
#include "game/story/heartbeat_screen.h"
#include "info_fixture.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/sprite_object.h"
#include "scene/type_codes.h"

namespace {

class OpeningTest : public InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    scene = std::make_unique<Scene>();
    scene->ReadSceneFile(nullptr);
    currentScene = scene.get();
  }
  void TearDown() override {
    DeleteCurrentScreen();
    currentScene = nullptr;
    scene.reset();
    InfoTest::TearDown();
  }
  // A hidden picture object named `name` (no picture behind it: only found, moved and faded).
  SceneObject* AddPicture(const char16_t* name) {
    SceneObject* object = scene->objects->CreateObject(kType2DOB);
    CopyWide(object->name, 256, name);
    return object;
  }
  // The cast's characters 1..count and the logo.
  void AddCast(int count) {
    for (int n = 1; n <= count; ++n)
      for (const char16_t* part : {u"base", u"blur", u"name1", u"name2"}) {
        char16_t name[64];
        FormatString(name, u"scenes\\cast\\char%d_%s.png", n, part);
        AddPicture(name);
      }
    AddPicture(u"scenes\\cast\\logo.png");
  }
  void CastSounds() {
    const auto wave = wavetest::ConstantWave(1, 22050, 16, 1.0, 200);
    UseArchive("sounds", {{u"sounds\\match1.wav", wave},
                          {u"sounds\\match2.wav", wave},
                          {u"sounds\\hint1.wav", wave}});
    sounds = std::make_unique<SoundSystem>();
    ASSERT_EQ(sounds->InitDirectSound(AudioBackend::Software), 0);
  }
  std::string Queue() const {
    std::string line;
    for (size_t i = 0; i < events->QueueLength(); ++i) {
      const CommandRecord& record = events->QueuedAt(i);
      if (!line.empty()) line += ", ";
      line += ToUtf8(record.keyword);
      for (const char16_t* word : {record.param1, record.param2})
        if (word[0]) line += " " + ToUtf8(word);
    }
    return line;
  }
  // Frames of 0.01 s until the phase or the character changes.
  static int FramesIn(CastScreen& cast) {
    const CastPhase at = cast.phase;
    const int16_t who = cast.characterNumber;
    int frames = 0;
    while (cast.phase == at && cast.characterNumber == who && frames < 1000) {
      cast.Update(0.01f);
      ++frames;
    }
    return frames;
  }
  std::unique_ptr<Scene> scene;
};

TEST_F(OpeningTest, HeartbeatHandsOverOnceAfterFiveAndAQuarterSeconds) {
  ScreenWords words = SplitScreenWords(u"heartbeat");
  MakeHeartbeatScreen(words);
  auto* screen = dynamic_cast<HeartbeatScreen*>(currentScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen->HasOwnCursor(), 0);
  for (int i = 0; i < 262; ++i) screen->Update(0.02f);  // 5.24 s
  screen->OnMouseDown(10, 10);
  EXPECT_EQ(Queue(), "");
  screen->Update(0.02f);
  EXPECT_EQ(Queue(), "sounda level, fade color 1, fade out, scene cast, fade in");
  events->ClearQueue();
  for (int i = 0; i < 1000; ++i) screen->Update(0.02f);
  EXPECT_EQ(Queue(), "");
}

TEST_F(OpeningTest, EscapeOrSpaceJumpToTheMainMenuDroppingTheQueue) {
  for (const int key : {27, 32, 13, 65}) {
    SCOPED_TRACE(key);
    for (const bool cast : {false, true}) {
      DeleteCurrentScreen();
      if (cast)
        MakeCastScreen(ScreenWords{});
      else
        MakeHeartbeatScreen(ScreenWords{});
      events->RunCommandLine(u"wait 3, scene cast", nullptr);
      currentScreen->OnKey(key);
      const bool skips = key == 27 || key == 32;
      EXPECT_EQ(Queue(), skips ? "fade color 0, fade out, scene mainmenu, action player, fade in"
                               : "wait 3, scene cast");
      events->ClearQueue();
    }
  }
}

TEST_F(OpeningTest, CastPhasesTimingsAndSounds) {
  CastSounds();
  AddCast(2);
  CastScreen cast;
  EXPECT_NE(cast.HasOwnCursor(), 0);
  ASSERT_EQ(cast.phase, CastPhase::kBaseFadeIn);
  EXPECT_EQ(ToUtf8(cast.base->name), "scenes\\cast\\char1_base.png");

  // Nothing moves while a command line runs (the fade in of the scene).
  events->RunCommandLine(u"wait 1", nullptr);
  cast.Update(0.5f);
  EXPECT_EQ(cast.phaseValue, 0.0f);
  events->ClearQueue();

  // Each row: the phase and its frames of 0.01 s (float sums may take one more).
  const std::pair<CastPhase, int> steps[] = {
      {CastPhase::kBaseFadeIn, 102},                            // 255 at 250 a second
      {CastPhase::kNamesSlide, 143},                            // 500 pixels at 350 a second
      {CastPhase::kNamesHold, 150},  {CastPhase::kBlurIn, 51},  // 255 at 500 a second
      {CastPhase::kBlurHold, 1},     {CastPhase::kBlurOut, 51}, {CastPhase::kPause, 50},
  };
  for (int character = 1; character <= 2; ++character) {
    for (const auto& [phase, frames] : steps) {
      SCOPED_TRACE(std::to_string(character) + ": phase " +
                   std::to_string(static_cast<int>(phase)));
      ASSERT_EQ(cast.phase, phase);
      EXPECT_NEAR(FramesIn(cast), frames, 1);
      if (phase == CastPhase::kNamesHold) {
        // Character 1 sounds match2, character 2 match1.
        EXPECT_EQ(sounds->IsSoundPlaying(u"match2"), character == 1);
        EXPECT_EQ(sounds->IsSoundPlaying(u"match1"), character == 2);
        sounds->StopSoundFile(u"match");
      }
    }
  }
  // After the last character: the logo with the hint sound, 2.5 s, then the main menu.
  EXPECT_EQ(cast.phase, CastPhase::kLogoFadeIn);
  EXPECT_EQ(ToUtf8(cast.base->name), "scenes\\cast\\logo.png");
  EXPECT_TRUE(sounds->IsSoundPlaying(u"hint1"));
  EXPECT_NEAR(FramesIn(cast), 102, 1);
  EXPECT_EQ(Queue(), "");
  EXPECT_NEAR(FramesIn(cast), 250, 1);
  EXPECT_EQ(cast.phase, CastPhase::kDone);
  EXPECT_EQ(Queue(), "fade out, scene mainmenu, action player, fade in, fade color 0");
  events->ClearQueue();
  for (int i = 0; i < 500; ++i) cast.Update(0.01f);
  EXPECT_EQ(Queue(), "");
}

TEST_F(OpeningTest, CastWithoutCharactersGoesStraightToTheLogo) {
  AddPicture(u"logo.png");
  MakeCastScreen(ScreenWords{});
  auto* cast = dynamic_cast<CastScreen*>(currentScreen);
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->phase, CastPhase::kLogoFadeIn);
  EXPECT_NE(cast->base, nullptr);
  DeleteCurrentScreen();
  scene->objects->ClearObjects();
  MakeCastScreen(ScreenWords{});  // no logo either: nothing to draw, nothing breaks
  cast = dynamic_cast<CastScreen*>(currentScreen);
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->base, nullptr);
  cast->Update(1.0f);
  cast->Draw();
}

}  // namespace
