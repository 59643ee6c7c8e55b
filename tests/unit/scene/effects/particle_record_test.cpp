// ParticleSystem records: the 'SYST' extension written and read, shorter and missing
// extensions, loading in a scene with other objects, the pre-warm, and bad data that must
// neither crash nor run away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "particle_fixture.h"
#include "scene/sprite_object.h"

namespace {

// A system whose 28 parameters all differ from the defaults.
void Unusual(ParticleSystem& s) {
  // Tests tell a value that was read from one left at its default by comparing with these, so a
  // parameter added to the record also needs a value here that differs from its default.
  const float colour[3] = {0.5f, 0.25f, 0.75f};
  const float speed[3] = {3, 4, 5};
  std::copy(colour, colour + 3, s.particleColour);
  std::copy(speed, speed + 3, s.speed);
  s.burstCount = 7;
  s.emitInterval = 0.2f;
  s.drawRepeat = 2;
  s.spread = 9;
  s.bounceFactor = 0.5f;
  s.maxBounces = 1;
  s.pointSize = 6;
  s.lifetime = 3;
  s.motionMode = 2;
  s.pulsed = 1;
  s.onTime = 1.5f;
  s.offTime = 2.5f;
  s.noFloor = 1;
  s.preWarm = 0;
  s.swayAmount = 4;
  s.swayRate = 1.5f;
  s.gravity = 2;
  s.fadeInTime = 0.5f;
  s.fadeOutTime = 0.75f;
  s.directionX = 1;
  s.directionY = 2;
  s.directionZ = 2;
}

// Types other than kInt16 count as four bytes. PartRecord relies on this to cut between
// parameters; eight short and twenty four-byte ones make up the 96 bytes of the extension.
size_t FieldBytes(const RecordField& field) { return field.type == FieldType::kInt16 ? 2 : 4; }

// A 'PART' record of `system`, its 'SYST' count set to `count` and only the first `keep`
// parameters kept (keep < 0: no extension at all).
std::vector<uint8_t> PartRecord(ParticleSystem& system, int16_t count = 28, int keep = 28) {
  // The record is saved in full and then edited as bytes, so the count it declares and the
  // parameters it really holds can be made to disagree.
  RecordWriter out;
  system.Save(out);
  std::vector<uint8_t> bytes = out.Bytes();
  // The tag is a 32-bit number stored low byte first, so 'SYST' appears reversed in the bytes.
  const uint8_t magic[4] = {'T', 'S', 'Y', 'S'};
  const auto at = std::search(bytes.begin(), bytes.end(), magic, magic + 4);
  EXPECT_NE(at, bytes.end());
  size_t offset = static_cast<size_t>(at - bytes.begin());
  // Cutting at the tag itself leaves the plain object record, with nothing to show that an
  // extension ever existed.
  if (keep < 0) {
    bytes.resize(offset);
    return bytes;
  }
  bytes[offset + 4] = static_cast<uint8_t>(count);
  // The count is also stored low byte first. Going through uint16_t keeps the shift well defined
  // for negative counts: -3 is 0xFFFD and is written as FD FF.
  bytes[offset + 5] = static_cast<uint8_t>(static_cast<uint16_t>(count) >> 8);
  // Six bytes are the tag and the count. The loop then adds the size of each kept parameter, so
  // `keep` must not exceed the number of fields; with 0 the record ends right after the count.
  size_t end = offset + 6;
  for (int i = 0; i < keep; ++i) end += FieldBytes(ParticleSystem::SystemExtension().fields[i]);
  bytes.resize(end);
  return bytes;
}

// A scene: the given records, a picture and a hotspot after them, then 'DONE'.
std::vector<uint8_t> SceneWith(const std::vector<std::vector<uint8_t>>& records) {
  RecordWriter out;
  for (const auto& record : records)
    out.Bytes().insert(out.Bytes().end(), record.begin(), record.end());
  // The objects after the particle records show whether the reader stopped at the right byte: if
  // it took too much or too little, they would be lost or misread.
  SpriteObject picture;
  CopyWide(picture.name, 256, u"pictures\\after.png");
  picture.Save(out);
  SceneObject* spot = MakeSceneObject(kTypeSPOT);
  CopyWide(spot->name, 256, u"spot_after");
  spot->Save(out);
  // The hotspot is needed only for its bytes, and the caller of MakeSceneObject has to delete it.
  delete spot;
  out.PutUInt32(kSectionDONE);
  return out.Bytes();
}

ParticleSystem* FirstSystem(Scene& scene) {
  // The cast gives null for an object of another class as well as for none found, so one check
  // covers both.
  return dynamic_cast<ParticleSystem*>(scene.FindObjectOfType(1, kTypePART));
}

using ParticleRecordTest = ParticleTest;

TEST_F(ParticleRecordTest, SaveWritesTheTagAnd28ParametersThatReadBack) {
  ParticleSystem written;
  Unusual(written);
  CopyWide(written.name, 256, u"scenes\\particles\\dot.tga");
  const std::vector<uint8_t> record = PartRecord(written);
  RecordWriter base;
  // Calls the base class version explicitly, which writes the record without the extension. Its
  // size is therefore the offset at which the tag begins.
  written.SceneObject::Save(base);
  ASSERT_EQ(record.size(), base.Size() + 4 + 2 + 96) << "tag, count, 96 bytes of parameters";
  EXPECT_EQ(record[base.Size() + 4], 28);

  Scene scene;
  const SceneReadResult result = ReadGameScene(scene, SceneWith({record}));
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.incompleteRecords, 0);
  ParticleSystem* read = FirstSystem(scene);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->HasSystemRecord());
  for (const RecordField& field : ParticleSystem::SystemExtension().fields)
    EXPECT_TRUE(FieldEquals(*read, written, field)) << field.key << " " << int(field.component);
  EXPECT_EQ(read->fileGroups, 11);
  EXPECT_NE(read->SystemTexture(), nullptr);
  // The width comes from the 8 by 8 dot picture, so loading the scene has really opened the
  // texture named in the record.
  EXPECT_EQ(read->imageWidth, 8);
}

