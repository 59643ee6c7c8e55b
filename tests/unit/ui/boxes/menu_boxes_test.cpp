// The pause menu, the mode choice, the name entry and the options.
#include "base/player_options.h"
#include "box_fixture.h"
#include "platform/speech.h"
#include "ui/boxes/name_box.h"
#include "ui/boxes/options_box.h"
#include "ui/boxes/pause_menu_box.h"

namespace {

class MenuBoxTest : public BoxTest {};

// The menu box is 420 x 330 at (302, 219).
TEST_F(MenuBoxTest, PauseMenuButtonsOpenOverItOrLeave) {
  Box* menu = Open(kBoxPauseMenu);
  ASSERT_NE(dynamic_cast<PauseMenuBox*>(menu), nullptr);
  ASSERT_EQ(menu->buttonCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menu->buttonRects[i].left, 302 + 88) << i;
    EXPECT_EQ(menu->buttonRects[i].top, 219 + 52 + 60 * i) << i;
    EXPECT_EQ(menu->buttonRects[i].right, 302 + 332) << i;
  }
  ClickButton(1);
  EXPECT_EQ(boxes->current->type, kBoxOptions);
  EXPECT_EQ(boxes->underneath, menu);
  Frames(6);
  boxes->KeyChar(27);
  Frames(6);
  EXPECT_EQ(boxes->current, menu);

  // Quit empties the queue first, then leaves through "killbox".
  events->RunCommandLine(u"wait 5, tag stale 1", nullptr);
  events->Update(0.05f);
  ClickButton(3);
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{"fade out", "killbox", "scene mainmenu", "fade in"}));
  EXPECT_FALSE(events->IsRunning());
  EXPECT_EQ(boxes->current, menu);  // closed by the queued "killbox"

  // No click is taken while a screen fade runs.
  events->ClearQueue();
  interfaces->fadeMode = 1;
  ClickButton(0);
  EXPECT_EQ(boxes->closing, 0);
  interfaces->fadeMode = 0;
  ClickButton(0);  // resume
  EXPECT_EQ(boxes->closing, 1);
}

TEST_F(MenuBoxTest, ModeBoxKeepsTheChoiceInATag) {
  Box* mode = Open(kBoxMode);
  EXPECT_EQ(mode->buttonRects[0].left, (1024 - 420) / 2 + 92);
  EXPECT_EQ(mode->buttonRects[1].top, (768 - 205) / 2 + 112);
  ClickButton(0);
  EXPECT_EQ(tags->GetTag(u"timed_mode"), 1);
  Frames(6);
  Open(kBoxMode);
  boxes->KeyChar(27);
  EXPECT_EQ(tags->GetTag(u"timed_mode"), -1);
  EXPECT_EQ(boxes->closing, 1);
}

TEST_F(MenuBoxTest, NameIsLimitedTo31UnitsAndToTheFieldWidth) {
  auto* box = dynamic_cast<NameBox*>(Open(kBoxNextName));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(log.textInput, std::vector<bool>{true});
  EXPECT_EQ(box->buttonDisabled[0], 1);
  boxes->KeyChar(8);  // Backspace on nothing
  EXPECT_EQ(box->nameText[0], 0);

  // Narrow letters reach the count limit first.
  Type(std::u16string(40, u'i'));
  EXPECT_EQ(WideLength(box->nameText), 31u);
  EXPECT_EQ(box->nameText[31], 0);
  EXPECT_EQ(box->buttonDisabled[0], 0);

  // Wide letters reach the field width first.
  for (int i = 0; i < 31; ++i) boxes->KeyChar(8);
  Type(std::u16string(40, u'W'));
  const size_t wide = WideLength(box->nameText);
  EXPECT_LT(wide, 31u);
  EXPECT_GT(wide, 5u);
  // Measured in the font the name is drawn in (bold, wider than the body font), so the name
  // and its caret stay inside the field; one more letter would not fit.
  int width = 0, height = 0;
  MeasureText(interfaces->fontList, NameBox::kNameFont, box->nameText, &width, &height);
  EXPECT_LE(width, NameBox::kMaxNameWidth);
  EXPECT_LT(width / 2 + 2 + box->caret.imageWidth, (box->nameRect.right - box->nameRect.left) / 2);
  const std::u16string longer = std::u16string(box->nameText) + u"W";
  MeasureText(interfaces->fontList, NameBox::kNameFont, longer.c_str(), &width, &height);
  EXPECT_GT(width, NameBox::kMaxNameWidth);
  // Control characters other than the three keys type nothing; letters beyond ASCII do when
  // the name's font shows them as themselves (Latin-1, Latin Extended, Greek, Cyrillic), and
  // the rest type nothing: an emoji (two halves of a pair) would stay invisible.
  for (size_t i = 0; i < wide; ++i) boxes->KeyChar(8);
  Type(u"\tÉ\u0085v\U0001F600å\u0101Ωя\u00A0");
  EXPECT_EQ(ToUtf8(box->nameText), "Évå\u0101Ωя\u00A0");
  box->Draw();
}

