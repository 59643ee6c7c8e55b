// Reading a dialogue's block and composing its lines; the portrait places' rules.
#include <gtest/gtest.h>

#include "base/utf.h"
#include "hud/dialogue_lines.h"
#include "hud/portrait_pair.h"
#include "resources/text_file.h"
#include "support/test_support.h"

namespace {

// Checks how table rows become dialogue lines and how two portrait slots take turns. Read puts a
// table held in memory through the real parser and returns the block of one id, whose size and
// fields the tests then judge; the cutting test composes a line straight from a hand-made entry.
// The portrait tests step a PortraitPair through Begin, Update and NextSpeaker, so each fade state
// depends on the seconds passed in before it.
std::vector<DialogueEntry> Read(const std::u16string& text, const char16_t* id) {
  const std::vector<uint8_t> bytes = Utf16File(text, false);
  TextFile* file = OpenMemoryFile(bytes.data(), bytes.size());
  std::vector<DialogueEntry> block;
  {
    // The inner scope destroys the table before its file is closed; the block is declared outside
    // so that it outlives both.
    TextTable table(file, u"dialogue.txt", kDialogueTableRules);
    block = ReadDialogueBlock(table, id);
  }
  CloseTextFile(file);
  return block;
}

TEST(DialogueLines, OnlyTheFirstBlockOfTheIdCounts) {
  const std::u16string table =
      u"a\tnurse\tFirst\n"
      u"B\tnurse\t\"Say \"\"hello\"\", then go\"\textra field\n"
      u"b\tdoctor\tSecond\n"
      u"b\tshort\n"
      u"b\tnurse\tThird\n"
      u"a\tnurse\tLater block\n"
      u"b\tnurse\tLater block\n";
  // Ids match whatever their case, so "B" opens the block asked for as "b". Of the five such rows
  // three count: one is short, and the last comes after a row of "a" has ended the block.
  const auto block = Read(table, u"b");
  ASSERT_EQ(block.size(), 3u);
  EXPECT_EQ(ToUtf8(block[0].spoken), "Say \"hello\", then go");
  EXPECT_EQ(ToUtf8(block[1].speakerKey), "doctor");
  EXPECT_EQ(ToUtf8(block[2].spoken), "Third");  // the short row neither counts nor ends it
  EXPECT_TRUE(Read(table, u"none").empty());
  EXPECT_EQ(Read(table, u"a").size(), 1u);
}

// Short rows are left out and rows with empty text kept; each kind of fault is one log line.
TEST(DialogueLines, ShortAndEmptyRowsAreReportedOnce) {
  LogCapture log;
  const auto block = Read(u"x\tone\nx\ttwo\nx\tnurse\t\"\"\nx\tnurse\t\"\"\n", u"x");
  ASSERT_EQ(block.size(), 2u);
  for (const auto& entry : block) {
    EXPECT_EQ(ToUtf8(entry.speakerKey), "nurse");
    EXPECT_EQ(ToUtf8(entry.spoken), "");
  }
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(DialogueLines, NameAndTextAreCutToTheirLimits) {
  DialogueEntry entry;
  CopyWide(entry.speakerKey, 32, u"nurse");
  CopyWide(entry.spoken, 1024, std::u16string(1023, u'y'));
  // The 40-letter name is cut to 29, so that with ": " the prefix has 31 characters. Prefix and
  // speech would make 1054, and the text stops at 1023.
  const DialogueLine line = MakeDialogueLine(entry, std::u16string(40, u'N').c_str());
  EXPECT_EQ(ToUtf8(line.prefix), std::string(29, 'N') + ": ");
  EXPECT_EQ(WideLength(line.text), 1023u);
  EXPECT_EQ(ToUtf8(line.speakerKey), "nurse");
}

// Pictures are only compared, never drawn: fake addresses stand for them.
SpriteObject* Fake(int n) {
  // Multiples of 64 give distinct addresses, not null for n from 1 up. Dereferencing one would be
  // invalid.
  return reinterpret_cast<SpriteObject*>(static_cast<uintptr_t>(n) * 64);
}

TEST(PortraitPair, SameContainedOrOtherSpeaker) {
  struct Case {
    const char16_t* shown;
    const char16_t* next;
    int slot;            // the active slot afterwards
    PortraitFade first;  // slot 0's state afterwards
    bool asked;          // a picture was looked up
  };
  // Containment works one way: a next key found inside the shown one changes the picture in place,
  // while a longer next key moves to the other slot.
  const Case cases[] = {
      {u"nurse", u"NURSE", 0, PortraitFade::kShown, false},
      {u"nurse_worried", u"nurse", 0, PortraitFade::kChanging, true},
      {u"nurse", u"nurse_worried", 1, PortraitFade::kFadingOut, true},
      {u"nurse", u"doctor", 1, PortraitFade::kFadingOut, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.shown) + " then " + ToUtf8(c.next));
    PortraitPair pair;
    pair.Begin(c.shown, Fake(1));
    // Half a second completes the first fade, so every case starts from a fully shown slot 0.
    pair.Update(0.5f);
    ASSERT_EQ(pair.portraits[0].fadeState, PortraitFade::kShown);
    bool asked = false;
    pair.NextSpeaker(c.next, [&](const char16_t*) {
      asked = true;
      return Fake(2);
    });
    EXPECT_EQ(pair.activeSlot, c.slot);
    EXPECT_EQ(pair.portraits[0].fadeState, c.first);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(pair.Active().current, c.asked ? Fake(2) : Fake(1));
    if (c.first == PortraitFade::kChanging) {
      EXPECT_EQ(pair.Active().previous, Fake(1));
      EXPECT_EQ(ToUtf8(pair.Active().speakerKey), ToUtf8(c.next));
    }
  }
}

TEST(PortraitPair, FadesTakeHalfASecond) {
  PortraitPair pair;
  pair.Begin(u"nurse", Fake(1));
  pair.Update(0.25f);
  // Half of the fade gives 255 * 0.5 = 127.5, cut to 127.
  EXPECT_EQ(pair.portraits[0].CurrentAlpha(), 127);
  pair.NextSpeaker(u"doctor", [](const char16_t*) { return Fake(2); });
  pair.Update(0.125f);
  // The fade-out counts from full: 0.125 s leaves three quarters, 191, though the slot had only
  // reached 127.
  EXPECT_EQ(pair.portraits[0].CurrentAlpha(), 191);  // fading out from its own start
  EXPECT_EQ(pair.portraits[1].CurrentAlpha(), 63);
  pair.Update(0.375f);
  EXPECT_EQ(pair.portraits[0].fadeState, PortraitFade::kHidden);
  EXPECT_EQ(pair.portraits[0].CurrentAlpha(), 0);
  EXPECT_EQ(pair.portraits[1].fadeState, PortraitFade::kShown);
  pair.FadeOutActive();
  pair.Update(0.5f);
  EXPECT_EQ(pair.portraits[1].fadeState, PortraitFade::kHidden);
}

}  // namespace
