// AnimationObject: frame loading from numbered files, the flag combinations, timing, sounds,
// the "play" report, the '2DSP' extension, device loss, and "play" / "playa" with the
// interpreter.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "audio/sound_system.h"
#include "resources/strings.h"
#include "scene/animation_object.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/scene_bindings.h"
#include "scene/type_codes.h"
#include "scene_fixture.h"
#include "script/event_manager.h"
#include "unit/audio/wave_builder.h"

namespace {

uint32_t Grey(int, int) { return 0xFF808080u; }

std::u16string Numbered(const char* stem, int n) {
  char path[64];
  std::snprintf(path, sizeof path, "pictures\\%s%02d.tga", stem, n);
  return ToUtf16(path);
}

class AnimationTest : public SceneTest {
 protected:
  // `count` frames of 16 x 16 as if LoadImage had found them, then the reset.
  static void GiveFrames(AnimationObject& animation, int count) {
    for (int i = 0; i < count; ++i) {
      auto set = std::make_unique<TileSet>();
      BuildTiles(set.get(), TestImage(16, 16, false), u"frame", TextureFilter::Point);
      if (i == 0) animation.tileSet = set.get();
      animation.frames.push_back({std::move(set), static_cast<int16_t>(i)});
      ++animation.frameCount;
    }
    animation.imageWidth = animation.imageHeight = 16;
    animation.active = 1;
    animation.ResetAnimation();
  }

  // Runs `updates` updates of 0.1 s (one frame each at the default rate) and lists the frame
  // shown after each.
  static std::string Trace(AnimationObject& animation, int updates) {
    std::string frames;
    for (int i = 0; i < updates; ++i) {
      animation.Update(0.1f);
      frames += (i ? " " : "") + std::to_string(animation.currentFrame);
    }
    return frames;
  }

