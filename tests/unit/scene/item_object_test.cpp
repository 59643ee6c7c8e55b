// ItemObject: drawing only on hidden-object levels with their item fade, the found animation,
// and the 'ITEM' extension (whose magic equals the kind's code).
#include <gtest/gtest.h>

#include <cmath>

#include "scene/item_object.h"
#include "scene/item_view.h"
#include "scene/picture.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/type_codes.h"
#include "scene_fixture.h"

namespace {

// The current screen as the items see it.
struct ScreenState : ItemView {
  bool ShowsItems() const override { return isLevel; }
  float ItemFadeAmount() const override { return itemFade; }
  bool isLevel = false;
  float itemFade = 0.0f;
} screen;

// The tests share one file-level screen object, which outlives each fixture, so its state has to
// be set up again for each test.
class ItemTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Values left here by the previous test would otherwise decide whether the next one draws.
    screen.isLevel = false;
    screen.itemFade = 0.0f;
    // The items read the screen through this global pointer. A test may point it elsewhere, or set
    // it to null, while it runs.
    currentItemView = &screen;
  }
  void TearDown() override {
    // Cleared so that code running after this test finds no screen instead of this one.
    currentItemView = nullptr;
    SceneTest::TearDown();
  }
  // A 64 x 32 item at (100, 200, 3), active and shown, with its picture.
  void Give(ItemObject& item) {
    // An opaque picture, so the only opacity in play is the item's own and the fade's.
    const Image image = TestImage(64, 32, false);
    item.ApplyImageInfo(image);
    item.tileSet = new TileSet;
    // Tiles are built after ApplyImageInfo and with the filter the item itself asks for.
    BuildTiles(item.tileSet, image, u"item", item.TileFilter());
    item.position[0] = 100;
    item.position[1] = 200;
    item.position[2] = 3;
    item.active = 1;
  }
};

TEST_F(ItemTest, ItemsDrawOnlyOnLevelsWithTheLevelsItemFade) {
  ItemObject item;
  Give(item);
  item.alpha = 200;
  struct Case {
    const char* what;
    bool screenExists, isLevel;
    float itemFade;
    // The opacity is the top byte of the sprite colour. It is compared only in rows that expect a
    // draw, so the 0 in the other rows is a filler.
    int draws, opacity;
  } cases[] = {
      {"no screen", false, false, 0, 0, 0},
      {"not a level", true, false, 0, 0, 0},
      {"a level, no fade: its own opacity", true, true, 0, 1, 200},
      {"a level fading its items", true, true, 100, 1, 155},
      {"fade 254: barely there", true, true, 254, 1, 1},
      {"fade 254.5 rounds to nothing", true, true, 254.5f, 0, 0},
      {"fully faded", true, true, 255, 0, 0},
  };
  // The expected opacity is the smaller of the item's alpha and 255 minus the fade. With alpha
  // 200, fade 0 leaves min(200, 255) = 200 and fade 100 leaves min(200, 155) = 155. Fade 254.5
  // leaves 0.5, which counts as nothing, so no sprite is drawn at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null view stands for having no screen, which must draw nothing.
    currentItemView = c.screenExists ? &screen : nullptr;
    screen.isLevel = c.isLevel;
    screen.itemFade = c.itemFade;
    // The renderer keeps its list for the whole test, so it is emptied to count this case's draws
    // alone.
    renderer.draws.clear();
    item.Draw();
    // ASSERT ends the test on a mismatch, so draws[0] below is not read from an empty list.
    ASSERT_EQ(static_cast<int>(renderer.draws.size()), c.draws);
    if (c.draws) {
      EXPECT_EQ(static_cast<int>(renderer.draws[0].sprite.color >> 24), c.opacity);
    }
    // The fade must go into the sprite's colour and not into the item, or one case would dim the
    // next.
    EXPECT_EQ(item.alpha, 200) << "its own opacity is kept";
  }
}

