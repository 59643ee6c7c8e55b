// The clue, letter and help boxes: item descriptions, layout, closing and the credits toggle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/kinds.h"
#include "info_fixture.h"
#include "platform/speech.h"
#include "screens/screen.h"
#include "support/stand_in_screen.h"
#include "ui/boxes/clue_box.h"
#include "ui/boxes/help_box.h"
#include "ui/boxes/letter_box.h"

namespace {

std::u16string Description(const char16_t* name) {
  char16_t out[256];
  ReadItemDescription(name, out);
  return out;
}

TEST_F(InfoTest, ItemDescriptionsFromTheItemsTable) {
  const std::u16string longText(300, u'x');
  UseData(u"",
          u"chart\tA chart.\t0\n"
          u"thermometer\tOld text\tNew text\n"
          u"stamp\tKeeps this\tX\n"
          u"quoted\t\"Said \"\"hi\"\"\"\t0\n"
          u"twice\tFirst\t0\n"
          u"twice\tSecond\t0\n"
          u"bare\n"
          u"long\t" +
              longText + u"\t0\n");
  struct Case {
    const char16_t* name;
    std::u16string expected;
  } cases[] = {
      {u"chart", u"A chart."},
      {u"CHART", u"A chart."},               // names ignore case
      {u"thermometer", u"New text"},         // a third field replaces the second
      {u"stamp", u"Keeps this"},             // a one-character third field does not
      {u"quoted", u"Said \"hi\""},           // unquoted
      {u"twice", u"First"},                  // the first matching line wins
      {u"bare", u""},                        // no description field
      {u"missing", u""},                     // not listed
      {u"char", u""},                        // whole names only
      {u"long", std::u16string(255, u'x')},  // cut to the field's 255 units
  };
  for (const Case& c : cases) EXPECT_EQ(Description(c.name), c.expected) << ToUtf8(c.name);
}

TEST_F(InfoTest, ItemDescriptionIsEmptyWithoutTheTable) {
  UseData(u"", u"");
  EXPECT_EQ(Description(u"chart"), u"");
}

TEST_F(InfoTest, ClueBoxPlaysItsSoundAtOnceAndLaysOutPictureButtonAndText) {
  UseData(u"", u"chart\tMrs Adler's chart.\t0\n");
  UseSounds();
  boxes->OpenBox(kBoxClue, u"chart", 0);
  auto* box = dynamic_cast<ClueBox*>(boxes->current);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->alpha, 0.0f);
  EXPECT_TRUE(sounds->IsSoundPlaying(u"special.wav"));  // before the fade-in
  // 560 x 480 centred, then 64 up: corner (232, 80).
  EXPECT_EQ(box->BoxX(), 232);
  EXPECT_EQ(box->BoxY(), 80);
  EXPECT_EQ(box->picture.position[0], 232 + (560 - 120) / 2);
  EXPECT_EQ(box->picture.position[1], 80 + 150);
  ASSERT_EQ(box->buttonCount, 1);
  EXPECT_EQ(box->buttonRects[0].left, 232 + (560 - 150) / 2);
  EXPECT_EQ(box->buttonRects[0].top, 80 + 480 - 70);
  EXPECT_EQ(std::u16string(box->description), u"Mrs Adler's chart.");
  const TextRect text = box->DescriptionRect();
  EXPECT_EQ(text.left, 232 + 75);
  EXPECT_EQ(text.right, 232 + 560 - 75);
  EXPECT_EQ(text.top, 80 + 55);
  EXPECT_EQ(text.bottom, 80 + 125);
}

TEST_F(InfoTest, ClueBoxOfAnUnlistedItemOpensWithAnEmptyDescription) {
  UseData(u"", u"chart\tA chart.\t0\n");
  boxes->OpenBox(kBoxClue, u"thermometer", 0);
  auto* box = dynamic_cast<ClueBox*>(boxes->current);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->description[0], 0);
  EXPECT_EQ(box->buttonCount, 1);
  FadeIn();
  box->KeyChar(13);  // Enter closes it
  EXPECT_EQ(boxes->closing, 1);
}

// The letter box closes on the first click or key after its fade-in, wherever the click
// lands, and the command line that opened it goes on.
TEST_F(InfoTest, LetterBoxClosesOnTheFirstInputAfterItsFadeIn) {
  UseData(u"", u"");
  BindInfoBoxCommands();
  for (int byKey = 0; byKey < 2; ++byKey) {
    tags->RemoveTag(u"after");
    events->RunCommandLine(u"letterbox referral, tag after 1", nullptr);
    Frame();
    auto* box = dynamic_cast<LetterBox*>(boxes->current);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->buttonCount, 0);
    EXPECT_EQ(box->picture.position[0], (1024 - 400) / 2);
    EXPECT_EQ(box->picture.position[1], (768 - 500) / 2 - 64);
    // During the fade-in input is ignored.
    Frame();
    ASSERT_LT(box->alpha, 255.0f);
    if (byKey)
      boxes->KeyChar(u'x');
    else
      boxes->MouseDown(3, 3);
    EXPECT_EQ(boxes->closing, 0);
    while (box->alpha < 255.0f) Frame();
    if (byKey)
      boxes->KeyChar(u'x');
    else
      boxes->MouseDown(3, 3);  // far outside the picture
    EXPECT_EQ(boxes->closing, 1);
    for (int i = 0; i < 40 && boxes->current; ++i) Frame();
    EXPECT_EQ(boxes->current, nullptr);
    EXPECT_EQ(boxes->active, 0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(tags->GetTag(u"after"), 1) << "by key: " << byKey;
  }
}

