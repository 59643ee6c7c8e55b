// What the item objects see of the current screen.
//
// Items are drawn only while the current screen is a hidden-object level, and while that level
// fades them they lose its item fade from their opacity. Screens live above the scene layer,
// so the item objects read them through this small interface: Screen implements it and keeps
// `currentItemView` equal to the current screen. Nothing here owns a screen.
#pragma once

class ItemView {
 public:
  // The scene's items are drawn at all: the screen is a hidden-object level.
  virtual bool ShowsItems() const = 0;
  // Opacity (0 to 255) taken away from every item while the level fades them.
  virtual float ItemFadeAmount() const = 0;

 protected:
  ~ItemView() = default;
};

// The current screen, or null when there is none (items are then not drawn).
extern const ItemView* currentItemView;
