// Speech: the game's texts read aloud, for players who cannot read them well.
//
// The game calls Speak with what is to be heard (a dialogue line, a box's text, the name of the
// control the cursor snapped to); while reading aloud is off (the options box's "Read texts
// aloud", saved in settings.ini) or no output is set, nothing happens. A new text cuts off the
// one being spoken, as the player has moved on. Texts longer than kSpeechLimit units are cut
// at the last sentence end before it.
//
// The outputs:
//   - OpenSystemSpeech: the system's speech service (speech-dispatcher), when the game was
//     built with its library. It connects on its own thread at the first text and speaks there,
//     so no frame ever waits for it; without a running service it logs one line and stays
//     silent. Every call to the service (connect, speak, cancel, close) is bounded: one that
//     has not returned within SpeechBounds::callSeconds makes the output give up on the
//     service (one log line) and stay silent until the game is started again. Closing the
//     output waits at most SpeechBounds::shutdownSeconds for its thread and then leaves the
//     thread behind, so a service that never answers cannot hold the game open.
//   - RecordedSpeech: keeps every text it is given (tests).
#pragma once

#include <memory>
#include <string>
#include <vector>

constexpr size_t kSpeechLimit = 1500;

class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;
  // Starts saying `utf8`, cutting off what was being said. Never waits.
  virtual void Say(const std::string& utf8) = 0;
  // True once the output has given up on a service that does not answer.
  virtual bool Silenced() { return false; }
};

struct SpeechBounds {
  double callSeconds = 3.0;       // longest wait for one call to the service
  double shutdownSeconds = 0.25;  // longest wait for the speech thread at the end
};

class RecordedSpeech final : public SpeechOutput {
 public:
  void Say(const std::string& utf8) override { said.push_back(utf8); }
  std::vector<std::string> said;
};

// The system's speech service; null when the game was built without it (logged). The service's
// address is the library's own choice (its SPEECHD_ADDRESS variable, else its default).
std::unique_ptr<SpeechOutput> OpenSystemSpeech(const SpeechBounds& bounds = {});

// The output Speak uses (not owned; null: nothing is spoken), and whether reading aloud is on.
void SetSpeechOutput(SpeechOutput* output);
void SetReadAloud(bool on);
bool ReadAloud();
// Says `text` (cut by SpeakableText) when reading aloud is on and an output is set; blank
// texts are skipped.
void Speak(const std::u16string& text);
// `text` when it has at most `limit` units; else cut after the last sentence end ('.', '!' or
// '?' before a space or a line break) within the limit, else at the last space, else at the limit.
std::u16string SpeakableText(const std::u16string& text, size_t limit = kSpeechLimit);
