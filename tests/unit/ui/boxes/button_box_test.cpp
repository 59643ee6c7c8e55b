// The button box: layouts by type and each type's actions.
#include "box_fixture.h"

namespace {

// Opens button boxes by type number and checks their layout, hit testing and what each choice
// leaves behind. A box is opened through the box manager, runs a few frames to fade in, then takes
// a key or click that sets `closing`; more frames let it go. Effects are read from the event
// queue, the action log and the tag store, which live as long as the test, so the loops empty what
// they compare before each pass.
class ButtonBoxTest : public BoxTest {};

// The button box picture is 520 x 260, so it sits at (252, 254); buttons are 150 x 44.
TEST_F(ButtonBoxTest, YesAndNoAreSymmetricAndASingleButtonIsCentred) {
  Box* box = Open(kBoxQuit, u"msg");
  ASSERT_EQ(box->buttonCount, 2);
  EXPECT_EQ(box->BoxX(), 252);
  EXPECT_EQ(box->BoxY(), 254);
  const TextRect& yes = box->buttonRects[0];
  const TextRect& no = box->buttonRects[1];
  EXPECT_EQ(yes.left, 252 + 185 - 97);  // centred, then 0.65 x 150 = 97.5 truncated
  EXPECT_EQ(yes.top, 254 + 260 - 70);
  EXPECT_EQ(yes.right - yes.left, 150);
  EXPECT_EQ(yes.bottom - yes.top, 44);
  // Both centres lie equally far from the screen's middle, 512: yes spans 340 to 490, centre 415,
  // so no must be centred on 609.
  EXPECT_EQ(512 - (yes.left + yes.right) / 2, (no.left + no.right) / 2 - 512);
  EXPECT_EQ(no.top, yes.top);
  // The message spans x 322 to 702 and y 314 to 426, which leaves 18 pixels above the button tops
  // at 444.
  const TextRect& message = box->messageRect;
  EXPECT_EQ(message.left, 252 + 70);
  EXPECT_EQ(message.top, 254 + 60);
  EXPECT_EQ(message.right, 252 + 520 - 70);
  EXPECT_EQ(message.bottom, 254 + 172);

  box = Open(11, u"msg");
  ASSERT_EQ(box->buttonCount, 1);
  EXPECT_EQ(box->buttonRects[0].left, 252 + 185);
  // The quit box was never closed, so the new box suspends it instead of replacing it.
  EXPECT_EQ(boxes->underneath->type, kBoxQuit);

  // The last two rows are numbers without a button layout; they must still give a current box,
  // just one with no buttons.
  const struct {
    int16_t type;
    int16_t buttons;
  } counts[] = {{0, 2},  {4, 2},  {9, 1},  {10, 1}, {12, 1}, {13, 2},
                {16, 2}, {18, 2}, {20, 2}, {21, 0}, {-3, 0}};
  for (const auto& c : counts) {
    boxes->OpenBox(c.type, nullptr, 1);
    EXPECT_EQ(boxes->current->buttonCount, c.buttons) << c.type;
    EXPECT_EQ(boxes->current->message[0], 0) << c.type;  // no key, no message
  }
}

TEST_F(ButtonBoxTest, HoverLightsTheButtonUnderThePointerOnce) {
  Box* box = Open(kBoxQuit);
  const TextRect& no = box->buttonRects[1];
  mouseX = static_cast<float>(no.left + 2);
  mouseY = static_cast<float>(no.top + 2);
  // Setting the mouse position does nothing by itself; the frame turns it into `hoverButton`.
  Frames(1);
  EXPECT_EQ(box->hoverButton, 1);
  // Just outside the right edge: right and bottom are exclusive.
  EXPECT_EQ(box->HitButton(no.right, no.top), -1);
  // The no button spans x 534 to 684 and y 444 to 488, so (683, 487) is its last pixel.
  EXPECT_EQ(box->HitButton(no.right - 1, no.bottom - 1), 1);
  box->buttonDisabled[1] = 1;
  // A disabled button answers like a miss, even at the point that lit it above.
  EXPECT_EQ(box->HitButton(no.left + 2, no.top + 2), -1);
}

// Confirm (first button or Enter) and Cancel (second button or Escape) by type.
TEST_F(ButtonBoxTest, ActionsByType) {
  const struct {
    int16_t type;
    bool confirm;
    std::vector<std::string> queued;
    std::vector<std::string> actions;
  } cases[] = {
      {0, true, {"fade out", "quit"}, {}},
      {0, false, {}, {}},
      {12, true, {"fade out", "action reset", "fade in"}, {}},
      {12, false, {"fade out", "action reset", "fade in"}, {}},
      {13, true, {}, {"newgame"}},
      {13, false, {}, {}},
      {16, true, {}, {"newgame"}},
      {16, false, {"fade out", "scene map", "fade in"}, {}},
      {9, true, {}, {}},
      {4, true, {}, {}},  // nothing suspended under it: only closes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.confirm ? " confirm" : " cancel"));
    events->ClearQueue();
    log.actions.clear();
    boxes->OpenBox(c.type, nullptr, 1);
    Frames(6);
    if (c.confirm)
      boxes->KeyChar(13);
    else
      boxes->KeyChar(27);
    EXPECT_EQ(boxes->closing, 1);
    // Compared before the fade-out frames, because the choice queues its commands at the key
    // press, not when the box has gone.
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_EQ(log.actions, c.actions);
    Frames(6);
    EXPECT_EQ(boxes->current, nullptr);
  }
}

TEST_F(ButtonBoxTest, ClicksChooseAsTheKeysDo) {
  Open(0);
  ClickButton(1);  // no
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(boxes->closing, 1);
  Frames(6);
  Open(0);
  ClickButton(0);  // yes
  EXPECT_EQ(Queued(), (std::vector<std::string>{"fade out", "quit"}));
}

TEST_F(ButtonBoxTest, StartingACaseForgetsOnlyThatCase) {
  for (int16_t type = 18; type <= 20; ++type) {
    // Types 18, 19 and 20 start cases 1, 2 and 3.
    const int number = type - 17;
    SCOPED_TRACE(number);
    events->ClearQueue();
    tags->ClearAll();
    for (const char16_t* name :
         {u"case1_hint_count", u"CASE2_level_time", u"case3_done", u"timed_mode"})
      tags->SetTag(name, 4);
    // The value does begin with "case1_", yet the state must survive case 1: names are matched,
    // not values.
    tags->SetState(u"last_location1", u"case1_office");  // the name lacks "caseN_"
    tags->SetState(u"Case2_clue", u"x");
    tags->SetState(u"case3_clue", u"y");
    Open(type);
    boxes->KeyChar(13);
    // Each comparison checks both directions: with number 2 the case 1 tag must still be there,
    // and with number 1 it must read -1, as an absent tag does.
    EXPECT_EQ(tags->GetTag(u"case1_hint_count") == -1, number == 1);
    EXPECT_EQ(tags->GetTag(u"CASE2_level_time") == -1, number == 2);
    EXPECT_EQ(tags->GetTag(u"case3_done") == -1, number == 3);
    EXPECT_EQ(tags->GetTag(u"timed_mode"), 4);
    EXPECT_TRUE(tags->HasState(u"last_location1"));
    EXPECT_EQ(tags->HasState(u"Case2_clue"), number != 2);
    EXPECT_EQ(tags->HasState(u"case3_clue"), number != 3);
    const std::string n = std::to_string(number);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"fade out", "tag current_case",
                                                  "scene case" + n + "_intro", "fade in"}));
    Frames(6);
  }
  // No is nothing but a close.
  tags->SetTag(u"case2_x", 1);
  Open(19);
  // Drops anything the loop's last pass left queued, so the empty check below speaks for Escape
  // alone.
  events->ClearQueue();
  boxes->KeyChar(27);
  EXPECT_EQ(tags->GetTag(u"case2_x"), 1);
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
