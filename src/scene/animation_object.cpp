// AnimationObject: numbered frames, the play states, frame timing and the '2DSP' extension.
#include "scene/animation_object.h"

#include <cmath>

#include "audio/sound_system.h"
#include "base/log.h"
#include "base/notify.h"
#include "base/utf.h"
#include "scene/type_codes.h"

namespace {

// Loads a run of numbered pictures as frames and plays them from Update, which counts frameTimer
// down and calls AdvanceFrame when it runs out. AdvanceFrame moves currentFrame, applies the
// sound, stepping and end rules, calls Finish once playState is finished, and leaves ShowFrame to
// point tileSet at the matching frame. Clicks and the replay timer start it through Play.
// ResetAnimation takes its values from the record fields, so it has to run after they change, as
// in Load and CopyFrom.
#define FIELD(key, type, member)                                                           \
  RecordField {                                                                            \
    key, 0, FieldType::type, 0,                                                            \
        [](SceneObject& o) -> void* { return &(static_cast<AnimationObject&>(o).member); } \
  }

const RecordField kAnimationFields[] = {
    FIELD("anim_flags", kInt32, animFlags),
    Above(FIELD("frame_rate", kFloat, frameRate), 0),
    FIELD("delay", kFloat, delay),
    FIELD("loop_count", kInt16, loopCount),
    FIELD("step_length", kInt16, stepLength),
    FIELD("start_frame", kInt16, startFrame),
    InRange(FIELD("sound_direction", kInt16, soundDirection), 0, 2)};

#undef FIELD

const RecordExtension kAnimationExtension{kExtension2DSP, "animation", kAnimationFields};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

const RecordExtension& AnimationObject::AnimationExtension() { return kAnimationExtension; }

AnimationObject::AnimationObject() {
  typeCode = kType2DAN;
  ResetAnimation();
}

AnimationObject::~AnimationObject() { ReleaseImage(); }

float AnimationObject::FrameSeconds() const {
  // An infinite timer stays infinite however much dt is taken off, so a rate of 0, a negative one
  // or NaN holds the frame until a reset sees a new rate.
  return frameRate > 0.0f ? 1.0f / frameRate : INFINITY;
}

// ---------------------------------------------------------------- frames

int AnimationObject::LoadImage(const char16_t* path) {
  Image first;
  if (!LoadPicture(path, &first)) return 0;
  ApplyImageInfo(first);

  char16_t framePath[256];
  CopyWide(framePath, std::size(framePath), path ? path : u"");
  const size_t length = WideLength(framePath);
  // For "door01.png", length 10, the digits are at indexes 4 and 5 and number starts at 1.
  const bool numbered =
      length >= 6 && IsDigit(framePath[length - 6]) && IsDigit(framePath[length - 5]);
  int number = numbered ? (framePath[length - 6] - u'0') * 10 + (framePath[length - 5] - u'0') : 0;

  for (;;) {
    auto set = std::make_unique<TileSet>();
    // Every later frame is fitted to the first picture's size and alpha.
    const bool built = frames.empty()
                           ? BuildTiles(set.get(), first, framePath, TileFilter())
                           : BuildFittedTiles(set.get(), framePath, first.width, first.height,
                                              first.hasAlpha, TileFilter());
    if (!built) break;
    if (frames.empty()) {
      tileSet = set.get();
      tileSize = set->tileSize;
    }
    frames.push_back({std::move(set), frameCount});
    ++frameCount;
    if (!numbered) break;
    if (++number > kMaxFrameNumber) {
      LogMessage(
          "animation \"%s\": frame files are numbered with two digits; frames after %02d "
          "are not loaded",
          ToUtf8(path).c_str(), kMaxFrameNumber);
      break;
    }
    framePath[length - 6] = static_cast<char16_t>(u'0' + number / 10);
    framePath[length - 5] = static_cast<char16_t>(u'0' + number % 10);
  }
  return frameCount != 0 ? 1 : 0;
}

void AnimationObject::ReleaseImage() {
  // Cleared before the base release, which would otherwise meet a pointer to a set that
  // frames.clear() has destroyed.
  tileSet = nullptr;  // it is one of the frames
  frames.clear();
  frameCount = 0;
  SpriteObject::ReleaseImage();
}

void AnimationObject::ReleaseDeviceObjects() {
  for (Frame& frame : frames) ReleaseTileTextures(frame.tiles.get());
}

void AnimationObject::RestoreDeviceObjects() {
  for (Frame& frame : frames)
    if (frame.tiles->tileCount == 0) RestoreTileTextures(frame.tiles.get());
}

void AnimationObject::ShowFrame() {
  for (Frame& frame : frames)
    if (frame.number == currentFrame) {
      tileSet = frame.tiles.get();
      return;
    }
}

// ---------------------------------------------------------------- playing

void AnimationObject::ResetAnimation() {
  currentFrame = startFrame > 0 ? startFrame : 0;
  delayTimer = delay;
  stepFrames = 0;
  loopsDone = 0;
  playState = kPlayStopped;
  frameTimer = FrameSeconds();
  ShowFrame();
  if (animFlags & kAnimLoops) {
    if (animFlags & kAnimStartsHidden)
      tileSet = nullptr;
    else
      playState = kPlayForward;
  }
}

// Neither currentFrame nor frameTimer is touched, so playing goes on from the current frame; a
// stepped animation also keeps its last direction. delayTimer is rearmed here, because Update
// counts it down only while it is above 0.
void AnimationObject::Play() {
  delayTimer = delay;
  stepFrames = 0;
  loopsDone = 0;
  playState = (animFlags & kAnimSteps) ? resumeState : kPlayForward;
  // AdvanceFrame sounds a frame only on arriving at it, so a sound on the frame already current
  // has to be started here.
  if (soundSystem && soundFrame == currentFrame && soundFile[0] != 0) {
    soundSystem->StopSoundFile(soundFile);
    soundSystem->PlaySoundFile(soundFile, soundLoop, nullptr);
  }
}

void AnimationObject::OnClick() {
  if ((playState == kPlayFinished && (animFlags & kAnimPlaysOnce)) ||
      !(animFlags & kAnimClickPlays))
    return;
  if ((animFlags & kAnimLoops) && (playState == kPlayForward || playState == kPlayBackward)) {
    ResetAnimation();
    // ResetAnimation has just set a looping animation going again unless it starts hidden, so the
    // stop must come after it.
    playState = kPlayStopped;
    return;
  }
  if (playState == kPlayForward) return;
  if ((animFlags & kAnimHoldsLast) && currentFrame == frameCount - 1) {
    currentFrame = 0;
    ShowFrame();
  }
  Play();
}

void AnimationObject::Update(float dt) {
  SpriteObject::Update(dt);
  if (playState == kPlayForward || playState == kPlayBackward) {
    frameTimer -= dt;
    if (frameTimer <= 0.0f) {
      // The overshoot is dropped: at 10 frames a second a dt of 0.25 moves one frame, and the next
      // is again a full 0.1 seconds away.
      frameTimer = FrameSeconds();
      AdvanceFrame();
    }
  } else if ((animFlags & kAnimReplays) && delayTimer > 0.0f) {
    delayTimer -= dt;
    if (delayTimer <= 0.0f) Play();
  }
}

void AnimationObject::Finish() {
  resumeState = kPlayForward;
  if (animFlags & kAnimHidesAtEnd) {
    tileSet = nullptr;
    // No frame is numbered -1, so the ShowFrame after this leaves the picture hidden, and a
    // replay's first advance lands on frame 0.
    currentFrame = -1;
  }
  if (animFlags & kAnimHoldsLast) currentFrame = static_cast<int16_t>(frameCount - 1);
  if (CommandListener* target = playTarget) {
    // Cleared before the call, so a listener that sets a new playTarget from CommandDone keeps it.
    playTarget = nullptr;
    target->CommandDone(u"play");
  }
}

void AnimationObject::AdvanceFrame() {
  currentFrame = static_cast<int16_t>(currentFrame + (playState == kPlayBackward ? -1 : 1));

  if (soundSystem && soundFrame == currentFrame && soundFile[0] != 0) {
    // A sound with soundLoop 0 is stopped first so the IsSoundPlaying test does not hold back its
    // restart; with other values a running sound is left to run on. soundDirection shares
    // playState's numbers: 2 sounds only while playing backward.
    if (soundLoop == 0) soundSystem->StopSoundFile(soundFile);
    if ((soundDirection == 0 || soundDirection == playState) &&
        !soundSystem->IsSoundPlaying(soundFile))
      soundSystem->PlaySoundFile(soundFile, soundLoop, nullptr);
  }

  if (animFlags & kAnimSteps) {
    ++stepFrames;
    if (stepFrames == stepLength) {
      resumeState = playState;
      playState = kPlayStopped;
      if (CommandListener* target = playTarget) {
        // Forgotten here, so a Finish later in this same advance does not report the step a second
        // time.
        playTarget = nullptr;
        target->CommandDone(u"play");
      }
    }
  }

  // Past the last frame. (>= and < 0 below: a start frame beyond the frames, or no frames at
  // all, still reaches an end instead of counting on for ever.)
  if (currentFrame >= frameCount) {
    if (animFlags & kAnimPingPong) {
      // With 5 frames, reaching 5 goes back to 3, so frame 4 is not shown twice. With one frame
      // this gives -1, which the block below catches.
      currentFrame = static_cast<int16_t>(frameCount - 2);
      // A step that ended on this advance stays paused; the turn is kept for the next Play.
      if (playState == kPlayStopped)
        resumeState = kPlayBackward;
      else
        playState = kPlayBackward;
    } else {
      currentFrame = 0;
      if (!(animFlags & kAnimLoops)) {
        if (animFlags & kAnimCounted) {
          if (++loopsDone == loopCount) playState = kPlayFinished;
        } else {
          playState = kPlayFinished;
        }
      }
    }
  }

  // Before the first frame, or back at frame 0 when stepping.
  if (currentFrame < 0 || (currentFrame == 0 && (animFlags & kAnimSteps))) {
    currentFrame = 0;
    if (animFlags & kAnimLoops) {
      // Frame 0 was showing before a backward run reached -1, so the next pass opens with frame 1.
      currentFrame = 1;
      playState = kPlayForward;
    } else if (animFlags & kAnimCounted) {
      if (++loopsDone == loopCount) {
        playState = kPlayFinished;
      } else {
        currentFrame = 1;
        if (playState == kPlayStopped)
          resumeState = kPlayForward;
        else
          playState = kPlayForward;
      }
    } else {
      playState = kPlayFinished;
    }
  }

  if (playState == kPlayFinished) Finish();
  ShowFrame();
}

// ---------------------------------------------------------------- object slots

void AnimationObject::SetActive(int flag) {
  SpriteObject::SetActive(flag);
  if (!flag) {
    notifyTarget = nullptr;
    playTarget = nullptr;
  }
}

void AnimationObject::CopyFrom(const SceneObject& other) {
  SpriteObject::CopyFrom(other);
  // A plain sprite as the source has none of these fields, and the accessors' unchecked cast would
  // read past it; this object then keeps its own values.
  if (dynamic_cast<const AnimationObject*>(&other))
    for (const RecordField& field : kAnimationExtension.fields) CopyField(*this, other, field);
  ResetAnimation();
}

void AnimationObject::Save(RecordWriter& out) {
  SpriteObject::Save(out);
  WriteExtension(out, *this, kAnimationExtension);
}

int AnimationObject::ReadRecord(TextFile* stream) {
  int ok = SpriteObject::ReadRecord(stream);
  bool complete = true;
  if (ReadExtension(stream, *this, kAnimationExtension, &complete) && !(frameRate > 0.0f))
    LogMessage("2DAN record \"%s\": frame rate %g is not above 0; it never advances",
               ToUtf8(name).c_str(), static_cast<double>(frameRate));
  if (!complete) ok = 0;
  return ok;
}

int AnimationObject::Load(TextFile* stream) {
  const int ok = SpriteObject::Load(stream);  // the record, then Create: the frames
  // The constructor's reset ran with default fields and no frames, so it is repeated now that the
  // record and the pictures are in.
  ResetAnimation();
  return ok;
}
