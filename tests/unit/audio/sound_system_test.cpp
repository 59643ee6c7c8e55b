// The sound system on the software mixer: channels, reports, volumes, pause, bad files.
#include "audio/sound_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/globals.h"
#include "base/log.h"
#include "resources/archive.h"
#include "unit/audio/wave_builder.h"

using namespace wavetest;

namespace {

// The low byte is zero, so the 8-bit form loses nothing: 8192 >> 8 is 32, stored as 160 with the
// offset of 128.
constexpr int16_t kLevel = 8192;  // exact in 8-bit samples too

// Counts the reports of finished sounds; another keyword leaves the count alone, so a wrong one
// shows up as a missing report.
struct Listener : CommandListener {
  int reports = 0;
  void CommandDone(const char16_t* keyword) override {
    if (std::u16string(keyword) == u"sound") ++reports;
  }
};

void CountLine(const char*, void* context) { ++*static_cast<int*>(context); }

// Gives each test a SoundSystem on the software mixer with capture on, so that both the reports
// and the mixed samples can be checked. Sound time moves only with the dt passed to Update, not
// with the clock.
class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("LARKSPUR_TEST_TMP");
    root =
        std::filesystem::path(tmp ? tmp : "/tmp") /
        ("audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");

    // An ID3 tag header followed by filler: it starts like an MP3 file but is no wave.
    std::vector<uint8_t> mp3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
    mp3.resize(2048, 0xFB);
    // The data chunk claims 1 << 24 bytes but holds 40: 10 frames of two 16-bit samples.
    std::vector<uint8_t> badRiff = WaveWriter()
                                       .Chunk("fmt ", FormatBody(1, 2, 44100, 16))
                                       .Chunk("data", ConstantData(2, 16, 10, 0), 1 << 24)
                                       .Finish();
    ASSERT_TRUE(WriteArchive((root / "data" / "sounds.dat").string(),
                             {{u"sounds\\door.wav", ConstantWave(2, 44100, 16, 1.0, kLevel)},
                              {u"sounds\\click.wav", ConstantWave(1, 22050, 8, 0.1, kLevel)},
                              {u"sounds\\hum.wav", ConstantWave(1, 44100, 16, 0.1, kLevel)},
                              {u"sounds\\empty.wav", {}},
                              {u"sounds\\broken.wav", badRiff},
                              {u"sounds\\fake.mp3", mp3}}));
    // theme.mp3 holds a wave and plays, while real.mp3 does not: the content decides, not the
    // extension.
    ASSERT_TRUE(WriteArchive((root / "data" / "sound.dat").string(),
                             {{u"sound\\music\\theme.mp3", ConstantWave(2, 44100, 16, 0.5, kLevel)},
                              {u"sound\\music\\real.mp3", mp3}}));
    archives = std::make_unique<ArchiveSet>(root.string());
    // The volumes are globals that some tests change, so each test has to start from full level.
    musicVolume = 10;
    soundVolume = 10;
    sounds = std::make_unique<SoundSystem>();
    ASSERT_EQ(sounds->InitDirectSound(AudioBackend::Software), 0);
    mixer = dynamic_cast<SoftwareMixer*>(sounds->Device());
    ASSERT_NE(mixer, nullptr);
    mixer->SetCapture(true);
  }

  void TearDown() override {
    // The callback's context is a local variable of a test, so it must not stay registered after
    // that test, not even while the sound system is torn down.
    SetLogCallback(nullptr, nullptr);
    sounds.reset();
    archives.reset();
    std::filesystem::remove_all(root);
  }

  // The mean absolute sample of what was mixed since the last call.
  double MixedLevel() {
    // Taking the samples also empties the capture, so a call can serve just to discard what came
    // before. With constant waves the mean is simply the level times the gain, provided no silence
    // was mixed in.
    std::vector<int16_t> out;
    mixer->TakeMixed(&out);
    if (out.empty()) return 0;
    double sum = 0;
    for (int16_t s : out) sum += std::abs(s);
    return sum / out.size();
  }

  std::filesystem::path root;
  std::unique_ptr<ArchiveSet> archives;
  std::unique_ptr<SoundSystem> sounds;
  SoftwareMixer* mixer = nullptr;
  Listener listener;
};

