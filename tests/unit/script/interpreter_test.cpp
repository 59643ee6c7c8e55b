// The interpreter's timing, the engine's own commands, fades, locking and bindings, frame by
// frame with a fixed frame time.
#include <cmath>

#include "base/globals.h"
#include "resources/strings.h"
#include "script_fixture.h"

namespace {

// What the bound test handlers saw, as "frame:keyword param1".
std::vector<std::string> calls;
// Frame() adds one before calling Update, so what happens in a test's first frame is logged as 1.
int frame = 0;

CommandResult Record(EventManager&, const CommandRecord& command) {
  calls.push_back(std::to_string(frame) + ":" + ToUtf8(command.keyword) + " " +
                  ToUtf8(command.param1));
  return CommandResult::kDone;
}
CommandResult RecordAndBlock(EventManager& events, const CommandRecord& command) {
  Record(events, command);
  return CommandResult::kBlocks;
}

// Stands in for the screen fader without animating anything. It keeps the listener it is given,
// and the test plays the end of the fade by calling CommandDone on it. With reportAtOnce set, the
// report arrives from inside StartScreenFade, while the command is still being started.
class FakeFader : public ScreenFader {
 public:
  int FadeMode() const override { return mode; }
  int FadeAlpha() const override { return alpha; }
  void StartScreenFade(int direction, CommandListener* target, int step, float interval) override {
    calls.push_back(std::to_string(frame) + ":screen fade " + (direction == 2 ? "in" : "out"));
    EXPECT_EQ(step, 8);
    EXPECT_FLOAT_EQ(interval, 0.01f);
    listener = target;
    if (reportAtOnce) target->CommandDone(u"fade");
  }
  void SetFadeColour(int16_t value) override { colour = value; }

  int mode = 0;
  int alpha = 0;
  int16_t colour = 0;
  bool reportAtOnce = false;
  CommandListener* listener = nullptr;
};

struct ObjectFadeCall {
  SceneObject* target;
  std::string name;
  bool fadeIn;
  CommandListener* notify;
};
std::vector<ObjectFadeCall> objectFades;
// What StartObjectFade returns: false plays the case that no object was found, and a "fade" must
// then not wait for a report.
bool objectExists = true;
class FakeObjectFader : public ObjectFader {
 public:
  bool StartObjectFade(SceneObject* target, const char16_t* name, bool fadeIn,
                       CommandListener* notify) override {
    objectFades.push_back({target, name ? ToUtf8(name) : "<null>", fadeIn, notify});
    return objectExists;
  }
};
FakeObjectFader objectFader;

bool dialogueActive = false;
class FakeDialogue : public DialogueState {
 public:
  bool IsDialogueActive() const override { return dialogueActive; }
};
FakeDialogue dialogue;

}  // namespace