  // The frame a tile set belongs to, -1 for none.
  static int Shown(const AnimationObject& animation) {
    for (const auto& frame : animation.frames)
      if (frame.tiles.get() == animation.tileSet) return frame.number;
    return -1;
  }
};

TEST_F(AnimationTest, FramesComeFromNumberedFilesUntilOneIsMissing) {
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files;
  for (int n = 1; n <= 12; ++n)
    files.push_back({Numbered("door", n), TgaBytes(8 + n, 8, false, Grey)});
  for (int n = 1; n <= 8; ++n)
    if (n != 5) files.push_back({Numbered("gap", n), TgaBytes(8, 8, false, Grey)});
  for (int n = 95; n <= 99; ++n)
    files.push_back({Numbered("late", n), TgaBytes(8, 8, false, Grey)});
  files.push_back({u"pictures\\late100.tga", TgaBytes(8, 8, false, Grey)});
  files.push_back({u"pictures\\still.tga", TgaBytes(8, 8, false, Grey)});
  UseArchive("pictures", files);

  AnimationObject door;
  EXPECT_EQ(door.Create(u"pictures\\door01.tga"), 1);
  ASSERT_EQ(door.frameCount, 12);
  EXPECT_EQ(door.frames[11].number, 11);
  EXPECT_EQ(door.frames[11].tiles->width, 9) << "door12.tga is 20 wide, cut to the first frame";
  EXPECT_EQ(door.tileSet, door.frames[0].tiles.get());
  EXPECT_EQ(door.imageWidth, 9) << "the first picture's size";
  EXPECT_EQ(ToUtf8(door.name), "pictures\\door01.tga") << "the name keeps the first file";

  AnimationObject gap;
  gap.Create(u"pictures\\gap01.tga");
  EXPECT_EQ(gap.frameCount, 4) << "frame 05 is missing";

  LogLines log;
  AnimationObject late;
  late.Create(u"pictures\\late95.tga");
  EXPECT_EQ(late.frameCount, 5) << "two-digit numbers stop at 99";
  EXPECT_TRUE(log.Contains("two digits"));
  EXPECT_EQ(log.lines.size(), 1u);

  AnimationObject still;
  still.Create(u"pictures\\still.tga");
  EXPECT_EQ(still.frameCount, 1) << "no number before the extension";

  AnimationObject missing;
  EXPECT_EQ(missing.Create(u"pictures\\none01.tga"), 0);
  EXPECT_EQ(missing.frameCount, 0);
  EXPECT_EQ(missing.tileSet, nullptr);
  missing.active = 1;
  Listener listener;
  missing.playTarget = &listener;
  missing.Play();
  missing.Update(0.1f);
  EXPECT_EQ(missing.playState, kPlayFinished) << "no frames still ends, so \"play\" cannot hang";
  EXPECT_EQ(listener.reports, std::vector<std::string>{"play"});

  const int live = renderer.live;
  door.Create(u"pictures\\still.tga");
  EXPECT_EQ(door.frameCount, 1);
  EXPECT_EQ(renderer.live, live - 12 + 1) << "the old frames are released";
}

// Later frames take the first frame's size and alpha: a larger one is cut from its top-left
// corner, a smaller one is transparent beyond its edges, and after a frame without alpha every
// pixel is opaque. A device reset fits them the same way again.
TEST_F(AnimationTest, LaterFramesAreFittedToTheFirst) {
  const auto opaqueWhite = [](int, int) -> uint32_t { return 0xFFFFFFFF; };
  const auto halfClear = [](int x, int) -> uint32_t { return x < 2 ? 0x00FFFFFF : 0xFFFFFFFF; };
  UseArchive("pictures", {{u"pictures\\glow01.tga", TgaBytes(4, 4, true, opaqueWhite)},
                          {u"pictures\\glow02.tga", TgaBytes(2, 2, true, opaqueWhite)},
                          {u"pictures\\glow03.tga", TgaBytes(8, 2, true, halfClear)},
                          {u"pictures\\flat01.tga", TgaBytes(4, 4, false, opaqueWhite)},
                          {u"pictures\\flat02.tga", TgaBytes(6, 6, true, halfClear)}});
  AnimationObject glow;
  ASSERT_EQ(glow.Create(u"pictures\\glow01.tga"), 1);
  ASSERT_EQ(glow.frameCount, 3);
  for (int i = 1; i < 3; ++i) {
    const TileSet& frame = *glow.frames[i].tiles;
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(frame.height, 4);
    EXPECT_TRUE(frame.hasAlpha);
  }
  EXPECT_EQ(glow.frames[1].tiles->AlphaAt(1, 1), 255);
  EXPECT_EQ(glow.frames[1].tiles->AlphaAt(3, 3), 0) << "beyond the smaller picture";
  EXPECT_EQ(glow.frames[2].tiles->AlphaAt(0, 0), 0);
  EXPECT_EQ(glow.frames[2].tiles->AlphaAt(3, 1), 255);
  EXPECT_EQ(glow.frames[2].tiles->AlphaAt(3, 3), 0) << "below the shorter picture";

  AnimationObject flat;
  ASSERT_EQ(flat.Create(u"pictures\\flat01.tga"), 1);
  ASSERT_EQ(flat.frameCount, 2);
  EXPECT_FALSE(flat.frames[1].tiles->hasAlpha) << "the first frame has none";
  EXPECT_EQ(flat.frames[1].tiles->AlphaAt(0, 0), 255);

  glow.ReleaseDeviceObjects();
  glow.RestoreDeviceObjects();
  EXPECT_EQ(glow.frames[2].tiles->tileCount, 1) << "restored, fitted again";
}

TEST_F(AnimationTest, FlagCombinationsPlayTheirFrameSequences) {
  struct Case {
    const char* what;
    int32_t flags;
    int16_t loopCount, frames, updates;
    const char* trace;
    int16_t endState;
  } cases[] = {
      {"once", 0x1, 1, 4, 6, "1 2 3 0 0 0", kPlayFinished},
      {"counted twice", 0x1 | 0x20, 2, 4, 9, "1 2 3 0 1 2 3 0 0", kPlayFinished},
      {"back and forth", 0x1 | 0x40, 1, 4, 7, "1 2 3 2 1 0 0", kPlayFinished},
      {"back and forth twice", 0x1 | 0x40 | 0x20, 2, 4, 13, "1 2 3 2 1 0 1 2 3 2 1 0 0",
       kPlayFinished},
      {"hide at end", 0x1 | 0x100, 1, 3, 4, "1 2 -1 -1", kPlayFinished},
      {"hold last", 0x1 | 0x200, 1, 3, 4, "1 2 2 2", kPlayFinished},
      {"one frame back and forth", 0x1 | 0x40, 1, 1, 2, "0 0", kPlayFinished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationObject animation;
    animation.animFlags = c.flags;
    animation.loopCount = c.loopCount;
    GiveFrames(animation, c.frames);
    animation.OnClick();
    EXPECT_EQ(Trace(animation, c.updates), c.trace);
    EXPECT_EQ(animation.playState, c.endState);
    EXPECT_EQ(Shown(animation), animation.currentFrame);
  }
}

TEST_F(AnimationTest, ClicksFollowTheFlags) {
  // Hold last: a click on the last frame starts again from frame 0.
  AnimationObject hold;
  hold.animFlags = kAnimClickPlays | kAnimHoldsLast;
  GiveFrames(hold, 3);
  hold.OnClick();
  Trace(hold, 3);
  ASSERT_EQ(hold.currentFrame, 2);
  hold.OnClick();
  EXPECT_EQ(Shown(hold), 0);
  EXPECT_EQ(Trace(hold, 2), "1 2");

  // Looping: plays from the reset; a click while playing stops it at its start frame, the next
  // one plays again.
  AnimationObject loop;
  loop.animFlags = kAnimClickPlays | kAnimLoops;
  loop.startFrame = 1;
  GiveFrames(loop, 4);
  EXPECT_EQ(loop.playState, kPlayForward);
  EXPECT_EQ(Trace(loop, 5), "2 3 0 1 2");
  loop.OnClick();
  EXPECT_EQ(loop.playState, kPlayStopped);
  EXPECT_EQ(Trace(loop, 2), "1 1");
  loop.OnClick();
  EXPECT_EQ(Trace(loop, 1), "2");

  // Looping but starting hidden: stopped with no picture until played.
  AnimationObject hidden;
  hidden.animFlags = kAnimLoops | kAnimStartsHidden;
  GiveFrames(hidden, 3);
  EXPECT_EQ(hidden.playState, kPlayStopped);
  EXPECT_EQ(hidden.tileSet, nullptr);
  hidden.OnClick();
  EXPECT_EQ(hidden.playState, kPlayStopped) << "not clickable without 0x1";
  hidden.Play();
  EXPECT_EQ(Trace(hidden, 1), "1");
  EXPECT_EQ(Shown(hidden), 1);

  // Plays once: clicks after the finish do nothing; a click while playing forward is ignored.
  AnimationObject once;
  once.animFlags = kAnimClickPlays | kAnimPlaysOnce;
  GiveFrames(once, 2);
  once.OnClick();
  Trace(once, 1);
  once.OnClick();
  EXPECT_EQ(Trace(once, 1), "0");
  EXPECT_EQ(once.playState, kPlayFinished);
  once.OnClick();
  EXPECT_EQ(once.playState, kPlayFinished);
}

TEST_F(AnimationTest, SteppingPlaysStepLengthFramesPerPlayAndReportsEachStep) {
  AnimationObject steps;
  steps.animFlags = kAnimClickPlays | kAnimSteps;
  steps.stepLength = 3;
  GiveFrames(steps, 8);
  Listener listener;
  steps.playTarget = &listener;
  steps.OnClick();
  EXPECT_EQ(Trace(steps, 5), "1 2 3 3 3");
  EXPECT_EQ(steps.playState, kPlayStopped);
  EXPECT_EQ(listener.reports, std::vector<std::string>{"play"});
  EXPECT_EQ(steps.playTarget, nullptr) << "told once, then forgotten";
  steps.OnClick();
  EXPECT_EQ(Trace(steps, 4), "4 5 6 6");
  steps.OnClick();
  EXPECT_EQ(Trace(steps, 2), "7 0");
  EXPECT_EQ(steps.playState, kPlayFinished);

  // Back and forth with steps: the turn is remembered across the pause.
  AnimationObject turn;
  turn.animFlags = kAnimClickPlays | kAnimSteps | kAnimPingPong;
  turn.stepLength = 2;
  GiveFrames(turn, 3);
  turn.OnClick();
  EXPECT_EQ(Trace(turn, 3), "1 2 2");
  turn.OnClick();
  EXPECT_EQ(Trace(turn, 2), "1 0") << "past the end it turns; frame 0 ends a stepping pass";
  EXPECT_EQ(turn.playState, kPlayFinished);
}

TEST_F(AnimationTest, FrameTimingAndTheReplayTimer) {
  // 8 frames per second with updates of 1/32 s: one frame every fourth update.
  AnimationObject timed;
  timed.animFlags = kAnimLoops;
  timed.frameRate = 8.0f;
  GiveFrames(timed, 20);
  std::string advances;
  for (int i = 0; i < 12; ++i) {
    const int16_t before = timed.currentFrame;
    timed.Update(1.0f / 32.0f);
    advances += timed.currentFrame != before ? 'x' : '.';
  }
  EXPECT_EQ(advances, "...x...x...x");

  // However long an update, at most one frame.
  AnimationObject fast;
  fast.animFlags = kAnimLoops;
  fast.frameRate = 100.0f;
  GiveFrames(fast, 20);
  fast.Update(0.5f);
  EXPECT_EQ(fast.currentFrame, 1);

  // Replays `delay` seconds after it finished.
  AnimationObject replay;
  replay.animFlags = kAnimReplays;
  replay.delay = 0.35f;
  GiveFrames(replay, 2);
  EXPECT_EQ(Trace(replay, 3), "0 0 0") << "stopped: the timer runs from the reset";
  EXPECT_EQ(Trace(replay, 1), "0");
  EXPECT_EQ(replay.playState, kPlayForward);
  EXPECT_EQ(Trace(replay, 2), "1 0");
  EXPECT_EQ(replay.playState, kPlayFinished);
  EXPECT_EQ(Trace(replay, 5), "0 0 0 0 1") << "and again after the finish";

  // A rate that is not above 0 never advances (and says so when read from a record).
  AnimationObject frozen;
  frozen.frameRate = 0.0f;
  GiveFrames(frozen, 3);
  frozen.Play();
  EXPECT_EQ(Trace(frozen, 3), "0 0 0");
}

TEST_F(AnimationTest, PlayReportAndDeactivation) {
  AnimationObject animation;
  GiveFrames(animation, 3);
  Listener listener;
  animation.playTarget = &listener;
  animation.Play();
  Trace(animation, 2);
  EXPECT_TRUE(listener.reports.empty());
  Trace(animation, 2);
  EXPECT_EQ(listener.reports, std::vector<std::string>{"play"});

  // SetActive(0) drops a waiting target without a report; the fade's target goes too.
  Listener dropped;
  animation.playTarget = &dropped;
  animation.notifyTarget = &dropped;
  animation.Play();
  animation.SetActive(0);
  EXPECT_EQ(animation.playTarget, nullptr);
  EXPECT_EQ(animation.notifyTarget, nullptr);
  Trace(animation, 4);
  EXPECT_EQ(animation.playState, kPlayFinished);
  EXPECT_TRUE(dropped.reports.empty());

  // A fade of the animation keeps its own report when the animation finishes meanwhile.
  animation.SetActive(1);
  Listener fade;
  animation.StartFade(true, &fade);
  animation.Play();
  for (int i = 0; i < 10; ++i) animation.Update(0.1f);
  EXPECT_EQ(fade.reports, std::vector<std::string>{"fade"});
}

TEST_F(AnimationTest, TheSoundStartsOnItsFrameInItsDirection) {
  UseArchive("sounds", {{u"sounds\\creak.wav", wavetest::ConstantWave(1, 22050, 16, 2.0, 8000)}});
  SoundSystem sounds;
  ASSERT_EQ(sounds.InitDirectSound(AudioBackend::Software), 0);

  AnimationObject animation;
  animation.animFlags = kAnimPingPong;
  CopyWide(animation.soundFile, 256, u"sounds\\creak.wav");
  animation.soundFrame = 2;
  animation.soundDirection = kPlayBackward;
  GiveFrames(animation, 5);
  animation.Play();
  EXPECT_EQ(Trace(animation, 2), "1 2");
  EXPECT_FALSE(sounds.IsSoundPlaying(u"creak")) << "forward pass: wrong direction";
  EXPECT_EQ(Trace(animation, 4), "3 4 3 2");
  EXPECT_TRUE(sounds.IsSoundPlaying(u"creak"));

  // Both ways, and Play on the sound frame starts it again.
  animation.soundDirection = 0;
  animation.ResetAnimation();
  sounds.StopSoundFile(u"creak");
  animation.Play();
  Trace(animation, 2);
  EXPECT_TRUE(sounds.IsSoundPlaying(u"creak"));
  sounds.StopSoundFile(u"creak");
  animation.soundFrame = 0;
  animation.ResetAnimation();
  animation.Play();
  EXPECT_TRUE(sounds.IsSoundPlaying(u"creak"));
}

TEST_F(AnimationTest, ExtensionRoundTripsAndIsOptional) {
  AnimationObject source;
  source.animFlags = 0x2A5;
  source.frameRate = 12.5f;
  source.delay = 2.0f;
  source.loopCount = 3;
  source.stepLength = 4;
  source.startFrame = 2;
  source.soundDirection = 1;
  RecordWriter out;
  source.Save(out);
  auto bytes = out.Bytes();
  bytes.erase(bytes.begin(), bytes.begin() + 4);
  for (uint8_t b : {'B', 'O', 'D', '2'}) bytes.push_back(b);  // the next record's code

  AnimationObject copy;
  Stream stream(bytes);
  EXPECT_EQ(copy.ReadRecord(stream.file), 1);
  for (const RecordField& field : AnimationObject::AnimationExtension().fields)
    EXPECT_TRUE(FieldEquals(copy, source, field)) << field.key;
  EXPECT_EQ(stream.file->position, bytes.size() - 4);

  // Without the extension the next code stays unread; a count of 3 reads three fields.
  const size_t base = bytes.size() - 4 - (4 + 2 + 4 + 4 + 4 + 4 * 2);
  std::vector<uint8_t> bare(bytes.begin(), bytes.begin() + static_cast<long>(base));
  for (uint8_t b : {'B', 'O', 'D', '2'}) bare.push_back(b);
  AnimationObject plain;
  Stream second(bare);
  EXPECT_EQ(plain.ReadRecord(second.file), 1);
  EXPECT_EQ(plain.animFlags, kAnimClickPlays);
  EXPECT_EQ(second.file->position, base);

  std::vector<uint8_t> partial(bytes.begin(), bytes.begin() + static_cast<long>(base + 4 + 2 + 12));
  partial[base + 4] = 3;
  AnimationObject three;
  Stream third(partial);
  EXPECT_EQ(three.ReadRecord(third.file), 1);
  EXPECT_EQ(three.delay, 2.0f);
  EXPECT_EQ(three.loopCount, 1);

  // CopyFrom takes the extension's fields and resets.
  AnimationObject copied;
  copied.CopyFrom(source);
  EXPECT_EQ(copied.animFlags, 0x2A5);
  EXPECT_EQ(copied.startFrame, 2);
  EXPECT_EQ(copied.currentFrame, 2);
}

TEST_F(AnimationTest, DeviceLossReleasesEveryFrameAndResetRemakesThem) {
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files;
  for (const char16_t* path :
       {u"pictures\\fan01.tga", u"pictures\\fan02.tga", u"pictures\\fan03.tga"})
    files.push_back({path, TgaBytes(8, 8, false, Grey)});
  UseArchive("pictures", files);
  {
    AnimationObject fan;
    fan.Create(u"pictures\\fan01.tga");
    ASSERT_EQ(fan.frameCount, 3);
    EXPECT_EQ(renderer.live, 3);
    fan.ReleaseDeviceObjects();
    EXPECT_EQ(renderer.live, 0);
    fan.RestoreDeviceObjects();
    EXPECT_EQ(renderer.live, 3);
    fan.active = 1;
    fan.currentFrame = 2;
    fan.ShowFrame();
    renderer.draws.clear();
    fan.Draw();
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].texture, fan.frames[2].tiles->tiles[0]->id);
  }
  EXPECT_EQ(renderer.live, 0) << "the destructor releases every frame";
}

