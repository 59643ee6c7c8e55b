// SceneObject: the base of everything placed in a scene.
//
// Pictures, animations, hotspots, findable items, particle systems and hint effects all derive
// from it. The base holds what they share: place and orientation, scale and tint, an opacity
// that fades in and out, a name, a caption and a click command (each with conditional
// variants), a visibility condition, an optional sound of its own, and a hit area (a rectangle
// or a polygon) that mouse positions are tested against. It draws nothing itself.
//
// Objects are made by the scene's object list (scene/scene_object_list.h) or directly by the
// screen, box or manager that owns them. An object of a scene starts inactive; the scene makes
// it active when it becomes current, and the visibility condition is applied from then on.
//
// Records: an object reads and writes its own record of the scene file through the field
// tables of scene/record_fields.h, so one description serves the game's reader, the writer and
// the scene tool. Subclasses append their extensions in ReadRecord and Save.
//
// Sounds go through the sound system when it exists; a missing one makes them no-ops.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/hit_region.h"

class CommandListener;
class RecordWriter;
struct TextFile;

// A text that replaces a caption, click command or cursor number while its condition holds.
struct ConditionalText {
  char16_t condition[256] = {};
  char16_t text[512] = {};
};

struct HitRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  // No area: right <= left or bottom <= top.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // Left and top edges inside, right and bottom edges outside.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Bits of `fileGroups`: the optional field groups of the object record.
constexpr int32_t kGroupPosition = 1;
constexpr int32_t kGroupRotation = 2;
constexpr int32_t kGroupColour = 4;
constexpr int32_t kGroupCommands = 8;

// Fade directions.
constexpr int16_t kFadeNone = 0;
constexpr int16_t kFadeOut = 1;
constexpr int16_t kFadeIn = 2;
constexpr float kFadeStepSeconds = 0.025f;
constexpr int kFadeStepAlpha = 8;

class SceneObject {
 public:
  SceneObject();
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // --- The 25 operations, in slot order ---

  // Sets the name (cut to 255 units). The base returns 0; image kinds load their picture.
  virtual int Create(const char16_t* newName);
  // Draws as if the object stood at (x, y, z), active and shown, with opacity `drawAlpha`
  // (-1 keeps its own); position, active, shown and alpha are restored afterwards.
  virtual void DrawAt(float x, float y, float z, int16_t drawAlpha);
  virtual void Draw() {}
  virtual void DrawBefore() {}
  virtual void DrawAfter() {}
  // The fade step; subclasses call it first.
  virtual void Update(float dt);
  // Whether Update runs the fade step, so that a fade reaches its end and reports it. Kinds
  // that do not (particles) get a fade's end state at once instead (FinishFadeAtOnce).
  virtual bool RunsFades() const { return true; }
  virtual void OnClick() {}
  // The base has no picture and answers 0.
  virtual int HitTestPixel(int x, int y, int usePixels, int requireVisible);
  // The polygon when there is one, else the rectangle (right and bottom edges outside).
  virtual int HitTest(int x, int y, int requireVisible);
  virtual int ReservedQuery() { return 1; }
  virtual void BeginDrag(int16_t x, int16_t y);
  virtual void DragTo(int16_t x, int16_t y);
  virtual void EndDrag(int16_t, int16_t) {}
  // Copies the persistent fields (not spareInt3, locked, priorityHit), then Create(name).
  virtual void CopyFrom(const SceneObject& other);
  // Appends the type code and the full record (with extensions) to `out`.
  virtual void Save(RecordWriter& out);
  // Reads the record after its type code (ReadRecord), then Create(name). Returns what
  // ReadRecord returned.
  virtual int Load(TextFile* stream);
  virtual void SetActive(int flag);
  // Active: shown when the visibility condition holds (or is empty), hidden otherwise.
  // Inactive: the object's sound stops.
  virtual void RefreshVisibility();
  virtual int IsVisible() const { return active && shown; }
  virtual void ReservedHook(int) {}
  virtual void Hide();
  virtual void Show();
  virtual void ReleaseDeviceObjects() {}
  virtual void RestoreDeviceObjects() {}