TEST_F(ItemTest, FoundAnimationPulsesTwiceShrinksAwayAndHides) {
  ItemObject item;
  Give(item);
  item.StartFoundAnimation();
  EXPECT_EQ(item.foundStage, 1);
  EXPECT_EQ(item.position[2], 99.0f) << "in front while it animates";

  // 1/64 is exact in binary, so the summed time carries no rounding error.
  const float dt = 1.0f / 64.0f;
  float time = 0.0f, largest = 0.0f;
  int peaks = 0;
  // The centre to hold is 100 + 32 = 132 across and 200 + 16 = 216 down. At scale 1.5, for
  // example, x must be 132 - 48 = 84.
  bool rising = true, faded = false, centred = true;
  float previous = 1.0f;
  // The time limit ends the loop even if the animation never finishes.
  while (item.foundStage != 0 && time < 3.0f) {
    item.Update(dt);
    time += dt;
    // The last update puts scale and opacity back, and those values must not be counted as part of
    // the movement.
    if (item.foundStage == 0) break;
    const float s = item.foundScale;
    largest = std::max(largest, s);
    // A peak is the first step down after a rise. A step of equal size still counts as rising, so
    // a pause at the top is not counted twice.
    if (rising && s < previous) ++peaks;
    rising = s >= previous;
    previous = s;
    if (item.alpha < 255) faded = true;
    EXPECT_EQ(item.scale[0], s);
    // Centred on its home place: the centre stays at home + half the picture.
    centred = centred && std::fabs(item.position[0] + s * 32.0f - 132.0f) < 1e-3f &&
              std::fabs(item.position[1] + s * 16.0f - 216.0f) < 1e-3f;
  }
  EXPECT_NEAR(time, 1.5f, 0.05f);
  EXPECT_EQ(peaks, 2);
  // Compared exactly, so some update has to land on 1.5 itself and none may go beyond it.
  EXPECT_EQ(largest, 1.5f);
  EXPECT_TRUE(faded);
  EXPECT_TRUE(centred);
  EXPECT_EQ(item.foundStage, 0);
  EXPECT_FALSE(item.shown);
  // From here on, everything the animation changed must be back at its starting value, although
  // the item is now hidden.
  EXPECT_EQ(item.alpha, 255);
  EXPECT_EQ(item.scale[0], 1.0f);
  EXPECT_EQ(item.scale[1], 1.0f);
  EXPECT_EQ(item.position[0], 100.0f);
  EXPECT_EQ(item.position[1], 200.0f);
  EXPECT_EQ(item.position[2], 3.0f);
}

TEST_F(ItemTest, ExtensionRoundTripsEvenWhenItemsFollowEachOther) {
  Scene scene;
  scene.objects = new SceneObjectList;
  // Each item gets its own group number, so an item read in the wrong order or skipped shows up in
  // the comparison.
  for (int16_t group = 1; group <= 3; ++group) {
    auto* item = static_cast<ItemObject*>(scene.objects->CreateObject(kTypeITEM));
    CopyWide(item->name, 256, u"pictures\\pen.png");
    item->group = group;
    item->sharesCaption = 1;
    item->hasSilhouette = 0;
    // Only the middle item needs a tool, which makes it recognisable when it is copied below.
    item->needsTool = static_cast<int16_t>(group == 2);
  }
  RecordWriter out;
  WriteSceneData(scene, out);

  Scene read;
  read.objects = new SceneObjectList;
  Stream stream(out.Bytes());
  const SceneReadResult result = ReadSceneData(&read, stream.file, SceneReadMode::kRecordsOnly);
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.unknownTags, 0);
  // Stops here on a wrong count, since the loop below indexes both lists up to 2.
  ASSERT_EQ(read.objects->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SceneObject* object = read.objects->At(i);
    // Walks the extension's own field list, so a field added there is compared without a change to
    // this test.
    for (const RecordField& field : ItemObject::ItemExtension().fields)
      EXPECT_TRUE(FieldEquals(*object, *scene.objects->At(i), field)) << i << " " << field.key;
  }
  EXPECT_EQ(read.objects->At(0)->locked, 0) << "the written record's own value";

  // Index 1 is the item of group 2, the only one with needsTool set.
  ItemObject copied;
  copied.CopyFrom(*scene.objects->At(1));
  EXPECT_EQ(copied.group, 2);
  EXPECT_EQ(copied.needsTool, 1);
  EXPECT_EQ(copied.hasSilhouette, 0);
}

}  // namespace