// ---------------------------------------------------------------- with the interpreter

class PlayCommandTest : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    scene.objects = new SceneObjectList;
    marker = scene.objects->CreateObject(kType2DOB);
    marker->Create(u"marker");
    auto* sprite = static_cast<SpriteObject*>(scene.objects->CreateObject(kType2DOB));
    sprite->Create(u"door_frame");  // a picture whose name also contains "door"
    door = static_cast<AnimationObject*>(scene.objects->CreateObject(kType2DAN));
    door->Create(u"pictures\\door01.tga");
    GiveFrames(*door, 4);
    for (int i = 0; i < scene.objects->Count(); ++i) scene.objects->At(i)->SetActive(1);
    marker->Hide();
    currentScene = &scene;
    BindSceneCommands();
  }
  void TearDown() override {
    currentScene = nullptr;
    AnimationTest::TearDown();
  }
  // Frames of 0.1 s in the game's order (scene objects, then the event manager) until the
  // marker shows; the number of frames it took, or -1.
  int FramesUntilMarker(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      scene.UpdateScene(0.1f);
      events.Update(0.1f);
      if (marker->shown) return frame;
    }
    return -1;
  }

  EventManager events;
  Scene scene;
  SceneObject* marker = nullptr;
  AnimationObject* door = nullptr;
};

