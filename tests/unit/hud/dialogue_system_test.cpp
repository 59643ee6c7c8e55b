// The dialogue system: starting, typing, clicks, portraits, the three command lines, the end,
// holding still under a box, bad data, and the start commands ahead of a waiting command.
#include <gtest/gtest.h>

#include "dialogue_fixture.h"
#include "platform/speech.h"
#include "scene/scene.h"

namespace {

// Three lines of the nurse (worried, then plain) and the doctor; a second block of the same id
// further down is never read.
const char16_t* const kDialogue =
    u"ward_talk\tnurse_worried\t\"Good evening. Bed four has asked for you twice, and the night "
    u"nurse says the fever came back after supper.\"\n"
    u"WARD_TALK\tnurse\tLet me show you the chart.\n"
    u"ward_talk\tdoctor\tThank you.\n"
    u"other\tdoctor\tNot this one.\n"
    u"ward_talk\tdoctor\tNever read.\n";
const char16_t* const kEvents =
    u"ward_talk\t\"tag started 1\"\t\"tag lastline 1\"\t\"tag ended 1\"\n"
    u"quiet\t.\t.\t.\n";

constexpr int kPrefixLength = 12;  // "Nurse Ines: "

class DialogueSystemTest : public DialogueTest {
 protected:
  // Starts "ward_talk" on a fake level and lets the start commands and the slide run.
  void StartTalk(const char16_t* id = u"ward_talk") {
    dialogue->StartDialogue(id);
    SlideIn();
  }
};

TEST_F(DialogueSystemTest, StartReadsTheFirstBlockItsCommandsAndTheLocation) {
  UseData(kDialogue, kEvents);
  Scene ward;
  CopyWide(ward.name, 256, u"scenes\\case1_ward.mm1");
  currentScene = &ward;
  tags->SetTag(u"current_case", 2);

  dialogue->StartDialogue(u"Ward_Talk");
  currentScene = nullptr;
  ASSERT_EQ(dialogue->lines.size(), 3u);
  EXPECT_EQ(ToUtf8(dialogue->lines[1].text), "Nurse Ines: Let me show you the chart.");
  EXPECT_EQ(ToUtf8(dialogue->lines[2].prefix), "Dr Okafor: ");
  EXPECT_EQ(dialogue->revealed, kPrefixLength + 1);
  EXPECT_EQ(ToUtf8(dialogue->startCommands), "tag started 1");
  EXPECT_EQ(ToUtf8(dialogue->lastLineCommands), "tag lastline 1");
  EXPECT_EQ(ToUtf8(dialogue->endCommands), "tag ended 1");
  const PortraitSlot& first = dialogue->portraits.portraits[0];
  EXPECT_EQ(first.current, dialogue->GetPortrait(u"NURSE_WORRIED"));  // cached, shared
  EXPECT_EQ(first.fadeState, PortraitFade::kFadingIn);
  EXPECT_EQ(dialogue->portraitCache.size(), 1u);
  EXPECT_TRUE(dialogue->active);
  EXPECT_EQ(dialogue->slideState, BarSlide::kSlidingIn);
  EXPECT_EQ(dialogue->slideOffset, 110.0f);  // the bar starts just below the screen
  EXPECT_EQ(level.slidOut, 1);
  EXPECT_TRUE(dialogue->waitingForStart);
  EXPECT_EQ(Queue(), "tag started 1");
  char16_t place[256];
  tags->GetState(u"last_location2", place);
  EXPECT_EQ(ToUtf8(place), "case1_ward");
}

TEST_F(DialogueSystemTest, BarWaitsForTheStartCommandsAndTheToolbar) {
  UseData(kDialogue, kEvents);
  dialogue->StartDialogue(u"ward_talk");
  Frame();  // the event manager runs "tag started 1"; the dialogue sees it idle only now
  EXPECT_EQ(tags->GetTag(u"started"), 1);
  EXPECT_FALSE(dialogue->waitingForStart);
  // The toolbar slides out from 0 at 500 pixels a second: the bar waits until it reached 180.
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_EQ(dialogue->slideOffset, 110.0f);
  Frame();
  EXPECT_LT(dialogue->slideOffset, 110.0f);
  SlideIn();
  EXPECT_EQ(dialogue->slideOffset, 0.0f);
  EXPECT_EQ(dialogue->revealed, kPrefixLength + 1);  // nothing typed while sliding
}

TEST_F(DialogueSystemTest, TypesFortyCharactersASecondAtMostOneAFrame) {
  UseData(kDialogue, kEvents);
  StartTalk();
  const int start = dialogue->revealed;
  for (int i = 0; i < 40; ++i) Frame(0.025f);
  EXPECT_EQ(dialogue->revealed, start + 40);
  Frame(0.5f);
  EXPECT_EQ(dialogue->revealed, start + 41);
  for (int i = 0; i < 400; ++i) Frame(0.025f);
  EXPECT_EQ(dialogue->revealed, dialogue->CurrentLength());  // stops at the end
}

TEST_F(DialogueSystemTest, ClicksAreIgnoredWhileStartingBlockedOrSliding) {
  UseData(kDialogue, kEvents);
  dialogue->StartDialogue(u"ward_talk");
  const int start = dialogue->revealed;
  dialogue->MouseDown(500, 700);  // the start commands still run
  EXPECT_EQ(dialogue->revealed, start);
  Frame();
  dialogue->MouseDown(500, 700);  // sliding in
  EXPECT_EQ(dialogue->revealed, start);
  SlideIn();
  events->RunCommandLine(u"wait 5", nullptr);
  events->Update(0.02f);  // a locked line runs
  ASSERT_TRUE(events->IsInputBlocked());
  dialogue->MouseDown(500, 700);
  EXPECT_EQ(dialogue->revealed, start);
  events->ClearQueue();
  events->RunCommandLine(u"waitfortalk", nullptr);
  events->Update(0.02f);  // a running "waitfortalk" does not block
  dialogue->MouseDown(500, 700);
  EXPECT_EQ(dialogue->revealed, dialogue->CurrentLength());
  events->ClearQueue();

  // Typing: complete; complete: next line.
  dialogue->MouseDown(500, 700);
  EXPECT_EQ(dialogue->lineIndex, 1);
  EXPECT_EQ(dialogue->revealed, kPrefixLength + 1);
  dialogue->MouseDown(500, 700);
  EXPECT_EQ(dialogue->revealed, dialogue->CurrentLength());
  EXPECT_EQ(dialogue->lineIndex, 1);
}

TEST_F(DialogueSystemTest, PortraitsFollowTheSpeakers) {
  UseData(kDialogue, kEvents);
  StartTalk();
  SpriteObject* worried = dialogue->GetPortrait(u"nurse_worried");
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(dialogue->portraits.portraits[0].fadeState, PortraitFade::kShown);

  // "nurse" is contained in "nurse_worried": the expression changes in place.
  dialogue->MouseDown(500, 700);
  dialogue->MouseDown(500, 700);
  const PortraitSlot& nurse = dialogue->portraits.portraits[0];
  EXPECT_EQ(dialogue->portraits.activeSlot, 0);
  EXPECT_EQ(nurse.fadeState, PortraitFade::kChanging);
  EXPECT_EQ(nurse.previous, worried);
  EXPECT_EQ(nurse.current, dialogue->GetPortrait(u"nurse"));
  for (int i = 0; i < 24; ++i) Frame();
  EXPECT_EQ(nurse.fadeState, PortraitFade::kChanging);
  Frame(0.03f);  // half a second
  EXPECT_EQ(nurse.fadeState, PortraitFade::kShown);

  // The doctor: the nurse fades out in place 0, the doctor in in place 1.
  dialogue->MouseDown(500, 700);
  dialogue->MouseDown(500, 700);
  EXPECT_EQ(dialogue->portraits.activeSlot, 1);
  EXPECT_EQ(nurse.fadeState, PortraitFade::kFadingOut);
  EXPECT_EQ(dialogue->portraits.portraits[1].fadeState, PortraitFade::kFadingIn);
  EXPECT_EQ(dialogue->portraits.portraits[1].current, dialogue->GetPortrait(u"doctor"));
  for (int i = 0; i < 26; ++i) Frame();
  EXPECT_EQ(nurse.fadeState, PortraitFade::kHidden);
  EXPECT_EQ(dialogue->portraitCache.size(), 3u);
}

// Reading to the end runs the last-line commands, then the end commands; skipping only the end.
TEST_F(DialogueSystemTest, LastLineVersusSkip) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skip" : "read");
    UseData(kDialogue, kEvents);
    tags->ClearAll();
    StartTalk();
    if (skip) {
      dialogue->MouseDown(950, 745);
    } else {
      for (int i = 0; i < 6; ++i) dialogue->MouseDown(500, 700);
      EXPECT_EQ(Queue(), "tag lastline 1");
    }
    EXPECT_EQ(dialogue->slideState, BarSlide::kSlidingOut);
    EXPECT_EQ(dialogue->portraits.Active().fadeState, PortraitFade::kFadingOut);
    Frame();
    EXPECT_EQ(tags->GetTag(u"lastline"), skip ? -1 : 1);
    for (int i = 0; i < 24; ++i) dialogue->Update(0.02f);  // 256 pixels take 0.512 s
    EXPECT_TRUE(dialogue->active);
    dialogue->Update(0.02f);
    EXPECT_FALSE(dialogue->active);
    EXPECT_EQ(Queue(), "tag ended 1");
    EXPECT_EQ(tags->GetTag(u"ward_talk"), 0);
    EXPECT_EQ(level.slidIn, skip ? 2 : 1);
    events->ClearQueue();
  }
}