class InterpreterTest : public ScriptTest {
 protected:
  // The recorders and switches are shared by the tests through namespace scope, so they are reset
  // here. The object fader and dialogue hooks are not installed here; tests that need them set
  // them.
  void SetUp() override {
    ScriptTest::SetUp();
    calls.clear();
    objectFades.clear();
    frame = 0;
    objectExists = true;
    dialogueActive = false;
    SetScreenFader(&fader);
  }
  void Frame(float dt = 0.25f) {
    ++frame;
    events.Update(dt);
  }
  // Runs frames until the queue is idle (at most `limit`); returns how many it took.
  int RunToIdle(int limit = 100) {
    // The limit ends the loop when a command waits for a report that does not come; the result
    // then equals the limit.
    int n = 0;
    while (events.IsBusy() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }

  FakeFader fader;
};

TEST_F(InterpreterTest, StartsOneCommandPerFrame) {
  events.RunCommandLine(u"tag a 1, tag b 2, tag c 3", nullptr);
  EXPECT_FALSE(events.IsRunning());  // nothing starts while queuing
  // One row per frame, with -1 for a tag that does not exist yet. Frame 3 sets c, which empties
  // the queue, so input is free again by the end of that frame.
  const int16_t expected[][3] = {{1, -1, -1}, {1, 2, -1}, {1, 2, 3}};
  for (const auto& values : expected) {
    Frame();
    EXPECT_EQ(tags.GetTag(u"a"), values[0]);
    EXPECT_EQ(tags.GetTag(u"b"), values[1]);
    EXPECT_EQ(tags.GetTag(u"c"), values[2]);
    EXPECT_EQ(events.IsInputBlocked(), values[2] == -1);  // locked until the queue is empty
  }
  EXPECT_FALSE(events.IsBusy());
  EXPECT_FALSE(events.IsLocked());
  EXPECT_FALSE(events.IsInputBlocked());
  EXPECT_EQ(ToUtf8(events.LastDone()), "tag");
}

TEST_F(InterpreterTest, StartUpLineRunsOnTime) {
  BindCommand(u"scene", &Record);
  BindCommand(u"action", &Record);
  fader.mode = 1;
  // With mode 0 and alpha 0 the closing "fade in" would have nothing to do and would finish at
  // once, without starting a fade or keeping the input blocked.
  fader.alpha = 255;  // the screen starts black
  events.RunCommandLine(u"scene mainmenu, wait 1.5, action player, fade in", nullptr);
  // Frame 1 scene; frame 2 the wait starts; six frames of 0.25 s later it ends (frame 8);
  // frame 9 runs the action and the fade that follows it.
  for (int i = 0; i < 12; ++i) {
    Frame();
    EXPECT_TRUE(events.IsInputBlocked()) << "frame " << frame;
  }
  EXPECT_EQ(calls,
            (std::vector<std::string>{"1:scene mainmenu", "9:action player", "9:screen fade in"}));
  ASSERT_EQ(fader.listener, &events);
  fader.listener->CommandDone(u"fade");
  EXPECT_FALSE(events.IsBusy());
  EXPECT_FALSE(events.IsInputBlocked());
}

// A fade out is skipped in mode 1 at full alpha 255, and a fade in at mode 0 with alpha 0; a fade
// caught part way, as in mode 1 at alpha 128, still starts. The fader sends no report here, so a
// fade that starts leaves the queue busy, and one that is skipped leaves it idle.
TEST_F(InterpreterTest, ScreenFadesCompleteAtOnceWhenThereIsNothingToDo) {
  struct Case {
    int mode, alpha;
    const char16_t* line;
    bool starts;
  } cases[] = {
      {1, 255, u"fade out", false}, {1, 128, u"fade out", true}, {0, 0, u"fade out", true},
      {0, 0, u"fade in", false},    {1, 255, u"fade in", true},  {2, 40, u"FADE IN", true},
  };
  for (const Case& c : cases) {
    calls.clear();
    events.ClearQueue();
    fader.mode = c.mode;
    fader.alpha = c.alpha;
    events.RunCommandLine(c.line, nullptr);
    Frame();
    EXPECT_EQ(calls.size(), c.starts ? 1u : 0u) << ToUtf8(c.line) << " mode " << c.mode;
    EXPECT_EQ(events.IsBusy(), c.starts) << ToUtf8(c.line) << " mode " << c.mode;
  }
}

// A "fade" next in the queue is started in the same frame when the command before it finishes at
// once, unlike the one-per-frame pace of "tag".
TEST_F(InterpreterTest, FadeColourThenFadeStartInTheSameFrame) {
  events.RunCommandLine(u"fade color 1, fade out", nullptr);
  Frame();
  EXPECT_EQ(fader.colour, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"1:screen fade out"});
  events.RunCommandLine(u"fadea color 0", nullptr);
  fader.listener->CommandDone(u"fade");
  Frame();
  EXPECT_EQ(fader.colour, 0);
  EXPECT_FALSE(events.IsBusy());
}

