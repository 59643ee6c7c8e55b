// HotspotObject: no picture, hover with its linked object and sounds, clicks, key binding,
// ResetHotspots and the 'HOTS' extension.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/sound_system.h"
#include "base/globals.h"
#include "scene/hotspot_object.h"
#include "scene/scene.h"
#include "scene/type_codes.h"
#include "scene_fixture.h"
#include "script/event_manager.h"
#include "unit/audio/wave_builder.h"

namespace {

// Runs hotspots inside a scene: PointAt moves the mouse globals and advances one frame, and the
// tests then read the hover flag, the linked object and the playing sounds. Whether hovering may
// change is answered by this flag through a permission object that SetUp registers and TearDown
// removes. The flag outlives a single test, so SetUp turns it on again each time. The key test
// builds scenes of its own, and the record test works on loose hotspots.
bool hoverAllowed = true;
// Reads the flag on each call, so a test can switch permission between two frames without
// registering again.
struct TestHoverPermission : HoverPermission {
  bool HotspotHoverAllowed() const override { return hoverAllowed; }
};
TestHoverPermission hoverPermission;

class HotspotTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    UseArchive("sounds", {{u"sounds\\hum.wav", wavetest::ConstantWave(1, 22050, 16, 2.0, 8000)},
                          {u"sounds\\knock.wav", wavetest::ConstantWave(1, 22050, 16, 2.0, 8000)}});
    ASSERT_EQ(sounds.InitDirectSound(AudioBackend::Software), 0);
    scene.objects = new SceneObjectList;
    glow = scene.objects->CreateObject(kType2DOB);
    glow->Create(u"pictures\\glow.png");
    spot = static_cast<HotspotObject*>(scene.objects->CreateObject(kTypeSPOT));
    spot->Create(u"door");
    // Left, top, right and bottom: the tests hover at (150, 120) inside it and leave to (10, 10).
    spot->hitRect = {100, 100, 200, 150};
    CopyWide(spot->clickCommand, 512, u"scene hall");
    // The capitals differ from the file name glow.png, so the hover tests also depend on the
    // lookup ignoring case.
    CopyWide(spot->linkedName, 256, u"GLOW");
    CopyWide(spot->hoverSound, 256, u"sounds\\hum.wav");
    CopyWide(spot->clickSound, 256, u"sounds\\knock.wav");
    for (int i = 0; i < scene.objects->Count(); ++i) scene.objects->At(i)->SetActive(1);
    // Hidden last, after everything is made active, so that only a hover can be what shows it.
    glow->Hide();
    currentScene = &scene;
    hoverAllowed = true;
    SetHoverPermission(&hoverPermission);
  }
  void TearDown() override {
    // The permission and scene pointers are globals, so they are cleared before the fixture and
    // the scene it holds go away.
    SetHoverPermission(nullptr);
    currentScene = nullptr;
    SceneTest::TearDown();
  }
  // Hovering is decided during the scene update, so the mouse has to be in place before it.
  void PointAt(float x, float y) {
    mouseX = x;
    mouseY = y;
    scene.UpdateScene(0.02f);
  }

  SoundSystem sounds;
  Scene scene;
  SceneObject* glow = nullptr;
  HotspotObject* spot = nullptr;
};

TEST_F(HotspotTest, HasNoPictureAndSortsAboveEverything) {
  HotspotObject fresh;
  EXPECT_EQ(fresh.Create(u"pictures\\glow.png"), 0);
  EXPECT_EQ(fresh.tileSet, nullptr);
  EXPECT_EQ(fresh.position[2], 5000.0f);
  EXPECT_EQ(fresh.cursor, 1);
  // The same point misses the pixel test, as there is no picture to look into, yet hits the plain
  // test through the hit rectangle.
  EXPECT_EQ(spot->HitTestPixel(150, 120, 1, 1), 0);
  EXPECT_EQ(spot->HitTest(150, 120, 1), 1);
  renderer.draws.clear();
  spot->Draw();
  EXPECT_TRUE(renderer.draws.empty());
  fresh.ApplyRecordDefaults();
  EXPECT_EQ(fresh.locked, 0) << "hotspot records do not start locked";
}

