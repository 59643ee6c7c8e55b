// The SDL window: one window (or none, headless) with its renderer and event queue.
//
// Events are taken from SDL one at a time, side effects that belong to the platform (textures
// lost on a render reset, the mouse rectangle after a resize, whether the pointer is over the
// picture) are applied, and the translated InputEvents go through one queue that PushEvent
// feeds too, so replayed and real input arrive in the same order they were produced.
#include "platform/window.h"

#include <SDL.h>

#include <cmath>
#include <deque>
#include <map>

#include "base/log.h"
#include "platform/event_translation.h"
#include "platform/sdl_renderer.h"

namespace {

// The longest WaitEvent blocks before it returns to its caller.
constexpr int kWaitSliceMs = 250;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// In full screen the pointer keeps this far from the edges of the logical screen.
constexpr int kConfineMargin = 2;

InputEvent MakeEvent(InputEventType type) {
  InputEvent event;
  event.type = type;
  return event;
}

class SdlWindow : public Window {
 public:
  SdlWindow(bool headless, bool fullScreen, Uint32 subsystems)
      : headless_(headless), fullScreen_(fullScreen), subsystems_(subsystems) {}
  ~SdlWindow() override {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    renderer_.reset();  // before the window it draws on
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(subsystems_);
  }

  bool OpenHeadless(std::string* error);
  bool OpenWindow(const WindowConfig& config, std::string* error);

  Renderer* GetRenderer() override { return renderer_.get(); }
  bool IsHeadless() const override { return headless_; }

  bool PollEvent(InputEvent* event) override;
  bool WaitEvent(InputEvent* event) override;
  void PushEvent(const InputEvent& event) override { queue_.push_back(event); }

  bool SetFullScreen(bool fullScreen) override;
  bool IsFullScreen() const override { return fullScreen_; }
  void SetTitle(const std::string& utf8Title) override {
    if (window_) SDL_SetWindowTitle(window_, utf8Title.c_str());
  }
  void SetIcon(int width, int height, const uint32_t* argb) override {
    if (!window_ || !argb || width <= 0 || height <= 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  void SetTextInput(bool enabled) override;
  void ConfineMouse(bool confine) override;
  void CaptureMouse(bool capture) override {
    if (!headless_) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
  }
  void ShowSystemCursor(bool show) override;
  bool MouseInside() const override { return headless_ || mouseInside_; }
  void SimulateDeviceReset() override;

 private:
  void HandleRaw(const SDL_Event& event);
  void ApplyMouseRect();
  bool TakeQueued(InputEvent* event);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  EventTranslator translator_;
  std::deque<InputEvent> queue_;
  std::vector<InputEvent> translated_;
  bool headless_;
  bool fullScreen_;
  Uint32 subsystems_;
  bool mouseInside_ = true;
  bool confined_ = false;
  bool controllerSystem_ = false;                   // SDL's game controllers are on
  std::map<int, SDL_GameController*> controllers_;  // open controllers by instance id
  int cursorShown_ = -1;                            // unknown until first set
};

bool SdlWindow::OpenHeadless(std::string* error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    *error = std::string("headless renderer not created: ") + SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  renderer_ = std::make_unique<SdlRenderer>(renderer, surface);
  renderer_->Clear(0xFF000000);
  // Nobody gives a headless window the focus: it is active from its first event on.
  queue_.push_back(MakeEvent(InputEventType::Activate));
  return true;
}

bool SdlWindow::OpenWindow(const WindowConfig& config, std::string* error) {
  // Controllers are welcome but not needed: without them the game plays with mouse and keys.
  // Every connected controller arrives as an "added" event, also those there at the start.
  controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllerSystem_) LogMessage("No controller support: %s", SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth, kHeight, flags);
  if (!window_) {
    *error = std::string("window not created: ") + SDL_GetError();
    return false;
  }
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
  if (config.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, rendererFlags);
  if (!renderer) {
    LogMessage("Accelerated renderer not available (%s); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    *error = std::string("renderer not created: ") + SDL_GetError();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    LogMessage("Renderer %s, vsync %s", info.name,
               (info.flags & SDL_RENDERER_PRESENTVSYNC) ? "on" : "off");
  renderer_ = std::make_unique<SdlRenderer>(renderer, nullptr);
  // Frames equal to the one shown are neither drawn nor presented (idle costs next to nothing).
  renderer_->SetSkipUnchangedFrames(true);
  // SDL starts with character input on; the game turns it on only for name entry.
  SDL_StopTextInput();
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)
    queue_.push_back(MakeEvent(InputEventType::Activate));
  return true;
}

bool SdlWindow::TakeQueued(InputEvent* event) {
  if (queue_.empty()) return false;
  *event = queue_.front();
  queue_.pop_front();
  // The game now knows about the loss and will recreate its textures.
  if (event->type == InputEventType::DeviceReset) renderer_->DeviceLossReported();
  return true;
}

void SdlWindow::HandleRaw(const SDL_Event& event) {
  switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      renderer_->LoseAllTextures();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_ENTER) mouseInside_ = true;
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && confined_) ApplyMouseRect();
      // The picture must be drawn again where the system may have lost or rescaled it.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        renderer_->ForceRedraw();
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // Opened here to learn its instance id, which its own events carry.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        LogMessage("A controller could not be opened: %s", SDL_GetError());
        break;
      }
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (controllers_.count(id) != 0) {
        SDL_GameControllerClose(controller);  // already open: SDL counts the second open
        break;
      }
      controllers_[id] = controller;
      LogMessage("Controller %d plugged in: %s", id, SDL_GameControllerName(controller));
      InputEvent added = MakeEvent(InputEventType::PadAdded);
      added.pad = id;
      queue_.push_back(added);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(event.cdevice.which);
      if (it == controllers_.end()) break;
      SDL_GameControllerClose(it->second);
      controllers_.erase(it);
      LogMessage("Controller %d unplugged", event.cdevice.which);
      break;
    }
    case SDL_MOUSEMOTION:
      // Positions arrive in logical pixels; outside 0..1023 x 0..767 is the letterbox.
      mouseInside_ = event.motion.x >= 0 && event.motion.x < kWidth && event.motion.y >= 0 &&
                     event.motion.y < kHeight;
      break;
    default:
      break;
  }
}

