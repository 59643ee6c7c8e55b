// Scene files, the object list's factory, sort order and searches, and the script bindings.
#include <gtest/gtest.h>

#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_bindings.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "scene/sprite_object.h"
#include "scene/tool_selection.h"
#include "scene/type_codes.h"
#include "scene_fixture.h"
#include "script/event_manager.h"

namespace {

// Scene bytes are built in memory with RecordWriter, read back through Read and compared with what
// went in, which covers sections, damaged data and the object limit; one test loads through an
// archive instead. A second group fills an object list by hand and checks drawing order, searches
// and hit tests. The last test runs script commands through an EventManager against a single door
// object. The globals currentScene and toolSelection are pointed at local objects, so a test that
// sets one has to clear it before it returns.
void PutTag(RecordWriter& out, uint32_t tag) { out.PutUInt32(tag); }

// A sprite record with a name and depth.
void PutSprite(RecordWriter& out, const char16_t* name, float depth = 0) {
  SpriteObject sprite;
  CopyWide(sprite.name, 256, name);
  sprite.depth = depth;
  // Save writes the type code as well as the record, so no PutTag goes before it.
  sprite.Save(out);
}

// Puts a new list into scene.objects without looking at the one already there, so pass a newly
// made Scene.
SceneReadResult Read(Scene& scene, const std::vector<uint8_t>& bytes) {
  scene.objects = new SceneObjectList;
  Stream stream(bytes);
  return ReadSceneData(&scene, stream.file, SceneReadMode::kRecordsOnly);
}

class SceneFileTest : public SceneTest {};

TEST_F(SceneFileTest, SectionsObjectsAndDone) {
  RecordWriter out;
  PutTag(out, kSectionSCEN);
  out.PutText(u"lobby", 256);
  PutTag(out, kSectionPUZZ);
  out.PutText(u"ho lobby 7", 32);
  PutTag(out, kSectionMUSC);
  // A count of zero holds no entries: the next section's tag follows at once.
  out.PutInt16(0);
  for (const char16_t* line : {u"dialogue a", u"dialogue b"}) {
    PutTag(out, kSectionEVNT);
    // Each EVNT section here carries one event, and the two sections add up to two events instead
    // of the second replacing the first.
    out.PutInt16(1);
    out.PutText(u"", 256);
    out.PutText(line, 512);
  }
  PutTag(out, kSectionOUTD);
  out.PutInt16(3);
  PutSprite(out, u"pictures\\bg.jpg");
  PutTag(out, kSectionDONE);
  PutTag(out, kSectionSCEN);  // after DONE: never read
  Scene scene;
  const SceneReadResult result = Read(scene, out.Bytes());
  EXPECT_TRUE(result.done);
  EXPECT_EQ(ToUtf8(scene.name), "lobby");
  EXPECT_EQ(ToUtf8(scene.puzzle), "ho lobby 7");
  EXPECT_TRUE(scene.music.empty());
  ASSERT_EQ(scene.events.size(), 2u);
  EXPECT_EQ(ToUtf8(scene.events[1].commandLine), "dialogue b");
  EXPECT_EQ(scene.outdValue, 3);
  // No section written above sets this, so 1 is the value a scene has without one.
  EXPECT_EQ(scene.showValue, 1);
  ASSERT_EQ(scene.objects->Count(), 1);
  EXPECT_EQ(ToUtf8(scene.objects->At(0)->name), "pictures\\bg.jpg");

  // The writer gives back the same sections for what was read.
  RecordWriter again;
  WriteSceneData(scene, again);
  Scene copy;
  Read(copy, again.Bytes());
  EXPECT_EQ(copy.events.size(), 2u);
  EXPECT_EQ(copy.objects->Count(), 1);
}

TEST_F(SceneFileTest, BadDataStopsQuietlyWithOneLine) {
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    bool done;
    int unknown;
  };
  RecordWriter unknown;
  // Neither code has a reader, and each is passed over as four bytes. That is how DONE is still
  // found after them and the count of unknown tags comes to 2.
  PutTag(unknown, FourCC("BINK"));
  PutTag(unknown, FourCC("JUNK"));
  PutTag(unknown, kSectionDONE);
  RecordWriter cutEvent;
  PutTag(cutEvent, kSectionEVNT);
  // The count promises 32000 events, but the data ends after the first condition, before its
  // command line. The half-read event must not be kept, hence the check for an empty events list
  // below.
  cutEvent.PutInt16(32000);
  cutEvent.PutText(u"", 256);
  RecordWriter noDone;
  PutSprite(noDone, u"a");
  RecordWriter negative;  // holds nothing, as zero does: reading goes on to DONE
  PutTag(negative, kSectionMUSC);
  negative.PutInt16(-5);
  PutTag(negative, kSectionDONE);
  // Only DONE sets the done flag; running out of data leaves it false. Tags lie in the bytes with
  // the last letter first, so 'E', 'N', 'O' is a DONE that lacks its fourth byte.
  const Case cases[] = {
      {"unknown codes are read as tags", unknown.Bytes(), true, 2},
      {"negative music count", negative.Bytes(), true, 0},
      {"event count beyond the data", cutEvent.Bytes(), false, 0},
      {"no DONE", noDone.Bytes(), false, 0},
      {"empty", {}, false, 0},
      {"a tag cut short", {'E', 'N', 'O'}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LogLines log;
    Scene scene;
    const SceneReadResult result = Read(scene, c.bytes);
    EXPECT_EQ(result.done, c.done);
    EXPECT_EQ(result.unknownTags, c.unknown);
    // Damaged data may log one line at most, even when the count in it is huge.
    EXPECT_LE(log.lines.size(), 1u);
    EXPECT_LE(scene.events.size(), 0u);
  }
}

TEST_F(SceneFileTest, The1001stObjectIsRefused) {
  RecordWriter out;
  for (int i = 0; i < 1001; ++i) {
    // A type code and a zero 16-bit value make a complete record, so 1001 passes give 1001
    // objects: 1000 are kept and one is counted as refused.
    PutTag(out, kType2DOB);
    out.PutInt16(0);
  }
  PutTag(out, kSectionDONE);
  LogLines log;
  Scene scene;
  const SceneReadResult result = Read(scene, out.Bytes());
  EXPECT_EQ(scene.objects->Count(), 1000);
  EXPECT_EQ(result.refusedObjects, 1);
  EXPECT_TRUE(log.Contains("Max objects per scene exceeded"));
}

TEST_F(SceneFileTest, ReadSceneFileLoadsFromTheArchives) {
  RecordWriter out;
  PutTag(out, kSectionSCEN);
  out.PutText(u"hall", 256);
  PutSprite(out, u"pictures\\missing.jpg");
  PutTag(out, kSectionDONE);
  UseArchive("scenes", {{u"scenes\\hall.mm1", out.Bytes()}});
  Scene scene;
  // The picture named in the record is in no archive, yet the scene still loads and keeps its
  // object.
  EXPECT_EQ(scene.ReadSceneFile(u"scenes\\hall.mm1"), 1);
  EXPECT_EQ(scene.objects->Count(), 1);
  // A scene that isn't found returns 0 and also leaves the list empty: the objects of hall are
  // gone by then. A null name is a success.
  EXPECT_EQ(scene.ReadSceneFile(u"scenes\\none.mm1"), 0);
  EXPECT_EQ(scene.objects->Count(), 0);
  EXPECT_EQ(scene.ReadSceneFile(nullptr), 1);
}

// --- The object list ---

class ObjectListTest : public SceneTest {
 protected:
  // A visible object of `type` with a name, a depth key and a hit rectangle.
  SceneObject* Add(uint32_t type, const char16_t* name, float depth, HitRect rect = {}) {
    // The class has to match the code, because a 2DOB is used as a SpriteObject later. The other
    // kinds get a plain SceneObject with the code set by hand, which is enough for searches and
    // hit tests.
    SceneObject* object = type == kType2DOB ? new SpriteObject : new SceneObject;
    object->typeCode = type;
    CopyWide(object->name, 256, name);
    object->depth = depth;
    object->hitRect = rect;
    object->active = 1;
    list.AddObject(object);
    return object;
  }
  SceneObjectList list;
};

// Adds its name to a string instead of drawing, so the text spells the order of the Draw calls.
// The string is static and shared by all recorders, so a test has to clear it first.
class Recorder : public SceneObject {
 public:
  void Draw() override { ObjectListTestOrder() += ToUtf8(name); }
  static std::string& ObjectListTestOrder() {
    static std::string text;
    return text;
  }
};

TEST_F(ObjectListTest, FactoryKnowsTheSpriteKindOnly) {
  EXPECT_NE(dynamic_cast<SpriteObject*>(list.CreateObject(kType2DOB)), nullptr);
  // An unknown kind gives null and adds nothing, so the count below stays at 1.
  EXPECT_EQ(list.CreateObject(kTypeBINK), nullptr);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(ObjectListTest, DrawingIsAStableSortByDepthKey) {
  std::string& drawn = Recorder::ObjectListTestOrder();
  drawn.clear();
  // Both depth and position[2] count towards the key: a is 2, b is 5, c is 2, d is 1 and e is 0.
  // Lower keys are drawn first, and a and c, which tie, keep the order they were added in, which
  // gives "edacb".
  struct Case {
    const char16_t* name;
    float depth, z;
  } cases[] = {{u"a", 2, 0}, {u"b", 0, 5}, {u"c", 2, 0}, {u"d", 1, 0}, {u"e", 0, 0}};
  for (const Case& s : cases) {
    auto* object = new Recorder;
    CopyWide(object->name, 256, s.name);
    object->depth = s.depth;
    object->position[2] = s.z;
    object->active = 1;
    list.AddObject(object);
  }
  auto* hidden = new Recorder;
  CopyWide(hidden->name, 256, u"h");
  list.AddObject(hidden);  // inactive: not drawn
  list.DrawObjects();
  EXPECT_EQ(drawn, "edacb");
}

TEST_F(ObjectListTest, FindObjectCountsMatchesFromOne) {
  Add(kType2DOB, u"pictures\\BlankItem1.png", 0);
  Add(kTypeSPOT, u"blankitem_spot", 0);
  Add(kType2DOB, u"pictures\\blankitem2.png", 0);
  // The text may stand anywhere in the name and case is ignored. With type 0 all three objects
  // match and the second is the spot; with kType2DOB the spot isn't counted, so the second match
  // is the third object. Numbers 0 and 4 lie outside the matches and give null.
  EXPECT_EQ(ToUtf8(list.FindObject(u"blankitem", 2, 0)->name), "blankitem_spot");
  EXPECT_EQ(ToUtf8(list.FindObject(u"BLANKITEM", 2, kType2DOB)->name), "pictures\\blankitem2.png");
  EXPECT_EQ(list.FindObject(u"blankitem", 0, 0), nullptr);
  EXPECT_EQ(list.FindObject(u"blankitem", 4, 0), nullptr);
  EXPECT_EQ(ToUtf8(list.FindObjectOfType(1, kTypeSPOT)->name), "blankitem_spot");
}

TEST_F(ObjectListTest, ObjectAtPrefersPriorityHitsThenTheTopmost) {
  SceneObject* low = Add(kTypeSPOT, u"low", 1, {0, 0, 100, 100});
  SceneObject* high = Add(kTypeSPOT, u"high", 5, {0, 0, 100, 100});
  Add(kTypeITEM, u"item", 9, {0, 0, 100, 100});  // items are not objects here
  // The third argument is how many hits to pass over from the top: 0 gives high at depth 5, 1
  // gives low at depth 1, and 2 runs out of objects.
  EXPECT_EQ(list.ObjectAt(10, 10, 0, 0), high);
  EXPECT_EQ(list.ObjectAt(10, 10, 1, 0), low);
  EXPECT_EQ(list.ObjectAt(10, 10, 2, 0), nullptr);
  // A priority hit beats depth, so low now wins although high lies above it.
  low->priorityHit = 1;
  EXPECT_EQ(list.ObjectAt(10, 10, 0, 0), low);
  EXPECT_EQ(list.ObjectAt(200, 10, 0, 0), nullptr);
}

TEST_F(ObjectListTest, ItemAtIsCoveredByOpaqueStillPicturesOnly) {
  SceneObject* item = Add(kTypeITEM, u"item", 1, {10, 10, 20, 20});
  auto* picture = static_cast<SpriteObject*>(Add(kType2DOB, u"front", 5, {0, 0, 50, 50}));
  // The picture at depth 5 covers the item at depth 1. Scrolling or passThrough each lifts the
  // cover on its own, so the test puts one back before it tries the next.
  EXPECT_EQ(list.ItemAt(15, 15), nullptr);
  picture->scrollMode = 1;
  EXPECT_EQ(list.ItemAt(15, 15), item);
  picture->scrollMode = 0;
  picture->passThrough = 1;
  EXPECT_EQ(list.ItemAt(15, 15), item);
  picture->passThrough = 0;
  Add(kTypeSPOT, u"spot", 9, {0, 0, 50, 50});  // other kinds are passed over
  EXPECT_EQ(list.ItemAt(15, 15), nullptr);
  // With a tool selected the item's own hit area wins over the picture.
  struct HeldTool : ToolSelection {
    bool HasSelectedTool() const override { return true; }
  } held;
  toolSelection = &held;
  EXPECT_EQ(list.ItemAt(15, 15), item);
  // held is a local, so the global pointer must not outlive it.
  toolSelection = nullptr;
}

// --- Bindings ---

TEST_F(SceneFileTest, ShowHideFadeAndSceneConditionReachTheCurrentScene) {
  EventManager events;
  BindSceneCommands();
  SetObjectFader(&SceneObjectFades());  // as the application registers it
  Scene scene;
  scene.objects = new SceneObjectList;
  CopyWide(scene.name, 256, u"case1_lobby");
  SceneObject* door = scene.objects->CreateObject(kType2DOB);
  CopyWide(door->name, 256, u"pictures\\door.png");
  door->active = 1;
  // The commands and the condition take no scene argument; they find the scene through this
  // global.
  currentScene = &scene;
  // The condition matches part of the scene's name and ignores case: LOBBY is found in
  // case1_lobby.
  EXPECT_TRUE(events.EvaluateCondition(u"scene LOBBY"));
  EXPECT_FALSE(events.EvaluateCondition(u"scene attic"));

  events.RunCommandLine(u"hide door", nullptr);
  // A few short updates let the manager work through the line before the result is checked.
  for (int i = 0; i < 3; ++i) events.Update(0.01f);
  EXPECT_EQ(door->shown, 0);
  events.RunCommandLine(u"show door 1", nullptr);
  for (int i = 0; i < 3; ++i) events.Update(0.01f);
  EXPECT_EQ(door->shown, 1);
  // "this" stands for the object passed along with the line.
  events.RunCommandLine(u"hide this", door);
  for (int i = 0; i < 3; ++i) events.Update(0.01f);
  EXPECT_EQ(door->shown, 0);

  events.RunCommandLine(u"fade in door, tag after 1", nullptr);
  events.Update(0.01f);
  EXPECT_EQ(door->fadeDirection, kFadeIn);
  EXPECT_EQ(door->shown, 1);
  EXPECT_TRUE(events.IsRunning());
  // The fade advances in UpdateScene, not in events.Update. Forty steps of 0.025 allow it one
  // second, and the bound ends the loop if the fade never finishes.
  for (int i = 0; i < 40 && door->fadeDirection != kFadeNone; ++i) scene.UpdateScene(0.025f);
  EXPECT_EQ(door->alpha, 255);
  EXPECT_FALSE(events.IsRunning() && ToUtf8(events.Current()->keyword) == "fade");

  // Deleting the scene's objects forgets "this".
  events.RunCommandLine(nullptr, door);
  // The null line ran nothing and just made door the current "this". ClearObjects deletes door, so
  // a pointer kept by the manager would dangle.
  scene.objects->ClearObjects();
  EXPECT_EQ(events.ThisObject(), nullptr);
  currentScene = nullptr;
}

}  // namespace