TEST(Volume, LevelsBecomeMillibelsAndGains) {
  struct Case {
    int level, millibels;
    double gain;
  };
  // Each level below 10 takes off 250 millibels, and the gain is 10^(millibels / 2000): level 5
  // gives -1250 and 10^-0.625 = 0.2371. Level 0 does not follow the steps to -2500 but drops to
  // -10000, which counts as silence. Levels outside 0 to 10 act like the nearer end.
  const Case cases[] = {{10, 0, 1.0},     {9, -250, 0.7499}, {5, -1250, 0.2371}, {1, -2250, 0.0750},
                        {0, -10000, 0.0}, {-3, -10000, 0.0}, {15, 0, 1.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(VolumeToMillibels(c.level), c.millibels) << c.level;
    EXPECT_NEAR(VolumeToGain(c.level), c.gain, 1e-4) << c.level;
  }
}

TEST_F(SoundSystemTest, OneSecondSoundEndsAfterOneSecondOfFrameTime) {
  EXPECT_EQ(sounds->PlaySoundFile(u"sounds\\door.wav", 0, &listener), 1);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"DOOR"));
  // These add up to 0.9375 s, and the last 0.0625 s makes exactly one second, as all are exact in
  // a float. In samples they are not whole: 0.125 s is 5512.5 frames, and rounding every update
  // down would give 44099 of 44100 frames and miss the end.
  for (float dt : {0.5f, 0.25f, 0.125f, 0.0625f}) sounds->Update(dt);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"door"));
  EXPECT_EQ(listener.reports, 0);
  sounds->Update(0.0625f);
  EXPECT_FALSE(sounds->IsSoundPlaying(u"door"));
  EXPECT_EQ(listener.reports, 1);
  EXPECT_TRUE(sounds->Channel(0).requests.empty());
  sounds->Update(0.1f);
  EXPECT_EQ(listener.reports, 1);

  // Sixty frames of 1/60 s end it too, within a frame.
  sounds->PlaySoundFile(u"sounds\\door.wav", 0, &listener);
  for (int i = 0; i < 59; ++i) sounds->Update(1.0f / 60);
  EXPECT_EQ(listener.reports, 1);
  // 1.0f / 60 is not exact, so the end may fall in the 60th or the 61st update; the check allows
  // both.
  sounds->Update(1.0f / 60);
  sounds->Update(1.0f / 60);
  EXPECT_EQ(listener.reports, 2);
}

TEST_F(SoundSystemTest, MixedOutputFollowsTheVolumesAtOnce) {
  // The two volumes differ so that a mix-up shows: the effect must come out at about 8192 * 0.2371
  // = 1943, not at the silent music level.
  soundVolume = 5;
  musicVolume = 0;
  sounds->PlaySoundFile(u"sounds\\door.wav", 0, nullptr);
  sounds->Update(0.1f);
  EXPECT_NEAR(MixedLevel(), kLevel * VolumeToGain(5), 1.0);

  // The 8-bit 22050 Hz mono effect comes out at the same level as the 16-bit one.
  sounds->StopSoundFile(u"door");
  soundVolume = 10;
  sounds->PlaySoundFile(u"sounds\\click.wav", 0, nullptr);
  // Half of the 0.1 s click, so that no silence after its end lowers the mean.
  sounds->Update(0.05f);
  EXPECT_NEAR(MixedLevel(), kLevel, 1.0);
  sounds->Update(0.1f);
  MixedLevel();  // the rest of the click

  // Music at level 0 plays silently and keeps running; raising the level is heard at once.
  EXPECT_EQ(sounds->PlaySoundFile(u"sound\\music\\theme.mp3", 1, nullptr), 1);
  sounds->Update(0.2f);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"theme"));
  EXPECT_EQ(MixedLevel(), 0.0);
  musicVolume = 10;
  // The theme is already playing, so the new level is passed on to its channel without starting it
  // again.
  sounds->ApplyVolumes();
  sounds->Update(0.1f);
  EXPECT_NEAR(MixedLevel(), kLevel, 1.0);
}

