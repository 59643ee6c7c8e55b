#include "app/shell.h"

#include <filesystem>
#include <memory>

#include "app/author_view.h"
#include "app/command_trace.h"
#include "app/cursor_input.h"
#include "app/data_search.h"
#include "app/device_objects.h"
#include "app/replay.h"
#include "app/start_up_texts.h"
#include "app/window_icon.h"
#include "audio/sound_commands.h"
#include "audio/sound_system.h"
#include "base/frame_clock.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/player_options.h"
#include "base/random.h"
#include "base/utf.h"
#include "game/kinds.h"
#include "hud/dialogue_system.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/file_io.h"
#include "platform/instance_lock.h"
#include "platform/settings_file.h"
#include "platform/speech.h"
#include "platform/stop_signals.h"
#include "platform/user_dirs.h"
#include "resources/archive.h"
#include "resources/data_language.h"
#include "resources/strings.h"
#include "save/save_slot.h"
#include "scene/scene_bindings.h"
#include "screens/screen_commands.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"
#include "ui/boxes/box_manager.h"
#include "ui/boxes/clue_box.h"
#include "ui/interface_manager.h"

namespace {

// State of this run: the window, the instance lock and the clocks.
struct Run {
  const AppOptions* options = nullptr;
  std::unique_ptr<Window> window;
  std::unique_ptr<InstanceLock> instanceLock;
  int storedFullScreen = 1;  // the setting as stored; --windowed/--fullscreen do not change it
  float virtualClock = 0;    // seconds of game time under --dt
  bool textInput = false;    // a box takes typed characters
  std::string reloadFolder;  // the folder of the next Reload event ("reload DIR" in a replay)
  std::unique_ptr<SpeechOutput> speech;  // the system's speech service (not headless)
  std::unique_ptr<CommandTrace> trace;   // --trace
};
Run run;

float ClockNow() {
  if (run.options && run.options->fixedDt > 0) return run.virtualClock;
  return static_cast<float>(ClockMilliseconds()) * 0.001f;
}

std::string SettingsPath() { return SettingsFilePath(ToUtf8(windowTitle)); }

// The language of the settings, or at the first start (none stored) the system locale's; one
// the data does not offer gives the base language. True when it came from the locale.
bool ChooseLanguage(const Settings& settings) {
  const bool fromLocale = settings.language.empty();
  const std::u16string wanted = fromLocale ? SystemLanguage() : ToUtf16(settings.language);
  for (const std::u16string& offered : OfferedLanguages())
    if (offered == wanted) {
      SetDataLanguage(wanted);
      return fromLocale;
    }
  SetDataLanguage(kBaseLanguage);
  if (!wanted.empty() && wanted != kBaseLanguage)
    LogMessage("The data has no texts in the language '%s'; they are shown in '%s'",
               ToUtf8(wanted).c_str(), ToUtf8(kBaseLanguage).c_str());
  return fromLocale;
}

void LoadSettings() {
  Settings settings;
  if (!LoadSettingsFile(SettingsPath(), &settings))
    LogMessage("No settings file at %s: using the defaults", SettingsPath().c_str());
  const bool languageFromLocale = ChooseLanguage(settings);
  musicVolume = settings.music;
  soundVolume = settings.sound;
  run.storedFullScreen = settings.fullScreen;
  currentSlot = settings.slot;
  SetReadAloud(settings.readAloud != 0);
  showClueText = settings.clueText;
  assists.magnifier = settings.magnifier != 0;
  assists.hoverOutline = settings.outline != 0;
  assists.hoverInLevels = settings.outlineInLevels != 0;
  assists.colourBlind = settings.colourBlind != 0;
  isFullScreen = run.options->fullScreen ? (*run.options->fullScreen ? 1 : 0) : settings.fullScreen;
  // The language the locale chose at the first start is the player's from now on.
  if (languageFromLocale) SaveSettings();
}

bool CheckStartConditions() {
  // Runs are told apart by their window title; without one (no interface text) there is no
  // other instance to find.
  if (windowTitle[0] != 0)
    run.instanceLock = std::make_unique<InstanceLock>(LockFilePath(ToUtf8(windowTitle)));
  if (run.instanceLock && run.instanceLock->result() == InstanceLock::Result::AlreadyRunning) {
    ShowError(u"error1", u"error2");
    run.instanceLock.reset();
    return false;
  }
  if (!MemoryStatusUsable()) {
    ShowError(u"error1", u"error5");
    return false;
  }
  return true;
}

void DeleteDebugLog(const std::string& dataRoot) {
  namespace fs = std::filesystem;
  const fs::path debugLog = fs::path(dataRoot.empty() ? "." : dataRoot) / "debug.log";
  std::error_code ec;
  if (!run.options->logFile.empty() && fs::exists(run.options->logFile, ec) &&
      fs::equivalent(debugLog, run.options->logFile, ec))
    return;  // it is this run's own log
  fs::remove(debugLog, ec);
}

void UpdateSystemCursor() {
  if (!run.window) return;
  if (!isActive) {
    run.window->ShowSystemCursor(true);
    return;
  }
  if (isFullScreen) {
    run.window->ShowSystemCursor(false);
    return;
  }
  const bool inside = run.window->MouseInside();
  cursorOutside = inside ? 0 : 1;
  run.window->ShowSystemCursor(!inside);
}

void RunFrameLoop(const FrameWatcher& afterFrame) {
  std::vector<ReplayEvent> replay;
  if (!run.options->replayFile.empty()) {
    std::string error;
    if (!LoadReplay(run.options->replayFile, &replay, &error)) {
      LogMessage("%s", error.c_str());
      std::fprintf(stderr, "larkspur: %s\n", error.c_str());
    }
  }
  size_t nextReplay = 0;
  long long frameCount = 0;
  long long pushedFor = -1;
  const bool headless = run.window->IsHeadless();

  lastFrameTime = ClockNow();
  while (isRunning) {
    if (StopRequested()) {
      LogMessage("Signal %d: the game shuts down", StopSignal());
      isRunning = 0;
      break;
    }
    if (run.options->frames >= 0 && frameCount >= run.options->frames) break;
    if (pushedFor != frameCount) {
      pushedFor = frameCount;
      for (; nextReplay < replay.size() && replay[nextReplay].frame <= frameCount; ++nextReplay) {
        if (replay[nextReplay].event.type == InputEventType::DeviceReset) {
          run.window->SimulateDeviceReset();
          continue;
        }
        if (replay[nextReplay].event.type == InputEventType::Reload)
          run.reloadFolder = replay[nextReplay].folder;
        run.window->PushEvent(replay[nextReplay].event);
      }
    }
    InputEvent event;
    if (isActive || headless) {
      if (run.window->PollEvent(&event)) {
        HandleInputEvent(event);
        continue;
      }
    } else {
      if (run.window->WaitEvent(&event)) HandleInputEvent(event);
      continue;
    }
    if (!isActive) {
      // Headless and inactive: no frame runs and no game time passes, but the replay goes on.
      ++frameCount;
      continue;
    }
    if (run.options->fixedDt > 0) run.virtualClock += run.options->fixedDt;
    frameTime = ClockNow();
    UpdateFrame(frameTime - lastFrameTime);
    lastFrameTime = frameTime;
    RenderFrame();
    if (device && !device->Present()) deviceLost = 1;
    ++frameCount;
    if (afterFrame) afterFrame(frameCount);
  }
  const Renderer::PresentCounts presents = device ? device->Presents() : Renderer::PresentCounts{};
  LogMessage("Frame loop ended after %lld frames (%lld presented, %lld unchanged and not drawn)",
             frameCount, presents.presented, presents.skipped);
}

// What the boxes and the main menu ask of the shell (ui/boxes/app_services.h).
class ShellServices final : public AppServices {
 public:
  void SaveSettings() override { ::SaveSettings(); }
  void ToggleFullScreen() override { ::ToggleFullScreen(); }
  void CaptureMouse(bool capture) override {
    if (run.window) run.window->CaptureMouse(capture);
  }
  void SetTextInput(bool enabled) override {
    run.textInput = enabled;
    if (run.window) run.window->SetTextInput(enabled);
  }
  void ChangeLanguage(const std::u16string& code) override {
    SetDataLanguage(code);
    if (interfaceManager) interfaceManager->LoadInterfaceStrings();
    // Every picture is read again, each in the new language's version where it has one, by
    // the release and restore that follow a lost device at the end of this frame's update.
    deviceLost = 1;
    ::SaveSettings();
  }
};
ShellServices shellServices;

// No frames run while the game is inactive; a window (not full screen) is still drawn once
// when it is uncovered or loses the focus, so it shows the game under the pause overlay.
void RedrawWhileInactive() {
  if (isActive || isFullScreen || !device) return;
  RenderFrame();
  if (!device->Present()) deviceLost = 1;
}

// Starts at `options.startScene`: the current player's slot is loaded when there is one (so a
// scene continues from the saved progress), then the --tag tags are set over it.
void StartAtScene(const AppOptions& options) {
  if (currentSlot >= 1 && currentSlot <= kSlotCount && !LoadSlot(currentSlot))
    LogMessage("Start: slot %d cannot be loaded; the scene starts without progress", currentSlot);
  for (const auto& [name, value] : options.startTags)
    if (tagStore) tagStore->SetTag(ToUtf16(name).c_str(), static_cast<int16_t>(value));
  const std::u16string line = u"scene " + ToUtf16(options.startScene) + u", fade in";
  eventManager->RunCommandLine(line.c_str(), nullptr);
}

// Keys while a box is up: Escape, Enter and Backspace reach the box as the characters they
// type; other keys only when no text input is on (then they type nothing), so that "any key"
// still closes a letter box. With text input on, letters arrive as Char events instead.
void KeyToBox(int key) {
  if (key == 27 || key == 13 || key == 8 || !run.textInput)
    boxManager->KeyChar(static_cast<char16_t>(key));
}

}  // namespace