TEST_F(DialogueSystemTest, TheToolbarStaysDownOnADoneLevel) {
  UseData(kDialogue, kEvents);
  level.levelDone = 1;
  StartTalk();
  dialogue->MouseDown(950, 745);
  RunOut();
  EXPECT_EQ(level.slidIn, 0);
  EXPECT_EQ(tags->GetTag(u"ward_talk"), 0);
}

TEST_F(DialogueSystemTest, NothingMovesWhileABoxIsOpen) {
  UseData(kDialogue, kEvents);
  dialogue->StartDialogue(u"ward_talk");
  boxes->active = 1;
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_TRUE(dialogue->waitingForStart);  // the start commands ran, but the dialogue waits
  boxes->active = 0;
  SlideIn();
  const int typed = dialogue->revealed;
  const float fade = dialogue->portraits.Active().fade;
  boxes->active = 1;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(dialogue->revealed, typed);
  EXPECT_EQ(dialogue->portraits.Active().fade, fade);
  boxes->active = 0;
  dialogue->MouseDown(950, 745);
  boxes->active = 1;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(dialogue->slideOffset, 0.0f);  // no sliding out either
  boxes->active = 0;
  RunOut();
  EXPECT_FALSE(dialogue->active);
}

TEST_F(DialogueSystemTest, StopEndsWithoutCommandsOrTag) {
  UseData(kDialogue, kEvents);
  StartTalk();
  dialogue->StopDialogue();
  EXPECT_FALSE(dialogue->active);
  EXPECT_FALSE(DialogueIsActive());
  RunOut();
  EXPECT_EQ(Queue(), "");
  EXPECT_EQ(tags->GetTag(u"ward_talk"), -1);
}

