// Shared by the level tests: a current scene of item objects with hit rectangles, a tag store
// and an event manager, and what the level queued.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/random.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "scene/item_object.h"
#include "scene/scene.h"
#include "scene/scene_object_list.h"
#include "scene/type_codes.h"
#include "screens/screen.h"
#include "script/event_manager.h"
#include "script/tag_store.h"
#include "unit/scene/scene_fixture.h"

struct ItemSetup {
  const char16_t* file;  // "a" becomes the object "scenes\lvl\a.png"
  HitRect rect;
  int16_t group = 0;
  int16_t alwaysChosen = 0;
  bool shown = true;
};

class LevelTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    tags = std::make_unique<TagStore>();
    events = std::make_unique<EventManager>();
    scene.objects = new SceneObjectList;
    currentScene = &scene;
    SeedRandom(7);
  }
  void TearDown() override {
    DeleteCurrentScreen();
    currentScene = nullptr;
    events.reset();
    tags.reset();
    mouseX = mouseY = 0;
    SceneTest::TearDown();
  }
  ItemObject* AddItem(const ItemSetup& setup) {
    auto* item = static_cast<ItemObject*>(scene.objects->CreateObject(kTypeITEM));
    FormatString(item->name, u"scenes\\lvl\\%s.png", setup.file);
    item->hitRect = setup.rect;
    item->group = setup.group;
    item->alwaysChosen = setup.alwaysChosen;
    item->active = 1;
    item->shown = setup.shown ? 1 : 0;
    return item;
  }
  std::string State(const char16_t* name) const {
    char16_t text[256];
    return tags->GetState(name, text) ? ToUtf8(text) : std::string("(none)");
  }
  // The keywords and first words of the queued commands, "keyword param1" each.
  std::vector<std::string> Queued() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < events->QueueLength(); ++i) {
      const CommandRecord& c = events->QueuedAt(i);
      std::string text = ToUtf8(c.keyword);
      if (c.param1[0]) text += " " + ToUtf8(c.param1);
      out.push_back(text);
    }
    return out;
  }

  Scene scene;
  std::unique_ptr<TagStore> tags;
  std::unique_ptr<EventManager> events;
};