bool TextInputOn() { return run.textInput; }

void ToggleFullScreen() {
  const int wanted = isFullScreen ? 0 : 1;
  if (run.window && !run.window->SetFullScreen(wanted != 0)) {
    LogMessage("The display refused the switch to %s", wanted ? "full screen" : "a window");
    return;
  }
  isFullScreen = wanted;
  run.storedFullScreen = wanted;
  ClipCursorToWindow();
  ResetFrameClock();
  UpdateSystemCursor();
  SaveSettings();
}

void ResetFrameClock() {
  frameTime = ClockNow();
  lastFrameTime = frameTime;
}

void ClipCursorToWindow() {
  if (run.window) run.window->ConfineMouse(isFullScreen != 0);
}

void SaveSettings() {
  Settings settings;
  settings.music = musicVolume;
  settings.sound = soundVolume;
  settings.fullScreen = run.storedFullScreen;
  settings.slot = currentSlot;
  settings.readAloud = ReadAloud() ? 1 : 0;
  settings.clueText = showClueText;
  settings.language = ToUtf8(DataLanguage());
  settings.magnifier = assists.magnifier ? 1 : 0;
  settings.outline = assists.hoverOutline ? 1 : 0;
  settings.outlineInLevels = assists.hoverInLevels ? 1 : 0;
  settings.colourBlind = assists.colourBlind ? 1 : 0;
  if (!SaveSettingsFile(SettingsPath(), settings))
    LogMessage("Settings could not be saved to %s", SettingsPath().c_str());
}

