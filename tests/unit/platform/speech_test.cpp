#include "platform/speech.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/silent_speech_service.h"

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

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Waits (at most two seconds) until the stand-in has taken a connection.
bool WaitForConnection(const SilentSpeechService& service) {
  const auto start = SteadyClock::now();
  while (service.connections() == 0 && SecondsSince(start) < 2.0)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return service.connections() > 0;
}

}  // namespace

// A service that takes the connection and never answers holds neither the game's frames nor
// its end: the output gives up on it after the call bound, and closing it returns at once
// whether or not it had given up yet.
TEST(Speech, AServiceThatNeverAnswersHoldsNothing) {
  const std::string socket = (std::filesystem::temp_directory_path() /
                              ("larkspur_silent_speech_" + std::to_string(::getpid())))
                                 .string();
  for (const bool waitPastTheBound : {true, false}) {
    SilentSpeechService service(socket);
    ASSERT_TRUE(service.ok());
    service.Export();
    SpeechBounds bounds;
    bounds.callSeconds = 0.2;
    bounds.shutdownSeconds = 0.1;
    auto speech = OpenSystemSpeech(bounds);
    if (!speech) GTEST_SKIP() << "built without the speech service's library";
    const auto sayStart = SteadyClock::now();
    speech->Say("Hello");
    EXPECT_LT(SecondsSince(sayStart), 0.05);
    ASSERT_TRUE(WaitForConnection(service));
    EXPECT_FALSE(speech->Silenced());
    if (waitPastTheBound) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_TRUE(speech->Silenced()) << "the stuck call is past its bound";
      speech->Say("Not sent");  // dropped without waiting
    }
    const auto closeStart = SteadyClock::now();
    speech.reset();
    EXPECT_LT(SecondsSince(closeStart), 0.5)
        << (waitPastTheBound ? "after" : "before") << " the bound";
  }
  ::unsetenv("SPEECHD_ADDRESS");
}
