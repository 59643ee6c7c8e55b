// The box manager: opening over and in place of a box, closing with the command's report,
// "killbox", the pause overlay, and what happens with missing pictures and unknown types.
#include "box_fixture.h"
#include "ui/boxes/pause_menu_box.h"

namespace {

class BoxManagerTest : public BoxTest {};

TEST_F(BoxManagerTest, ACommandLineWaitsForItsBoxAndGoesOnWhenItHasFadedOut) {
  events->RunCommandLine(u"buttonbox 9 msg, tag after 1", nullptr);
  events->Update(0.05f);
  ASSERT_NE(boxes->current, nullptr);
  EXPECT_EQ(boxes->current->type, 9);
  EXPECT_EQ(ToUtf8(boxes->current->message), "A short message");
  Frames(6);
  boxes->KeyChar(13);
  EXPECT_EQ(boxes->closing, 1);
  Frames(2);  // still fading out: the line waits
  EXPECT_NE(boxes->current, nullptr);
  events->Update(0.05f);
  EXPECT_EQ(tags->GetTag(u"after"), -1);
  Frames(6);
  EXPECT_EQ(boxes->current, nullptr);
  EXPECT_EQ(boxes->active, 0);
  EXPECT_EQ(ToUtf8(events->LastDone()), "buttonbox");
  events->Update(0.05f);
  EXPECT_EQ(tags->GetTag(u"after"), 1);
}

TEST_F(BoxManagerTest, AnOpenBoxIsSuspendedUnderANewOneAndComesBack) {
  Box* first = Open(9, u"msg");
  Box* second = Open(10, u"msg");
  EXPECT_EQ(boxes->underneath, first);
  EXPECT_EQ(boxes->current, second);
  EXPECT_EQ(first->interactive, 0);
  EXPECT_EQ(first->alpha, 255.0f);  // keeps its opacity and is not updated
  // Input reaches only the box on top.
  first->buttonDisabled[0] = 0;
  ClickButton(0);
  EXPECT_EQ(boxes->closing, 1);
  Frames(6);
  EXPECT_EQ(boxes->current, first);
  EXPECT_EQ(boxes->underneath, nullptr);
  EXPECT_EQ(first->interactive, 1);
  EXPECT_EQ(boxes->active, 1);
  // A third box destroys nothing but the one suspended already.
  Open(10);
  Open(11);
  EXPECT_NE(boxes->underneath, first);
  EXPECT_EQ(boxes->underneath->type, 10);
}

TEST_F(BoxManagerTest, ReplaceDestroysTheOpenBoxAtOnceWithoutAReport) {
  events->RunCommandLine(u"buttonbox 9 msg, tag after 1", nullptr);
  events->Update(0.05f);
  Frames(6);
  boxes->KeyChar(27);  // closing asked for, then replaced before it has faded
  boxes->OpenBox(kBoxTimeout, u"timeout", 1);
  EXPECT_EQ(boxes->closing, 0);
  EXPECT_EQ(boxes->underneath, nullptr);
  EXPECT_EQ(boxes->current->type, kBoxTimeout);
  EXPECT_EQ(events->LastDone()[0], 0);
  Frames(10);
  EXPECT_NE(boxes->current, nullptr);  // the timeout box did not inherit the close request
}

TEST_F(BoxManagerTest, EachTypeReportsItsOwnCommand) {
  const struct {
    int16_t type;
    const char* keyword;
  } cases[] = {{0, "buttonbox"},  {3, "buttonbox"},  {6, "buttonbox"},
               {8, "cluebox"},    {12, "buttonbox"}, {14, "storybox"},
               {15, "letterbox"}, {17, "buttonbox"}, {99, "buttonbox"}};
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(BoxManager::CommandKeywordFor(c.type)), c.keyword) << c.type;
}

TEST_F(BoxManagerTest, KillBoxClosesAtOnceAndDoesNothingWithoutABox) {
  boxes->KillBox();
  EXPECT_EQ(boxes->closing, 0);
  EXPECT_EQ(boxes->active, 0);
  Open(99);
  boxes->OpenBox(9, nullptr, 0);
  boxes->KillBox();
  EXPECT_EQ(boxes->current->alpha, 0.0f);
  boxes->Update(0.001f);
  EXPECT_EQ(boxes->current->type, 99);  // the suspended box came back
  EXPECT_EQ(boxes->current->interactive, 1);
}

TEST_F(BoxManagerTest, ACloseDuringFadeInFadesOutFromWhereItWas) {
  boxes->OpenBox(9, nullptr, 0);
  boxes->Update(0.1f);  // alpha 100
  boxes->current->Confirm();
  boxes->Update(0.05f);
  EXPECT_FLOAT_EQ(boxes->current->alpha, 50.0f);
  boxes->Update(0.06f);
  EXPECT_EQ(boxes->current, nullptr);
}