void HandleInputEvent(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::Activate:
      isActive = 1;
      ClipCursorToWindow();
      if (soundSystem) {
        soundSystem->ResumeAllSounds();
        soundSystem->ApplyVolumes();
      }
      ResetFrameClock();
      UpdateSystemCursor();
      break;
    case InputEventType::Deactivate:
      isActive = 0;
      if (run.window) run.window->ConfineMouse(false);
      if (soundSystem) soundSystem->PauseAllSounds();
      if (boxManager) boxManager->ShowPause(0);
      UpdateSystemCursor();
      RedrawWhileInactive();  // a window shows the pause overlay at once
      break;
    case InputEventType::PointerCrossed:
      UpdateSystemCursor();
      break;
    case InputEventType::MouseMove:
      mouseX = static_cast<float>(event.x);
      mouseY = static_cast<float>(event.y);
      UpdateSystemCursor();
      break;
    case InputEventType::LeftDown:
    case InputEventType::LeftUp:
    case InputEventType::RightDown: {
      // Clicks happen at the last position a move reported.
      const int x = static_cast<int>(mouseX);
      const int y = static_cast<int>(mouseY);
      // While a box is up, left clicks go to the box manager instead.
      if (BoxUp() && event.type != InputEventType::RightDown) {
        if (event.type == InputEventType::LeftDown)
          boxManager->MouseDown(x, y);
        else
          boxManager->MouseUp(x, y);
        break;
      }
      if (!interfaceManager) break;
      if (event.type == InputEventType::LeftDown)
        interfaceManager->OnMouseDown(x, y);
      else if (event.type == InputEventType::LeftUp)
        interfaceManager->OnMouseUp(x, y);
      else
        interfaceManager->OnRightMouseDown(x, y);
      break;
    }
    case InputEventType::Key:
      if (TakeCursorKey(event.key)) break;  // Tab and the arrows move the cursor only
      // Keys reach the interface only while no box is up.
      if (BoxUp())
        KeyToBox(event.key);
      else if (interfaceManager)
        interfaceManager->OnKeyDown(event.key);
      AfterKey(event.key);  // Space also clicks
      break;
    case InputEventType::PadDown:
    case InputEventType::PadUp:
    case InputEventType::PadAxis:
    case InputEventType::PadAdded:
    case InputEventType::PadRemoved:
      HandlePadEvent(event);
      break;
    case InputEventType::Char:
      // Typed characters go to the box manager while a box is up.
      if (BoxUp()) boxManager->KeyChar(event.unit);
      break;
    case InputEventType::Quit:
      isRunning = 0;
      break;
    case InputEventType::DeviceReset:
      deviceLost = 1;
      break;
    case InputEventType::Expose:
      RedrawWhileInactive();
      break;
    case InputEventType::ToggleFullScreen:
      ToggleFullScreen();  // saved in the settings, as the options box's done does
      break;
    case InputEventType::Reload:
      ReloadGameData(run.reloadFolder);
      run.reloadFolder.clear();
      break;
    case InputEventType::DebugView:
      ToggleDebugView();
      break;
    case InputEventType::None:
      break;
  }
}

