// SceneObject: record layouts, hit areas, fades, variants and visibility.
#include <gtest/gtest.h>

#include "resources/strings.h"
#include "scene/record_fields.h"
#include "scene/scene_object.h"
#include "scene/sprite_object.h"
#include "scene/type_codes.h"
#include "scene_fixture.h"
#include "script/event_manager.h"
#include "script/tag_store.h"

namespace {

// The count and the first `n` fields of `source`'s base record, as the reader sees them.
std::vector<uint8_t> RecordBytes(SceneObject& source, int n) {
  // Starts with the 16-bit count, without a type tag, which is the form ReadRecord expects. The
  // field list depends on the source's fileGroups, so an index from FieldIndex fits only when it
  // was asked for the same groups.
  RecordWriter out;
  out.PutInt16(static_cast<int16_t>(n));
  const auto fields = BaseRecordFields(source.fileGroups);
  // The second bound keeps the loop inside the list when n is larger, while the count written
  // above still says n.
  for (int i = 0; i < n && i < static_cast<int>(fields.size()); ++i)
    WriteField(out, source, *fields[i]);
  return out.Bytes();
}

// The result also serves as a record length: n = index ends just before the field, and n = index +
// 1 includes it. It is -1 when no field matches.
int FieldIndex(int32_t groups, const char* key, int component = 0) {
  const auto fields = BaseRecordFields(groups);
  for (size_t i = 0; i < fields.size(); ++i)
    if (std::string(fields[i]->key) == key && fields[i]->component == component)
      return static_cast<int>(i);
  return -1;
}

class SceneObjectTest : public SceneTest {};

TEST_F(SceneObjectTest, FieldListsHave47And25Fields) {
  // The argument is a set of bits. 13 is 15 without bit 2, so that bit accounts for 47 - 44 = 3
  // fields, while 25 fields are there whatever the bits.
  EXPECT_EQ(BaseRecordFields(15).size(), 47u);
  EXPECT_EQ(BaseRecordFields(0).size(), 25u);
  EXPECT_EQ(BaseRecordFields(13).size(), 44u);
}

TEST_F(SceneObjectTest, EmptyRecordKeepsDefaultsAndIsNotLocked) {
  SpriteObject sprite;
  std::vector<uint8_t> bytes = {0, 0};
  Stream stream(bytes);
  // Succeeds although no picture is found, so a missing picture is not a read error.
  EXPECT_EQ(sprite.Load(stream.file), 1);
  EXPECT_EQ(sprite.name[0], 0);
  // Differs from a short record that holds some fields: there a picture object ends up locked, as
  // the next test shows.
  EXPECT_EQ(sprite.locked, 0);
  EXPECT_EQ(sprite.scale[0], 1.0f);
  EXPECT_EQ(sprite.tileSet, nullptr);  // Create ran with the empty name and found nothing
  // Only the two bytes of the count are consumed.
  EXPECT_EQ(stream.file->position, 2u);
}

// Short records: what the fields beyond N become.
TEST_F(SceneObjectTest, ShortRecordsTakeTheirDefaults) {
  // 13 is the group set that sprite records use here, so these indices match what RecordBytes
  // writes for a SpriteObject.
  const int scaleX = FieldIndex(13, "scale", 0);
  const int lockedAt = FieldIndex(13, "locked");
  ASSERT_GT(scaleX, 0);
  // The cases rely on this order, because "ends before locked" is expected to hold all three
  // scales.
  ASSERT_GT(lockedAt, scaleX);
  // A record that ends after scale x uses that x for y and z as well, so 3 gives {3, 3, 3}. One
  // that ends earlier leaves {1, 1, 1}. A missing locked field becomes 1 for a sprite.
  struct Case {
    const char* label;
    int n;
    float scale[3];
    int locked;
  } cases[] = {
      {"ends before scale x", scaleX, {1, 1, 1}, 1},
      {"ends after scale x", scaleX + 1, {3, 3, 3}, 1},
      {"ends before locked", lockedAt, {3, 5, 7}, 1},
      {"holds locked", lockedAt + 1, {3, 5, 7}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SpriteObject source;
    // Three different values show which component was read and which was filled in.
    source.scale[0] = 3;
    source.scale[1] = 5;
    source.scale[2] = 7;
    // The opposite of the value a short record gets, so the last case can tell a read value from a
    // filled one.
    source.locked = 0;
    SpriteObject target;
    const auto bytes = RecordBytes(source, c.n);
    Stream stream(bytes);
    EXPECT_EQ(target.ReadRecord(stream.file), 1);
    EXPECT_EQ(target.scale[0], c.scale[0]);
    EXPECT_EQ(target.scale[1], c.scale[1]);
    EXPECT_EQ(target.scale[2], c.scale[2]);
    EXPECT_EQ(target.locked, c.locked);
    // The reader takes exactly the fields the count names and nothing after them.
    EXPECT_EQ(stream.file->position, bytes.size());
  }
}

TEST_F(SceneObjectTest, OnlyPictureKindsStartLocked) {
  for (uint32_t code : {kType2DOB, kType2DAN, kTypeITEM, kTypeBINK, kTypeSPOT, kTypePART}) {
    SceneObject object;
    // A plain SceneObject with only its code changed, which shows that the code decides and not
    // the C++ class.
    object.typeCode = code;
    SceneObject source;
    // A single field ends the record long before locked, so its starting value is what remains.
    const auto bytes = RecordBytes(source, 1);
    Stream stream(bytes);
    object.ReadRecord(stream.file);
    EXPECT_EQ(object.locked, code == kTypeSPOT || code == kTypePART ? 0 : 1) << FourCCText(code);
  }
}

TEST_F(SceneObjectTest, FullRecordRoundTripsEveryField) {
  SceneObject source;
  source.typeCode = kTypeSPOT;
  // All groups on, so the record has the full 47 fields.
  source.fileGroups = 15;
  CopyWide(source.name, 256, u"blankitem_3");
  CopyWide(source.caption, 256, u"A chart");
  CopyWide(source.clickCommand, 512, u"cluebox chart");
  CopyWide(source.visibleCondition, 256, u"tag seen 1");
  CopyWide(source.soundFile, 256, u"sounds\\hum.wav");
  source.position[0] = 12.5f;
  source.rotation[2] = 0.25f;
  source.colour[1] = 0.5f;
  source.hitRect = {1, 2, 30, 40};
  source.scale[1] = 2.0f;
  source.cursor = 3;
  source.priorityHit = 1;
  source.depth = 4;
  source.AddCaptionVariant(u"tag a 1", u"Other caption");
  source.AddCommandVariant(u"use scalpel", u"action cut");
  source.AddCursorVariant(u"1", u"5");
  // The three points also give the loader a polygon to build its hit region from.
  source.AddPolygonPoint(1, 2);
  source.AddPolygonPoint(30, 2);
  source.AddPolygonPoint(30, 40);
  RecordWriter out;
  // Unlike RecordBytes, Save writes the type tag in front of the count.
  source.Save(out);
  const auto bytes = out.Bytes();
  ASSERT_EQ(bytes[0], 'T');  // 'SPOT' little-endian
  // The count follows the four tag bytes, low byte first. The shift binds tighter than the |, so
  // no brackets are needed.
  ASSERT_EQ(bytes[4] | bytes[5] << 8, 47);

  SceneObject target;
  target.typeCode = kTypeSPOT;
  target.fileGroups = 15;
  Stream stream(bytes);
  // Skips the tag, because Load starts at the count.
  stream.file->position = 4;
  EXPECT_EQ(target.Load(stream.file), 1);
  EXPECT_EQ(stream.file->position, bytes.size());
  for (const RecordField* field : BaseRecordFields(15))
    EXPECT_TRUE(FieldEquals(target, source, *field)) << field->key << " " << int(field->component);
  // No BuildHitRegion call is made here, so Load must have built the region itself.
  EXPECT_NE(target.hitRegion, nullptr);
  EXPECT_EQ(target.hitPointCount, 3);
}

// Counts that the data cannot back: nothing grows beyond the data, one log line.
TEST_F(SceneObjectTest, ImpossibleCountsStopAtTheData) {
  const int captionVariants = FieldIndex(13, "caption_variants");
  SpriteObject source;
  auto bytes = RecordBytes(source, captionVariants);  // everything before the list
  // 44 is the whole list for groups 13. Only the low byte is changed, since the high byte is
  // already 0.
  bytes[0] = 44;                                      // the record claims every field
  // The counts are low byte first, so 0xFF, 0x7F is 32767 and 0x00, 0x80 is -32768. After the
  // negative count the data simply ends, while the record still claims more fields.
  struct Case {
    const char* label;
    std::vector<uint8_t> tail;
  } cases[] = {
      {"variant count beyond the data", {0xFF, 0x7F, 0, 0}},
      {"negative variant count", {0x00, 0x80}},
      {"data ends inside the record", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case adds its tail to a fresh copy of the common beginning.
    auto data = bytes;
    data.insert(data.end(), c.tail.begin(), c.tail.end());
    // Created before the read so that it catches the message.
    LogLines log;
    SpriteObject target;
    Stream stream(data);
    EXPECT_EQ(target.ReadRecord(stream.file), 0);
    EXPECT_TRUE(target.captionVariants.empty());
    // A failed read may stop early, but it must not move past the end.
    EXPECT_LE(stream.file->position, data.size());
    // One message for the whole record, not one for each field that is missing.
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST_F(SceneObjectTest, PolygonCountBeyondTheDataAddsNoPoint) {
  const int polygonAt = FieldIndex(0, "hit_polygon");
  SceneObject source;
  auto bytes = RecordBytes(source, polygonAt);
  // Claims exactly one field more than was written, namely the polygon added on the next line.
  bytes[0] = static_cast<uint8_t>(polygonAt + 1);
  // A count of 32767 with only four bytes behind it. The list must stay empty and not keep a first
  // part.
  bytes.insert(bytes.end(), {0xFF, 0x7F, 1, 0, 0, 0});
  SceneObject target;
  LogLines log;
  Stream stream(bytes);
  EXPECT_EQ(target.ReadRecord(stream.file), 0);
  EXPECT_TRUE(target.hitPolygon.empty());
  EXPECT_EQ(target.hitPointCount, 0);
  EXPECT_EQ(log.lines.size(), 1u);
}

// A negative list count holds nothing, as zero does: the rest of the record is read as usual.
TEST_F(SceneObjectTest, NegativeCountsHoldNothingAndReadingGoesOn) {
  SceneObject source;
  // A value outside the polygon, to see that a strange count does not disturb the other fields.
  source.visibleCondition[0] = u'v';
  const int polygonAt = FieldIndex(0, "hit_polygon");
  // The bytes before the polygon, including the record's own count, so this is also the offset of
  // the polygon's count.
  const size_t countAt = RecordBytes(source, polygonAt).size();
  // The source has no points, so its polygon is only a count of 0. Overwriting those two bytes
  // moves nothing that follows.
  auto bytes = RecordBytes(source, 25);
  bytes[countAt] = 0xFF;  // -1
  bytes[countAt + 1] = 0xFF;
  SceneObject target;
  Stream stream(bytes);
  EXPECT_EQ(target.ReadRecord(stream.file), 1);
  // Fields after the polygon were read from their proper places, down to the last byte.
  EXPECT_EQ(stream.file->position, bytes.size());
  EXPECT_TRUE(target.hitPolygon.empty());
  for (const RecordField* field : BaseRecordFields(0))
    EXPECT_TRUE(FieldEquals(target, source, *field)) << field->key;
}

TEST_F(SceneObjectTest, CountBeyondTheListIsCut) {
  SceneObject source;
  auto bytes = RecordBytes(source, 25);
  // The list for groups 0 has 25 fields, so 35 of the claimed 60 do not exist.
  bytes[0] = 60;
  SceneObject target;
  LogLines log;
  Stream stream(bytes);
  // Reported as a failure although all 25 real fields were read.
  EXPECT_EQ(target.ReadRecord(stream.file), 0);
  EXPECT_EQ(stream.file->position, bytes.size());
  // The message has to name the count that was claimed.
  EXPECT_TRUE(log.Contains("60"));
}

// --- Hit areas ---

TEST_F(SceneObjectTest, RectangleEdgesAndVisibility) {
  SceneObject object;
  // Left and top edges belong to the rectangle, right and bottom do not, so this one covers x 10
  // to 29 and y 20 to 39.
  object.hitRect = {10, 20, 30, 40};
  // With a last argument of 1, HitTest counts only visible objects, and visible means both active
  // and shown.
  object.active = 1;
  struct Case {
    int x, y, hit;
  } cases[] = {{10, 20, 1}, {29, 39, 1}, {30, 25, 0}, {15, 40, 0}, {9, 25, 0}, {15, 19, 0}};
  for (const Case& c : cases) EXPECT_EQ(object.HitTest(c.x, c.y, 1), c.hit) << c.x << "," << c.y;
  object.shown = 0;
  EXPECT_EQ(object.HitTest(15, 25, 1), 0);
  // With 0 the same point hits again, since visibility is not asked for.
  EXPECT_EQ(object.HitTest(15, 25, 0), 1);
  SceneObject empty;
  // A rectangle without size contains no point, not even its own corner.
  EXPECT_EQ(empty.HitTest(0, 0, 0), 0);
}

TEST_F(SceneObjectTest, PolygonDecidesOverTheRectangle) {
  SceneObject object;
  // Covers (50, 50) on purpose, which the polygon does not, to show which of the two answers.
  object.hitRect = {0, 0, 100, 100};
  for (auto [x, y] : {std::pair{200, 200}, {220, 200}, {220, 220}, {200, 220}})
    object.AddPolygonPoint(x, y);
  // Points added by hand do not take part in hit tests until the region is built.
  object.BuildHitRegion();
  EXPECT_EQ(object.HitTest(50, 50, 0), 0);    // inside the rectangle only
  EXPECT_EQ(object.HitTest(200, 200, 0), 1);  // top-left corner pixel
  EXPECT_EQ(object.HitTest(219, 219, 0), 1);
  EXPECT_EQ(object.HitTest(220, 210, 0), 0);  // right edge
  EXPECT_EQ(object.HitTest(210, 220, 0), 0);  // bottom edge
}

TEST_F(SceneObjectTest, PolygonUsesTheWindingRuleAndTheFirst100Points) {
  // A five-pointed star drawn in one stroke: the centre is wound twice and is inside.
  SceneObject star;
  for (auto [x, y] : {std::pair{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}})
    star.AddPolygonPoint(x, y);
  star.BuildHitRegion();
  // An even-odd rule would call this centre outside, because the outline goes round it twice.
  EXPECT_EQ(star.HitTest(50, 50, 0), 1);
  // Inside the star's bounding box (x 2 to 98, y 0 to 90) but outside its outline, so testing the
  // box alone would fail here.
  EXPECT_EQ(star.HitTest(5, 80, 0), 0);

  // Points after the 100th do not count: a square, then far-away points.
  SceneObject many;
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}}) many.AddPolygonPoint(x, y);
  // Repeats the last corner 96 times, which brings the list to exactly 100 points without changing
  // the square.
  for (int i = 4; i < 100; ++i) many.AddPolygonPoint(0, 10);
  // These are points 101 and 102. If they counted, the shape would stretch far enough to contain
  // (400, 300), the point tested below.
  many.AddPolygonPoint(500, 500);
  many.AddPolygonPoint(500, 0);
  many.BuildHitRegion();
  EXPECT_EQ(many.HitTest(5, 5, 0), 1);
  EXPECT_EQ(many.HitTest(400, 300, 0), 0);

  // Too few points make no region: the rectangle answers.
  SceneObject line;
  line.hitRect = {0, 0, 5, 5};
  line.AddPolygonPoint(0, 0);
  line.AddPolygonPoint(50, 50);
  line.BuildHitRegion();
  // Two points enclose nothing, so the region stays null and HitTest falls back to the rectangle.
  EXPECT_EQ(line.hitRegion, nullptr);
  EXPECT_EQ(line.HitTest(1, 1, 0), 1);
}

TEST_F(SceneObjectTest, HugeCoordinatesDoNotOverflow) {
  SceneObject object;
  // Opposite corners lie 4294967295 apart, more than a 32-bit int holds, so the edge arithmetic
  // needs a wider type.
  for (auto [x, y] : {std::pair{INT32_MIN, INT32_MIN},
                      {INT32_MAX, INT32_MIN},
                      {INT32_MAX, INT32_MAX},
                      {INT32_MIN, INT32_MAX}})
    object.AddPolygonPoint(x, y);
  object.BuildHitRegion();
  EXPECT_EQ(object.HitTest(0, 0, 0), 1);
  EXPECT_EQ(object.HitTest(-1000000, 1000000, 0), 1);
}

TEST_F(SceneObjectTest, CentreAndSizeFromRectangleOrPolygon) {
  SceneObject rect;
  // The width is 31 - 10 = 21 and the height 41 - 20 = 21. The centre is (10 + 31) / 2 = 20.5 and
  // (20 + 41) / 2 = 30.5, cut to 20 and 30.
  rect.hitRect = {10, 20, 31, 41};
  int16_t cx, cy, w, h;
  rect.GetCentreAndSize(&cx, &cy, &w, &h);
  EXPECT_EQ(std::vector<int>({cx, cy, w, h}), std::vector<int>({20, 30, 21, 21}));
  SceneObject polygon;
  polygon.AddPolygonPoint(100, 50);
  polygon.AddPolygonPoint(141, 50);
  polygon.AddPolygonPoint(120, 91);
  polygon.GetCentreAndSize(&cx, &cy, &w, &h);
  EXPECT_EQ(std::vector<int>({cx, cy, w, h}), std::vector<int>({120, 71, 41, 41}));
}

TEST_F(SceneObjectTest, DragMovesUnlessLocked) {
  SceneObject object;
  // Only the distance from this starting point counts: from (10, 10) to (15, 7) moves the object
  // by 5 and -3.
  object.BeginDrag(10, 10);
  object.DragTo(15, 7);
  EXPECT_EQ(object.position[0], 5.0f);
  EXPECT_EQ(object.position[1], -3.0f);
  // The lock is looked at on each move, so setting it during a drag stops the object where it is.
  object.locked = 1;
  object.DragTo(100, 100);
  EXPECT_EQ(object.position[0], 5.0f);
}

// --- Fades ---

TEST_F(SceneObjectTest, FadeInTakes32StepsAndReportsOnce) {
  SceneObject object;
  Listener listener;
  // The object is shown at once with opacity 0, so it can appear gradually.
  object.StartFade(true, &listener);
  EXPECT_EQ(object.alpha, 0);
  EXPECT_EQ(object.shown, 1);
  // A step takes 0.025 seconds and adds 8, so 31 steps give 248.
  for (int i = 0; i < 31; ++i) object.Update(0.025f);
  EXPECT_EQ(object.alpha, 248);
  EXPECT_TRUE(listener.reports.empty());
  // Step 32 would reach 256 and is held at 255, which ends the fade.
  object.Update(0.025f);
  EXPECT_EQ(object.alpha, 255);
  EXPECT_EQ(object.fadeDirection, kFadeNone);
  // A further update after the end must not send a second report.
  object.Update(1.0f);
  EXPECT_EQ(listener.reports, std::vector<std::string>({"fade"}));
}

TEST_F(SceneObjectTest, FadeOutHidesAndSeveralStepsRunInOneFrame) {
  SceneObject object;
  Listener listener;
  object.StartFade(false, &listener);
  // 0.1 seconds hold four steps of 8, which takes off 32 and leaves 223.
  object.Update(0.1f);  // four steps
  EXPECT_EQ(object.alpha, 255 - 32);
  // Enough time for 200 steps where 28 finish the job, so the opacity must stop at 0 and the
  // report must still come once.
  object.Update(5.0f);
  EXPECT_EQ(object.alpha, 0);
  EXPECT_EQ(object.shown, 0);
  EXPECT_EQ(listener.reports, std::vector<std::string>({"fade"}));
}

// --- Variants and visibility (through the event manager's conditions) ---

class SceneObjectScriptTest : public SceneObjectTest {
 protected:
  // Neither of these is handed to an object, yet a tag set here changes what its conditions
  // answer. Both therefore live as long as the test.
  EventManager events;
  TagStore tags;
};

TEST_F(SceneObjectScriptTest, VariantsPickTheFirstThatHolds) {
  SceneObject object;
  CopyWide(object.clickCommand, 512, u"plain");
  object.AddCommandVariant(u"tag a 1", u"first");
  object.AddCommandVariant(u"tag b 1", u"second");
  object.AddCommandVariant(u"use scalpel", u"cut");
  char16_t out[512];
  // No variant holds yet, so the plain command is the answer, and that still counts as success.
  EXPECT_EQ(object.GetClickCommand(out, 512, 0), 1);
  EXPECT_EQ(ToUtf8(out), "plain");
  tags.SetTag(u"b", 1);
  object.GetClickCommand(out, 512, 0);
  EXPECT_EQ(ToUtf8(out), "second");
  // Both tags are now set, and the order in which the variants were added decides, not the order
  // of the tags.
  tags.SetTag(u"a", 1);
  object.GetClickCommand(out, 512, 0);
  EXPECT_EQ(ToUtf8(out), "first");
  // useOnly ignores variants without "use", even when they hold, and has no fallback.
  EXPECT_EQ(object.GetClickCommand(out, 512, 1), 0);
  EXPECT_EQ(out[0], 0);

  // The cursor is stored as text and comes back as a number.
  object.AddCursorVariant(u"tag a 1", u"4");
  EXPECT_EQ(object.GetCursor(), 4);
  // The only caption variant is false, so the caption itself is the fallback.
  object.AddCaptionVariant(u"tag z 1", u"never");
  CopyWide(object.caption, 256, u"Chart");
  object.GetCaption(out, 512, 0);
  EXPECT_EQ(ToUtf8(out), "Chart");
}

TEST_F(SceneObjectScriptTest, ClickableThroughAUseVariantEvenWhileFalse) {
  SceneObject object;
  // With no command and no variants there is nothing to click.
  EXPECT_EQ(object.IsClickable(), 0);
  // A false condition without "use" does not make the object clickable.
  object.AddCommandVariant(u"tag never 1", u"x");
  EXPECT_EQ(object.IsClickable(), 0);
  // No tool is in use, so this condition is false too, but the object must react so that the
  // player can try one on it. The capitals show that case is ignored.
  object.AddCommandVariant(u"USE tweezers", u"action pick");
  EXPECT_EQ(object.IsClickable(), 1);
}

TEST_F(SceneObjectScriptTest, VisibilityFollowsTheConditionWhileActive) {
  SceneObject object;
  CopyWide(object.visibleCondition, 256, u"tag door_open 1");
  // Activating already checks the condition, so the object starts hidden while the tag is not set.
  object.SetActive(1);
  EXPECT_EQ(object.IsVisible(), 0);
  tags.SetTag(u"door_open", 1);
  // Brings the object in line with the tag that has just changed.
  object.RefreshVisibility();
  EXPECT_EQ(object.IsVisible(), 1);
  // Deactivating leaves shown as it was. IsVisible needs both, so the object is invisible even
  // though shown is still 1.
  object.SetActive(0);
  EXPECT_EQ(object.shown, 1);
  EXPECT_EQ(object.IsVisible(), 0);
}

}  // namespace
