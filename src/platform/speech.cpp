#include "platform/speech.h"

#include <condition_variable>
#include <cstdlib>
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
// speech-dispatcher on a worker thread: connecting and every request may wait on the service,
// never the game. Only the latest text waits to be said; an older one still pending is dropped.
class DispatcherSpeech final : public SpeechOutput {
 public:
  DispatcherSpeech() : worker_([this] { Run(); }) {}
  ~DispatcherSpeech() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  void Say(const std::string& utf8) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_ = utf8;
      hasPending_ = true;
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    SPDConnection* connection = nullptr;
    bool failed = false;
    for (;;) {
      std::string text;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || hasPending_; });
        if (stop_) break;
        text.swap(pending_);
        hasPending_ = false;
      }
      if (failed) continue;
      if (!connection) {
        char* error = nullptr;
        connection = spd_open2("larkspur", "game", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        if (!connection) {
          LogMessage("Texts are not read aloud: no speech service (%s)", error ? error : "?");
          free(error);
          failed = true;
          continue;
        }
      }
      spd_cancel(connection);
      spd_say(connection, SPD_TEXT, text.c_str());
    }
    if (connection) {
      spd_cancel(connection);
      spd_close(connection);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool hasPending_ = false;
  bool stop_ = false;
  std::thread worker_;  // last: it starts once the rest is ready
};
#endif

bool IsSentenceEnd(const std::u16string& text, size_t i) {
  const char16_t c = text[i];
  if (c != u'.' && c != u'!' && c != u'?') return false;
  return i + 1 == text.size() || text[i + 1] == u' ' || text[i + 1] == u'\n';
}

}  // namespace

std::unique_ptr<SpeechOutput> OpenSystemSpeech() {
#ifdef LARKSPUR_SPEECHD
  return std::make_unique<DispatcherSpeech>();
#else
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
