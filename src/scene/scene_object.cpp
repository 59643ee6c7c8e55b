// SceneObject: fades, hit tests, visibility, variants, drag and the record operations.
#include "scene/scene_object.h"

#include <cstring>

#include "audio/sound_system.h"
#include "base/log.h"
#include "base/notify.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "resources/text_file.h"
#include "scene/record_fields.h"
#include "scene/type_codes.h"
#include "script/event_manager.h"

// Implements what scene objects share: fades, visibility, hit tests, dragging, conditional texts
// and the base record. Conditions are decided by ConditionHolds: RefreshVisibility turns its
// answer into Show or Hide, and the caption, command and cursor getters reach it through
// FindVariant. Show and Hide also start and stop a looping sound, so fades call them instead of
// setting `shown`. Load runs ReadRecord, which fills the fields and then derives the hit region
// and missing scales, before Create receives the name.
bool ConditionHolds(const char16_t* condition) {
  if (eventManager) return eventManager->EvaluateCondition(condition);
  return !condition || condition[0] == 0 || (condition[0] == u'1' && condition[1] == 0);
}

SceneObject::SceneObject() = default;

SceneObject::~SceneObject() = default;

int SceneObject::Create(const char16_t* newName) {
  CopyWide(name, std::size(name), newName ? newName : u"");
  return 0;
}

void SceneObject::DrawAt(float x, float y, float z, int16_t drawAlpha) {
  const float saved[3] = {position[0], position[1], position[2]};
  const int32_t savedActive = active, savedShown = shown;
  const int16_t savedAlpha = alpha;
  position[0] = x;
  position[1] = y;
  position[2] = z;
  active = 1;
  shown = 1;
  if (drawAlpha != -1) alpha = drawAlpha;
  // Draw is virtual and works from the object's own fields, which is why they are replaced for the
  // call instead of being passed as arguments.
  Draw();
  std::memcpy(position, saved, sizeof saved);
  active = savedActive;
  shown = savedShown;
  alpha = savedAlpha;
}

void SceneObject::Update(float dt) {
  if (fadeDirection == kFadeNone) return;
  fadeTime += dt;
  // Fades advance in fixed steps whatever the frame rate, and the remainder is carried over: a dt
  // of 0.06 runs two steps and leaves about 0.01. A whole fade takes 32 steps, or 0.8 seconds.
  while (fadeTime >= kFadeStepSeconds) {
    fadeTime -= kFadeStepSeconds;
    bool finished = false;
    if (fadeDirection == kFadeOut) {
      alpha = static_cast<int16_t>(alpha - kFadeStepAlpha);
      // 255 is not a multiple of 8: after 31 steps alpha is 7, and the next step gives -1, which
      // is clamped to 0.
      if (alpha <= 0) {
        alpha = 0;
        Hide();
        finished = true;
      }
    } else {
      alpha = static_cast<int16_t>(alpha + kFadeStepAlpha);
      if (alpha >= 255) {
        alpha = 255;
        finished = true;
      }
    }
    if (finished) {
      // The direction is cleared before the listener is told, so a fade that the listener starts
      // on this object is not wiped out. Returning at once keeps the leftover time from being
      // spent on that new fade.
      fadeDirection = kFadeNone;
      if (notifyTarget) notifyTarget->CommandDone(u"fade");
      return;
    }
  }
}

// A fade already running is replaced and its listener is not told. Fading out also calls Show, so
// a hidden object first appears at full opacity; Update hides it at the end.
void SceneObject::StartFade(bool fadeIn, CommandListener* notify) {
  fadeDirection = fadeIn ? kFadeIn : kFadeOut;
  alpha = fadeIn ? 0 : 255;
  fadeTime = 0.0f;
  notifyTarget = notify;
  Show();
}

// Drops any waiting listener without calling it.
void SceneObject::FinishFadeAtOnce(bool fadeIn) {
  fadeDirection = kFadeNone;
  notifyTarget = nullptr;
  alpha = fadeIn ? 255 : 0;
  if (fadeIn)
    Show();
  else
    Hide();
}

int SceneObject::HitTestPixel(int, int, int, int) { return 0; }

int SceneObject::HitTest(int x, int y, int requireVisible) {
  if (!HasHitArea()) return 0;
  if (requireVisible && !IsVisible()) return 0;
  // The polygon replaces the rectangle and does not add to it: a point inside hitRect but outside
  // the polygon is a miss.
  if (hitRegion && hitPointCount != 0) return hitRegion->Contains(x, y) ? 1 : 0;
  return hitRect.Contains(x, y) ? 1 : 0;
}

void SceneObject::BeginDrag(int16_t x, int16_t y) {
  grabPoint[0] = x;
  grabPoint[1] = y;
}