TEST_F(InterpreterTest, FadeaDoesNotBlockAndIgnoresFadeReports) {
  // The fader reports while "fadea" is the running command: that report is not for it.
  fader.reportAtOnce = true;
  events.RunCommandLine(u"fadea out, tag a 1", nullptr);
  Frame();
  EXPECT_EQ(tags.GetTag(u"a"), -1);
  Frame();
  EXPECT_EQ(tags.GetTag(u"a"), 1);

  // "fade" waits for its report, then the next command starts in the following frame.
  fader.reportAtOnce = false;
  events.RunCommandLine(u"fade out, tag b 1", nullptr);
  Frame();
  Frame();
  EXPECT_TRUE(events.IsRunning());
  EXPECT_EQ(tags.GetTag(u"b"), -1);
  fader.listener->CommandDone(u"fadea");  // the wrong keyword changes nothing
  EXPECT_TRUE(events.IsRunning());
  // Keywords in reports match in full but without regard to case: "fadea" was refused, "Fade" is
  // taken.
  fader.listener->CommandDone(u"Fade");
  EXPECT_FALSE(events.IsRunning());
  Frame();
  EXPECT_EQ(tags.GetTag(u"b"), 1);
}

TEST_F(InterpreterTest, ObjectFadesGoThroughTheHook) {
  SetObjectFader(&objectFader);
  auto* self = reinterpret_cast<SceneObject*>(&fader);
  events.RunCommandLine(u"fade in this, fadea out door", self);
  Frame();
  ASSERT_EQ(objectFades.size(), 1u);
  EXPECT_EQ(objectFades[0].target, self);
  // "this" is resolved to the object pointer and passed without a name, while "door" further down
  // is passed as a name without a pointer.
  EXPECT_EQ(objectFades[0].name, "<null>");
  EXPECT_TRUE(objectFades[0].fadeIn);
  EXPECT_EQ(objectFades[0].notify, &events);
  EXPECT_TRUE(events.IsRunning());  // "fade" waits for the object's report
  events.CommandDone(u"fade");
  Frame();
  ASSERT_EQ(objectFades.size(), 2u);
  EXPECT_EQ(objectFades[1].target, nullptr);
  EXPECT_EQ(objectFades[1].name, "door");
  EXPECT_FALSE(objectFades[1].fadeIn);
  EXPECT_EQ(objectFades[1].notify, nullptr);
  EXPECT_FALSE(events.IsBusy());

  // No such object: completes at once. After a "scene", "this" is forgotten.
  objectExists = false;
  // By the time the fade runs, "scene" has cleared the stored object, so "this" goes out as an
  // ordinary name with a null target. As objectExists is false the fade finishes at once;
  // otherwise it would wait for a report and RunToIdle would run to its limit.
  events.RunCommandLine(u"scene ward, fade out this", self);
  RunToIdle();
  EXPECT_EQ(objectFades.back().target, nullptr);
  EXPECT_EQ(objectFades.back().name, "this");
  EXPECT_EQ(events.ThisObject(), nullptr);
}

// Values are kept as 16-bit signed numbers and wrap: 40000 - 65536 is -25536, and 32767 + 1
// becomes -32768. 5 + 2147483647 is 0x80000004, whose low 16 bits are 4. An absent tag counts from
// 0 for + and -, although GetTag reports it as -1. A missing value or one that is not a number
// stores 0, and "rand 4" gives 0 to 3, so "rand 1" can give nothing but 0.
TEST_F(InterpreterTest, TagArithmetic) {
  struct Case {
    int before;  // -1: absent
    const char16_t* line;
    int expected;
  } cases[] = {
      {-1, u"tag count +1", 1},         {5, u"tag count -2", 3},
      {-1, u"tag count -5", -5},        {9, u"tag count", 0},
      {9, u"tag count 7", 7},           {-1, u"tag count 40000", -25536},
      {32767, u"tag count +1", -32768}, {5, u"tag count +2147483647", 4},
      {-1, u"tag count x", 0},          {3, u"tag count rand 0", 0},
      {3, u"tag count rand 1", 0},
  };
  for (const Case& c : cases) {
    tags.RemoveTag(u"count");
    if (c.before != -1) tags.SetTag(u"count", c.before);
    events.RunCommandLine(c.line, nullptr);
    RunToIdle();
    EXPECT_EQ(tags.GetTag(u"count"), c.expected) << ToUtf8(c.line) << " on " << c.before;
  }
  int seen[4] = {};
  for (int i = 0; i < 200; ++i) {
    events.RunCommandLine(u"tag pick rand 4", nullptr);
    RunToIdle();
    const int v = tags.GetTag(u"pick");
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    ++seen[v];
  }
  for (int n : seen) EXPECT_GT(n, 20);
}

