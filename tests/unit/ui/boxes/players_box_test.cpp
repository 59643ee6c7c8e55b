// The players box: the list, choosing, adding through the name entry, deleting through the
// "confirmdel" box, and the button states.
#include "ui/boxes/players_box.h"
#include "box_fixture.h"

namespace {

// Drives the players box through clicks and typed characters, then checks the box's fields, the
// stored slots and the global current player together. MakePlayers comes first, since the box
// reads the slots while it opens; the tests then act through row clicks, the name entry or the
// confirm box. Those two boxes take the place of the players box in boxes->current for a while, so
// the helpers run frames until it is back. Progress tags show which slot was really loaded or
// saved.
class PlayersBoxTest : public BoxTest {
 protected:
  // Slots 1..names.size() and `current` as the current player, loaded.
  void MakePlayers(const std::vector<std::u16string>& names, int current) {
    for (size_t i = 0; i < names.size(); ++i) MakeSlot(static_cast<int>(i) + 1, names[i].c_str());
    currentSlot = current;
    // With current 0 nothing is loaded, which gives the state before the first player exists. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    if (current) {
      ASSERT_EQ(LoadSlot(current), 1);
    }
  }
  PlayersBox* OpenPlayers() { return dynamic_cast<PlayersBox*>(Open(kBoxPlayers)); }
  // New, type the name, Enter; the name entry fades out.
  void AddThroughNameBox(const std::u16string& name) {
    ClickButton(PlayersBox::kNewButton);
    ASSERT_EQ(boxes->current->type, kBoxNextName);
    Frames(6);
    Type(name);
    boxes->KeyChar(13);
    Frames(6);
  }
  void DeleteThroughConfirmBox() {
    ClickButton(PlayersBox::kDeleteButton);
    ASSERT_EQ(boxes->current->type, kBoxConfirmDelete);
    EXPECT_EQ(ToUtf8(boxes->current->message), "Delete this player?");
    Frames(6);
    // Button 0 of the confirm box carries out the deletion; button 1 is the refusal.
    ClickButton(0);
    Frames(6);
  }
};

// The players box is 650 x 460 at (187, 154); its buttons are 150 wide.
TEST_F(PlayersBoxTest, ButtonsAndRowsAreLaidOutAroundTheCentre) {
  MakePlayers({u"Ana"}, 1);
  PlayersBox* box = OpenPlayers();
  ASSERT_NE(box, nullptr);
  // 500 / 2 is 250, so the middle button starts at x = 437 and its neighbours at 280 and 594.
  const int centred = 187 + (650 - 150) / 2;
  EXPECT_EQ(box->buttonRects[0].left, centred - 157);  // 1.05 x 150 = 157.5 truncated
  EXPECT_EQ(box->buttonRects[1].left, centred);
  EXPECT_EQ(box->buttonRects[2].left, centred + 157);
  EXPECT_EQ(box->buttonRects[1].top, 154 + 460 - 65);
  EXPECT_EQ(box->rowRects[4].top, 154 + 332);
  EXPECT_EQ(box->rowRects[4].left, 187 + 150);
}

// The rows sit on both sides of each limit: new is disabled only with all five slots taken, and
// delete needs at least two players.
TEST_F(PlayersBoxTest, ButtonStatesFollowThePlayerCount) {
  const struct {
    int players;
    int newDisabled;
    int deleteDisabled;
  } cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 0}, {4, 0, 0}, {5, 1, 0}};
  const std::vector<std::u16string> names = {u"Ana", u"Bo", u"Cy", u"Di", u"Ed"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.players);
    // The cases share one set of slots, so each starts by emptying all five and its count depends
    // on its own row alone.
    for (int slot = 1; slot <= 5; ++slot) DeleteSlot(slot);
    MakePlayers(std::vector<std::u16string>(names.begin(), names.begin() + c.players),
                c.players ? 1 : 0);
    boxes->OpenBox(kBoxPlayers, nullptr, 1);
    auto* box = dynamic_cast<PlayersBox*>(boxes->current);
    EXPECT_EQ(box->playerCount, c.players);
    EXPECT_EQ(box->buttonDisabled[PlayersBox::kNewButton], c.newDisabled);
    EXPECT_EQ(box->buttonDisabled[PlayersBox::kDeleteButton], c.deleteDisabled);
    EXPECT_EQ(box->buttonDisabled[PlayersBox::kDoneButton], 0);
    box->Draw();
  }
}