TEST_F(PlayCommandTest, PlayWaitsForTheFinishAndPlayaGoesOnAtOnce) {
  events.RunCommandLine(u"play door, show marker", nullptr);
  const int waited = FramesUntilMarker(20);
  EXPECT_EQ(door->playState, kPlayFinished);
  EXPECT_GE(waited, 5) << "four frames of 0.1 s after the start";
  EXPECT_LE(waited, 7);

  marker->Hide();
  door->ResetAnimation();
  events.RunCommandLine(u"playa door, show marker", nullptr);
  EXPECT_EQ(FramesUntilMarker(20), 2);
  EXPECT_EQ(door->playState, kPlayForward) << "still playing";
  EXPECT_EQ(door->playTarget, nullptr);
}

TEST_F(PlayCommandTest, TargetsAndMissingObjects) {
  // Without an argument: the object the line runs for, when it is an animation.
  events.RunCommandLine(u"play, show marker", door);
  EXPECT_GE(FramesUntilMarker(20), 5);

  // No such object, not an animation, "this" not an animation: each completes at once.
  for (const char16_t* line :
       {u"play nothing, show marker", u"play marker, show marker", u"play, show marker"}) {
    SCOPED_TRACE(ToUtf8(line));
    marker->Hide();
    door->ResetAnimation();
    events.RunCommandLine(line, marker);
    EXPECT_EQ(FramesUntilMarker(5), 2) << "completes at once";
    EXPECT_EQ(door->playState, kPlayStopped);
  }

  // Deactivated while "play" waits: nobody is told, the line stays blocked.
  marker->Hide();
  door->ResetAnimation();
  events.RunCommandLine(u"play door, show marker", nullptr);
  scene.UpdateScene(0.1f);
  events.Update(0.1f);
  door->SetActive(0);
  EXPECT_EQ(FramesUntilMarker(10), -1);
  EXPECT_EQ(door->playState, kPlayFinished);
}

}  // namespace