void SceneObject::DragTo(int16_t x, int16_t y) {
  if (locked) return;
  // Moves by the distance since the last mouse point, which then becomes the new grab point.
  // Grabbed at x 100, drags to 110 and 115 move the object by 10 and then 5. BeginDrag must come
  // first, or the first move is measured from an old point.
  position[0] += x - grabPoint[0];
  position[1] += y - grabPoint[1];
  grabPoint[0] = x;
  grabPoint[1] = y;
}

void SceneObject::CopyFrom(const SceneObject& other) {
  for (const RecordField* field : BaseRecordFields(fileGroups)) {
    const void* at = field->at(*this);
    // These three fields are recognised by the address that their table entry yields inside this
    // object.
    if (at == &spareInt3 || at == &locked || at == &priorityHit) continue;
    CopyField(*this, other, *field);
  }
  if (other.hitRegion) {
    hitPolygon.insert(hitPolygon.end(), other.hitPolygon.begin(), other.hitPolygon.end());
    hitPointCount = static_cast<int16_t>(hitPolygon.size() > 32767 ? 32767 : hitPolygon.size());
    BuildHitRegion();
  }
  // Create comes last because it needs the name just copied; image kinds load their picture from
  // it.
  Create(name);
}

void SceneObject::Save(RecordWriter& out) {
  out.PutUInt32(typeCode);
  const size_t countAt = out.Size();
  out.PutInt16(0);
  const auto fields = BaseRecordFields(fileGroups);
  for (const RecordField* field : fields) WriteField(out, *this, *field);
  out.PatchInt16(countAt, static_cast<int16_t>(fields.size()));
}

// Must run before the fields are read, so that a value stored in the record can still override the
// default. DragTo ignores locked objects.
void SceneObject::ApplyRecordDefaults() {
  if (typeCode == kType2DOB || typeCode == kType2DAN || typeCode == kTypeBINK ||
      typeCode == kTypeITEM)
    locked = 1;
}

int SceneObject::ReadRecord(TextFile* stream) {
  const std::string what = FourCCText(typeCode) + " record";
  int ok = 1;
  uint8_t countBytes[2];
  int count = 0;
  if (ReadBytes(countBytes, 2, 1, stream) != 1) {
    LogMessage("%s: data ends before its field count", what.c_str());
    ok = 0;
  } else {
    count = static_cast<int16_t>(countBytes[0] | (countBytes[1] << 8));
  }
  const auto fields = BaseRecordFields(fileGroups);
  const int total = static_cast<int>(fields.size());
  // A count below the total is valid: the fields that follow keep their defaults. Only a negative
  // or too large count makes the result 0 here.
  if (count < 0 || count > total) {
    LogMessage("%s: field count %d is outside 0..%d; %s", what.c_str(), count, total,
               count < 0 ? "no field read" : "the extra fields cannot be skipped");
    ok = 0;
    count = count < 0 ? 0 : total;
  }
  if (count > 0) {
    ApplyRecordDefaults();
    // scale y and z that the record does not reach follow scale x (fixed up below).
    const int scaleX = total - 16;
    // -1 marks y and z as not read; ReadFields overwrites the mark when the record reaches them.
    // With 40 fields, scale x has index 24, so 25 is the first count that includes it. Shorter
    // records leave the scales as they were.
    if (count > scaleX) scale[1] = scale[2] = -1.0f;
    if (ReadFields(stream, *this, fields, count, what.c_str()) != count) ok = 0;
  }
  // The region is derived from the points, so it is rebuilt here, even after a record that was cut
  // short.
  if (hitPointCount != 0) BuildHitRegion();
  if (scale[1] == -1.0f) scale[1] = scale[0];
  if (scale[2] == -1.0f) scale[2] = scale[0];
  return ok;
}

int SceneObject::Load(TextFile* stream) {
  const int ok = ReadRecord(stream);
  // Runs even when the record was incomplete, with whatever name the object has by then.
  Create(name);
  return ok;
}

void SceneObject::SetActive(int flag) {
  active = flag;
  RefreshVisibility();
}

void SceneObject::RefreshVisibility() {
  if (active) {
    if (visibleCondition[0] == 0 || ConditionHolds(visibleCondition))
      Show();
    else
      Hide();
  } else if (soundFile[0] != 0 && soundSystem) {
    // `shown` is left alone here, since IsVisible already requires `active`. Unlike Hide, this
    // stops the sound whether or not it loops.
    soundSystem->StopSoundFile(soundFile);
  }
}

void SceneObject::Hide() {
  shown = 0;
  if (soundLoop && soundFile[0] != 0 && soundSystem) soundSystem->StopSoundFile(soundFile);
}

void SceneObject::Show() {
  shown = 1;
  // RefreshVisibility may call Show again and again, so a sound that is already playing is left to
  // run instead of being started anew.
  if (soundLoop && soundFile[0] != 0 && soundSystem && !soundSystem->IsSoundPlaying(soundFile))
    soundSystem->PlaySoundFile(soundFile, 1, nullptr);
}