TEST_F(PlayersBoxTest, WithNoSlotNewMakesTheFirstPlayerAndDoneCloses) {
  PlayersBox* box = OpenPlayers();
  ASSERT_EQ(box->playerCount, 0);
  Click(box->rowRects[0].left + 5, box->rowRects[0].top + 5);  // an empty row does nothing
  EXPECT_EQ(currentSlot, 0);
  AddThroughNameBox(u"Ana");
  EXPECT_EQ(boxes->current, box);
  EXPECT_EQ(box->playerCount, 1);
  EXPECT_EQ(currentSlot, 1);
  EXPECT_EQ(SlotName(1), "Ana");
  EXPECT_EQ(ToUtf8(playerName), "Ana");
  ClickButton(PlayersBox::kDoneButton);
  EXPECT_EQ(boxes->closing, 1);
}

TEST_F(PlayersBoxTest, FivePlayersThroughTheNameEntry) {
  MakePlayers({u"Ana"}, 1);
  // The tag is changed in memory only, so it can reach slot 1 only if the box saves the current
  // player before it moves to another.
  tags->SetTag(u"progress", 9);
  PlayersBox* box = OpenPlayers();
  for (const char16_t* name : {u"Bo", u"Cy", u"Di", u"Ed"}) AddThroughNameBox(name);
  EXPECT_EQ(box->playerCount, 5);
  EXPECT_EQ(currentSlot, 5);
  EXPECT_EQ(SlotName(5), "Ed");
  EXPECT_EQ(box->buttonDisabled[PlayersBox::kNewButton], 1);
  ClickButton(PlayersBox::kNewButton);
  EXPECT_EQ(boxes->current, box);  // new cannot be hit
  // The first player's progress was saved before the second was made; the new ones start empty.
  TagStore store;
  char16_t name[32];
  ASSERT_EQ(LoadSlot(1, store, name), 1);
  EXPECT_EQ(store.GetTag(u"progress"), 9);
  ASSERT_EQ(LoadSlot(2, store, name), 1);
  // GetTag gives -1 for a tag that is not set, so Ana's progress did not leak into Bo's slot.
  EXPECT_EQ(store.GetTag(u"progress"), -1);
  // Points the global back at the fixture's store, so that it cannot be left on the local one,
  // which ends with this test.
  tagStore = tags.get();
  // At least one save of the settings for each of the four added players.
  EXPECT_GE(log.settingsSaved, 4);
}

TEST_F(PlayersBoxTest, TypingAnExistingNameSelectsThatPlayer) {
  MakePlayers({u"Ana", u"Bo"}, 1);
  PlayersBox* box = OpenPlayers();
  // Names are matched without regard to case, so "bO" finds slot 2 instead of filling slot 3.
  AddThroughNameBox(u"bO");
  EXPECT_EQ(box->playerCount, 2);
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(ToUtf8(playerName), "Bo");  // the stored name, loaded with its progress
  EXPECT_EQ(tags->GetTag(u"mark"), 2);
  EXPECT_EQ(SlotName(3), "<none>");
  EXPECT_EQ(SlotName(1), "Ana");  // not saved under the typed name on the way
}

