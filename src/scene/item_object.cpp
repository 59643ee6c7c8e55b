// ItemObject: level-only drawing, the found animation and the 'ITEM' extension.
#include "scene/item_object.h"

#include "scene/item_view.h"
#include "scene/type_codes.h"

// Decides whether and how strongly an item is drawn, and animates it once found. Draw asks the
// view below on each call and swaps `alpha` only around the sprite's own drawing.
// StartFoundAnimation stores the home position, and Update then advances `foundStage` from 1 to 4
// and back to 0, deriving scale and position from that stored home. The field table serves
// copying, saving and reading alike.
const ItemView* currentItemView = nullptr;

namespace {

#define FIELD(key, member)                                                            \
  RecordField {                                                                       \
    key, 0, FieldType::kInt16, 0,                                                     \
        [](SceneObject& o) -> void* { return &(static_cast<ItemObject&>(o).member); } \
  }

const RecordField kItemFields[] = {InRange(FIELD("shares_caption", sharesCaption), 0, 1),
                                   FIELD("group", group),
                                   InRange(FIELD("always_chosen", alwaysChosen), 0, 1),
                                   InRange(FIELD("needs_tool", needsTool), 0, 1),
                                   InRange(FIELD("has_audio_clue", hasAudioClue), 0, 1),
                                   InRange(FIELD("has_silhouette", hasSilhouette), 0, 1)};

#undef FIELD

const RecordExtension kItemExtension{kExtensionITEM, "item", kItemFields};

// Growth of the found animation per second of frame time.
constexpr float kFoundRate = 1.5f;
constexpr float kFoundLargest = 1.5f;

}  // namespace

const RecordExtension& ItemObject::ItemExtension() { return kItemExtension; }

ItemObject::ItemObject() { typeCode = kTypeITEM; }

void ItemObject::Draw() {
  if (!currentItemView || !currentItemView->ShowsItems()) return;
  const float fade = currentItemView->ItemFadeAmount();
  if (!(fade > 0.0f)) {
    SpriteObject::Draw();
    return;
  }
  // The item's own alpha plays no part during a fade: a fade of 55.5 gives 199 whatever `alpha`
  // holds, and 255 or more draws nothing.
  const int opacity = static_cast<int>(255.0f - fade);
  if (opacity <= 0) return;
  const int16_t own = alpha;
  alpha = static_cast<int16_t>(opacity > 255 ? 255 : opacity);
  SpriteObject::Draw();
  // Put back because `alpha` is also the item's stored state, which the found animation writes.
  alpha = own;
}

// Start it only while `foundStage` is 0: during a run `position` is displaced, and that would be
// saved as home.
void ItemObject::StartFoundAnimation() {
  foundScale = 1.0f;
  foundStage = 1;
  for (int i = 0; i < 3; ++i) homePosition[i] = position[i];
  position[2] = 99.0f;
}

void ItemObject::Update(float dt) {
  SpriteObject::Update(dt);
  if (foundStage == 0) return;
  // At 1.5 per second each of the first three stages covers 0.5 in a third of a second; the last
  // covers 1.5 at double speed in half a second, 1.5 s in all.
  const float d = dt * kFoundRate;
  switch (foundStage) {
    case 1:
    case 3:
      foundScale += d;
      if (foundScale >= kFoundLargest) {
        foundScale = kFoundLargest;
        ++foundStage;
      }
      break;
    case 2:
      foundScale -= d;
      if (foundScale <= 1.0f) {
        foundScale = 1.0f;
        foundStage = 3;
      }
      break;
    default:  // 4: shrinks to nothing while fading
      foundScale -= 2.0f * d;
      // Fading starts only below natural size: a scale of 0.5 gives alpha 127.
      if (foundScale < 1.0f) alpha = static_cast<int16_t>(foundScale * 255.0f);
      if (foundScale <= 0.0f) {
        foundStage = 0;
        alpha = 255;
        // Also brings back the z that StartFoundAnimation had set to 99; the running stages
        // rewrite only x and y.
        for (int i = 0; i < 3; ++i) position[i] = homePosition[i];
        scale[0] = scale[1] = 1.0f;
        Hide();
        // Skips the assignments below, which would replace the restored scale with zero or a
        // negative one.
        return;
      }
      break;
  }
  scale[0] = scale[1] = foundScale;
  // Keeps the centre still: width 100 at home x 200 and scale 1.5 gives 50 + 200 - 75 = 175, so
  // the picture spans 175 to 325 around 250.
  position[0] = imageWidth / 2 + homePosition[0] - foundScale * imageWidth * 0.5f;
  position[1] = imageHeight / 2 + homePosition[1] - foundScale * imageHeight * 0.5f;
}

void ItemObject::CopyFrom(const SceneObject& other) {
  SpriteObject::CopyFrom(other);
  if (dynamic_cast<const ItemObject*>(&other))
    for (const RecordField& field : kItemExtension.fields) CopyField(*this, other, field);
}

void ItemObject::Save(RecordWriter& out) {
  SpriteObject::Save(out);
  WriteExtension(out, *this, kItemExtension);
}

int ItemObject::ReadRecord(TextFile* stream) {
  int ok = SpriteObject::ReadRecord(stream);
  bool complete = true;
  ReadExtension(stream, *this, kItemExtension, &complete);
  // An incomplete extension fails the whole record, though the sprite part has already been read
  // into the object.
  if (!complete) ok = 0;
  return ok;
}