TEST_F(ParticleRecordTest, ARecordOfTenParametersLeavesTheOtherEighteenAtTheirDefaults) {
  ParticleSystem written;
  Unusual(written);
  written.preWarm = 1;  // parameter 20: not in the record, so the default (1) applies anyway
  Scene scene;
  // Here count and content agree: ten parameters are declared and ten are present, as in a shorter
  // but well-formed record.
  const SceneReadResult result = ReadGameScene(scene, SceneWith({PartRecord(written, 10, 10)}));
  EXPECT_TRUE(result.done);
  ASSERT_EQ(scene.objects->Count(), 3) << "the objects after it load too";
  ParticleSystem* read = FirstSystem(scene);
  ASSERT_NE(read, nullptr);
  ParticleSystem defaults;
  const auto fields = ParticleSystem::SystemExtension().fields;
  for (size_t i = 0; i < fields.size(); ++i) {
    // The index starts at 0, so 0 to 9 are the ten parameters in the record and are compared with
    // the written system; the rest are compared with a fresh one.
    ParticleSystem& expected = i < 10 ? written : defaults;
    EXPECT_TRUE(FieldEquals(*read, expected, fields[i]))
        << "parameter " << i + 1 << " " << fields[i].key;
  }
  EXPECT_EQ(scene.objects->At(1)->typeCode, kType2DOB);
  EXPECT_EQ(ToUtf8(scene.objects->At(2)->name), "spot_after");
}

TEST_F(ParticleRecordTest, ARecordWithoutTheTagKeepsEveryDefaultAndNeitherRestartsNorPreWarms) {
  ParticleSystem written;
  Unusual(written);
  Scene scene;
  const SceneReadResult result = ReadGameScene(scene, SceneWith({PartRecord(written, 28, -1)}));
  EXPECT_TRUE(result.done);
  // After the shortened record the reader meets the picture's tag where the extension could have
  // been, and must take it as the next object and not as an unknown tag.
  EXPECT_EQ(result.unknownTags, 0);
  ASSERT_EQ(scene.objects->Count(), 3);
  ParticleSystem* read = FirstSystem(scene);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->HasSystemRecord());
  EXPECT_EQ(read->burstCount, 5);
  EXPECT_EQ(read->speed[1], 50.0f);
  EXPECT_TRUE(read->Particles().empty()) << "no pre-warm";
  // A restart would have set the timer to one interval, 0.1 s, and a pre-warm would have moved the
  // clock to about 4.5 s, so the two zeros rule out both.
  EXPECT_EQ(read->emitTimer, 0.0f) << "no restart";
  EXPECT_EQ(read->clock, 0.0f);
}