TEST_F(SoundSystemTest, TenChannelsAtMostAndStopFreesTheFirstMatchOnly) {
  // No update runs between the calls, so every channel is still taken when the click asks for one.
  for (int i = 0; i < kAudioChannelCount; ++i) {
    ASSERT_EQ(sounds->PlaySoundFile(u"sounds\\door.wav", 0, &listener), 1) << i;
  }
  EXPECT_EQ(sounds->PlaySoundFile(u"sounds\\click.wav", 0, &listener), 0);  // dropped

  sounds->StopSoundFile(u"Door");
  EXPECT_TRUE(sounds->Channel(0).requests.empty());
  EXPECT_FALSE(sounds->Channel(1).requests.empty());
  EXPECT_TRUE(sounds->IsSoundPlaying(u"door"));
  sounds->StopSoundFile(u"window");  // not playing: nothing happens
  // Reports are delivered in Update, so one has to run before the count means anything; 0.01 s is
  // too short for the other doors to end.
  sounds->Update(0.01f);
  EXPECT_EQ(listener.reports, 0);  // stopping tells nobody

  // The freed channel is the one taken next.
  EXPECT_EQ(sounds->PlaySoundFile(u"sounds\\click.wav", 0, nullptr), 1);
  EXPECT_FALSE(sounds->Channel(0).requests.empty());
  EXPECT_EQ(sounds->PlaySoundFile(u"sounds\\missing.wav", 0, &listener), 0);
}

TEST_F(SoundSystemTest, BadFilesTakeAChannelPlayNothingAndReportNextUpdate) {
  const char16_t* paths[] = {u"sounds\\empty.wav", u"sounds\\broken.wav", u"sounds\\fake.mp3",
                             u"sound\\music\\real.mp3"};
  for (const char16_t* path : paths) {
    int lines = 0;
    SetLogCallback(&CountLine, &lines);
    // The call succeeds although nothing can play: the request holds a channel until the next
    // update reports it. A script waiting for the sound is thus released, and the listener is not
    // called from inside PlaySoundFile. The loop flag must not keep such a request alive.
    EXPECT_EQ(sounds->PlaySoundFile(path, 1, &listener), 1);
    SetLogCallback(nullptr, nullptr);
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(sounds->IsSoundPlaying(path));
  }
  EXPECT_EQ(listener.reports, 0);
  sounds->Update(0.01f);
  EXPECT_EQ(listener.reports, 4);
  for (int i = 0; i < kAudioChannelCount; ++i) EXPECT_TRUE(sounds->Channel(i).requests.empty());
  EXPECT_EQ(MixedLevel(), 0.0);

  // A path too long for a request is refused outright.
  std::u16string longPath = u"sounds\\" + std::u16string(300, u'a') + u".wav";
  // The path has 311 characters; 0 means that no channel was taken and no report will follow.
  EXPECT_EQ(sounds->PlaySoundFile(longPath.c_str(), 0, &listener), 0);
}