void UpdateFrame(float dt) {
  MoveCursorWithPads(dt);
  GameFrame().Update(dt);
  UpdateAuthorView(dt);
  RecoverLostDevice();
}

void RenderFrame() {
  if (!device) return;
  device->Clear(0x01000000);
  GameFrame().Draw();
  DrawAuthorView();
}

bool AppStartUp() {
  ResetScriptBindings();
  BindSceneCommands();
  BindSoundCommands();
  BindScreenCommands();
  BindBoxCommands();
  BindInfoBoxCommands();
  BindDialogueCommands();
  UseScreenKinds(GameKinds());
  SetAppServices(&shellServices);
  ResetAuthorView();
  AllowDebugView(run.options->debug);
  GameFrame().Create();
  if (run.trace) run.trace->Attach(eventManager);

  // The first frames are black until a "fade in".
  interfaceManager->CoverScreen();

  // The first scene: the one --scene names (with the saved player's progress and the --tag
  // tags), else the splash logos when they are there, else straight to the main menu.
  if (!run.options->startScene.empty())
    StartAtScene(*run.options);
  else if (FileExists(u"logo1.jpg"))
    eventManager->RunCommandLine(u"scene splash, wait 1.5, fade in", nullptr);
  else
    eventManager->RunCommandLine(u"scene mainmenu, wait 1.5, action player, fade in", nullptr);

  SeedRandom(run.options->seed ? *run.options->seed : ClockMilliseconds());
  ClipCursorToWindow();
  return true;
}