TEST_F(ParticleRecordTest, LoadingPreWarmsFourAndAHalfSecondsSilentlyAndLeavesTheObjectAsItWas) {
  // Created before loading so that a sound started by the pre-warm would actually be heard and
  // caught below.
  SoundSystem sounds;
  ASSERT_EQ(sounds.InitDirectSound(AudioBackend::Software), 0);
  ParticleSystem written;
  CopyWide(written.name, 256, u"scenes\\particles\\dot.tga");
  CopyWide(written.soundFile, 256, u"sounds\\hum.wav");
  written.pulsed = 1;
  // Half-second phases make the 4.5 s of pre-warm cross several on and off switches, each of them
  // a chance to start the hum by mistake.
  written.onTime = 0.5f;
  written.offTime = 0.5f;
  Scene scene;
  ReadGameScene(scene, SceneWith({PartRecord(written)}));
  ParticleSystem* read = FirstSystem(scene);
  ASSERT_NE(read, nullptr);
  EXPECT_NEAR(read->clock, 4.5f, 0.01f);
  EXPECT_FALSE(read->Particles().empty());
  // The pre-warm has to run the system for a while, yet afterwards it must be inactive and shown
  // again, so that the scene decides when it starts.
  EXPECT_EQ(read->active, 0);
  EXPECT_EQ(read->shown, 1);
  EXPECT_FALSE(sounds.IsSoundPlaying(u"hum")) << "the pre-warm makes no sound";

  // The same record with only this flag changed, so any difference in the result comes from the
  // pre-warm.
  written.preWarm = 0;
  Scene cold;
  ReadGameScene(cold, SceneWith({PartRecord(written)}));
  EXPECT_TRUE(FirstSystem(cold)->Particles().empty());
  EXPECT_EQ(FirstSystem(cold)->clock, 0.0f);
  EXPECT_EQ(FirstSystem(cold)->emitTimer, 0.1f) << "restarted";
}

TEST_F(ParticleRecordTest, CopyFromTakesEveryParameterAndRestarts) {
  auto source = Ready(Unusual);
  // Gives the source live points and a clock that has moved on, neither of which may reach the
  // copy.
  Run(*source, 20, 0.05f);
  ParticleSystem copy;
  copy.CopyFrom(*source);
  for (const RecordField& field : ParticleSystem::SystemExtension().fields)
    EXPECT_TRUE(FieldEquals(copy, *source, field)) << field.key;
  EXPECT_TRUE(copy.Particles().empty());
  EXPECT_EQ(copy.clock, 0.0f);
  // Create was never called on the copy, so its texture can only come from CopyFrom.
  EXPECT_NE(copy.SystemTexture(), nullptr);
}