TEST_F(SoundSystemTest, LoopsNeverEndAndPauseKeepsThePosition) {
  sounds->PlaySoundFile(u"sounds\\hum.wav", 1, &listener);   // 0.1 s, looping
  sounds->PlaySoundFile(u"sounds\\door.wav", 0, &listener);  // 1 s
  sounds->Update(0.5f);
  // hum took channel 0, so the door is on channel 1; half a second at 44100 Hz is 22050 frames.
  const uint64_t doorAt = mixer->Position(1);
  EXPECT_EQ(doorAt, 22050u);

  MixedLevel();  // drop what played before the pause
  sounds->PauseAllSounds();
  for (int i = 0; i < 10; ++i) sounds->Update(1.0f);
  EXPECT_EQ(mixer->Position(1), doorAt);
  // A paused sound does not count as playing, yet it keeps its channel and its listener, so "not
  // playing" alone does not mean that it has ended.
  EXPECT_FALSE(sounds->IsSoundPlaying(u"door"));
  EXPECT_EQ(listener.reports, 0);  // paused sounds have not ended
  EXPECT_EQ(MixedLevel(), 0.0);

  sounds->ResumeAllSounds();
  // The door goes on from 0.5 s to 0.75 s here and reaches its full second with the next update.
  // The looping hum has the same listener but never reports, so the single report is the door's.
  sounds->Update(0.25f);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"door"));
  sounds->Update(0.25f);
  EXPECT_FALSE(sounds->IsSoundPlaying(u"door"));
  EXPECT_TRUE(sounds->IsSoundPlaying(u"hum"));
  EXPECT_EQ(listener.reports, 1);
}

TEST_F(SoundSystemTest, StopUnlistedLoopsStopsOnlyLoopsTheSceneDoesNotWant) {
  sounds->PlaySoundFile(u"sound\\music\\theme.mp3", 1, nullptr);
  sounds->PlaySoundFile(u"sounds\\hum.wav", 1, nullptr);
  sounds->PlaySoundFile(u"sounds\\door.wav", 0, nullptr);

  sounds->StopUnlistedLoops({});  // no current scene: nothing stops
  EXPECT_TRUE(sounds->IsSoundPlaying(u"theme"));

  // The function answers whether the scene wants a path. It says no to the door as well, but the
  // door is no loop and plays on.
  sounds->StopUnlistedLoops([](const char16_t* path) {
    return std::u16string(path).find(u"hum") != std::u16string::npos;
  });
  EXPECT_FALSE(sounds->IsSoundPlaying(u"theme"));
  EXPECT_TRUE(sounds->IsSoundPlaying(u"hum"));
  EXPECT_TRUE(sounds->IsSoundPlaying(u"door"));  // not a loop
}

// The real backend on SDL's dummy driver (unless the environment names another one): its
// audio thread reads the sources, so a short sound ends by itself in about its own length.
TEST(AudioDeviceTest, SdlBackendPlaysAndStops) {
  // The last argument 0 keeps a driver already named in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  std::unique_ptr<AudioDevice> device = OpenAudioDevice(44100, &error);
  if (!device) GTEST_SKIP() << "no audio device: " << error;
  EXPECT_EQ(device->Rate(), 44100);
  EXPECT_EQ(device->Channels(), 2);
  // No samples and a null source are both refused.
  EXPECT_FALSE(device->Play(0, std::vector<int16_t>(), false));
  EXPECT_FALSE(device->Play(0, std::unique_ptr<const SoundSource>(), false));
  // One second of stereo samples, looped, so that it cannot run out in real time while pause and
  // resume are checked.
  ASSERT_TRUE(device->Play(3, std::vector<int16_t>(44100 * 2, 1000), true));
  device->SetGain(3, 0.5f);
  EXPECT_TRUE(device->IsPlaying(3));
  device->Pause(3);
  EXPECT_FALSE(device->IsPlaying(3));
  device->Resume(3);
  EXPECT_TRUE(device->IsPlaying(3));
  device->Stop(3);
  EXPECT_FALSE(device->IsPlaying(3));
  // Channels count from 0, so kAudioChannelCount is the first index that is out of range.
  EXPECT_FALSE(device->Play(kAudioChannelCount, std::vector<int16_t>(100, 0), false));

  ASSERT_TRUE(device->Play(5, std::vector<int16_t>(4410 * 2, 1000), false));  // 0.1 s
  const auto start = std::chrono::steady_clock::now();
  // The end comes from another thread in real time, so the test polls for it; the limit of 5 s
  // only keeps a stuck sound from hanging the run.
  while (device->IsPlaying(5) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(device->IsPlaying(5)) << "a 0.1 s sound still plays after 5 s";
}

}  // namespace
