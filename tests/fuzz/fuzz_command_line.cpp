// Command lines and conditions from untrusted bytes.
//
// The input is UTF-16LE text: up to the first NUL unit a command line, after it a condition.
// The line is queued against a small tag store and a "text" archive holding a few scripts
// (one includes itself), the condition is evaluated, and the interpreter then
// runs a bounded number of frames with a fade and a dialogue hook that both finish at once.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/globals.h"
#include "resources/archive.h"
#include "script/event_manager.h"
#include "script/event_table.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"

namespace {

std::vector<uint8_t> TextBytes(const std::u16string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

class QuickFader : public ScreenFader {
 public:
  int FadeMode() const override { return mode; }
  int FadeAlpha() const override { return 128; }
  void StartScreenFade(int direction, CommandListener* target, int, float) override {
    mode = direction;
    if (target) target->CommandDone(u"fade");
  }
  void SetFadeColour(int16_t) override {}
  int mode = 1;
};

class NoDialogue : public DialogueState {
 public:
  bool IsDialogueActive() const override { return false; }
};
NoDialogue noDialogue;

ArchiveSet* archives = nullptr;
QuickFader fader;

void SetUpOnce() {
  if (archives) return;
  const char* base = std::getenv("LARKSPUR_TEST_TMP");
  const std::filesystem::path root =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
      ("fuzz_command_line_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "data");
  WriteArchive((root / "data" / "text.dat").string(),
               {{u"text\\scripts\\intro.txt", TextBytes(u"fade out\ntag seen 1\nscript inner\n")},
                {u"text\\scripts\\inner.txt", TextBytes(u"wait 0.1\nstate where lobby\n")},
                {u"text\\scripts\\loop.txt", TextBytes(u"tag n +1\nscript loop\n")},
                {u"text\\events.txt", TextBytes(u"intro\ta\tb\t\"tag x 1, fade in\"\n")}});
  archives = new ArchiveSet(root.string());
  new TagStore();
  new EventManager();
  SetScreenFader(&fader);
  SetDialogueState(&noDialogue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  std::u16string line;
  std::u16string condition;
  std::u16string* target = &line;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c == 0 && target == &line) {
      target = &condition;
      continue;
    }
    if (c != 0) target->push_back(c);
  }

  tagStore->ClearAll();
  tagStore->SetTag(u"a", 1);
  tagStore->SetTag(u"current_node", 2);
  tagStore->SetState(u"case1_last_location", u"lobby");
  eventManager->ClearQueue();
  eventManager->RunCommandLine(line.c_str(), nullptr);
  eventManager->EvaluateCondition(condition.c_str());
  eventManager->EvaluateCondition(line.c_str());
  EventRow row;
  LookUpEventRow(condition.c_str(), &row);
  for (int frame = 0; frame < 64 && eventManager->IsBusy(); ++frame) eventManager->Update(0.05f);
  eventManager->CommandDone(condition.c_str());
  isRunning = 1;
  return 0;
}