// Bad data: each case loads, runs 150 frames and draws them, with a bounded amount of work and
// its diagnostics at load only.
TEST_F(ParticleRecordTest, BadParametersNeitherCrashNorRunAway) {
  struct Case {
    const char* label;
    void (*configure)(ParticleSystem&);
    int16_t count;
    int keep;
  };
  // Each row changes a default system and then picks the declared count and the number of
  // parameters kept. The first two rows make these disagree with each other or with the format;
  // the others keep a full record and spoil its values.
  const Case cases[] = {
      {"count above 28", [](ParticleSystem&) {}, 40, 28},
      {"negative count", [](ParticleSystem&) {}, -3, 0},
      {"NaN numbers",
       [](ParticleSystem& s) {
         s.speed[1] = s.lifetime = s.pointSize = s.gravity = s.emitInterval =
             std::numeric_limits<float>::quiet_NaN();
       },
       28, 28},
      {"infinite numbers",
       [](ParticleSystem& s) {
         s.speed[0] = s.gravity = s.swayRate = std::numeric_limits<float>::infinity();
         s.bounceFactor = -std::numeric_limits<float>::infinity();
       },
       28, 28},
      {"zero spread", [](ParticleSystem& s) { s.spread = 0; }, 28, 28},
      {"negative spread, static",
       [](ParticleSystem& s) {
         s.spread = -5;
         s.motionMode = 1;
       },
       28, 28},
      {"zero interval", [](ParticleSystem& s) { s.emitInterval = 0; }, 28, 28},
      {"negative interval and lifetime",
       [](ParticleSystem& s) {
         s.emitInterval = -1;
         s.lifetime = -2;
       },
       28, 28},
      {"zero lifetime, static",
       [](ParticleSystem& s) {
         s.lifetime = 0;
         s.motionMode = 1;
       },
       28, 28},
      {"point size 0", [](ParticleSystem& s) { s.pointSize = 0; }, 28, 28},
      {"point size in thousands",
       [](ParticleSystem& s) {
         s.pointSize = 5000;
         s.motionMode = 1;
       },
       28, 28},
      {"huge repeat",
       [](ParticleSystem& s) {
         s.drawRepeat = 30000;
         s.motionMode = 1;
       },
       28, 28},
      {"negative repeat", [](ParticleSystem& s) { s.drawRepeat = -4; }, 28, 28},
      {"huge burst",
       [](ParticleSystem& s) {
         // The worst load in one row: a burst at every update, points that outlive the test and
         // several copies of each. Only the limits on points and copies bound the work.
         s.burstCount = 32767;
         s.emitInterval = 0;
         s.drawRepeat = 8;
         s.motionMode = 1;
         s.lifetime = 1000;
       },
       28, 28},
      {"negative burst", [](ParticleSystem& s) { s.burstCount = -50; }, 28, 28},
      {"pulsed with empty phases",
       [](ParticleSystem& s) {
         s.pulsed = 1;
         s.onTime = 0;
         s.offTime = -1;
       },
       28, 28},
      {"missing texture",
       [](ParticleSystem& s) { CopyWide(s.name, 256, u"scenes\\particles\\none.tga"); }, 28, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ParticleSystem written;
    // Set before `configure` runs, so that the missing texture row can replace the name.
    CopyWide(written.name, 256, u"scenes\\particles\\dot.tga");
    c.configure(written);
    // Starts collecting before the scene is read, because the diagnostics are expected during
    // loading.
    LogLines log;
    Scene scene;
    const SceneReadResult result =
        ReadGameScene(scene, SceneWith({PartRecord(written, c.count, c.keep)}));
    EXPECT_TRUE(result.done);
    ASSERT_EQ(scene.objects->Count(), 3) << "the objects after it load too";
    EXPECT_GE(log.lines.size(), 1u) << "the problem is named";
    EXPECT_LE(log.lines.size(), 2u) << "once per load";
    ParticleSystem* system = FirstSystem(scene);
    ASSERT_NE(system, nullptr);
    system->SetActive(1);
    // Taken after SetActive, so the check after the loop counts only what updating and drawing
    // add.
    const size_t atLoad = log.lines.size();
    for (int frame = 0; frame < 150; ++frame) {
      system->Update(0.02f);
      // ASSERT, not EXPECT: the first breach leaves the test instead of repeating the failure for
      // thousands of points over 150 frames.
      ASSERT_LE(system->Particles().size(), 4096u);
      renderer.triangleDraws.clear();
      system->Draw();
      ASSERT_LE(renderer.triangleDraws.size(), 1u) << "at most one call a frame";
      for (const auto& draw : renderer.triangleDraws) {
        // One copy of a full system is 4096 x 6 = 24,576 vertices, and kMaxDrawRepeat limits the
        // copies however large the value in the record.
        ASSERT_LE(draw.vertices.size(), 4096u * 6 * ParticleSystem::kMaxDrawRepeat);
        // NaN or infinite parameters must be gone before they reach the vertices, where a single
        // one would spoil a whole triangle.
        for (const Vertex& v : draw.vertices) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
      }
    }
    EXPECT_EQ(log.lines.size(), atLoad) << "nothing more is logged per frame";
  }
}

TEST_F(ParticleRecordTest, ImpossibleValuesAreRepairedAndTheRestKept) {
  ParticleSystem s;
  s.speed[1] = std::numeric_limits<float>::quiet_NaN();
  s.gravity = std::numeric_limits<float>::infinity();
  s.spread = -2;
  s.drawRepeat = 300;
  s.burstCount = -1;
  s.emitInterval = 0;
  // Called directly, without a record. It repairs the fields in place and returns the text that
  // describes what it found.
  const std::string notes = s.CheckParameters();
  // Numbers that are not finite go back to their defaults, while finite ones out of range are
  // moved to a limit: spread -2 becomes 1, burst -1 becomes 0 and repeat 300 becomes the maximum.
  EXPECT_EQ(s.speed[1], 50.0f);
  EXPECT_EQ(s.gravity, 9.8f);
  EXPECT_EQ(s.spread, 1);
  EXPECT_EQ(s.drawRepeat, ParticleSystem::kMaxDrawRepeat);
  EXPECT_EQ(s.burstCount, 0);
  EXPECT_EQ(s.emitInterval, 0.0f) << "odd but defined: kept";
  // emit_interval is in this list although its value was kept: a note does not always mean a
  // repair.
  for (const char* word :
       {"speed", "gravity", "spread", "draw_repeat", "burst_count", "emit_interval"})
    EXPECT_NE(notes.find(word), std::string::npos) << word;
  ParticleSystem fine;
  // The defaults must give no note, or every ordinary system would add a line to the log when it
  // loads.
  EXPECT_EQ(fine.CheckParameters(), "");
}

}  // namespace
