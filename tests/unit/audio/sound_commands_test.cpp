// The sound commands run through the event manager, on the software mixer.
#include "audio/sound_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "resources/archive.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "unit/audio/wave_builder.h"

using namespace wavetest;

namespace {

// Runs script command lines against a real EventManager and SoundSystem, with small archives
// written for each test. Time advances only through Frame, so the tests control exactly when a
// sound ends.
class SoundCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("LARKSPUR_TEST_TMP");
    root = std::filesystem::path(tmp ? tmp : "/tmp") /
           ("audio_cmd_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    ASSERT_TRUE(WriteArchive((root / "data" / "sounds.dat").string(),
                             {{u"sounds\\door.wav", ConstantWave(1, 44100, 16, 0.5, 1000)},
                              {u"sounds\\bell.mp3", ConstantWave(1, 44100, 16, 2.0, 1000)},
                              {u"sounds\\bad.wav", {'R', 'I', 'F', 'F'}}}));
    ASSERT_TRUE(
        WriteArchive((root / "data" / "sound.dat").string(),
                     {{u"sound\\music\\theme.mp3", ConstantWave(2, 44100, 16, 0.2, 1000)}}));
    archives = std::make_unique<ArchiveSet>(root.string());
    ResetScriptBindings();
    BindSoundCommands();
    sounds = std::make_unique<SoundSystem>();
    ASSERT_EQ(sounds->InitDirectSound(AudioBackend::Software), 0);
    events = std::make_unique<EventManager>();
  }

  void TearDown() override {
    // The objects go before the archives and the archives before their folder, so nothing still
    // reads the files when they are removed.
    events.reset();
    sounds.reset();
    ResetScriptBindings();
    archives.reset();
    std::filesystem::remove_all(root);
  }

  // One frame in the order of the frame loop: events first, sound last.
  void Frame(float dt) {
    // A sound started by a command is advanced in the same frame, so the dt of the starting frame
    // already counts towards its length.
    events->Update(dt);
    if (soundSystem) soundSystem->Update(dt);
  }

  std::filesystem::path root;
  std::unique_ptr<ArchiveSet> archives;
  std::unique_ptr<SoundSystem> sounds;
  std::unique_ptr<EventManager> events;
};

TEST_F(SoundCommandsTest, SoundBlocksUntilTheSoundHasStopped) {
  events->RunCommandLine(u"sound door", nullptr);
  Frame(0.25f);
  EXPECT_TRUE(soundSystem->IsSoundPlaying(u"sounds\\door.wav"));
  EXPECT_TRUE(events->IsRunning());
  // 0.25 + 0.2 = 0.45 s, still short of the 0.5 s of the door sound; the next frame brings it to
  // 0.55 s.
  Frame(0.2f);
  EXPECT_TRUE(events->IsRunning());
  Frame(0.1f);  // the half-second sound has ended
  EXPECT_FALSE(events->IsBusy());
  EXPECT_EQ(std::u16string(events->LastDone()), u"sound");
}

TEST_F(SoundCommandsTest, SoundaMusicaAndStopCompleteAtOnce) {
  events->RunCommandLine(u"sounda DOOR, musica theme, stop door", nullptr);
  // One command runs in each frame, so the state can be checked between them. Only 0.03 s pass up
  // to the stop, so the half-second door sound cannot have ended by itself.
  Frame(0.01f);
  EXPECT_TRUE(soundSystem->IsSoundPlaying(u"door"));
  Frame(0.01f);
  const SoundChannel& music = soundSystem->Channel(1);
  ASSERT_FALSE(music.requests.empty());
  EXPECT_EQ(std::u16string(music.requests.front()->path), u"sound\\music\\theme.mp3");
  EXPECT_EQ(music.requests.front()->loop, 1);
  EXPECT_EQ(music.requests.front()->notify, nullptr);
  EXPECT_EQ(soundSystem->Channel(0).requests.front()->notify, nullptr);  // sounda waits for none
  Frame(0.01f);
  EXPECT_FALSE(soundSystem->IsSoundPlaying(u"door"));
  EXPECT_FALSE(events->IsBusy());
  // One second is five times the length of the theme, so only looping can keep it playing.
  for (int i = 0; i < 10; ++i) Frame(0.1f);
  EXPECT_TRUE(soundSystem->IsSoundPlaying(u"theme"));  // music loops
}

TEST_F(SoundCommandsTest, PathRulesAndSoundsThatCannotPlay) {
  // A name holding ".mp3" gets no ".wav"; a loop flag is passed on.
  events->RunCommandLine(u"sounda bell.MP3 loop", nullptr);
  Frame(0.01f);
  ASSERT_FALSE(soundSystem->Channel(0).requests.empty());
  EXPECT_EQ(std::u16string(soundSystem->Channel(0).requests.front()->path), u"sounds\\bell.MP3");
  EXPECT_EQ(soundSystem->Channel(0).requests.front()->loop, 1);

  // A missing sound completes at once; a broken one blocks only until the next sound update.
  events->RunCommandLine(u"sound nothere", nullptr);
  Frame(0.01f);
  EXPECT_FALSE(events->IsBusy());
  events->RunCommandLine(u"sound bad", nullptr);
  // The two updates are made apart here to see the moment between them: the command waits after
  // the event update, and the sound update then reports the end.
  events->Update(0.01f);
  EXPECT_TRUE(events->IsRunning());
  soundSystem->Update(0.01f);
  EXPECT_FALSE(events->IsBusy());

  // A stop of a name that is not playing does nothing.
  events->RunCommandLine(u"stop window", nullptr);
  Frame(0.01f);
  EXPECT_TRUE(soundSystem->IsSoundPlaying(u"bell"));
}

TEST_F(SoundCommandsTest, WithoutASoundSystemEveryCommandCompletesAtOnce) {
  // Destroying the system also clears the global soundSystem, which the commands and Frame look
  // at.
  sounds.reset();
  ASSERT_EQ(soundSystem, nullptr);
  events->RunCommandLine(u"sound door, sounda door, musica theme, stop door", nullptr);
  // Four commands need four frames; even "sound" must not wait, since nothing would ever report
  // its end.
  for (int i = 0; i < 4; ++i) Frame(0.01f);
  EXPECT_FALSE(events->IsBusy());
}

}  // namespace