TEST_F(HotspotTest, HoverShowsTheLinkedObjectAndPlaysTheHoverSound) {
  PointAt(150, 120);
  EXPECT_EQ(spot->hovering, 1);
  EXPECT_TRUE(glow->shown);
  EXPECT_TRUE(sounds.IsSoundPlaying(u"hum"));

  PointAt(10, 10);
  EXPECT_EQ(spot->hovering, 0);
  EXPECT_FALSE(glow->shown);
  EXPECT_FALSE(sounds.IsSoundPlaying(u"hum"));

  // Hovering starts once: a second frame over it does not start the sound again.
  PointAt(150, 120);
  // Stopped by hand while the hover goes on; if the next frame started the sound anew, it would be
  // heard playing again.
  sounds.StopSoundFile(u"hum");
  PointAt(151, 121);
  EXPECT_FALSE(sounds.IsSoundPlaying(u"hum"));

  // A box opening ends the hover.
  ResetHotspots(&scene);
  // The pointer is still inside the rectangle, so it is the reset alone that ends the hover and
  // hides the linked object.
  EXPECT_EQ(spot->hovering, 0);
  EXPECT_FALSE(glow->shown);

  // While input is not allowed nothing changes, not even the end of a hover.
  hoverAllowed = false;
  PointAt(150, 120);
  EXPECT_EQ(spot->hovering, 0);
  hoverAllowed = true;
  PointAt(150, 120);
  hoverAllowed = false;
  // The pointer has left, but without permission the frame skips the hover logic and the flag
  // keeps its last value.
  PointAt(10, 10);
  EXPECT_EQ(spot->hovering, 1);
}

TEST_F(HotspotTest, WithoutAClickCommandThereIsNoHover) {
  spot->clickCommand[0] = 0;
  PointAt(150, 120);
  EXPECT_EQ(spot->hovering, 0);
  EXPECT_FALSE(glow->shown);
  EXPECT_FALSE(sounds.IsSoundPlaying(u"hum"));

  // A hidden hotspot is not hovered either; a missing linked object is skipped.
  CopyWide(spot->clickCommand, 512, u"scene hall");
  // No object bears this name, and the hover still has to start and play its sound.
  CopyWide(spot->linkedName, 256, u"nowhere");
  spot->Hide();
  PointAt(150, 120);
  EXPECT_EQ(spot->hovering, 0);
  spot->Show();
  PointAt(150, 120);
  EXPECT_EQ(spot->hovering, 1);
  EXPECT_TRUE(sounds.IsSoundPlaying(u"hum"));
}

TEST_F(HotspotTest, ClickStopsTheHoverSoundAndPlaysTheClickSoundOnce) {
  // A looping hover sound would go on by itself, so its silence after the click proves that the
  // click stopped it.
  spot->hoverSoundLoop = 1;
  PointAt(150, 120);
  ASSERT_TRUE(sounds.IsSoundPlaying(u"hum"));
  spot->OnClick();
  EXPECT_FALSE(sounds.IsSoundPlaying(u"hum"));
  EXPECT_TRUE(sounds.IsSoundPlaying(u"knock"));
  // Looks at the request at the head of each channel; none may loop, so the click sound does not
  // inherit the hover sound's loop flag.
  int looping = 0;
  for (int i = 0; i < kAudioChannelCount; ++i)
    if (!sounds.Channel(i).requests.empty() && sounds.Channel(i).requests[0]->loop) ++looping;
  EXPECT_EQ(looping, 0);

  // An empty hover sound stops nothing else.
  spot->hoverSound[0] = 0;
  spot->OnClick();
  EXPECT_TRUE(sounds.IsSoundPlaying(u"knock"));
}