TEST_F(BoxManagerTest, InputWaitsForTheFadeInAndTakesOneAnswer) {
  boxes->OpenBox(kBoxQuit, nullptr, 0);
  boxes->Update(0.1f);
  boxes->KeyChar(13);
  EXPECT_EQ(boxes->closing, 0);
  Frames(6);
  boxes->KeyChar(13);
  boxes->KeyChar(13);  // the second answer while fading out is ignored
  EXPECT_EQ(Queued(), (std::vector<std::string>{"fade out", "quit"}));
}

TEST_F(BoxManagerTest, PauseOverlayRules) {
  Scene scene;
  currentScene = &scene;
  // Shown at once on deactivation; only one overlay at a time.
  CopyWide(scene.name, 256, u"case1_office");
  boxes->ShowPause(0);
  EXPECT_EQ(boxes->active, 1);
  EXPECT_EQ(boxes->pauseState, 1);
  EXPECT_EQ(boxes->pauseAlpha, 224.0f);
  boxes->pauseAlpha = 100;
  boxes->ShowPause(0);
  EXPECT_EQ(boxes->pauseAlpha, 100.0f);
  // The first click only fades it out; then the manager is idle again.
  boxes->MouseDown(0, 0);
  EXPECT_EQ(boxes->pauseState, 2);
  Frames(1, 0.1f);
  EXPECT_EQ(boxes->active, 1);
  Frames(3, 0.1f);
  EXPECT_EQ(boxes->pauseState, 0);
  EXPECT_EQ(boxes->active, 0);

  // Not on the main menu, nor over the pause menu.
  CopyWide(scene.name, 256, u"MainMenu");
  boxes->ShowPause(0);
  EXPECT_EQ(boxes->pauseState, 0);
  CopyWide(scene.name, 256, u"case1_office");
  Open(kBoxPauseMenu);
  boxes->ShowPause(0);
  EXPECT_EQ(boxes->pauseState, 0);
  Open(kBoxOptions);  // the pause menu suspended under the options
  boxes->ShowPause(0);
  EXPECT_EQ(boxes->pauseState, 0);
}

TEST_F(BoxManagerTest, OverABoxTheOverlayBlocksButtonsAndUsesUpTheFirstInput) {
  Box* box = Open(kBoxQuit);
  boxes->ShowPause(1);
  EXPECT_EQ(boxes->pauseAlpha, 0.0f);
  const TextRect& yes = box->buttonRects[0];
  EXPECT_EQ(box->HitButton(yes.left + 1, yes.top + 1), -1);
  boxes->KeyChar(13);  // dismisses the overlay, answers nothing
  EXPECT_EQ(boxes->pauseState, 2);
  EXPECT_EQ(boxes->closing, 0);
  Frames(3);
  EXPECT_EQ(boxes->pauseState, 0);  // dismissed before it had faded in: still ends
  EXPECT_EQ(boxes->active, 1);      // the box is still up
  ClickButton(0);
  EXPECT_EQ(boxes->closing, 1);
}

TEST_F(BoxManagerTest, TheCommandsOpenByNumberAndKey) {
  events->RunCommandLine(u"buttonbox 7", nullptr);
  events->Update(0.05f);
  ASSERT_NE(boxes->current, nullptr);
  EXPECT_EQ(boxes->current->type, kBoxMode);
  EXPECT_NE(dynamic_cast<ModeBox*>(boxes->current), nullptr);
  // "killbox" closes it and the "buttonbox" command ends.
  CommandRecord record{};
  FindCommandHandler(u"killbox")(*events, record);
  boxes->Update(0.05f);
  EXPECT_EQ(boxes->current, nullptr);
  EXPECT_EQ(ToUtf8(events->LastDone()), "buttonbox");
}

class MissingDataTest : public BoxTest {
 protected:
  void SetUp() override { StartManagers(false); }
};

TEST_F(MissingDataTest, BoxesOpenWithoutPicturesOrStringsAndStillClose) {
  for (int16_t type : {0, 1, 3, 5, 6, 7, 9, 12, 18, 42}) {
    boxes->OpenBox(type, u"no_such_key", 1);
    Frames(6);
    Box* box = boxes->current;
    ASSERT_NE(box, nullptr) << type;
    EXPECT_EQ(box->BoxWidth(), 0) << type;
    box->Draw();
    box->HitButton(512, 384);
  }
  // A plain box of an unknown type: the default text, no buttons, Escape closes it.
  boxes->OpenBox(42, u"no_such_key", 1);
  Frames(6);
  EXPECT_EQ(ToUtf8(boxes->current->message), "Interface Text Not Found");
  EXPECT_EQ(boxes->current->buttonCount, 0);
  boxes->KeyChar(27);
  Frames(6);
  EXPECT_EQ(boxes->current, nullptr);
}

}  // namespace
