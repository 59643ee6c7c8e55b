// Shared by the dialogue tests: a scratch data set (dialogue and event tables, the bar, the
// skip picture, portraits), the managers the dialogue talks to, and a stand-in for the current
// screen's toolbar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hud/dialogue_system.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "support/fake_hud.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "unit/scene/scene_fixture.h"

// An opaque picture of the given size (TGA bytes; the decoder needs no extension).
inline std::vector<uint8_t> PictureBytes(int width, int height) {
  return TgaBytes(width, height, false, [](int, int) { return 0xFF808080u; });
}

class DialogueTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    currentLevelView = &level;  // the screen as the dialogue sees it
    tags = std::make_unique<TagStore>();
    events = std::make_unique<EventManager>();
    interface = std::make_unique<InterfaceManager>(false);
    boxes = std::make_unique<BoxManager>();
    for (auto [key, text] : {std::pair{u"nurse", u"Nurse Ines"},
                             {u"nurse_worried", u"Nurse Ines"},
                             {u"doctor", u"Dr Okafor"},
                             {u"continue", u"continue"}}) {
      InterfaceString entry;
      CopyWide(entry.key, 32, key);
      CopyWide(entry.text, 512, text);
      interface->interfaceStrings.push_back(entry);
    }
  }
  void TearDown() override {
    SetDialogueState(nullptr);
    SetDialogueInput(nullptr);
    dialogue.reset();
    boxes.reset();
    interface.reset();
    events.reset();
    tags.reset();
    currentLevelView = nullptr;
    SceneTest::TearDown();
  }

  // The tables given (an empty text leaves that file out), the bar (1024 x 110), the skip
  // picture and the portraits of the nurse (two expressions) and the doctor.
  void UseData(const std::u16string& dialogueTable, const std::u16string& eventTable) {
    Files text;
    if (!dialogueTable.empty()) text.push_back({u"text\\dialogue.txt", Utf16File(dialogueTable)});
    if (!eventTable.empty()) text.push_back({u"text\\events.txt", Utf16File(eventTable)});
    if (!text.empty()) UseArchive("text", text);
    UseArchive("scenes", {{u"scenes\\sidebar\\dialoguebar.png", PictureBytes(1024, 110)},
                          {u"scenes\\sidebar\\skip_over.jpg", PictureBytes(106, 32)},
                          {u"scenes\\characters\\nurse.png", PictureBytes(150, 180)},
                          {u"scenes\\characters\\nurse_worried.png", PictureBytes(150, 180)},
                          {u"scenes\\characters\\doctor.png", PictureBytes(160, 190)}});
    dialogue = std::make_unique<DialogueSystem>();
    SetDialogueState(dialogue.get());
    SetDialogueInput(dialogue.get());
    BindDialogueCommands();
  }

  // One frame in the frame table's order: event manager, the screen (its toolbar), the
  // dialogue.
  void Frame(float dt = 0.02f) {
    events->Update(dt);
    level.toolbar.Update(dt);
    dialogue->Update(dt);
  }
  // Frames until the bar has slid in (at most `limit`).
  void SlideIn(int limit = 100) {
    for (int i = 0;
         i < limit && (dialogue->waitingForStart || dialogue->slideState != BarSlide::kStill); ++i)
      Frame();
  }
  // Frames until the dialogue has ended (at most `limit`).
  void RunOut(int limit = 200) {
    for (int i = 0; i < limit && dialogue->active; ++i) Frame();
  }
  std::string Queue() const {
    std::string line;
    for (size_t i = 0; i < events->QueueLength(); ++i) {
      const CommandRecord& record = events->QueuedAt(i);
      if (!line.empty()) line += ", ";
      line += ToUtf8(record.keyword);
      for (const char16_t* word : {record.param1, record.param2})
        if (word[0]) line += " " + ToUtf8(word);
    }
    return line;
  }

  using Files = std::vector<std::pair<std::u16string, std::vector<uint8_t>>>;
  std::unique_ptr<TagStore> tags;
  std::unique_ptr<EventManager> events;
  std::unique_ptr<InterfaceManager> interface;
  std::unique_ptr<BoxManager> boxes;
  std::unique_ptr<DialogueSystem> dialogue;
  FakeLevelView level;
};
