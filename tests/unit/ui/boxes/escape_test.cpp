// Escape in every kind of box, opened as the game opens it (a command line that waits for the
// box): whether the box closes, what it leaves queued, what it changes, and that the waiting
// command line goes on once the box has gone.
#include "box_fixture.h"
#include "ui/boxes/clue_box.h"
#include "ui/boxes/options_box.h"

namespace {

class EscapeTest : public BoxTest {
 protected:
  void SetUp() override {
    BoxTest::SetUp();
    BindInfoBoxCommands();
  }
};

struct EscapeCase {
  const char16_t* opening;  // the command that opens the box; ", tag after 1" follows it
  bool closes;
  std::vector<std::string> queued;  // what the box queued, after the waiting line's rest
  int16_t timedModeAfter;           // "timed_mode" was 1 before the key
};

TEST_F(EscapeTest, EachBoxDoesWhatItsEscapeMeans) {
  const EscapeCase cases[] = {
      {u"buttonbox 0 msg", true, {}, 1},  // quit? no
      {u"buttonbox 1", false, {}, 1},     // the first player's name cannot be dismissed
      {u"buttonbox 2", true, {}, 1},      // a further player: nothing changes
      {u"buttonbox 3", true, {}, 1},
      {u"buttonbox 4 confirmdel", true, {}, 1},
      {u"buttonbox 5", true, {}, 1},   // options: the full-screen choice is not applied
      {u"buttonbox 6", true, {}, 1},   // pause menu: resume
      {u"buttonbox 7", true, {}, -1},  // mode: relaxed
      {u"cluebox chart", true, {}, 1},
      {u"buttonbox 9 msg", true, {}, 1},
      {u"buttonbox 10 msg", true, {}, 1},
      {u"buttonbox 11 miss", true, {}, 1},
      {u"buttonbox 12 timeout", true, {"fade out", "action reset", "fade in"}, 1},
      {u"buttonbox 13 msg", true, {}, 1},
      {u"storybox case1", true, {}, 1},
      {u"letterbox postcard", true, {}, 1},
      {u"buttonbox 16 msg", true, {"fade out", "scene map", "fade in"}, 1},
      {u"buttonbox 17", true, {}, 1},  // help
      {u"buttonbox 18 startcase1", true, {}, 1},
      {u"buttonbox 19 msg", true, {}, 1},
      {u"buttonbox 20 msg", true, {}, 1},
      {u"buttonbox 21 msg", true, {}, 1},  // a plain box without buttons
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.opening));
    boxes->KillBox();
    Frames(2);
    events->ClearQueue();
    tags->ClearAll();
    tags->SetTag(u"timed_mode", 1);
    tags->SetTag(u"case1_found", 3);
    playerName[0] = 0;
    isFullScreen = 1;
    log = HookLog{};

    events->RunCommandLine((std::u16string(c.opening) + u", tag after 1").c_str(), nullptr);
    events->Update(0.05f);
    ASSERT_NE(boxes->current, nullptr);
    Frames(6);
    // Something chosen before the key: a name typed, the full-screen box unticked.
    if (boxes->current->type == kBoxFirstName || boxes->current->type == kBoxNextName) Type(u"Bo");
    if (auto* options = dynamic_cast<OptionsBox*>(boxes->current)) options->fullScreenChoice = 0;
    boxes->KeyChar(27);
    boxes->KeyChar(27);  // a second Escape while the box fades out changes nothing

    // The opening command (its keyword and first word) heads the queue until its box has gone.
    const std::string opening = ToUtf8(c.opening);
    std::vector<std::string> queued = {opening.substr(0, opening.find(' ', opening.find(' ') + 1)),
                                       "tag after"};
    if (c.closes) queued.insert(queued.end(), c.queued.begin(), c.queued.end());
    EXPECT_EQ(boxes->closing, c.closes ? 1 : 0);
    EXPECT_EQ(Queued(), queued);
    EXPECT_EQ(tags->GetTag(u"timed_mode"), c.timedModeAfter);
    EXPECT_EQ(tags->GetTag(u"case1_found"), 3);  // no case's progress is forgotten
    EXPECT_EQ(log.fullScreenToggles, 0);
    EXPECT_TRUE(log.actions.empty());
    EXPECT_EQ(playerName[0], 0);

    Frames(6);
    events->Update(0.05f);
    events->Update(0.05f);
    EXPECT_EQ(boxes->current == nullptr, c.closes);
    EXPECT_EQ(tags->GetTag(u"after"), c.closes ? 1 : -1);  // the waiting line went on
  }
}

// While the focus-loss overlay is up, Escape only lifts it; the box under it stays open.
TEST_F(EscapeTest, TheFirstEscapeUnderThePauseOverlayOnlyLiftsIt) {
  Open(kBoxMode);
  tags->SetTag(u"timed_mode", 1);
  boxes->ShowPause(0);
  boxes->KeyChar(27);
  EXPECT_EQ(boxes->pauseState, 2);
  EXPECT_EQ(boxes->closing, 0);
  EXPECT_EQ(tags->GetTag(u"timed_mode"), 1);
  Frames(12);
  boxes->KeyChar(27);
  EXPECT_EQ(boxes->closing, 1);
  EXPECT_EQ(tags->GetTag(u"timed_mode"), -1);
}

}  // namespace