TEST_F(PlayersBoxTest, ARowClickSavesTheOldPlayerAndLoadsTheNewOne) {
  MakePlayers({u"Ana", u"Bo", u"Cy"}, 1);
  // Like an unsaved game: the first click must write this to slot 1 before slot 3 replaces the
  // tags, or the click back to Ana would not find it.
  tags->SetTag(u"played", 1);
  PlayersBox* box = OpenPlayers();
  Click(box->rowRects[2].left + 10, box->rowRects[2].top + 10);
  EXPECT_EQ(currentSlot, 3);
  EXPECT_EQ(ToUtf8(playerName), "Cy");
  EXPECT_EQ(tags->GetTag(u"mark"), 3);
  EXPECT_EQ(tags->GetTag(u"played"), -1);
  Click(box->rowRects[0].left + 10, box->rowRects[0].top + 10);
  EXPECT_EQ(tags->GetTag(u"played"), 1);
  EXPECT_EQ(boxes->closing, 0);
}

// Cy moves from slot 3 to 2 and Di from 4 to 3. The current number stays 2, so it now means Cy,
// whose progress has to be loaded afresh.
TEST_F(PlayersBoxTest, DeletingPlayerTwoOfFourClosesTheGap) {
  MakePlayers({u"Ana", u"Bo", u"Cy", u"Di"}, 2);
  PlayersBox* box = OpenPlayers();
  DeleteThroughConfirmBox();
  EXPECT_EQ(boxes->current, box);
  EXPECT_EQ(box->playerCount, 3);
  EXPECT_EQ(SlotName(1), "Ana");
  EXPECT_EQ(SlotName(2), "Cy");
  EXPECT_EQ(SlotName(3), "Di");
  EXPECT_EQ(SlotName(4), "<none>");
  EXPECT_EQ(ToUtf8(box->playerNames[1]), "Cy");
  EXPECT_EQ(box->playerNames[3][0], 0);
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(ToUtf8(playerName), "Cy");
  EXPECT_EQ(tags->GetTag(u"mark"), 3);  // Cy's progress, from the renamed slot

  // Deleting the last in the list makes the one before it current.
  Click(box->rowRects[2].left + 10, box->rowRects[2].top + 10);
  DeleteThroughConfirmBox();
  EXPECT_EQ(box->playerCount, 2);
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(ToUtf8(playerName), "Cy");
  EXPECT_EQ(box->buttonDisabled[PlayersBox::kNewButton], 0);

  // With one player left delete is disabled.
  DeleteThroughConfirmBox();
  EXPECT_EQ(box->playerCount, 1);
  EXPECT_EQ(box->buttonDisabled[PlayersBox::kDeleteButton], 1);
}

TEST_F(PlayersBoxTest, NoOnTheConfirmBoxKeepsThePlayer) {
  MakePlayers({u"Ana", u"Bo"}, 2);
  PlayersBox* box = OpenPlayers();
  ClickButton(PlayersBox::kDeleteButton);
  Frames(6);
  ClickButton(1);
  Frames(6);
  EXPECT_EQ(box->playerCount, 2);
  EXPECT_EQ(SlotName(2), "Bo");
}

// Slots 1 and 3 are filled, so Cy moves down to slot 2, and currentSlot must follow from 3 to 2 or
// it would point at an empty slot.
TEST_F(PlayersBoxTest, AGapInTheSlotsIsClosedWhenTheBoxOpens) {
  MakeSlot(1, u"Ana");
  MakeSlot(3, u"Cy");
  currentSlot = 3;
  PlayersBox* box = OpenPlayers();
  EXPECT_EQ(box->playerCount, 2);
  EXPECT_EQ(SlotName(2), "Cy");
  EXPECT_EQ(SlotName(3), "<none>");
  EXPECT_EQ(currentSlot, 2);
}

TEST_F(PlayersBoxTest, EscapeAndEnterClose) {
  for (char16_t key : {u'\x1b', u'\r'}) {
    OpenPlayers();
    boxes->KeyChar(key);
    EXPECT_EQ(boxes->closing, 1);
    Frames(6);
  }
}

}  // namespace
