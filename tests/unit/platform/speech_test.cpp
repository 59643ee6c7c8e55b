#include "platform/speech.h"

#include <gtest/gtest.h>

TEST(Speech, SpeaksOnlyWhenOnAndAnOutputIsSet) {
  RecordedSpeech recorded;
  SetReadAloud(false);
  SetSpeechOutput(&recorded);
  Speak(u"Not heard");
  SetReadAloud(true);
  Speak(u"Heard: é");
  Speak(u" \n ");  // nothing to say
  SetSpeechOutput(nullptr);
  Speak(u"Nowhere to go");
  SetReadAloud(false);
  EXPECT_EQ(recorded.said, std::vector<std::string>({"Heard: é"}));
}

TEST(Speech, LongTextsAreCutAtASentence) {
  const struct {
    std::u16string text;
    size_t limit;
    std::u16string expected;
  } cases[] = {
      {u"Short enough.", 20, u"Short enough."},
      {u"One. Two! Three? Four and more words", 20, u"One. Two! Three?"},
      {u"It is 2.5 metres. Then more", 20, u"It is 2.5 metres."},  // "2.5" ends no sentence
      {u"no sentence end at all here", 12, u"no sentence"},
      {u"abcdefghijklmnop", 5, u"abcde"},
      {u"First line.\nSecond line goes on", 15, u"First line."},
  };
  for (const auto& c : cases) EXPECT_EQ(SpeakableText(c.text, c.limit), c.expected) << c.limit;
  // The limit the game uses keeps whole sentences of a very long text.
  std::u16string longText;
  for (int i = 0; i < 400; ++i) longText += u"A sentence. ";
  const std::u16string cut = SpeakableText(longText);
  EXPECT_LE(cut.size(), kSpeechLimit);
  EXPECT_EQ(cut.back(), u'.');
}
