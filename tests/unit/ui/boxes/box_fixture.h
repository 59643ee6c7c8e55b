// Shared by the box tests: the box pictures at their real sizes in a scratch data set, a
// recording renderer, the managers the boxes talk to, fonts from DejaVu Sans, a scratch save
// folder, and stand-ins for the shell and the current screen that record what the boxes ask.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/utf.h"
#include "platform/user_dirs.h"
#include "resources/archive.h"
#include "save/save_slot.h"
#include "scene/scene.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"
#include "support/stand_in_screen.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "unit/scene/scene_fixture.h"
#include "unit/ui/text/text_fixture.h"

struct PictureSize {
  const char16_t* path;
  int width, height;
};

// Every picture the boxes of this layer load, at the sizes the demo data has.
inline const std::vector<PictureSize>& BoxPictures() {
  static const std::vector<PictureSize> pictures = {
      {u"interface\\buttonbox.png", 520, 260},
      {u"interface\\menubox.png", 420, 330},
      {u"interface\\modebox.png", 420, 205},
      {u"interface\\namebox.png", 520, 260},
      {u"interface\\optionsbox.png", 520, 360},
      {u"interface\\playersbox.png", 650, 460},
      {u"interface\\yes.png", 150, 44},
      {u"interface\\yes_over.png", 150, 44},
      {u"interface\\no.png", 150, 44},
      {u"interface\\no_over.png", 150, 44},
      {u"interface\\ok.png", 150, 44},
      {u"interface\\ok_over.png", 150, 44},
      {u"interface\\ok_disable.png", 150, 44},
      {u"interface\\done.png", 150, 44},
      {u"interface\\done_over.png", 150, 44},
      {u"interface\\new.png", 150, 44},
      {u"interface\\new_over.png", 150, 44},
      {u"interface\\new_disable.png", 150, 44},
      {u"interface\\delete.png", 150, 44},
      {u"interface\\delete_over.png", 150, 44},
      {u"interface\\delete_disable.png", 150, 44},
      {u"interface\\resume.png", 244, 42},
      {u"interface\\resume_over.png", 244, 42},
      {u"interface\\options.png", 244, 42},
      {u"interface\\options_over.png", 244, 42},
      {u"interface\\help.png", 244, 42},
      {u"interface\\help_over.png", 244, 42},
      {u"interface\\quit.png", 244, 42},
      {u"interface\\quit_over.png", 244, 42},
      {u"interface\\timed.png", 236, 34},
      {u"interface\\timed_over.png", 236, 34},
      {u"interface\\relaxed.png", 236, 34},
      {u"interface\\relaxed_over.png", 236, 34},
      {u"interface\\slider.png", 30, 39},
      {u"interface\\check.png", 39, 36},
      {u"interface\\caret.png", 3, 28},
      {u"interface\\glow.jpg", 366, 54},
  };
  return pictures;
}

inline uint32_t OpaqueGrey(int, int) { return 0xFF808080u; }

// What the boxes asked of the layers above.
struct HookLog {
  std::vector<std::string> actions;
  int settingsSaved = 0;
  int fullScreenToggles = 0;
  std::vector<bool> captures;
  std::vector<bool> textInput;
  std::vector<std::string> languages;  // ChangeLanguage codes, in order
};
inline HookLog* hookLog = nullptr;

// The shell's services, recorded in hookLog.
struct RecordingServices : AppServices {
  void SaveSettings() override { ++hookLog->settingsSaved; }
  void ToggleFullScreen() override {
    ++hookLog->fullScreenToggles;
    isFullScreen = isFullScreen ? 0 : 1;
  }
  void CaptureMouse(bool on) override { hookLog->captures.push_back(on); }
  void SetTextInput(bool on) override { hookLog->textInput.push_back(on); }
  void ChangeLanguage(const std::u16string& code) override {
    hookLog->languages.push_back(ToUtf8(code));
  }
};

// The current screen, whose actions go to hookLog.
struct RecordingScreen : StandInScreen {
  void OnAction(const char16_t* name, const char16_t*, const char16_t*) override {
    hookLog->actions.push_back(ToUtf8(name));
  }
};

