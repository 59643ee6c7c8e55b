// Splitting command lines into records, conditions inside lines, and script expansion.
#include "script_fixture.h"

using Records = std::vector<std::string>;

TEST_F(ScriptTest, SplitsALineIntoRecords) {
  struct Case {
    const char16_t* line;
    Records expected;
  } cases[] = {
      {u"scene mainmenu, wait 1.5, action player, fade in",
       {"scene|mainmenu|||", "wait|1.5|||", "action|player|||", "fade|in|||"}},
      // Runs of spaces and empty items vanish; words beyond the fourth join param4.
      {u"  fade   color  0 ,,, , tag a b c d e f", {"fade|color|0||", "tag|a|b|c|def"}},
      {u"", {}},
      {u",,,", {}},
      // A keyword the interpreter does not know is queued all the same.
      {u"frobnicate x", {"frobnicate|x|||"}},
  };
  for (const Case& c : cases) {
    events.ClearQueue();
    events.RunCommandLine(c.line, nullptr);
    EXPECT_EQ(Queued(), c.expected) << ToUtf8(c.line);
  }
}

TEST_F(ScriptTest, ConditionsGovernTheCommandsAfterThem) {
  tags.SetTag(u"current_case", 2);
  tags.SetTag(u"a", 1);
  tags.SetTag(u"b", 5);
  struct Case {
    const char16_t* line;
    Records expected;
  } cases[] = {
      {u"(tag current_case 1), scene case1_intro, (tag current_case 2), scene case2_intro",
       {"scene|case2_intro|||"}},
      {u"(tag current_case 3), scene x, (tag current_case 4), scene y", {}},
      // A condition over two items is an AND; with '|' an OR.
      {u"(tag a 1, tag b 2), fade in", {}},
      {u"(tag a 1, tag b 5), fade in", {"fade|in|||"}},
      {u"(tag a 9|tag b 5), fade in", {"fade|in|||"}},
      // Text around the parentheses is ignored.
      {u"x(tag a 1)y, lock", {"lock||||"}},
      // (1) ends a conditional stretch; conditions do not combine across items.
      {u"(tag a 2), lock, (1), unlock", {"unlock||||"}},
      {u"(0), lock, (tag a 1), unlock", {"unlock||||"}},
      {u"(tag a 1), (tag b 1)", {}},
      // An unclosed "(" leaves the rest of the line unqueued.
      {u"lock, (tag a 1, unlock, quit", {"lock||||"}},
      {u"(), lock", {"lock||||"}},
  };
  for (const Case& c : cases) {
    events.ClearQueue();
    events.RunCommandLine(c.line, nullptr);
    EXPECT_EQ(Queued(), c.expected) << ToUtf8(c.line);
  }
}

TEST_F(ScriptTest, RunCommandLineAppendsAndRecordsThisObject) {
  auto* object = reinterpret_cast<SceneObject*>(&tags);  // an opaque address is enough here
  events.RunCommandLine(u"lock", object);
  events.RunCommandLine(u"unlock", nullptr);
  EXPECT_EQ(Queued(), (Records{"lock||||", "unlock||||"}));
  EXPECT_EQ(events.ThisObject(), nullptr);
  events.RunCommandLine(nullptr, object);
  EXPECT_EQ(events.ThisObject(), object);
}

// Commands queued "before" a keyword go ahead of its first waiting record, never ahead of the
// running one; without such a record they are appended.
TEST_F(ScriptTest, RunCommandLineBeforeGoesAheadOfTheWaitingKeyword) {
  struct Case {
    const char16_t* queued;
    bool running;  // the head has started
    Records expected;
  } cases[] = {
      {u"tag a 1, waitfortalk, tag b 1",
       false,
       {"tag|a|1||", "tag|x|1||", "tag|y|1||", "waitfortalk||||", "tag|b|1||"}},
      {u"waitfortalk, tag b 1", true, {"waitfortalk||||", "tag|b|1||", "tag|x|1||", "tag|y|1||"}},
      {u"dialogue z, WAITFORTALK, waitfortalk",
       true,
       {"dialogue|z|||", "tag|x|1||", "tag|y|1||", "WAITFORTALK||||", "waitfortalk||||"}},
      {u"tag a 1", false, {"tag|a|1||", "tag|x|1||", "tag|y|1||"}},
  };
  BindCommand(u"dialogue",
              [](EventManager&, const CommandRecord&) { return CommandResult::kBlocks; });
  for (const Case& c : cases) {
    events.ClearQueue();
    events.RunCommandLine(c.queued, nullptr);
    if (c.running) events.SpawnNextEvent();
    events.RunCommandLineBefore(u"tag x 1, tag y 1", u"waitfortalk", nullptr);
    EXPECT_EQ(Queued(), c.expected) << ToUtf8(c.queued);
  }
}