TEST_F(InterpreterTest, EngineCommandsChangeTheStore) {
  tags.SetTag(u"gone", 1);
  tags.SetState(u"old", u"x");
  events.RunCommandLine(
      u"state Case1_Last_Location ward, removetag GONE, removestate old, "
      u"removetag never, noflash, nomatch, frobnicate",
      nullptr);
  // Seven commands take seven frames: removing a tag that does not exist and the unknown
  // "frobnicate" finish like the others and do not hold up the queue.
  EXPECT_EQ(RunToIdle(), 7);
  char16_t text[256];
  ASSERT_TRUE(tags.GetState(u"case1_last_location", text));
  EXPECT_EQ(ToUtf8(text), "ward");
  EXPECT_EQ(tags.GetTag(u"gone"), -1);
  EXPECT_FALSE(tags.HasState(u"old"));

  events.RunCommandLine(u"quit", nullptr);
  Frame();
  EXPECT_EQ(isRunning, 0);
  // "quit" clears a global flag, so it is set again to keep the change out of later tests.
  isRunning = 1;
}

TEST_F(InterpreterTest, UnlockFreesExactlyTheNextCommand) {
  events.RunCommandLine(u"unlock, wait 0.5, wait 0.5", nullptr);
  Frame();  // unlock
  EXPECT_FALSE(events.IsLocked());
  EXPECT_TRUE(events.IsRunningUnlocked());
  Frame();  // first wait starts unlocked
  EXPECT_TRUE(events.IsRunning());
  EXPECT_FALSE(events.IsInputBlocked());
  EXPECT_TRUE(events.IsRunningUnlocked());
  // Two frames of 0.25 s use up the 0.5 s; the frame in which the wait started did not count.
  Frame();
  Frame();  // the wait ends
  EXPECT_FALSE(events.IsRunning());
  Frame();  // second wait locks again
  EXPECT_TRUE(events.IsRunning());
  EXPECT_TRUE(events.IsInputBlocked());
  EXPECT_FALSE(events.IsRunningUnlocked());

  events.ClearQueue();
  events.RunCommandLine(u"lock, unlock", nullptr);
  Frame();
  EXPECT_TRUE(events.IsLocked());
  Frame();
  EXPECT_FALSE(events.IsLocked());
  EXPECT_FALSE(events.IsBusy());
}

// The start frame counts nothing down, and the tag runs in the frame after the wait has ended: 1 s
// is 1 + 4 + 1 = 6 frames. 0.3 s needs two frames of 0.25 s, so 1 + 2 + 1 = 4. A wait that
// finishes at once takes just its start frame, and the tag follows in frame 2.
TEST_F(InterpreterTest, WaitCountsFrameTime) {
  struct Case {
    const char16_t* seconds;
    int frames;  // frames until the command after it has run
  } cases[] = {
      {u"1", 6},
      {u"0.3", 4},
      {u"0.25", 3},
      // A wait that could never end completes at once.
      {u"0", 2},
      {u"-1", 2},
      {u"soon", 2},
      {u"", 2},
  };
  for (const Case& c : cases) {
    events.ClearQueue();
    tags.RemoveTag(u"after");
    events.EnqueueCommand(u"wait", c.seconds, nullptr, nullptr, nullptr);
    events.EnqueueCommand(u"tag", u"after", u"1", nullptr, nullptr);
    int n = 0;
    while (tags.GetTag(u"after") != 1 && n < 20) {
      Frame();
      ++n;
    }
    EXPECT_EQ(n, c.frames) << "wait " << ToUtf8(c.seconds);
  }
}