// "dialogue X, waitfortalk, ..." and a found item's "dialogue X" before the level's
// "waitfortalk" and completion event: the start commands run first, then the talk, then the
// rest, in that order.
TEST_F(DialogueSystemTest, StartCommandsRunAheadOfAWaitingCommand) {
  const std::vector<std::vector<const char16_t*>> cases = {
      {u"dialogue ward_talk, waitfortalk, tag after 1"},
      {u"dialogue ward_talk", u"waitfortalk", u"tag after 1"},
  };
  for (const auto& commandLines : cases) {
    SCOPED_TRACE(ToUtf8(commandLines[0]));
    UseData(kDialogue, kEvents);
    tags->ClearAll();
    for (const char16_t* line : commandLines) events->RunCommandLine(line, nullptr);
    events->Update(0.02f);  // "dialogue" starts it and completes
    EXPECT_EQ(Queue(), "tag started 1, waitfortalk, tag after 1");
    int frames = 0;
    for (; frames < 2000 && (dialogue->active || events->IsBusy()); ++frames) {
      Frame();
      if (dialogue->active) {
        EXPECT_EQ(tags->GetTag(u"started"), 1) << "the start commands ran before the talk";
        EXPECT_EQ(tags->GetTag(u"after"), -1);
      }
      if (frames % 10 == 0) dialogue->MouseDown(500, 700);
    }
    EXPECT_LT(frames, 2000) << "the line never finished";
    // The last-line and end commands queue behind the waiting line's rest, as they would
    // behind any running line.
    EXPECT_EQ(tags->GetTag(u"after"), 1);
    EXPECT_EQ(tags->GetTag(u"lastline"), 1);
    EXPECT_EQ(tags->GetTag(u"ended"), 1);
    events->ClearQueue();
  }
}

