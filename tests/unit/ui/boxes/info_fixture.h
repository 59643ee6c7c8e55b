// Shared by the information box and story screen tests: a scratch data set (text tables,
// pictures of the documented sizes, sounds), fonts from DejaVu Sans in the slots the boxes and
// screens use, and the managers they talk to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_system.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "support/test_support.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "unit/audio/wave_builder.h"
#include "unit/scene/scene_fixture.h"

using Files = std::vector<std::pair<std::u16string, std::vector<uint8_t>>>;

inline std::vector<uint8_t> Utf16Table(const std::u16string& text) { return Utf16File(text); }

// An opaque grey picture (TGA bytes: the decoder needs no file-name extension).
inline std::vector<uint8_t> Picture(int width, int height) {
  return TgaBytes(width, height, false, [](int, int) { return 0xFF808080u; });
}

// Fonts 0, 4 and 9 (the box texts, box headings and typed lines) and colours 0 and 1.
inline FontListData InfoFonts() {
  FontListData data;
  const int slots[] = {0, 4, 9};
  const int sizes[] = {11, 17, 16};
  for (int i = 0; i < 3; ++i) {
    CopyWide(data.fonts[slots[i]].faceName, 80, u"DejaVu Sans");
    data.fonts[slots[i]].pointSize = sizes[i];
  }
  data.fontCount = 10;
  data.colours[0] = 0xFFFFFFFFu;
  data.colours[1] = 0xFFFFFFFFu;
  data.colourCount = 2;
  return data;
}

class InfoTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    tags = std::make_unique<TagStore>();
    events = std::make_unique<EventManager>();
    interface = std::make_unique<InterfaceManager>(false);
    interface->fontList.Load(InfoFonts());
    boxes = std::make_unique<BoxManager>();
  }
  void TearDown() override {
    boxes.reset();
    sounds.reset();
    interface.reset();
    events.reset();
    tags.reset();
    SceneTest::TearDown();
  }
  bool HaveFonts() const { return interface->fontList.Font(0) && interface->fontList.Font(4); }

  // The box pictures of the demo sizes, and the text tables given.
  void UseData(const std::u16string& abstract, const std::u16string& items) {
    UseArchive("interface", {{u"interface\\menubox.png", Picture(420, 330)},
                             {u"interface\\cluebox.png", Picture(560, 480)},
                             {u"interface\\letterbox.png", Picture(650, 580)},
                             {u"interface\\helpbox.png", Picture(700, 560)},
                             {u"interface\\ok.png", Picture(150, 44)},
                             {u"interface\\credits.png", Picture(150, 44)},
                             {u"interface\\help2.png", Picture(150, 44)},
                             {u"interface\\help_back1.jpg", Picture(66, 45)},
                             {u"interface\\credits_back.jpg", Picture(66, 45)}});
    UseArchive("scenes", {{u"scenes\\special\\chart.png", Picture(120, 90)},
                          {u"scenes\\special\\referral.png", Picture(400, 500)}});
    Files text;
    if (!abstract.empty()) text.push_back({u"text\\abstract.txt", Utf16Table(abstract)});
    if (!items.empty()) text.push_back({u"text\\items.txt", Utf16Table(items)});
    if (!text.empty()) UseArchive("text", text);
  }
  // A software sound system with the interface sounds in the archives.
  void UseSounds() {
    const auto wave = wavetest::ConstantWave(1, 22050, 16, 1.0, 1000);
    UseArchive("sounds", {{u"sounds\\special.wav", wave},
                          {u"sounds\\typing.wav", wave},
                          {u"sounds\\mouseclick.wav", wave},
                          {u"sounds\\mouseover.wav", wave}});
    sounds = std::make_unique<SoundSystem>();
    ASSERT_EQ(sounds->InitDirectSound(AudioBackend::Software), 0);
  }
  // Frames of the box manager until the current box is fully faded in.
  void FadeIn() {
    for (int i = 0; i < 100 && boxes->current && boxes->current->alpha < 255.0f; ++i)
      boxes->Update(0.02f);
  }
  // One frame of the event manager and the box manager, as the frame loop runs them.
  void Frame(float dt = 0.02f) {
    if (boxes->active) boxes->Update(dt);
    events->Update(dt);
  }

  std::unique_ptr<TagStore> tags;
  std::unique_ptr<EventManager> events;
  std::unique_ptr<InterfaceManager> interface;
  std::unique_ptr<BoxManager> boxes;
  std::unique_ptr<SoundSystem> sounds;
};
