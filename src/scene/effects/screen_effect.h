// ScreenEffect: a visual effect a screen owns for a while (the hint ring, later others).
//
// A screen keeps its effects as std::unique_ptr<ScreenEffect>: it updates and draws them
// once a frame, releases and restores their device objects around a device reset, and
// destroys an effect once IsFinished says so (or when the screen itself goes). An effect
// that is also a scene object (the spark emitters derive from SceneObject) overrides the
// same Update, Draw, ReleaseDeviceObjects and RestoreDeviceObjects for both bases.
#pragma once

class ScreenEffect {
 public:
  virtual ~ScreenEffect() = default;

  virtual void Update(float dt) = 0;
  virtual void Draw() = 0;
  // True once the effect has nothing more to show; the owner then destroys it.
  virtual bool IsFinished() const = 0;
  // Stops the effect: a stopped effect neither updates nor draws (a stopped hint ring freezes
  // and hides). It stays with its owner until it reports finished or the owner goes.
  virtual void StopEffect() = 0;
  virtual void ReleaseDeviceObjects() {}
  virtual void RestoreDeviceObjects() {}
};
