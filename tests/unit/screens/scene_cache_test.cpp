// Scene switching: reading and finding scenes, the order of leaving and entering, music kept
// or stopped, entry events, the screen factory, and the "scene" command.
#include "screens/scene_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "audio/sound_system.h"
#include "base/frame_clock.h"
#include "resources/strings.h"
#include "scene/hotspot_object.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/type_codes.h"
#include "screens/screen.h"
#include "screens/screen_commands.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "support/fake_hud.h"
#include "unit/audio/wave_builder.h"
#include "unit/scene/scene_fixture.h"

namespace {

// What one test scene contains, turned into file bytes by SceneBytes. The first word of `puzzle`
// picks the screen maker, and an empty condition counts as true. One object is the default because
// several tests read objects->At(0).
struct SceneSetup {
  std::u16string file;  // "alpha" -> scenes\alpha.mm1
  std::u16string puzzle;
  std::vector<std::pair<std::u16string, std::u16string>> music;   // condition, file
  std::vector<std::pair<std::u16string, std::u16string>> events;  // condition, line
  int objects = 1;
};

// Builds the scene in memory and writes it out with WriteSceneData, so that the tests load it
// through the same reading code as a stored scene. The name kept inside is the full path, which is
// what currentScene->name shows after loading.
std::vector<uint8_t> SceneBytes(const SceneSetup& setup) {
  Scene scene;
  scene.ReadSceneFile(nullptr);
  CopyWide(scene.name, 256, (u"scenes\\" + setup.file + u".mm1").c_str());
  CopyWide(scene.puzzle, 32, setup.puzzle.c_str());
  for (const auto& [condition, file] : setup.music) scene.AddMusic(condition.c_str(), file.c_str());
  for (const auto& [condition, line] : setup.events)
    scene.AddEvent(condition.c_str(), line.c_str());
  for (int i = 0; i < setup.objects; ++i) scene.objects->CreateObject(kType2DOB);
  RecordWriter out;
  WriteSceneData(scene, out);
  return out.Bytes();
}

// What the scene maker saw when it ran.
struct Made {
  int count = 0;
  size_t cachedScenes = 0;
  bool previousStillCurrent = false;
  ScreenWords words;
};
// Global because the maker lambdas capture nothing and can report through no fixture member. SetUp
// resets it, so the counts of one test do not reach the next.
Made screenMade;

class SceneCacheTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    screenMade = Made{};
    tags = std::make_unique<TagStore>();
    events = std::make_unique<EventManager>();
    cache = std::make_unique<SceneCache>();
    // Comes after the event manager is made, since the command lines in these tests are run by it.
    BindScreenCommands();
  }
  // Order matters. The screen goes first because its destructor may write case statistics to the
  // tag store. The kind table is emptied before the rows it was given are cleared. The cache goes
  // while the sound system, the events and the tags its scenes work with still exist.
  void TearDown() override {
    DeleteCurrentScreen();
    UseScreenKinds({});
    kinds.clear();
    // These may point at fakes that were locals of a test body and are gone by now, so they are
    // cleared before the cache is destroyed and before the next test starts.
    frameClock = nullptr;
    dialogueSystem = nullptr;
    sidebar = nullptr;
    toolSelection = nullptr;
    cache.reset();
    sounds.reset();
    events.reset();
    tags.reset();
    SceneTest::TearDown();
  }
  // The archive path and the name stored in the scene are both built from setup.file, so the two
  // agree.
  void UseScenes(const std::vector<SceneSetup>& setups) {
    std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files;
    for (const SceneSetup& setup : setups)
      files.push_back({u"scenes\\" + setup.file + u".mm1", SceneBytes(setup)});
    UseArchive("scenes", files);
  }
  // A row of the scene table for `word`, with its maker.
  void AddKind(const char16_t* word, ScreenMaker maker) {
    // The member vector keeps the rows alive for the whole test. Adding a row can move the others
    // in memory, so the table is handed the vector afresh each time.
    kinds.push_back({word, KindWordIn::Scene, kScreenPlain, nullptr, maker});
    UseScreenKinds(kinds);
  }
  // The maker runs in the middle of LoadScene, so what it notes is the state at that moment: the
  // size of the cache there tells whether the old scene was still present.
  void BindCountingMaker(const char16_t* word) {
    AddKind(word, [](const ScreenWords& words) {
      ++screenMade.count;
      screenMade.cachedScenes = sceneCache->scenes.size();
      screenMade.words = words;
      // The constructor makes the new screen the current one, so the pointer need not be kept;
      // DeleteCurrentScreen frees it later.
      new Screen();
    });
  }
  std::u16string CurrentName() const { return currentScene ? currentScene->name : u"<none>"; }

  std::unique_ptr<TagStore> tags;
  std::unique_ptr<EventManager> events;
  std::unique_ptr<SceneCache> cache;
  std::unique_ptr<SoundSystem> sounds;
  std::vector<ScreenKindRow> kinds;
};