  // --- Record reading (shared by Load and the scene tool) ---

  // Reads the base record and every extension of the class, without loading pictures:
  // fields, then the hit region and the scale fix-up. Returns 1, or 0 when the data ended
  // inside the record or its count was impossible (logged once; the fields not read keep
  // their defaults).
  virtual int ReadRecord(TextFile* stream);
  // The defaults a record starts from before its fields are read (`locked` for picture
  // kinds). Load applies it when the record has fields; the scene tool before every build.
  void ApplyRecordDefaults();

  // --- Non-virtual operations ---

  void AddCaptionVariant(const char16_t* condition, const char16_t* text);
  void AddCommandVariant(const char16_t* condition, const char16_t* text);
  void AddCursorVariant(const char16_t* condition, const char16_t* text);
  void AddPolygonPoint(int32_t x, int32_t y);
  // Builds `hitRegion` from the first 100 points (none when there are fewer than three).
  void BuildHitRegion();
  // The first variant whose condition holds, else `caption`. With useOnly, only variants
  // whose condition mentions "use" count and there is no fallback (out stays empty).
  void GetCaption(char16_t* out, size_t capacity, int useOnly) const;
  // As GetCaption over the command variants; returns 1 when `out` was set (also to an empty
  // clickCommand), 0 when useOnly found nothing.
  int GetClickCommand(char16_t* out, size_t capacity, int useOnly) const;
  int16_t GetCursor() const;
  int IsClickable() const;
  void GetCentreAndSize(int16_t* cx, int16_t* cy, int16_t* w, int16_t* h) const;
  float DepthKey() const { return depth != 0.0f ? depth : position[2]; }
  bool HasHitArea() const { return !hitRect.IsEmpty() || hitRegion != nullptr; }
  // Starts a fade as the command interpreter does: in from 0 or out from 255, then Show.
  void StartFade(bool fadeIn, CommandListener* notify);
  // A fade's end without the steps: in shows the object at alpha 255, out hides it at 0.
  void FinishFadeAtOnce(bool fadeIn);

  // --- Fields ---

  float rotation[3] = {0, 0, 0};  // yaw, pitch, roll (radians)
  float position[3] = {0, 0, 0};  // x, y: top-left in screen pixels; z: draw order
  float grabPoint[2] = {0, 0};
  float rotationCentre[3] = {0, 0, 0};  // relative to position
  float colour[4] = {1, 1, 1, 1};
  float auxVectors[3][4] = {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
  float auxValue = 5.0f;
  float depth = 0.0f;       // draw order; 0: position z is used
  char16_t name[256] = {};  // image kinds: the picture's path
  char16_t caption[256] = {};
  char16_t clickCommand[512] = {};
  char16_t visibleCondition[256] = {};
  std::vector<ConditionalText> captionVariants;
  std::vector<ConditionalText> commandVariants;
  std::vector<ConditionalText> cursorVariants;
  uint32_t typeCode = 0;
  int16_t imageWidth = 0;
  int16_t imageHeight = 0;
  int32_t active = 0;
  int32_t shown = 1;
  int32_t pixelTest = 0;
  int32_t spareInt1 = 1;
  int32_t spareInt2 = 0;
  int16_t cursor = 0;
  HitRect hitRect;  // absolute screen pixels
  float scale[3] = {1, 1, 1};
  int32_t spareInt3 = 1;
  float spareFloat = 2000.0f;
  CommandListener* notifyTarget = nullptr;  // told "fade" when a fade ends; not owned
  int32_t locked = 0;
  int32_t passThrough = 0;
  int32_t priorityHit = 0;
  int32_t fileGroups = 0;
  char16_t soundFile[256] = {};
  int32_t soundLoop = 0;
  int16_t soundFrame = 0;
  int16_t alpha = 255;
  std::vector<HitPoint> hitPolygon;
  std::unique_ptr<HitRegion> hitRegion;
  int16_t hitPointCount = 0;
  int16_t fadeDirection = kFadeNone;
  float fadeTime = 0.0f;
};

// EvaluateCondition of the event manager; without one only an empty text and "1" hold.
bool ConditionHolds(const char16_t* condition);
