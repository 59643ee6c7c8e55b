#include "platform/speech.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "base/log.h"
#include "base/utf.h"

#ifdef LARKSPUR_SPEECHD
#include <libspeechd.h>
#endif

namespace {

SpeechOutput* speechOutput = nullptr;
bool readAloud = false;

#ifdef LARKSPUR_SPEECHD
// What the game and the speech thread share. It is held by both, so that a thread left behind
// in a call that never returns still finds it after the game has let go of it.
struct SpeechChannel {
  using Clock = std::chrono::steady_clock;
  explicit SpeechChannel(const SpeechBounds& b) : bounds(b) {}

  // Under `mutex`: true once the service has been given up on (logged once).
  bool GiveUpIfOverdue(Clock::time_point now) {
    if (!silenced && inCall && now - callStart > ToDuration(bounds.callSeconds)) {
      silenced = true;
      LogMessage(
          "The speech service does not answer: texts are not read aloud until the game "
          "is started again");
    }
    return silenced;
  }
  static Clock::duration ToDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }

  const SpeechBounds bounds;
  std::mutex mutex;
  std::condition_variable wake;      // the thread waits here for a text or the stop
  std::condition_variable finished;  // the game waits here (bounded) for the thread's end
  std::string pending;
  bool hasPending = false;
  bool stop = false;
  bool done = false;      // the thread has left its loop
  bool inCall = false;    // the thread is inside a call to the service, since callStart
  bool silenced = false;  // the service was given up on: nothing more is sent
  Clock::time_point callStart;
};

// speech-dispatcher on a worker thread: connecting and every request may wait on the service,
// never the game. Only the latest text waits to be said; an older one still pending is dropped.
// A call that takes longer than its bound silences the output for the rest of the run; at the
// end the game waits for the thread only briefly and then leaves it behind.
class DispatcherSpeech final : public SpeechOutput {
 public:
  explicit DispatcherSpeech(const SpeechBounds& bounds)
      : channel_(std::make_shared<SpeechChannel>(bounds)) {
    std::thread([channel = channel_] { Run(*channel); }).detach();
  }
  ~DispatcherSpeech() override {
    std::unique_lock<std::mutex> lock(channel_->mutex);
    channel_->stop = true;
    channel_->wake.notify_one();
    const auto wait = SpeechChannel::ToDuration(channel_->bounds.shutdownSeconds);
    if (!channel_->finished.wait_for(lock, wait, [this] { return channel_->done; })) {
      if (!channel_->silenced)
        LogMessage("The speech service does not answer: leaving it behind at the end");
      channel_->silenced = true;
    }
  }
  void Say(const std::string& utf8) override {
    {
      std::lock_guard<std::mutex> lock(channel_->mutex);
      if (channel_->GiveUpIfOverdue(SpeechChannel::Clock::now())) return;
      channel_->pending = utf8;
      channel_->hasPending = true;
    }
    channel_->wake.notify_one();
  }
  bool Silenced() override {
    std::lock_guard<std::mutex> lock(channel_->mutex);
    return channel_->GiveUpIfOverdue(SpeechChannel::Clock::now());
  }

 private:
  // Runs `call` on the service with the clock of the current call started; false when the
  // game has stopped or given up on the service meanwhile.
  template <typename Call>
  static bool Timed(SpeechChannel& channel, Call call) {
    {
      std::lock_guard<std::mutex> lock(channel.mutex);
      if (channel.silenced) return false;
      channel.inCall = true;
      channel.callStart = SpeechChannel::Clock::now();
    }
    call();
    std::lock_guard<std::mutex> lock(channel.mutex);
    channel.inCall = false;
    return !channel.silenced;
  }

  static void Run(SpeechChannel& channel) {
    SPDConnection* connection = nullptr;
    bool failed = false;
    for (;;) {
      std::string text;
      {
        std::unique_lock<std::mutex> lock(channel.mutex);
        channel.wake.wait(lock, [&] { return channel.stop || channel.hasPending; });
        if (channel.stop) break;
        text.swap(channel.pending);
        channel.hasPending = false;
      }
      if (failed) continue;
      if (!connection) {
        char* error = nullptr;
        const bool answered = Timed(channel, [&] {
          connection =
              spd_open2("larkspur", "game", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        });
        if (!connection) {
          if (answered)
            LogMessage("Texts are not read aloud: no speech service (%s)", error ? error : "?");
          free(error);
          failed = true;
          continue;
        }
        free(error);
        if (!answered) break;
      }
      if (!Timed(channel, [&] { spd_cancel(connection); })) break;
      if (!Timed(channel, [&] { spd_say(connection, SPD_TEXT, text.c_str()); })) break;
    }
    if (connection && Timed(channel, [&] { spd_cancel(connection); }))
      Timed(channel, [&] { spd_close(connection); });
    std::lock_guard<std::mutex> lock(channel.mutex);
    channel.done = true;
    channel.finished.notify_all();
  }

  std::shared_ptr<SpeechChannel> channel_;
};
#endif

bool IsSentenceEnd(const std::u16string& text, size_t i) {
  const char16_t c = text[i];
  if (c != u'.' && c != u'!' && c != u'?') return false;
  return i + 1 == text.size() || text[i + 1] == u' ' || text[i + 1] == u'\n';
}

}  // namespace

std::unique_ptr<SpeechOutput> OpenSystemSpeech(const SpeechBounds& bounds) {
#ifdef LARKSPUR_SPEECHD
  return std::make_unique<DispatcherSpeech>(bounds);
#else
  (void)bounds;
  LogMessage("Texts are not read aloud: built without the speech service's library");
  return nullptr;
#endif
}

void SetSpeechOutput(SpeechOutput* output) { speechOutput = output; }
void SetReadAloud(bool on) { readAloud = on; }
bool ReadAloud() { return readAloud; }

std::u16string SpeakableText(const std::u16string& text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t space = std::u16string::npos;
  for (size_t i = limit; i-- > 0;) {
    if (IsSentenceEnd(text, i)) return text.substr(0, i + 1);
    if (space == std::u16string::npos && (text[i] == u' ' || text[i] == u'\n')) space = i;
  }
  return text.substr(0, space != std::u16string::npos ? space : limit);
}

void Speak(const std::u16string& text) {
  if (!readAloud || !speechOutput) return;
  if (text.find_first_not_of(u" \t\n") == std::u16string::npos) return;
  speechOutput->Say(ToUtf8(SpeakableText(text)));
}