// Order under test: the new scene is read and entered, its screen is made, and after that the old
// scene leaves the cache.
TEST_F(SceneCacheTest, SwitchEntersTheNewSceneBeforeDeletingTheOld) {
  UseScenes({{u"alpha", u"splash", {}, {}, 2}, {u"beta", u"splash", {}, {}, 1}});
  BindCountingMaker(u"splash");
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  Scene* alpha = currentScene;
  EXPECT_EQ(CurrentName(), u"scenes\\alpha.mm1");
  EXPECT_EQ(alpha->objects->At(0)->active, 1);

  ASSERT_EQ(cache->LoadScene(u"beta"), 1);
  EXPECT_EQ(CurrentName(), u"scenes\\beta.mm1");
  EXPECT_EQ(screenMade.count, 2);
  EXPECT_EQ(screenMade.cachedScenes, 2u);  // alpha still existed while beta's screen was made
  // alpha has been deleted by now, so its pointer must not be read from here on. Its name survives
  // as the copy in previousName.
  ASSERT_EQ(cache->scenes.size(), 1u);
  EXPECT_EQ(cache->scenes[0], currentScene);
  EXPECT_EQ(std::u16string(cache->previousName), u"scenes\\alpha.mm1");
}

TEST_F(SceneCacheTest, MissingSceneChangesNothing) {
  UseScenes({{u"alpha", u"splash"}});
  BindCountingMaker(u"splash");
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  Scene* alpha = currentScene;
  Screen* screen = currentScreen;
  LogLines log;
  EXPECT_EQ(cache->LoadScene(u"nowhere"), 0);
  // 300 characters cannot fit the 256 that a scene name holds; such a name is refused and logged
  // rather than cut to some other scene's name.
  EXPECT_EQ(cache->LoadScene(std::u16string(300, u'n').c_str()), 0);
  EXPECT_EQ(cache->LoadScene(nullptr), 0);
  // A failed load has to be noticed before the old scene is left. Otherwise the player would be
  // without scene and screen, so both pointers must be the same as before the three attempts.
  EXPECT_EQ(currentScene, alpha);
  EXPECT_EQ(currentScreen, screen);
  EXPECT_TRUE(log.Contains("No scene file scenes\\nowhere.mm1"));
  EXPECT_TRUE(log.Contains("longer than"));
}

TEST_F(SceneCacheTest, ReenteringTheCurrentSceneKeepsItAndRunsEverythingAgain) {
  UseScenes({{u"alpha", u"splash", {}, {{u"", u"tag entered +1"}}}});
  BindCountingMaker(u"splash");
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  Scene* alpha = currentScene;
  // Cached names are compared without case and with the extension allowed. A fresh read of this
  // name would fail, because the extension would be added again, so the 1 returned proves that the
  // cached scene was used.
  ASSERT_EQ(cache->LoadScene(u"ALPHA.mm1"), 1);  // found in the cache as it is
  EXPECT_EQ(currentScene, alpha);
  EXPECT_EQ(cache->scenes.size(), 1u);
  // Entering again is a full entry: the first screen was deleted and a second one made.
  EXPECT_EQ(screenMade.count, 2);
  // The entry event has an empty condition and is queued once per entry. No Update runs in this
  // test, so both are still waiting.
  EXPECT_EQ(events->QueueLength(), 2u);
  // Leaving sets the objects inactive, so a 1 here shows that entering activated them again.
  EXPECT_EQ(alpha->objects->At(0)->active, 1);
}

// The cache is empty here, so the name has to be read from the archive. With the scene already
// cached, the same form of name would be found.
TEST_F(SceneCacheTest, ANameEndingInMm1IsReadWithTheExtensionTwice) {
  UseScenes({{u"alpha"}});
  EXPECT_EQ(cache->LoadScene(u"alpha.mm1"), 0);  // scenes\alpha.mm1.mm1 does not exist
  EXPECT_EQ(currentScene, nullptr);
}