TEST_F(ScriptTest, OverlongTextIsCutAndLogged) {
  LogLines log;
  std::u16string line = u"tag " + std::u16string(300, u'n') + u" 1";
  events.RunCommandLine(line.c_str(), nullptr);
  ASSERT_EQ(events.QueueLength(), 1u);
  EXPECT_EQ(WideLength(events.QueuedAt(0).param1), 251u);  // the command is cut to 255
  EXPECT_TRUE(log.Contains("longer than 255"));

  events.ClearQueue();
  std::u16string many;
  for (int i = 0; i < 200; ++i) many += u"lock,";
  events.RunCommandLine(many.c_str(), nullptr);
  // A line holds 511 units: 102 whole items and the "l" of the next.
  ASSERT_EQ(events.QueueLength(), 103u);
  EXPECT_EQ(ToUtf8(events.QueuedAt(102).keyword), "l");
  EXPECT_TRUE(log.Contains("command line longer than 511"));

  events.ClearQueue();
  events.EnqueueCommand(std::u16string(80, u'k').c_str(), nullptr, nullptr, nullptr,
                        std::u16string(80, u'p').c_str());
  EXPECT_EQ(WideLength(events.QueuedAt(0).keyword), 63u);
  EXPECT_EQ(WideLength(events.QueuedAt(0).param4), 63u);
  EXPECT_EQ(events.QueuedAt(0).param1[0], 0);
}

TEST_F(ScriptTest, ScriptsExpandInPlaceDepthFirst) {
  UseTextFiles({
      {u"text\\scripts\\intro.txt", u"fade out\r\n\r\nscript inner\nstate seen (yes)\ntag a, 1\n"},
      {u"text\\scripts\\inner.txt", u"wait 2\nscript missing\n  sound  door  loop"},
  });
  events.RunCommandLine(u"lock, script intro, unlock", nullptr);
  // Script lines are not split at commas and hold no conditions.
  EXPECT_EQ(Queued(), (Records{"lock||||", "fade|out|||", "wait|2|||", "sound|door|loop||",
                               "state|seen|(yes)||", "tag|a,|1||", "unlock||||"}));
}

TEST_F(ScriptTest, SelfIncludingScriptsStop) {
  UseTextFiles({
      {u"text\\scripts\\loop.txt", u"lock\nscript LOOP\n"},
      {u"text\\scripts\\fan.txt", u"script fan\nscript fan\nscript fan\nscript fan\nlock\n"},
  });
  LogLines log;
  events.RunScriptFile(u"loop");
  EXPECT_EQ(events.QueueLength(), size_t{EventManager::kMaxScriptDepth});
  EXPECT_TRUE(log.Contains("nested deeper"));

  // A script that fans out is held by the queue limit instead of filling memory.
  events.ClearQueue();
  events.RunScriptFile(u"fan");
  EXPECT_EQ(events.QueueLength(), EventManager::kMaxQueuedCommands);
  EXPECT_TRUE(log.Contains("queue full"));
}

TEST_F(ScriptTest, MissingScriptsAndArchivesQueueNothing) {
  events.RunCommandLine(u"script intro", nullptr);  // no archive set at all
  EXPECT_EQ(events.QueueLength(), 0u);
  UseTextFiles({{u"text\\events.txt", u"x\ty"}});
  events.RunCommandLine(u"script nothing, lock", nullptr);
  EXPECT_EQ(Queued(), (Records{"lock||||"}));
}

TEST_F(ScriptTest, ClearQueueReturnsToIdle) {
  events.RunCommandLine(u"wait 1, lock", nullptr);
  events.Update(0.1f);
  ASSERT_TRUE(events.IsRunning());
  events.ClearQueue();
  EXPECT_FALSE(events.IsBusy());
  EXPECT_FALSE(events.IsLocked());
  EXPECT_EQ(events.Current(), nullptr);
  EXPECT_EQ(events.WaitTimer(), 0.0f);
}
