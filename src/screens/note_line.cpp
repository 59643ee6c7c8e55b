// The short note above the toolbar and its command.
#include "screens/note_line.h"

#include <algorithm>
#include <memory>

#include "base/log.h"
#include "base/utf.h"
#include "screens/screen.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "ui/interface_manager.h"

namespace {

constexpr int kNoteFont = 0;
constexpr int kNoteColour = 1;
constexpr int kBandAlpha = 170;

CommandResult NoteCommand(EventManager&, const CommandRecord& command) {
  if (!currentScreen || !interfaceManager) return CommandResult::kDone;
  char16_t text[512];
  if (!interfaceManager->GetInterfaceText(command.param1, text) || text[0] == 0) {
    LogMessage("note: no interface string \"%s\"", ToUtf8(command.param1).c_str());
    return CommandResult::kDone;
  }
  // Older notes are only marked as stopped, which leaves the effects list unchanged during the
  // walk. They draw nothing from then on and CurrentNote passes over them.
  for (const auto& effect : currentScreen->effects)
    if (auto* note = dynamic_cast<NoteLine*>(effect.get())) note->StopEffect();
  currentScreen->AddEffect(std::make_unique<NoteLine>(text));
  return CommandResult::kDone;
}

}  // namespace

int NoteLine::Alpha() const {
  const float left = kNoteSeconds - age_;
  if (stopped_ || left <= 0.0f) return 0;
  // At age 3.25 s, 0.25 s is left, giving 255 x 0.25 / 0.5 = 127.
  return left >= kFadeSeconds ? 255 : static_cast<int>(255.0f * left / kFadeSeconds);
}

void NoteLine::Draw() {
  const int alpha = Alpha();
  if (alpha == 0 || !interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  int width = 0, height = 0;
  MeasureText(fonts, kNoteFont, text_.c_str(), &width, &height);
  const int middle = (kBand.left + kBand.right) / 2;
  // Adds 16 pixels on each side of the text, but never goes beyond kBand: a 200 pixel text gives a
  // half width of 116 around x 512, and the limit is 400.
  const int half = std::min(width / 2 + 16, (kBand.right - kBand.left) / 2);
  const TextRect band = {middle - half, kBand.top, middle + half, kBand.bottom};
  // The band fades along with the text: at alpha 127 its own 170 drops to 84.
  DrawOverlay(kBandAlpha * alpha / 255, &band, false);
  DrawTextInRect(fonts, kNoteFont, band, kNoteColour, text_.c_str(), alpha,
                 kTextCentre | kTextMiddle);
}

const NoteLine* CurrentNote() {
  if (!currentScreen) return nullptr;
  // A stopped note can still be in the list beside its replacement, so the first unfinished one is
  // the answer.
  for (const auto& effect : currentScreen->effects)
    if (const auto* note = dynamic_cast<const NoteLine*>(effect.get()))
      if (!note->IsFinished()) return note;
  return nullptr;
}

void BindNoteCommand() { BindCommand(u"note", &NoteCommand); }