TEST_F(SceneCacheTest, LeavingDropsScreenDialogueAndTool) {
  UseScenes({{u"alpha", u"splash"}});
  BindCountingMaker(u"splash");
  // Count what the switch asks of the dialogue, the sidebar and the shell's frame clock.
  FakeDialogue dialogue;
  dialogue.talking = true;
  FakeSidebar tools;
  // Stands in for the shell's clock. `reads` counts the calls of Restart, and one LoadScene asks
  // for exactly one.
  struct CountingClock : FrameClock {
    void Restart() override { ++reads; }
    int reads = 0;
  } clock;
  dialogueSystem = &dialogue;
  sidebar = &tools;
  frameClock = &clock;
  int& stops = dialogue.stops;
  int& reads = clock.reads;
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  EXPECT_EQ(reads, 1);
  Scene* alpha = currentScene;
  cache->LeaveScene();
  EXPECT_EQ(currentScene, nullptr);
  EXPECT_EQ(currentScreen, nullptr);
  // LeaveScene makes the scene inactive but leaves it in the cache, so the pointer may still be
  // read. RemoveScene below is what takes it out.
  EXPECT_EQ(alpha->objects->At(0)->active, 0);
  // This count and the next cover both calls made so far, LoadScene and LeaveScene.
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(std::count(tools.calls.begin(), tools.calls.end(), "drop"), 2);
  // The short name in capitals must match scenes\alpha.mm1, as it does in LoadScene.
  cache->RemoveScene(u"ALPHA");
  EXPECT_TRUE(cache->scenes.empty());
  cache->RemoveScene(u"alpha");  // nothing left: harmless
}

// No maker is bound for "splash" here, so the scene loads without a screen; the hover is a matter
// of the scene's objects alone.
TEST_F(SceneCacheTest, LeavingEndsTheHoverOfItsHotspots) {
  UseScenes({{u"alpha", u"splash"}});
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  SceneObject* glow = currentScene->objects->At(0);
  CopyWide(glow->name, 256, u"glow");
  auto* spot = dynamic_cast<HotspotObject*>(currentScene->objects->CreateObject(kTypeSPOT));
  ASSERT_NE(spot, nullptr);
  // The hotspot finds its partner by name, so this text has to equal the name given to the glow
  // object above.
  CopyWide(spot->linkedName, 256, u"glow");
  // The state of a mouse resting on the hotspot is set by hand: the linked object shown and the
  // hover flag up. Leaving has to undo both, or the glow would still be lit on the next visit.
  glow->Show();
  spot->hovering = 1;
  cache->LeaveScene();
  EXPECT_EQ(spot->hovering, 0);
  EXPECT_EQ(glow->shown, 0);
}

// The puzzle text is split at spaces. Word 0 selects the row in the kind table and the rest are
// handed to the maker: "std ward7 7" gives word[1] "ward7" and word[2] "7".
TEST_F(SceneCacheTest, FactoryWordsAndUnknownKinds) {
  UseScenes({{u"level", u"std ward7 7"}, {u"odd", u"bingo 1"}, {u"none", u""}});
  AddKind(u"std", [](const ScreenWords& words) {
    screenMade.words = words;
    ++screenMade.count;
    new Screen();
  });
  ASSERT_EQ(cache->LoadScene(u"level"), 1);
  EXPECT_EQ(screenMade.count, 1);
  EXPECT_EQ(std::u16string(screenMade.words.word[1]), u"ward7");
  EXPECT_EQ(std::u16string(screenMade.words.word[2]), u"7");
  ASSERT_EQ(cache->LoadScene(u"odd"), 1);  // unknown: no screen, the scene still shows
  EXPECT_EQ(currentScreen, nullptr);
  EXPECT_EQ(CurrentName(), u"scenes\\odd.mm1");
  // An empty puzzle text is a scene without a screen of its own. It loads like any other.
  ASSERT_EQ(cache->LoadScene(u"none"), 1);
  EXPECT_EQ(currentScreen, nullptr);
  // A screen that is already current is kept.
  auto* kept = new Screen();
  // The current scene is "none", which names no kind. The call must neither make a screen nor
  // delete the one standing.
  CreateScreenForScene(*currentScene);
  EXPECT_EQ(currentScreen, kept);
}

// Entries are tried in order and the first true one is queued. At loading, `seen` is not set,
// "skip" marks the skip command and is passed over, and the empty condition of the third entry
// holds, so the fourth is not reached.
TEST_F(SceneCacheTest, EntryEventSkipCommandAndFirstMatchOnly) {
  UseScenes({{u"alpha",
              u"",
              {},
              {{u"tag seen", u"tag second 1"},
               {u"skip", u"tag skipped 1"},
               {u"", u"tag first 1"},
               {u"", u"tag third 1"}}}});
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  ASSERT_EQ(events->QueueLength(), 1u);
  EXPECT_EQ(std::u16string(events->QueuedAt(0).param1), u"first");
  char16_t skip[512];
  // The skip line is fetched as plain text by its marker, whatever its place in the list.
  GetSkipCommand(*currentScene, skip);
  EXPECT_EQ(std::u16string(skip), u"tag skipped 1");
  // Now the first entry's condition holds and wins over the later ones. The queue is emptied
  // first, so that index 0 is the event queued by this second run.
  tags->SetTag(u"seen", 1);
  events->ClearQueue();
  RunEntryEvent(*currentScene);
  EXPECT_EQ(std::u16string(events->QueuedAt(0).param1), u"second");
}