// A letter the field does not take (one the name's font lacks: private use, a CJK ideograph,
// half of a pair of surrogates) is refused visibly (the mark runs for a moment), and a full
// name shows that it is full before a letter is refused; control keys are no letters.
TEST_F(MenuBoxTest, ARefusedLetterIsShownAndAFullNameShowsIt) {
  auto* box = dynamic_cast<NameBox*>(Open(kBoxNextName));
  ASSERT_NE(box, nullptr);
  const struct {
    const char16_t* typed;
    bool refused;
  } cases[] = {{u"a", false},     {u"\u010D", false}, {u"\u20AC", false}, {u"\t", false},
               {u"\uE000", true}, {u"\u4E00", true},  {u"\xD83D", true},  {u"\x85", true}};
  for (const auto& c : cases) {
    Type(c.typed);
    EXPECT_EQ(box->refusalTimer > 0.0f, c.refused) << ToUtf8(c.typed);
    Frames(10);
    EXPECT_EQ(box->refusalTimer, 0.0f);
  }
  EXPECT_EQ(ToUtf8(box->nameText), "a\u010D\u20AC");
  Type(std::u16string(27, u'i'));
  EXPECT_FALSE(box->IsFull());
  EXPECT_EQ(box->refusalTimer, 0.0f);
  Type(u"i");
  EXPECT_TRUE(box->IsFull());
  Type(u"x");
  EXPECT_GT(box->refusalTimer, 0.0f);
  EXPECT_EQ(WideLength(box->nameText), 31u);
  box->Draw();
  boxes->KeyChar(8);
  EXPECT_FALSE(box->IsFull());
}

TEST_F(MenuBoxTest, FirstNameCannotBeDismissedAndMakesSlotOne) {
  tags->SetTag(u"old", 3);
  auto* box = dynamic_cast<NameBox*>(Open(kBoxFirstName));
  ASSERT_NE(box, nullptr);
  boxes->KeyChar(27);
  boxes->KeyChar(13);
  ClickButton(0);  // disabled
  EXPECT_EQ(boxes->closing, 0);
  Type(u"  ");  // spaces alone are no name
  EXPECT_EQ(box->buttonDisabled[0], 1);
  boxes->KeyChar(13);
  ClickButton(0);
  EXPECT_EQ(boxes->closing, 0);
  boxes->KeyChar(8);
  boxes->KeyChar(8);
  Type(u"Ana");
  EXPECT_EQ(box->buttonDisabled[0], 0);
  boxes->KeyChar(13);
  EXPECT_EQ(boxes->closing, 1);
  EXPECT_EQ(ToUtf8(playerName), "Ana");
  EXPECT_EQ(currentSlot, 1);
  EXPECT_EQ(SlotName(1), "Ana");
  EXPECT_EQ(tags->GetTag(u"old"), -1);
  EXPECT_EQ(log.settingsSaved, 1);
  Frames(6);
  EXPECT_EQ(log.textInput, (std::vector<bool>{true, false}));
}

// Names of several countries are typed as they are written, drawn from the name's font (each
// letter's glyph made as it is first typed) and saved in the profile as typed.
TEST_F(MenuBoxTest, NamesOfEveryLatinScriptAreKeptAndSaved) {
  const AtlasFont* font = interfaces->fontList.Font(NameBox::kNameFont);
  ASSERT_NE(font, nullptr);
  auto* box = dynamic_cast<NameBox*>(Open(kBoxFirstName));
  ASSERT_NE(box, nullptr);
  for (const char16_t* name : {u"\u0150rs", u"\u010Capek \u20AC"}) {
    Type(name);
    EXPECT_EQ(box->refusalTimer, 0.0f) << ToUtf8(name);
    EXPECT_EQ(ToUtf8(box->nameText), ToUtf8(name));
    Type(std::u16string(WideLength(name), u'\b'));
  }
  Type(u"\u0141ukasz");
  EXPECT_EQ(box->refusalTimer, 0.0f);
  EXPECT_NE(font->Pages().Find(u'\u0141'), nullptr);  // made before it is ever drawn
  box->Draw();
  boxes->KeyChar(13);
  EXPECT_EQ(boxes->closing, 1);
  EXPECT_EQ(ToUtf8(playerName), "\u0141ukasz");
  EXPECT_EQ(SlotName(1), "\u0141ukasz");
}