TEST_F(InfoTest, StoryAndClueCommandsWaitForTheirBoxes) {
  UseData(u"case1\tCase 1\t0\tText.\t0\n", u"chart\tA chart.\t0\n");
  BindInfoBoxCommands();
  struct Case {
    const char16_t* line;
    int16_t type;
  } cases[] = {{u"storybox case1, tag after 1", kBoxStory},
               {u"cluebox chart, tag after 1", kBoxClue}};
  for (const Case& c : cases) {
    tags->RemoveTag(u"after");
    events->RunCommandLine(c.line, nullptr);
    Frame();
    ASSERT_NE(boxes->current, nullptr);
    EXPECT_EQ(boxes->current->type, c.type);
    FadeIn();
    for (int i = 0; i < 10; ++i) events->Update(0.02f);
    EXPECT_EQ(tags->GetTag(u"after"), -1);  // still waiting
    boxes->KeyChar(27);
    for (int i = 0; i < 40 && boxes->current; ++i) Frame();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(tags->GetTag(u"after"), 1) << ToUtf8(c.line);
  }
}

// The game's kinds list gives the mini-games their pages; every other kind shows the common one.
TEST_F(InfoTest, HelpPictureFollowsTheScreenKind) {
  UseData(u"", u"");
  UseScreenKinds(GameKinds());
  struct Case {
    int16_t kind;
    const char16_t* picture;
  } cases[] = {{4, u"interface\\help_back2.jpg"}, {3, u"interface\\help_back4.jpg"},
               {2, u"interface\\help_back3.jpg"}, {1, u"interface\\help_back1.jpg"},
               {0, u"interface\\help_back1.jpg"}, {7, u"interface\\help_back1.jpg"}};
  for (const Case& c : cases) {
    auto screen = std::make_unique<Screen>();
    screen->kind = c.kind;
    EXPECT_EQ(std::u16string(CurrentHelpPicture()), c.picture) << c.kind;
  }
  UseScreenKinds({});
}

TEST_F(InfoTest, HelpBoxOpensOnTheScreensPageAndTogglesTheCredits) {
  UseData(u"", u"");
  auto screen = std::make_unique<StandInScreen>();
  screen->helpPicture = u"interface\\help_back4.jpg";
  boxes->OpenBox(kBoxHelp, nullptr, 0);
  auto* box = dynamic_cast<HelpBox*>(boxes->current);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(std::u16string(box->helpPicture.name), u"interface\\help_back4.jpg");
  EXPECT_EQ(box->showCredits, 0);
  // 700 x 560 centred, then 62 up: corner (162, 42); pages 20 inside it.
  EXPECT_EQ(box->BoxX(), 162);
  EXPECT_EQ(box->BoxY(), 42);
  EXPECT_EQ(box->creditsPicture.position[0], 182);
  EXPECT_EQ(box->helpPicture.position[1], 62);
  // Both buttons at top 42 + 560 - 70, moved 0.65 x 150 = 97 pixels apart from the centre.
  ASSERT_EQ(box->buttonCount, 2);
  const int centred = 162 + (700 - 150) / 2;
  EXPECT_EQ(box->buttonRects[0].left, centred - 97);
  EXPECT_EQ(box->buttonRects[1].left, centred + 97);
  EXPECT_EQ(box->buttonRects[1].top, 42 + 560 - 70);
  const TextRect creditsRect = box->buttonRects[1];

  FadeIn();
  const int cx = creditsRect.left + 5, cy = creditsRect.top + 5;
  const std::u16string names[] = {u"interface\\help2.png", u"interface\\credits.png"};
  const std::u16string overNames[] = {u"interface\\help2_over.png", u"interface\\credits_over.png"};
  for (int press = 0; press < 2; ++press) {
    boxes->MouseDown(cx, cy);
    EXPECT_EQ(box->showCredits, press == 0 ? 1 : 0);
    EXPECT_EQ(std::u16string(box->buttonImages[1][kButtonNormal]->name), names[press]);
    EXPECT_EQ(std::u16string(box->buttonImages[1][kButtonOver]->name), overNames[press]);
    EXPECT_EQ(box->buttonRects[1].left, creditsRect.left);  // the rectangle stays
    EXPECT_EQ(box->buttonRects[1].right, creditsRect.right);
  }
  EXPECT_EQ(boxes->closing, 0);
  boxes->MouseDown(box->buttonRects[0].left + 5, box->buttonRects[0].top + 5);
  EXPECT_EQ(boxes->closing, 1);

  // Without a screen, and opened again: the first page and the help page.
  screen.reset();
  boxes->OpenBox(kBoxHelp, nullptr, 1);
  box = dynamic_cast<HelpBox*>(boxes->current);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(std::u16string(box->helpPicture.name), u"interface\\help_back1.jpg");
  EXPECT_EQ(box->showCredits, 0);
}

}  // namespace

// Read aloud, a clue box speaks its description as it opens.
TEST_F(InfoTest, ReadAloudSpeaksTheClueAsItsBoxOpens) {
  UseData(u"", u"chart\tMrs Adler's chart: the fever came back.\t0\n");
  RecordedSpeech speech;
  SetSpeechOutput(&speech);
  SetReadAloud(true);
  boxes->OpenBox(kBoxClue, u"chart", 0);
  SetReadAloud(false);
  SetSpeechOutput(nullptr);
  EXPECT_EQ(speech.said, std::vector<std::string>({"Mrs Adler's chart: the fever came back."}));
}