class BoxTest : public ::testing::Test {
 protected:
  // The pictures are written once per test process (CTest runs tests in parallel, each in a
  // process of its own, so the folder is named after the process).
  static std::filesystem::path DataRoot(bool withPictures) {
    const char* base = std::getenv("LARKSPUR_TEST_TMP");
    const auto root =
        std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
        "boxes" /
        (std::string(withPictures ? "data_full." : "data_empty.") +
         std::to_string(static_cast<long>(getpid())));
    if (!std::filesystem::exists(root / "data" / (withPictures ? "interface.dat" : "none"))) {
      std::filesystem::create_directories(root / "data");
      if (withPictures) {
        std::vector<ArchiveSource> sources;
        for (const PictureSize& p : BoxPictures())
          sources.push_back({p.path, TgaBytes(p.width, p.height, false, &OpaqueGrey)});
        EXPECT_TRUE(WriteArchive((root / "data" / "interface.dat").string(), sources));
      }
    }
    return root;
  }

  void SetUp() override { StartManagers(true); }

  void StartManagers(bool withPictures) {
    ResetScriptBindings();
    device = &renderer;
    maxTextureWidth = maxTextureHeight = 8192;
    archives = std::make_unique<ArchiveSet>(DataRoot(withPictures).string());
    userDir = TextScratch();
    SetUserDirOverride(userDir.string());

    log = HookLog{};
    hookLog = &log;
    SetAppServices(&services);
    currentScreenStandIn = std::make_unique<RecordingScreen>();

    interfaces = std::make_unique<InterfaceManager>(false);
    interfaces->fontList.Load(SansFontData());
    AddString(u"msg", u"A short message");
    AddString(u"confirmdel", u"Delete this player?");
    AddString(u"pause", u"Paused");
    AddString(u"welcome", u"Welcome back, %s!");
    events = std::make_unique<EventManager>();
    tags = std::make_unique<TagStore>();
    boxes = std::make_unique<BoxManager>();
    BindBoxCommands();

    playerName[0] = 0;
    currentSlot = 0;
    mouseX = mouseY = 0;
    isFullScreen = 1;
    musicVolume = soundVolume = 7;
  }

  void TearDown() override {
    boxes.reset();
    events.reset();
    tags.reset();
    interfaces.reset();
    currentScene = nullptr;
    currentScreenStandIn.reset();
    SetAppServices(nullptr);
    hookLog = nullptr;
    SetUserDirOverride("");
    archives.reset();
    device = nullptr;
    ResetScriptBindings();
  }

  void AddString(const char16_t* key, const char16_t* text) {
    InterfaceString s;
    CopyWide(s.key, 32, key);
    CopyWide(s.text, 512, text);
    interfaces->interfaceStrings.push_back(s);
  }

  // Frames of the box manager (as the shell runs it: only while active).
  void Frames(int count, float dt = 0.05f) {
    for (int i = 0; i < count; ++i)
      if (boxes->active) boxes->Update(dt);
  }
  // Opens a box and lets it fade in fully.
  Box* Open(int16_t type, const char16_t* text = nullptr) {
    boxes->OpenBox(type, text, 0);
    Frames(6);
    return boxes->current;
  }
  // A click at the centre of button `index` of the current box.
  void ClickButton(int index) {
    const TextRect& r = boxes->current->buttonRects[index];
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Click(int x, int y) {
    mouseX = static_cast<float>(x);
    mouseY = static_cast<float>(y);
    boxes->MouseDown(x, y);
    boxes->MouseUp(x, y);
  }
  void Type(const std::u16string& text) {
    for (char16_t c : text) boxes->KeyChar(c);
  }
  // The keywords queued in the event manager, in order.
  std::vector<std::string> Queued() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < events->QueueLength(); ++i) {
      const CommandRecord& r = events->QueuedAt(i);
      std::string line = ToUtf8(r.keyword);
      if (r.param1[0]) line += " " + ToUtf8(r.param1);
      out.push_back(line);
    }
    return out;
  }
  // Writes slot `slot` for a player named `name` whose progress is the tag "mark" = slot.
  void MakeSlot(int slot, const char16_t* name) {
    TagStore store;
    store.SetTag(u"mark", slot);
    ASSERT_EQ(SaveSlot(slot, store, name), 1);
    tagStore = tags.get();  // the local store cleared the program-wide pointer
  }
  std::string SlotName(int slot) {
    char16_t name[32];
    return ReadSlotName(slot, name) ? ToUtf8(name) : std::string("<none>");
  }

  FakeRenderer renderer;
  std::unique_ptr<ArchiveSet> archives;
  std::filesystem::path userDir;
  HookLog log;
  RecordingServices services;
  std::unique_ptr<RecordingScreen> currentScreenStandIn;
  std::unique_ptr<InterfaceManager> interfaces;
  std::unique_ptr<EventManager> events;
  std::unique_ptr<TagStore> tags;
  std::unique_ptr<BoxManager> boxes;
};