TEST_F(HotspotTest, KeysReachTheBoundHotspots) {
  struct Case {
    const char* what;
    std::vector<const char16_t*> keyNames;  // one hotspot each, in list order
    int key;
    int fired;  // index of the hotspot that fires, -1 for none
  } cases[] = {
      {"Return hotspot first, Escape pressed", {u"VK_RETURN", u"VK_ESCAPE"}, kKeyEscape, 0},
      {"Escape reaches the first hotspot only", {u"", u"VK_ESCAPE"}, kKeyEscape, -1},
      {"Escape hotspot first", {u"vk_escape", u"VK_RETURN"}, kKeyEscape, 0},
      {"another key skips an Escape hotspot", {u"VK_ESCAPE", u"VK_RETURN"}, 'a', 1},
      {"Return fires wherever it stands", {u"", u"", u"VK_RETURN"}, 13, 2},
      {"no bound hotspot", {u"", u"VK_TAB"}, 13, -1},
  };
  // Escape looks only at the first hotspot, which fires if bound to Return or Escape; an unbound
  // one there ends the search with nothing fired. Other keys, 'a' and 13 alike, go to the hotspot
  // bound to Return wherever it stands, so 'a' with Escape first and Return second fires index 1.
  // Key names match without regard to case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager for each case gives an empty queue, so the lengths below count only what this
    // key press queued.
    EventManager events;
    Scene keys;
    keys.objects = new SceneObjectList;
    keys.objects->CreateObject(kType2DOB)->Create(u"a picture first does not count");
    for (size_t i = 0; i < c.keyNames.size(); ++i) {
      auto* hotspot = static_cast<HotspotObject*>(keys.objects->CreateObject(kTypeSPOT));
      CopyWide(hotspot->keyName, 32, c.keyNames[i]);
      // The index travels as the command's parameter, so the queued event tells which hotspot
      // fired.
      CopyWide(hotspot->clickCommand, 512, ToUtf16("tag pressed " + std::to_string(i)));
    }
    EXPECT_EQ(PressHotspotKey(&keys, c.key), c.fired >= 0);
    if (c.fired < 0) {
      EXPECT_EQ(events.QueueLength(), 0u);
      continue;
    }
    ASSERT_EQ(events.QueueLength(), 1u);
    EXPECT_EQ(ToUtf8(events.QueuedAt(0).param2), std::to_string(c.fired));
    EXPECT_EQ(events.ThisObject(), nullptr);
  }
  EXPECT_FALSE(PressHotspotKey(nullptr, kKeyEscape));
}

TEST_F(HotspotTest, ExtensionRoundTripsAndCopies) {
  HotspotObject source;
  CopyWide(source.linkedName, 256, u"glow");
  CopyWide(source.hoverSound, 256, u"sounds\\hum.wav");
  CopyWide(source.clickSound, 256, u"sounds\\knock.wav");
  CopyWide(source.keyName, 32, u"VK_ESCAPE");
  source.hoverSoundLoop = 1;
  RecordWriter out;
  source.Save(out);
  auto bytes = out.Bytes();
  EXPECT_EQ(bytes.size() % 2, 0u);
  // Save puts four bytes in front that ReadRecord does not expect, so they are dropped before
  // reading.
  bytes.erase(bytes.begin(), bytes.begin() + 4);
  HotspotObject copy;
  Stream stream(bytes);
  EXPECT_EQ(copy.ReadRecord(stream.file), 1);
  // Ending exactly at the last byte shows that reader and writer agree on the length; a difference
  // would shift whatever record came next.
  EXPECT_EQ(stream.file->position, bytes.size());
  // Walks the extension's own field table, so a field added to it is compared here without
  // changing the test.
  for (const RecordField& field : HotspotObject::HotspotExtension().fields)
    EXPECT_TRUE(FieldEquals(copy, source, field)) << field.key;

  // Cut inside the key name: one log line, the key name keeps its default.
  LogLines log;
  bytes.resize(bytes.size() - 10);
  HotspotObject cut;
  Stream cutStream(bytes);
  EXPECT_EQ(cut.ReadRecord(cutStream.file), 0);
  EXPECT_EQ(cut.keyName[0], 0);
  // The loop flag is read before the key name, so it survives the cut although the read as a whole
  // reports failure.
  EXPECT_EQ(cut.hoverSoundLoop, 1);
  EXPECT_EQ(log.lines.size(), 1u);

  HotspotObject copied;
  copied.CopyFrom(source);
  EXPECT_EQ(ToUtf8(copied.clickSound), "sounds\\knock.wav");
  EXPECT_EQ(copied.hoverSoundLoop, 1);
}

}  // namespace