TEST_F(MenuBoxTest, FurtherNameEscapesWithoutAChange) {
  CopyWide(playerName, 32, u"Ana");
  Open(kBoxNextName);
  Type(u"Bo");
  boxes->KeyChar(27);
  EXPECT_EQ(boxes->closing, 1);
  EXPECT_EQ(ToUtf8(playerName), "Ana");
}

// The options box is 520 x 360 at (252, 204): music track (358, 299)-(668, 338), sound track
// (358, 367)-(668, 406), knob 30 wide, so a step is (310 - 30) / 10 = 28 pixels.
TEST_F(MenuBoxTest, SlidersSnapToStepsWhileTheMouseIsCaptured) {
  auto* box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->step, 28);
  EXPECT_EQ(box->musicTrack.left, 358);
  EXPECT_EQ(box->buttonRects[0].top, 204 + 360 - 70);

  mouseX = 400;
  mouseY = 310;
  boxes->MouseDown(400, 310);
  EXPECT_EQ(box->dragSlider, 1);
  EXPECT_EQ(log.captures, std::vector<bool>{true});
  const struct {
    float mouse;
    int volume;
  } drops[] = {{0, 0},
               {358 + 15, 0},
               {358 + 15 + 13, 0},
               {358 + 15 + 15, 1},
               {358 + 15 + 28 * 4 + 10, 4},
               {358 + 15 + 28 * 4 + 16, 5},
               {2000, 10}};
  for (const auto& d : drops) {
    mouseX = d.mouse;
    Frames(1);
    EXPECT_EQ(box->dragX, 358 + 28 * d.volume) << d.mouse;
  }
  mouseX = 358 + 15 + 28 * 3;
  Frames(1);
  boxes->MouseUp(2000, 900);  // released outside: the capture brought it here
  EXPECT_EQ(musicVolume, 3);
  EXPECT_EQ(soundVolume, 7);
  EXPECT_EQ(box->dragSlider, 0);
  EXPECT_EQ(log.captures, (std::vector<bool>{true, false}));
  EXPECT_EQ(log.settingsSaved, 1);

  // The sound slider, then a release without a drag changes nothing.
  mouseX = 660;
  mouseY = 380;
  boxes->MouseDown(660, 380);
  EXPECT_EQ(box->dragSlider, 2);
  Frames(1);
  boxes->MouseUp(660, 380);
  EXPECT_EQ(soundVolume, 10);
  boxes->MouseUp(660, 380);
  EXPECT_EQ(log.settingsSaved, 2);
  box->Draw();
}

TEST_F(MenuBoxTest, FullScreenChangesOnlyWithDone) {
  auto* box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  EXPECT_EQ(box->fullScreenChoice, 1);
  Click(box->checkRect.left + 1, box->checkRect.top + 1);
  EXPECT_EQ(box->fullScreenChoice, 0);
  boxes->KeyChar(27);
  EXPECT_EQ(log.fullScreenToggles, 0);
  EXPECT_EQ(isFullScreen, 1);
  Frames(6);

  box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  Click(box->checkRect.left + 1, box->checkRect.top + 1);
  ClickButton(0);
  EXPECT_EQ(log.fullScreenToggles, 1);
  EXPECT_EQ(isFullScreen, 0);
  EXPECT_EQ(boxes->closing, 1);
}

// "Read texts aloud" and "Show spoken clues as text" are ticked and unticked like full screen,
// each on its own, applied and saved only by done.
TEST_F(MenuBoxTest, ReadAloudAndClueTextChangeAndAreSavedOnlyWithDone) {
  SetReadAloud(false);
  showClueText = 0;
  auto* box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  EXPECT_EQ(box->readAloudChoice, 0);
  EXPECT_EQ(box->clueTextChoice, 0);
  Click(box->readAloudRect.left + 1, box->readAloudRect.top + 1);
  Click(box->clueTextRect.left + 1, box->clueTextRect.top + 1);
  EXPECT_EQ(box->readAloudChoice, 1);
  EXPECT_EQ(box->clueTextChoice, 1);
  EXPECT_EQ(box->fullScreenChoice, 1);  // the other box is apart
  boxes->KeyChar(27);
  EXPECT_FALSE(ReadAloud());
  EXPECT_EQ(showClueText, 0);
  EXPECT_EQ(log.settingsSaved, 0);
  Frames(6);

  for (const bool readAloud : {true, false}) {
    box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
    const TextRect& rect = readAloud ? box->readAloudRect : box->clueTextRect;
    Click(rect.left + 1, rect.top + 1);
    ClickButton(0);
    Frames(6);
  }
  EXPECT_TRUE(ReadAloud());
  EXPECT_EQ(showClueText, 1);
  EXPECT_EQ(log.settingsSaved, 2);
  EXPECT_EQ(log.fullScreenToggles, 0);
  SetReadAloud(false);
  showClueText = 0;
}

