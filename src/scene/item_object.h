// ItemObject ('ITEM'): a findable item of the hidden-object levels.
//
// An item is a picture that the levels choose for their lists by its selection fields (group,
// shared caption, tool, audio clue, silhouette) and find through the scene's item search.
// Items are drawn only while the current screen is a hidden-object level; while that level
// fades its items (its itemFade above 0) they are drawn with opacity 255 - itemFade. Found,
// an item plays its found animation: it grows to 1.5, shrinks to 1, grows to 1.5 again and
// shrinks to nothing while fading, centred on its place (about 1.5 s), and is then hidden.
// `foundStage` is above 0 for the whole animation, so the levels can ignore such an item.
//
// What the current screen is comes from `currentItemView` (scene/item_view.h), which the screen
// base keeps equal to the current screen.
//
// Record: the sprite record, then the optional 'ITEM' extension (six int16 selection fields).
// Its magic equals the kind's code, so writers always write it (scene/type_codes.h).
#pragma once

#include "scene/sprite_object.h"

class ItemObject : public SpriteObject {
 public:
  ItemObject();

  void Draw() override;            // only on a hidden-object level; see above
  void Update(float dt) override;  // sprite update, then the found animation
  void CopyFrom(const SceneObject& other) override;
  void Save(RecordWriter& out) override;
  int ReadRecord(TextFile* stream) override;

  // Starts the found animation from the item's current place (drawn in front: z 99).
  void StartFoundAnimation();

  static const RecordExtension& ItemExtension();

  int16_t sharesCaption = 0;  // one of several objects counting as one item (equal caption)
  int16_t group = 0;          // 0: may be chosen at random; else only in that level group
  int16_t alwaysChosen = 0;   // always listed when its group is the current one
  int16_t needsTool = 0;      // found only with the sidebar's selected tool
  int16_t hasAudioClue = 0;   // may be chosen in the audio-clue mode
  int16_t hasSilhouette = 1;  // may be chosen in the silhouette mode
  int16_t foundStage = 0;     // 0: not found or done; 1 to 4: stage of the found animation
  float foundScale = 1.0f;
  float homePosition[3] = {0, 0, 0};  // position when the found animation started
};