// A condition of "1" or "" is true and "0" is false. alpha therefore plays one and two, beta wants
// two alone, and beta spells it in capitals to show that paths are matched without case.
TEST_F(SceneCacheTest, MusicWantedByBothScenesPlaysOnAndTheRestStops) {
  using wavetest::ConstantWave;
  const auto wave = ConstantWave(1, 22050, 16, 5.0, 1000);
  UseArchive(
      "sounds",
      {{u"sounds\\one.wav", wave}, {u"sounds\\two.wav", wave}, {u"sounds\\three.wav", wave}});
  std::vector<std::pair<std::u16string, std::vector<uint8_t>>> files = {
      {u"scenes\\alpha.mm1",
       SceneBytes({u"alpha", u"", {{u"", u"sounds\\one.wav"}, {u"1", u"sounds\\two.wav"}}})},
      {u"scenes\\beta.mm1",
       SceneBytes({u"beta", u"", {{u"", u"SOUNDS\\TWO.WAV"}, {u"0", u"sounds\\three.wav"}}})}};
  UseArchive("scenes", files);
  sounds = std::make_unique<SoundSystem>();
  ASSERT_EQ(sounds->InitDirectSound(AudioBackend::Software), 0);

  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"one.wav"));  // both true entries play
  EXPECT_TRUE(sounds->IsSoundPlaying(u"two.wav"));
  const SoundRequest* twoBefore = nullptr;
  // Looks for the request that plays two.wav and remembers its address. The same address after the
  // switch means the sound went on; a restart would have made a new request.
  for (int i = 0; i < 10; ++i) {
    const SoundChannel& channel = sounds->Channel(i);
    if (!channel.requests.empty() && ContainsNoCase(channel.requests[0]->path, u"two"))
      twoBefore = channel.requests[0].get();
  }
  ASSERT_NE(twoBefore, nullptr);
  // Lets the music run on for half a second before the switch.
  sounds->Update(0.5f);

  ASSERT_EQ(cache->LoadScene(u"beta"), 1);
  sounds->Update(0.01f);
  EXPECT_FALSE(sounds->IsSoundPlaying(u"one.wav"));
  EXPECT_FALSE(sounds->IsSoundPlaying(u"three.wav"));
  EXPECT_TRUE(sounds->IsSoundPlaying(u"two.wav"));
  bool sameRequest = false;
  for (int i = 0; i < 10; ++i) {
    const SoundChannel& channel = sounds->Channel(i);
    // Addresses alone are compared, because the old request may be gone and must not be read.
    if (!channel.requests.empty() && channel.requests[0].get() == twoBefore) sameRequest = true;
  }
  EXPECT_TRUE(sameRequest);  // not restarted
  EXPECT_EQ(SceneWantsMusic(*currentScene, u"sounds\\two.wav"), 1);
  // three.wav is listed in beta, yet its condition is "0": being listed is not enough to be
  // wanted.
  EXPECT_EQ(SceneWantsMusic(*currentScene, u"sounds\\three.wav"), 0);

  // "updatemusic" applies changed conditions.
  events->RunCommandLine(u"updatemusic", nullptr);
  // RunCommandLine queues and Update executes. three.wav still has a false condition, so updating
  // the music must not start it.
  events->Update(0.01f);
  EXPECT_FALSE(sounds->IsSoundPlaying(u"three.wav"));
}

TEST_F(SceneCacheTest, SceneCommandSwitchesAndResolvesTheLastLocation) {
  UseScenes({{u"alpha"}, {u"beta"}});
  // "scene last_location2" names a state, not a file: the text stored under it, "beta", is the
  // scene to load.
  tags->SetState(u"last_location2", u"beta");
  // The commands run in sequence over several updates. After the first update alpha is current and
  // the rest of the line is still to come; the five updates below finish it.
  events->RunCommandLine(u"scene alpha, tag after 1, scene last_location2", nullptr);
  events->Update(0.01f);
  EXPECT_EQ(CurrentName(), u"scenes\\alpha.mm1");
  for (int i = 0; i < 5; ++i) events->Update(0.01f);
  EXPECT_EQ(CurrentName(), u"scenes\\beta.mm1");
  EXPECT_EQ(tags->GetTag(u"after"), 1);
  EXPECT_EQ(cache->scenes.size(), 1u);
  // A scene that cannot be found must not block the line: the tag after it is still set, and beta
  // stays.
  events->RunCommandLine(u"scene missing, tag went_on 1", nullptr);
  for (int i = 0; i < 5; ++i) events->Update(0.01f);
  EXPECT_EQ(CurrentName(), u"scenes\\beta.mm1");
  EXPECT_EQ(tags->GetTag(u"went_on"), 1);
}