// The language row steps through the languages the data offers; done asks the shell to change
// to the one chosen, Escape and a choice that comes round to the current one do not.
TEST_F(MenuBoxTest, TheLanguageRowChangesTheLanguageOnlyWithDone) {
  const auto textArchive = DataRoot(true) / "data" / "text.dat";
  ASSERT_TRUE(WriteArchive(textArchive.string(),
                           {{u"text\\interface.txt", Utf16File(u"key\ttext\n", true)},
                            {u"text\\de\\interface.txt", Utf16File(u"key\ttext\n", true)}}));
  archives = std::make_unique<ArchiveSet>(DataRoot(true).string());
  auto* box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  ASSERT_NE(box, nullptr);
  const TextRect button = box->languageRow.ButtonRect();
  EXPECT_EQ(button.left, 252 + 98);
  EXPECT_LT(button.right, box->buttonRects[0].left) << "beside done, not under it";
  EXPECT_EQ(box->languageRow.Chosen(), u"en");
  Click(button.left + 1, button.top + 1);
  EXPECT_EQ(box->languageRow.Chosen(), u"de");
  box->Draw();
  boxes->KeyChar(27);
  Frames(6);
  EXPECT_TRUE(log.languages.empty());

  box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  Click(button.left + 1, button.top + 1);
  Click(button.left + 1, button.top + 1);
  EXPECT_EQ(box->languageRow.Chosen(), u"en") << "round to the first again";
  ClickButton(0);
  Frames(6);
  EXPECT_TRUE(log.languages.empty());

  box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  Click(button.left + 1, button.top + 1);
  ClickButton(0);
  EXPECT_EQ(log.languages, std::vector<std::string>{"de"});
  EXPECT_EQ(log.settingsSaved, 0) << "the shell stores the language with the settings";
  std::filesystem::remove(textArchive);
}

// The assists' rows under the box: each ticked on its own, applied and saved only by done;
// Escape keeps the assists in force.
TEST_F(MenuBoxTest, AssistRowsChangeOnlyTheirOwnAssistAndAreSavedOnlyWithDone) {
  const Assists before = assists;
  assists = Assists{};
  auto* box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  for (int row = 0; row < AssistsPanel::kRows; ++row) {
    const TextRect& r = box->assistRows.CheckRect(row);
    EXPECT_GT(r.top, box->BoxY() + box->BoxHeight());  // under the box
    Click(r.left + 1, r.top + 1);
  }
  EXPECT_TRUE(box->assistRows.Changed());
  boxes->KeyChar(27);
  EXPECT_FALSE(assists.magnifier || assists.hoverOutline || assists.hoverInLevels ||
               assists.colourBlind);
  EXPECT_EQ(log.settingsSaved, 0);
  Frames(6);

  const struct {
    int row;
    bool Assists::*option;
  } rows[] = {{0, &Assists::magnifier},
              {1, &Assists::hoverOutline},
              {2, &Assists::hoverInLevels},
              {3, &Assists::colourBlind}};
  int saved = 0;
  for (const auto& c : rows) {
    assists = Assists{};
    box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
    const TextRect& r = box->assistRows.CheckRect(c.row);
    Click(r.left + 1, r.top + 1);
    ClickButton(0);
    Frames(6);
    EXPECT_TRUE(assists.*c.option) << c.row;
    EXPECT_EQ(
        assists.magnifier + assists.hoverOutline + assists.hoverInLevels + assists.colourBlind, 1)
        << c.row;
    EXPECT_EQ(log.settingsSaved, ++saved);
  }
  // Done without a change saves nothing.
  box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  ClickButton(0);
  Frames(6);
  EXPECT_EQ(log.settingsSaved, saved);
  assists = before;
}

TEST_F(MenuBoxTest, ClosingDuringADragReleasesTheCapture) {
  auto* box = dynamic_cast<OptionsBox*>(Open(kBoxOptions));
  mouseX = 400;
  boxes->MouseDown(400, 310);
  ASSERT_EQ(box->dragSlider, 1);
  boxes->KeyChar(27);
  Frames(6);
  EXPECT_EQ(boxes->current, nullptr);
  EXPECT_EQ(log.captures, (std::vector<bool>{true, false}));
}

}  // namespace