TEST_F(InterpreterTest, WaitForTalkLastsWhileTheDialogueIsActive) {
  events.RunCommandLine(u"waitfortalk, tag a 1", nullptr);
  Frame();  // no dialogue hook: ends on the next update
  EXPECT_TRUE(events.IsRunning());
  EXPECT_TRUE(events.IsLocked());
  EXPECT_FALSE(events.IsInputBlocked());  // clicks go to the dialogue
  Frame();
  EXPECT_FALSE(events.IsRunning());

  SetDialogueState(&dialogue);
  dialogueActive = true;
  events.RunCommandLine(u"waitfortalk", nullptr);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(events.IsBusy());
  dialogueActive = false;
  Frame();
  EXPECT_FALSE(events.IsBusy());
  EXPECT_EQ(tags.GetTag(u"a"), 1);
}

TEST_F(InterpreterTest, ReportsForOthersAreIgnored) {
  BindCommand(u"buttonbox", &RecordAndBlock);
  events.CommandDone(u"buttonbox");  // idle
  events.CommandDone(nullptr);
  events.RunCommandLine(u"buttonbox 1 quit_text, tag a 1", nullptr);
  events.CommandDone(u"buttonbox");  // queued but not started
  Frame();
  events.CommandDone(u"cluebox");
  events.CommandDone(u"button");
  EXPECT_TRUE(events.IsRunning());
  events.ClearQueue();
  events.CommandDone(u"buttonbox");  // after ClearQueue
  EXPECT_FALSE(events.IsBusy());
  EXPECT_EQ(tags.GetTag(u"a"), -1);
  // The button box was cleared before it finished, so no command has been recorded as done.
  EXPECT_EQ(ToUtf8(events.LastDone()), "");

  // A wait ended early by a report does not count down under the next command.
  events.RunCommandLine(u"wait 5, buttonbox 2 x", nullptr);
  Frame();
  events.CommandDone(u"wait");
  Frame();
  // 30 frames are 7.5 s, more than the 5 s of the wait; a timer left running would have ended the
  // button box by now.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(events.IsRunning());
  EXPECT_EQ(ToUtf8(events.Current()->keyword), "buttonbox");
}

TEST_F(InterpreterTest, HandlersMayReplaceTheQueue) {
  BindCommand(u"action", [](EventManager& manager, const CommandRecord&) {
    manager.ClearQueue();
    manager.RunCommandLine(u"tag replaced 1", nullptr);
    return CommandResult::kDone;
  });
  events.RunCommandLine(u"action go, tag skipped 1", nullptr);
  Frame();
  // The kDone returned by the handler belongs to the record it cleared. Taken for the new head, it
  // would remove "tag replaced 1" before that had run.
  EXPECT_EQ(events.QueueLength(), 1u);
  EXPECT_FALSE(events.IsRunning());
  RunToIdle();
  EXPECT_EQ(tags.GetTag(u"replaced"), 1);
  EXPECT_EQ(tags.GetTag(u"skipped"), -1);
}

// Each "fade color" finishes at once and leads straight to the next, so one frame works through
// 4000 records. Handling them by nested calls would go thousands of levels deep.
TEST_F(InterpreterTest, ALongRunOfImmediateFadesEndsInOneFrame) {
  for (int i = 0; i < 4000; ++i) events.EnqueueCommand(u"fade", u"color", u"1", nullptr, nullptr);
  Frame();
  EXPECT_FALSE(events.IsBusy());
  EXPECT_EQ(fader.colour, 1);
}

TEST_F(InterpreterTest, BindingsReplaceRowsByWholeKeyword) {
  EXPECT_FALSE(BindCommand(u"teleport", &Record));
  EXPECT_EQ(FindCommandHandler(u"teleport"), nullptr);
  ASSERT_TRUE(BindCommand(u"Sound", &RecordAndBlock));
  ASSERT_TRUE(BindCommand(u"sounda", &Record));
  events.RunCommandLine(u"SOUND door, sounda bell, sound x", nullptr);
  Frame();
  EXPECT_TRUE(events.IsRunning());
  events.CommandDone(u"sound");
  Frame();
  EXPECT_FALSE(events.IsRunning());             // "sounda" went on at once
  // Without a handler the keyword still runs and finishes at once, so "sound x" leaves no third
  // entry in calls.
  ASSERT_TRUE(BindCommand(u"sound", nullptr));  // back to "no sound system"
  Frame();
  EXPECT_FALSE(events.IsBusy());
  EXPECT_EQ(calls, (std::vector<std::string>{"1:SOUND door", "2:sounda bell"}));
}