// Without a waiting command the start commands queue behind what is queued already.
TEST_F(DialogueSystemTest, StartCommandsOtherwiseQueueAtTheEnd) {
  UseData(kDialogue, kEvents);
  events->RunCommandLine(u"dialogue ward_talk, tag after 1", nullptr);
  events->Update(0.02f);
  EXPECT_EQ(Queue(), "tag after 1, tag started 1");
}

TEST_F(DialogueSystemTest, AnEmptyDialogueShowsOnlyContinueAndSkipEndsIt) {
  for (const std::u16string& table :
       {std::u16string(), std::u16string(u"other\tdoctor\tHello\n")}) {
    SCOPED_TRACE(table.empty() ? "no file" : "no lines");
    UseData(table, kEvents);
    LogLines log;
    dialogue->StartDialogue(u"ward_talk");
    EXPECT_EQ(log.lines.size(), 1u);  // the missing file or block, reported once
    EXPECT_TRUE(dialogue->lines.empty());
    SlideIn();
    EXPECT_EQ(dialogue->CurrentLine(), nullptr);
    dialogue->MouseDown(500, 700);
    Frame();
    EXPECT_EQ(dialogue->slideState, BarSlide::kStill);
    dialogue->MouseDown(950, 745);
    RunOut();
    EXPECT_FALSE(dialogue->active);
    EXPECT_EQ(tags->GetTag(u"ended"), -1);  // queued, not yet run
    EXPECT_EQ(Queue(), "tag ended 1");
    events->ClearQueue();
    dialogue.reset();
  }
}

TEST_F(DialogueSystemTest, BadLinesAreReportedOnceAndNeverOverflow) {
  const std::u16string longText(1500, u'x');
  UseData(
      u"bad\tstranger\tWho are you?\n"
      u"bad\tstranger\n"
      u"bad\tghost\t\"\"\n"
      u"bad\tdoctor\t" +
          longText + u"\n",
      u"");
  LogLines log;
  dialogue->StartDialogue(u"bad");
  ASSERT_EQ(dialogue->lines.size(), 3u);
  EXPECT_EQ(ToUtf8(dialogue->lines[0].prefix), "Interface Text Not Found: ");
  EXPECT_EQ(ToUtf8(dialogue->lines[1].text), "Interface Text Not Found: ");
  EXPECT_EQ(WideLength(dialogue->lines[2].text), 1023u);
  for (const char* what : {"without speaker", "empty line", "no interface string",
                           "events.txt is missing", "stranger.png is missing"})
    EXPECT_TRUE(log.Contains(what)) << what;
  SlideIn();
  for (int i = 0; i < 2; ++i) dialogue->MouseDown(500, 700);
  EXPECT_TRUE(log.Contains("ghost.png is missing"));
  const size_t reported = log.lines.size();
  for (int i = 0; i < 6; ++i) dialogue->MouseDown(500, 700);
  RunOut();
  EXPECT_FALSE(dialogue->active);
  EXPECT_EQ(log.lines.size(), reported);  // nothing more, and nothing per frame
}

TEST_F(DialogueSystemTest, ANewDialogueDropsTheRunningOneWithoutItsCommands) {
  UseData(kDialogue, kEvents + std::u16string(u"second\t.\t.\t\"tag second_end 1\"\n"));
  StartTalk();
  LogLines log;
  dialogue->StartDialogue(u"quiet");
  // "quiet" replaced the running talk, and has no lines: one report of each.
  EXPECT_EQ(ToUtf8(dialogue->dialogueId), "quiet");
  EXPECT_TRUE(dialogue->lines.empty());
  EXPECT_EQ(dialogue->CurrentLine(), nullptr);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(Queue(), "");
  SlideIn();
  dialogue->MouseDown(950, 745);
  RunOut();
  EXPECT_EQ(Queue(), "");  // neither the old end commands nor any of "quiet"
  EXPECT_EQ(tags->GetTag(u"quiet"), 0);
  EXPECT_EQ(tags->GetTag(u"ward_talk"), -1);
}

