// AnimationObject ('2DAN'): a sequence of numbered frame pictures played at a frame rate.
//
// The object's `name` is the path of its first frame; the two characters before the
// four-character extension are that file's number ("pictures\door01.png"), and the following
// files (door02.png, door03.png ...) are further frames until one is missing. File numbers
// have two digits, so a sequence stops at 99 (logged). A name without two digits there is a
// one-frame animation. Every later frame is fitted to the first picture: cut to its size from
// the top-left corner, transparent where it is smaller, with the first picture's alpha (see
// FitImage). Frames are numbered 0, 1, 2 ... in load order and own their tile sets; `tileSet`
// points at the one shown (null when nothing is shown).
//
// An animation plays forward, backward or back and forth, once, a number of times or
// endlessly, on a click, by the commands "play" / "playa" or on a timer, as its `animFlags`
// say (kAnim* below). It advances at most one frame per Update. The object's own sound
// (`soundFile`, `soundLoop`, `soundFrame`) starts when the animation reaches `soundFrame`.
//
// Play states: 0 stopped (or paused by stepping, `resumeState` keeping the direction),
// 1 forward, 2 backward, 3 finished. A "play" command waits for the finish (or the end of a
// step) through `playTarget`, which is told CommandDone("play") once and then forgotten;
// SetActive(0) forgets it without telling. `playTarget` is separate from the fade's
// `notifyTarget`, so an animation that finishes during a fade of the same object cannot
// swallow the fade's report.
//
// Record: the sprite record, then the optional '2DSP' extension (flags, frame rate, replay
// delay, loop count, step length, start frame, sound direction).
#pragma once

#include <memory>
#include <vector>

#include "scene/sprite_object.h"

// Bits of `animFlags`.
constexpr int32_t kAnimClickPlays = 0x1;     // a click plays it
constexpr int32_t kAnimLoops = 0x2;          // loops endlessly from the reset on; a click stops it
constexpr int32_t kAnimReplays = 0x4;        // plays again `delay` seconds after it stopped
constexpr int32_t kAnimSteps = 0x8;          // plays `stepLength` frames per Play
constexpr int32_t kAnimStartsHidden = 0x10;  // with kAnimLoops: starts stopped, nothing shown
constexpr int32_t kAnimCounted = 0x20;       // stops after `loopCount` passes
constexpr int32_t kAnimPingPong = 0x40;      // turns at the last frame and plays backward
constexpr int32_t kAnimPlaysOnce = 0x80;     // once finished, clicks no longer play it
constexpr int32_t kAnimHidesAtEnd = 0x100;   // once finished, shows no picture
constexpr int32_t kAnimHoldsLast = 0x200;    // once finished, shows its last frame

// Values of `playState`.
constexpr int16_t kPlayStopped = 0;
constexpr int16_t kPlayForward = 1;
constexpr int16_t kPlayBackward = 2;
constexpr int16_t kPlayFinished = 3;

// Frame files are numbered with two digits.
constexpr int kMaxFrameNumber = 99;

class AnimationObject : public SpriteObject {
 public:
  struct Frame {
    std::unique_ptr<TileSet> tiles;
    int16_t number = 0;
  };

  AnimationObject();  // defaults, then ResetAnimation
  ~AnimationObject() override;

  void Update(float dt) override;  // sprite update, then frame timing and the replay timer
  void OnClick() override;
  // The sprite copy, then the '2DSP' fields, then ResetAnimation.
  void CopyFrom(const SceneObject& other) override;
  void Save(RecordWriter& out) override;
  int ReadRecord(TextFile* stream) override;
  // The record, the frames, then ResetAnimation.
  int Load(TextFile* stream) override;
  // Inactive: the "play" and fade targets are forgotten without a report.
  void SetActive(int flag) override;
  void ReleaseDeviceObjects() override;
  void RestoreDeviceObjects() override;
  // Loads every frame from the numbered files starting at `path`: 1 when at least one loaded.
  int LoadImage(const char16_t* path) override;
  void ReleaseImage() override;  // every frame

  // Back to `startFrame`, stopped; a looping animation plays (or hides) from here.
  void ResetAnimation();
  // Starts playing (the remembered direction when stepping); sounds a sound on this frame.
  void Play();
  // One frame on in the current direction, with the turns, loops, finish and reports.
  void AdvanceFrame();
  // `tileSet` := the frame numbered `currentFrame`; unchanged when there is none.
  void ShowFrame();

  static const RecordExtension& AnimationExtension();

  std::vector<Frame> frames;
  int16_t frameCount = 0;
  int16_t currentFrame = 0;  // -1 after a finish that hides the animation
  float frameTimer = 0.0f;   // seconds until the next frame
  float delayTimer = 5.0f;   // seconds until an automatic replay
  int16_t stepFrames = 0;    // frames advanced in the current step
  int16_t loopsDone = 0;
  int32_t animFlags = kAnimClickPlays;
  float frameRate = 10.0f;  // frames per second; not above 0: the animation never advances
  float delay = 5.0f;       // seconds before an automatic replay
  int16_t loopCount = 1;    // passes before it stops (kAnimCounted)
  int16_t stepLength = 1;   // frames per step (kAnimSteps)
  int16_t startFrame = 0;   // frame shown after a reset
  int16_t playState = kPlayStopped;
  int16_t resumeState = kPlayForward;  // direction the next Play takes when stepping
  int16_t soundDirection = 0;  // 0: the sound frame sounds both ways; else only in that state
  CommandListener* playTarget = nullptr;  // told "play" at the finish or step end; not owned

 private:
  float FrameSeconds() const;
  void Finish();  // the effects of reaching playState 3
};