bool SdlWindow::PollEvent(InputEvent* event) {
  if (!event) return false;
  if (TakeQueued(event)) return true;
  if (headless_) return false;
  SDL_Event raw;
  while (SDL_PollEvent(&raw)) {
    HandleRaw(raw);
    translated_.clear();
    translator_.Translate(raw, &translated_);
    queue_.insert(queue_.end(), translated_.begin(), translated_.end());
    if (TakeQueued(event)) return true;
  }
  return false;
}

bool SdlWindow::WaitEvent(InputEvent* event) {
  if (!event) return false;
  if (TakeQueued(event)) return true;
  if (headless_) return false;  // nothing can arrive
  // A bounded wait, so that the caller looks at a stop request (platform/stop_signals.h) even
  // while no event comes.
  SDL_Event raw;
  while (SDL_WaitEventTimeout(&raw, kWaitSliceMs)) {
    HandleRaw(raw);
    translated_.clear();
    translator_.Translate(raw, &translated_);
    queue_.insert(queue_.end(), translated_.begin(), translated_.end());
    if (TakeQueued(event)) return true;
  }
  return false;
}

bool SdlWindow::SetFullScreen(bool fullScreen) {
  if (headless_) {
    fullScreen_ = fullScreen;
    return true;
  }
  if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogMessage("Switching to %s failed: %s", fullScreen ? "full screen" : "a window",
               SDL_GetError());
    return false;
  }
  if (!fullScreen) {
    SDL_SetWindowSize(window_, kWidth, kHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  fullScreen_ = fullScreen;
  if (confined_) ApplyMouseRect();
  renderer_->ForceRedraw();
  return true;
}

void SdlWindow::SetTextInput(bool enabled) {
  translator_.SetTextInput(enabled);
  if (headless_) return;
  if (enabled)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlWindow::ApplyMouseRect() {
  if (!window_) return;
  if (!confined_) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  // The logical rectangle two pixels inside the screen, in window coordinates.
  int left = 0, top = 0, right = 0, bottom = 0;
  SDL_RenderLogicalToWindow(renderer_->Sdl(), kConfineMargin, kConfineMargin, &left, &top);
  SDL_RenderLogicalToWindow(renderer_->Sdl(), kWidth - kConfineMargin, kHeight - kConfineMargin,
                            &right, &bottom);
  const SDL_Rect rect{left, top, right - left, bottom - top};
  if (rect.w <= 0 || rect.h <= 0 || SDL_SetWindowMouseRect(window_, &rect) != 0)
    LogMessage("Mouse not confined: %s", SDL_GetError());
}

void SdlWindow::ConfineMouse(bool confine) {
  confined_ = confine;
  ApplyMouseRect();
}

void SdlWindow::ShowSystemCursor(bool show) {
  if (headless_ || cursorShown_ == static_cast<int>(show)) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  cursorShown_ = show;
}

void SdlWindow::SimulateDeviceReset() {
  renderer_->LoseAllTextures();
  queue_.push_back(MakeEvent(InputEventType::DeviceReset));
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
  std::string reason;
  // The game handles the stop signals itself (platform/stop_signals.h), headless too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const Uint32 subsystems = config.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_InitSubSystem(subsystems) != 0) {
    reason = config.headless
                 ? std::string("SDL events not available: ") + SDL_GetError()
                 : std::string("no display (") + SDL_GetError() + "); --headless runs without one";
    LogMessage("%s", reason.c_str());
    if (error) *error = reason;
    return nullptr;
  }
  auto window = std::make_unique<SdlWindow>(config.headless, config.fullScreen, subsystems);
  const bool ok =
      config.headless ? window->OpenHeadless(&reason) : window->OpenWindow(config, &reason);
  if (!ok) {
    LogMessage("%s", reason.c_str());
    if (error) *error = reason;
    return nullptr;  // the destructor closes what was opened
  }
  return window;
}