// The portraits stand at x = 107 - width / 2, y = 513; while the expression changes both show,
// the old one fading out as the new one fades in.
TEST_F(DialogueSystemTest, DrawsTheBarAndCrossFadingPortraits) {
  UseData(kDialogue, kEvents);
  StartTalk();
  for (int i = 0; i < 30; ++i) Frame();
  dialogue->MouseDown(500, 700);
  dialogue->MouseDown(500, 700);
  for (int i = 0; i < 12; ++i) Frame();  // a quarter second into the change: about half each
  renderer.draws.clear();
  dialogue->Draw();
  std::vector<SpriteDraw> portraits;
  bool barDrawn = false;
  for (const auto& draw : renderer.draws) {
    if (draw.sprite.y == 768 - 110) barDrawn = true;
    if (draw.sprite.y == 513) portraits.push_back(draw.sprite);
  }
  EXPECT_TRUE(barDrawn);
  ASSERT_GE(portraits.size(), 2u);
  EXPECT_EQ(portraits.front().x, 107 - 75);
  const int oldAlpha = static_cast<int>(portraits.front().color >> 24);
  const int newAlpha = static_cast<int>(portraits.back().color >> 24);
  EXPECT_NEAR(oldAlpha, 128, 16);
  EXPECT_NEAR(newAlpha, 128, 16);
}

// The bar and the skip picture are read when the first dialogue starts, once: making the
// dialogue system costs no texture, and a device reset before that makes none either.
TEST_F(DialogueSystemTest, PicturesAreReadWhenTheFirstDialogueStarts) {
  UseData(kDialogue, kEvents);
  EXPECT_EQ(renderer.live, 0);
  EXPECT_EQ(dialogue->bar, nullptr);
  dialogue->ReleaseDeviceObjects();
  dialogue->RestoreDeviceObjects();
  EXPECT_EQ(renderer.live, 0);

  dialogue->StartDialogue(u"ward_talk");
  ASSERT_NE(dialogue->bar, nullptr);
  ASSERT_NE(dialogue->skipOver, nullptr);
  EXPECT_EQ(dialogue->bar->imageHeight, 110);
  EXPECT_EQ(dialogue->slideOffset, 110.0f);  // the height was there for the slide
  SlideIn();
  SpriteObject* bar = dialogue->bar.get();
  RunOut();
  const int afterFirst = renderer.live;
  StartTalk();
  EXPECT_EQ(dialogue->bar.get(), bar);  // not read again
  EXPECT_EQ(renderer.live, afterFirst);
  dialogue->ReleaseDeviceObjects();
  dialogue->RestoreDeviceObjects();
  EXPECT_EQ(renderer.live, afterFirst);
  SlideIn();
  renderer.draws.clear();
  dialogue->Draw();
  ASSERT_FALSE(renderer.draws.empty());
  EXPECT_EQ(renderer.draws.front().sprite.y, 768 - 110);  // the bar, first
}

}  // namespace

// Read aloud, each line is spoken as it starts, the speaker's name first; nothing while the
// option is off.
TEST_F(DialogueSystemTest, ReadAloudSpeaksEachLineAsItStartsNameFirst) {
  UseData(kDialogue, kEvents);
  RecordedSpeech speech;
  SetSpeechOutput(&speech);
  SetReadAloud(true);
  StartTalk();
  events->ClearQueue();
  dialogue->MouseDown(500, 700);  // the whole first line
  dialogue->MouseDown(500, 700);  // the second starts
  SetReadAloud(false);
  dialogue->MouseDown(500, 700);
  dialogue->MouseDown(500, 700);  // the third starts, unheard
  SetSpeechOutput(nullptr);
  EXPECT_EQ(dialogue->lineIndex, 2);
  EXPECT_EQ(speech.said, std::vector<std::string>(
                             {"Nurse Ines: Good evening. Bed four has asked for you twice, and "
                              "the night nurse says the fever came back after supper.",
                              "Nurse Ines: Let me show you the chart."}));
}