void AppShutDown() {
  if (run.window) run.window->ConfineMouse(false);
  GameFrame().ShutDown();
  ResetAuthorView();
  SetAppServices(nullptr);  // after the boxes, whose destructors still use it
  UseScreenKinds({});
  ResetScriptBindings();
}

int RunGame(const AppOptions& options, const FrameWatcher& afterFrame) {
  run = Run{};
  ResetPadInput();
  run.options = &options;
  InstallStopSignals();
  isRunning = 1;
  isActive = 0;
  if (!options.logFile.empty() && !SetLogFile(options.logFile))
    std::fprintf(stderr, "larkspur: cannot write the log file %s\n", options.logFile.c_str());
  if (!options.traceFile.empty()) {
    run.trace = std::make_unique<CommandTrace>();
    if (!run.trace->Open(options.traceFile))
      std::fprintf(stderr, "larkspur: cannot write the trace file %s\n", options.traceFile.c_str());
  }
  SetUserDirOverride(options.userDir);

  const DataSearch data = FindGameData(options.dataDir);
  const std::string& dataRoot = data.root;
  if (!data.problem.empty()) {
    LogMessage("%s", data.problem.c_str());
    std::fprintf(stderr, "larkspur: %s\n", data.problem.c_str());
    if (!options.headless) ShowMessageBox("Larkspur", data.problem);
    CloseLog();
    return 1;
  }
  auto archives = std::make_unique<ArchiveSet>(dataRoot);
  playerName[0] = 0;
  windowTitle[0] = 0;
  LoadWindowTitle(windowTitle);
  if (!CheckStartConditions()) return 0;
  LoadSettings();
  DeleteDebugLog(dataRoot);
  CleanSaveFolder();
  RemoveStaleTempFiles(ParentFolder(SettingsPath()), "settings.ini");

  WindowConfig config;
  config.title = ToUtf8(windowTitle);
  config.fullScreen = isFullScreen != 0;
  config.headless = options.headless;
  std::string error;
  run.window = Window::Create(config, &error);
  if (!run.window) {
    LogMessage("DirectX failed to initialize: %s", error.c_str());
    std::fprintf(stderr, "larkspur: %s\n", error.c_str());
    ShowError(u"error1", u"error6");
    return 1;
  }
  mainWindow = run.window.get();
  const std::vector<uint32_t> icon = MakeWindowIcon(32);
  run.window->SetIcon(32, 32, icon.data());
  device = run.window->GetRenderer();
  maxTextureWidth = maxTextureHeight = device->MaxTextureSize();

  if (!options.headless) {
    run.speech = OpenSystemSpeech();
    SetSpeechOutput(run.speech.get());
  }

  if (!AppStartUp()) {
    LogMessage("Application failed to initialize.");
  } else {
    RunFrameLoop(afterFrame);
    if (!options.screenshotFile.empty() && !device->SaveScreenshot(options.screenshotFile))
      std::fprintf(stderr, "larkspur: cannot write the screenshot %s\n",
                   options.screenshotFile.c_str());
    AppShutDown();
  }
  SetSpeechOutput(nullptr);
  run.speech.reset();
  device = nullptr;
  mainWindow = nullptr;
  run.window.reset();
  run.instanceLock.reset();
  archives.reset();
  run.trace.reset();
  LogMessage("Clean Exit");
  CloseLog();
  return 0;
}