TEST_F(InterpreterTest, KeywordListsCoverTheTable) {
  const char16_t* expected[] = {
      u"action",  u"buttonbox", u"cluebox",     u"dialogue", u"fade",        u"fadea",     u"hide",
      u"killbox", u"letterbox", u"lock",        u"musica",   u"noflash",     u"nomatch",   u"note",
      u"play",    u"playa",     u"puzzle",      u"quit",     u"removestate", u"removetag", u"scene",
      u"show",    u"sound",     u"sounda",      u"state",    u"stop",        u"storybox",  u"tag",
      u"unlock",  u"update",    u"updatemusic", u"wait",     u"waitfortalk", u"script"};
  // The sizes are compared with ASSERT before the loop indexes both lists together, so order
  // counts too. "script" comes last, outside the alphabetical run.
  ASSERT_EQ(KnownCommandKeywords().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_TRUE(EqualsNoCase(KnownCommandKeywords()[i], expected[i]));
    EXPECT_TRUE(IsKnownCommandKeyword(expected[i]));
  }
  EXPECT_FALSE(IsKnownCommandKeyword(u"fad"));
}

// "map" in either case becomes "node", the value of current_node and "_map". The "_last_location"
// names are replaced by the state stored under them, and give an empty name when that state is
// absent, as for case1. Sound paths ignore tags and states: they add the folder, and ".wav" when
// the name does not already end in .wav or .MP3.
TEST_F(InterpreterTest, SceneNamesAndSoundPaths) {
  tags.SetTag(u"current_node", 3);
  tags.SetState(u"case2_last_location", u"pharmacy");
  struct Case {
    const char16_t* param;
    const char* scene;
    const char* sound;
  } cases[] = {
      {u"map", "node3_map", "sounds\\map.wav"},
      {u"MAP", "node3_map", "sounds\\MAP.wav"},
      {u"case2_last_location", "pharmacy", "sounds\\case2_last_location.wav"},
      {u"case1_last_location", "", "sounds\\case1_last_location.wav"},
      {u"lobby", "lobby", "sounds\\lobby.wav"},
      {u"theme.MP3", "theme.MP3", "sounds\\theme.MP3"},
      {u"door.wav", "door.wav", "sounds\\door.wav"},
  };
  for (const Case& c : cases) {
    char16_t out[256];
    ResolveSceneName(c.param, out);
    EXPECT_EQ(ToUtf8(out), c.scene);
    SoundCommandPath(c.param, out);
    EXPECT_EQ(ToUtf8(out), c.sound);
  }
  tags.RemoveTag(u"current_node");
  char16_t out[256];
  ResolveSceneName(u"map", out);
  EXPECT_EQ(ToUtf8(out), "node-1_map");
}

TEST_F(InterpreterTest, ALineQueuedWhileIdleBlocksInputBeforeItStarts) {
  // A talk's end commands are queued by the dialogue after the event manager's update of that
  // frame: a click before the next update would clear them unseen.
  EXPECT_FALSE(events.IsInputBlocked());
  events.RunCommandLine(u"tag done 1, wait 0.5", nullptr);
  EXPECT_FALSE(events.IsRunning());
  EXPECT_TRUE(events.IsInputBlocked());
  Frame();
  EXPECT_EQ(tags.GetTag(u"done"), 1);
  // The frame ran the tag; the wait behind it is still queued, and that is enough to keep input
  // blocked.
  EXPECT_TRUE(events.IsInputBlocked());
  // After an "unlock" the next line starts unlocked, and so blocks nothing while queued.
  events.ClearQueue();
  events.RunCommandLine(u"unlock", nullptr);
  Frame();
  EXPECT_FALSE(events.IsBusy());
  events.RunCommandLine(u"wait 0.5", nullptr);
  EXPECT_FALSE(events.IsInputBlocked());
}