// The cache owns its scenes. Destroying it must also clear the program-wide pointers, or
// currentScene would refer to a deleted scene.
TEST_F(SceneCacheTest, DestructorDeletesEveryCachedScene) {
  UseScenes({{u"alpha"}});
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  cache.reset();
  EXPECT_EQ(currentScene, nullptr);
  EXPECT_EQ(sceneCache, nullptr);
}

// A scene no longer cached takes its pictures and its music with it: after a switch only the
// new scene's textures are alive, and the old scene's music channel is free again. The old
// scene's pictures go before the new scene's are read, so the two are never held at once.
TEST_F(SceneCacheTest, SwitchReleasesThePicturesAndSoundsOfTheOldScene) {
  auto grey = [](int, int) -> uint32_t { return 0xFF808080u; };
  UseArchive("pictures", {{u"pictures\\wide.tga", TgaBytes(300, 100, false, grey)},
                          {u"pictures\\small.tga", TgaBytes(20, 20, true, grey)}});
  UseArchive("sounds", {{u"sounds\\ward.wav", wavetest::ConstantWave(1, 22050, 16, 5.0, 900)}});
  // SceneSetup creates objects without names, so scenes with pictures are written out here.
  auto pictureScene = [](const char16_t* name, std::vector<const char16_t*> pictures,
                         const char16_t* music) {
    Scene scene;
    scene.ReadSceneFile(nullptr);
    CopyWide(scene.name, 256, name);
    if (music) scene.AddMusic(u"", music);
    // The name of a 2DOB object is the path of its picture.
    for (const char16_t* picture : pictures)
      CopyWide(scene.objects->CreateObject(kType2DOB)->name, 256, picture);
    RecordWriter out;
    WriteSceneData(scene, out);
    return out.Bytes();
  };
  UseArchive("scenes",
             {{u"scenes\\alpha.mm1",
               pictureScene(u"scenes\\alpha.mm1", {u"pictures\\wide.tga", u"pictures\\small.tga"},
                            u"sounds\\ward.wav")},
              {u"scenes\\beta.mm1",
               pictureScene(u"scenes\\beta.mm1", {u"pictures\\small.tga"}, nullptr)}});
  sounds = std::make_unique<SoundSystem>();
  ASSERT_EQ(sounds->InitDirectSound(AudioBackend::Software), 0);

  // Textures already alive in the fixture are subtracted from each count below.
  const int before = renderer.live;
  ASSERT_EQ(cache->LoadScene(u"beta"), 1);
  // The number is measured instead of written down, so the test does not depend on how many
  // textures one picture takes. The check that it is above 0 keeps the later comparisons from
  // passing with no textures at all.
  const int betaTextures = renderer.live - before;
  ASSERT_GT(betaTextures, 0);
  ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"ward.wav"));
  const int alphaTextures = renderer.live - before;
  EXPECT_GT(alphaTextures, betaTextures);  // beta's are gone, alpha's two pictures are here

  for (int round = 0; round < 3; ++round) {  // back and forth: nothing piles up
    ASSERT_EQ(cache->LoadScene(u"beta"), 1);
    sounds->Update(0.01f);
    EXPECT_EQ(cache->scenes.size(), 1u);
    EXPECT_EQ(renderer.live - before, betaTextures);
    EXPECT_FALSE(sounds->IsSoundPlaying(u"ward.wav"));
    // beta has no music, so each of the ten channels must be free, not merely silent.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(sounds->Channel(i).requests.empty()) << i;
    // The peak is reset to beta's count just before the switch. Were alpha read while beta's
    // pictures were still held, the peak would come to alpha's and beta's textures together; it
    // must stay at alpha's alone.
    renderer.peakLive = renderer.live;
    ASSERT_EQ(cache->LoadScene(u"alpha"), 1);
    EXPECT_EQ(renderer.live - before, alphaTextures);
    EXPECT_EQ(renderer.peakLive - before, alphaTextures);
  }
  // Destroying the cache releases the textures of the scene still shown.
  cache.reset();
  EXPECT_EQ(renderer.live, before);
}

}  // namespace