namespace {

void AddVariant(std::vector<ConditionalText>& list, const char16_t* condition,
                const char16_t* text) {
  ConditionalText entry;
  CopyWide(entry.condition, std::size(entry.condition), condition ? condition : u"");
  CopyWide(entry.text, std::size(entry.text), text ? text : u"");
  list.push_back(entry);
}

// The first entry that counts and holds, or null.
const ConditionalText* FindVariant(const std::vector<ConditionalText>& list, int useOnly) {
  for (const ConditionalText& entry : list) {
    // With useOnly the condition must both mention "use" and hold. List order decides between
    // several matches.
    if (useOnly && !ContainsNoCase(entry.condition, u"use")) continue;
    if (ConditionHolds(entry.condition)) return &entry;
  }
  return nullptr;
}

}  // namespace

void SceneObject::AddCaptionVariant(const char16_t* condition, const char16_t* text) {
  AddVariant(captionVariants, condition, text);
}
void SceneObject::AddCommandVariant(const char16_t* condition, const char16_t* text) {
  AddVariant(commandVariants, condition, text);
}
void SceneObject::AddCursorVariant(const char16_t* condition, const char16_t* text) {
  AddVariant(cursorVariants, condition, text);
}

// Only the point list and its count change here; hit tests keep using the old region until
// BuildHitRegion is called.
void SceneObject::AddPolygonPoint(int32_t x, int32_t y) {
  if (hitPolygon.size() >= 32767) return;  // the record's count is an int16
  hitPolygon.push_back({x, y});
  hitPointCount = static_cast<int16_t>(hitPolygon.size());
}

void SceneObject::BuildHitRegion() {
  // hitPointCount can differ from the list's size, and first() needs a count within the span. A
  // negative count gives no points, and a count of 5 with 3 points gives 3.
  const size_t used = hitPointCount < 0 ? 0 : static_cast<size_t>(hitPointCount);
  hitRegion.reset(
      HitRegion::Build(std::span<const HitPoint>(hitPolygon)
                           .first(used < hitPolygon.size() ? used : hitPolygon.size())));
}

void SceneObject::GetCaption(char16_t* out, size_t capacity, int useOnly) const {
  if (!out || capacity == 0) return;
  out[0] = 0;
  if (const ConditionalText* entry = FindVariant(captionVariants, useOnly))
    CopyWide(out, capacity, entry->text);
  else if (!useOnly)
    CopyWide(out, capacity, caption);
}

int SceneObject::GetClickCommand(char16_t* out, size_t capacity, int useOnly) const {
  if (!out || capacity == 0) return 0;
  out[0] = 0;
  if (const ConditionalText* entry = FindVariant(commandVariants, useOnly)) {
    CopyWide(out, capacity, entry->text);
    return 1;
  }
  if (useOnly) return 0;
  CopyWide(out, capacity, clickCommand);
  return 1;
}

int16_t SceneObject::GetCursor() const {
  if (const ConditionalText* entry = FindVariant(cursorVariants, 0))
    return static_cast<int16_t>(ParseInteger(entry->text));
  return cursor;
}

// A variant that mentions "use" counts even while its condition does not hold, so this can return
// 1 when GetClickCommand would yield an empty command.
int SceneObject::IsClickable() const {
  if (clickCommand[0] != 0) return 1;
  for (const ConditionalText& entry : commandVariants)
    if (ContainsNoCase(entry.condition, u"use") || ConditionHolds(entry.condition)) return 1;
  return 0;
}

void SceneObject::GetCentreAndSize(int16_t* cx, int16_t* cy, int16_t* w, int16_t* h) const {
  // 64-bit values keep the subtraction of two int32 edges from overflowing.
  int64_t x, y, width, height;
  if (!hitRect.IsEmpty()) {
    width = static_cast<int64_t>(hitRect.right) - hitRect.left;
    height = static_cast<int64_t>(hitRect.bottom) - hitRect.top;
    x = hitRect.left + width / 2;
    y = hitRect.top + height / 2;
  } else {
    int64_t minX = 1025, maxX = -1, minY = 769, maxY = -1;
    for (const HitPoint& p : hitPolygon) {
      if (p.x < minX) minX = p.x;
      if (p.x > maxX) maxX = p.x;
      if (p.y < minY) minY = p.y;
      if (p.y > maxY) maxY = p.y;
    }
    width = maxX - minX;
    height = maxY - minY;
    x = minX + width / 2;
    // Measured up from the bottom edge, so an odd height rounds the other way from x: points from
    // 100 to 201 give a centre of 150 in x but 151 in y.
    y = maxY - height / 2;
  }
  if (cx) *cx = static_cast<int16_t>(x);
  if (cy) *cy = static_cast<int16_t>(y);
  if (w) *w = static_cast<int16_t>(width);
  if (h) *h = static_cast<int16_t>(height);
}
