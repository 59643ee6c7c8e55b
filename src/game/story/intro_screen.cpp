// The intro screen: reading the lines, typing them out, and drawing them with the typed part
// of the current line clipped by a viewport per row.
#include "game/story/intro_screen.h"

#include <algorithm>

#include "audio/sound_system.h"
#include "base/utf.h"
#include "platform/device.h"
#include "platform/renderer.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "script/event_manager.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/word_wrap.h"

namespace {

// Used both for measuring the band and for placing the lines, so the two stay in step.
constexpr int kLineGap = 20;
constexpr int kTextColour = 0;
constexpr int kBackingAlpha = 150;
constexpr int kBackingMargin = 14;

// A dark translucent band behind the whole block of lines (typed or not, so it does not grow
// as they type): whatever the scene moves behind the text (snow) stays under it.
void DrawTextBacking(FontList& fonts, const std::vector<TextRow>& lines, const TextRect& area) {
  int widest = 0, height = 0;
  for (const TextRow& line : lines) {
    int width = 0, lineHeight = 0;
    MeasureWrapped(fonts, kIntroFont, area, line.text, &width, &lineHeight, 0);
    widest = std::max(widest, width);
    // Every line adds a gap, and the band takes the last one off again: three lines of 40 give
    // 180, less 20 is 160, plus a margin at each end.
    height += lineHeight + kLineGap;
  }
  // With no lines, or only empty ones, there is nothing to back.
  if (widest == 0) return;
  const TextRect band{area.left - kBackingMargin, area.top - kBackingMargin,
                      area.left + widest + kBackingMargin,
                      area.top + height - kLineGap + kBackingMargin};
  DrawOverlay(kBackingAlpha, &band, false);
}

bool TypingSoundPlays() { return soundSystem && soundSystem->IsSoundPlaying(u"typing"); }

void StopTypingSound() {
  if (TypingSoundPlays()) soundSystem->StopSoundFile(u"typing");
}

void PlayTypingSound(int loop) {
  if (soundSystem) soundSystem->PlaySoundFile(u"sounds\\typing.wav", loop, nullptr);
}

AtlasFont* IntroFont() {
  return interfaceManager ? interfaceManager->fontList.Font(kIntroFont) : nullptr;
}

int TextWidth(const AtlasFont& font, const char16_t* text) {
  int width = 0, height = 0;
  font.MeasureText(text, &width, &height);
  return width;
}

}  // namespace

IntroScreen::IntroScreen() = default;

// Without this a typing sound still playing could outlast the screen.
IntroScreen::~IntroScreen() { StopTypingSound(); }

// Keeps the rows whose first field matches `key` and that have a second field, in table order. If
// none match, `currentLine` stays -1: Update and clicks then do nothing and Draw shows only the
// "continue" text.
void IntroScreen::LoadLines(const char16_t* key) {
  lines.clear();
  TextTable table(kAbstractTablePath, kAbstractTableRules);
  while (table.NextRow()) {
    if (!table.FieldIs(0, key) || !table.Field(1)) continue;
    TextRow row;
    table.UnquoteField(1, row.text);
    lines.push_back(row);
  }
  // `lineIndex` may run one past the last line, while `currentLine` stays on the last one started
  // so that it remains drawn.
  lineIndex = 0;
  currentLine = -1;
  if (!lines.empty()) StartLine(0);
}

const TextRow* IntroScreen::CurrentLine() const {
  if (currentLine < 0 || currentLine >= static_cast<int>(lines.size())) return nullptr;
  return &lines[static_cast<size_t>(currentLine)];
}

int IntroScreen::CurrentLength() const {
  const TextRow* line = CurrentLine();
  return line ? static_cast<int>(WideLength(line->text)) : 0;
}

void IntroScreen::StartLine(int index) {
  currentLine = static_cast<int16_t>(index);
  // Starts at one, so the first character shows without waiting a typing step.
  revealed = 1;
  revealTimer = 0.0f;
  PlayTypingSound(1);
}

// With three lines, moving on from the last takes `lineIndex` from 2 to 3 and starts nothing. Only
// a click then runs the scene's skip command; the timed call leaves the finished text standing
// until the player acts.
void IntroScreen::NextLine(bool byClick) {
  const int count = static_cast<int>(lines.size());
  if (lineIndex < count) ++lineIndex;
  if (lineIndex < count) {
    StartLine(lineIndex);
    return;
  }
  if (!byClick || !currentScene || !eventManager) return;
  char16_t skip[512];
  GetSkipCommand(*currentScene, skip);
  if (skip[0] != 0) eventManager->RunCommandLine(skip, nullptr);
}

void IntroScreen::Update(float dt) {
  // While a box is up the timer and the revealed count stand still, so typing continues from the
  // same character afterwards.
  if (BoxUp()) {
    StopTypingSound();
    return;
  }
  if (!CurrentLine()) return;
  revealTimer += dt;
  const int length = CurrentLength();
  if (revealed < length) {
    // At most one character appears per update and the surplus time is dropped, so a slow frame
    // delays the typing but never skips letters.
    if (revealTimer < kTypingStepSeconds) return;
    revealTimer = 0.0f;
    ++revealed;
    // The sound ends with the last character. Before that it is started again whenever it has gone
    // quiet, for example after a box stopped it.
    if (revealed >= length)
      StopTypingSound();
    else if (!TypingSoundPlays())
      PlayTypingSound(0);
    return;
  }
  // The timer was zeroed when the last typed character appeared, so this measures the pause after
  // the finished line.
  if (revealTimer >= kLinePauseSeconds) {
    revealTimer = 0.0f;
    NextLine(false);
  }
}

void IntroScreen::OnMouseDown(int x, int y) {
  Screen::OnMouseDown(x, y);
  // Clicks are ignored while a command line runs, which also keeps the skip command from being
  // sent again on top of itself.
  if (eventManager && eventManager->IsBusy()) return;
  if (!CurrentLine()) return;
  // The first click completes a line that is still typing; the next one moves on.
  if (revealed < CurrentLength()) {
    revealed = static_cast<int16_t>(CurrentLength());
    StopTypingSound();
  } else {
    NextLine(true);
  }
}

void IntroScreen::Draw() {
  Screen::Draw();
  if (!interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  char16_t text[512];
  interfaceManager->GetInterfaceText(u"continue", text);
  int width = 0, height = 0;
  MeasureText(fonts, kIntroFont, text, &width, &height);
  // Subtracting the measured size puts the text against the bottom right corner of the text area.
  DrawStyledText(fonts, kIntroFont, static_cast<float>(textRect.right - width),
                 static_cast<float>(textRect.bottom - height), kTextColour, text, 255);

  if (!CurrentLine()) return;
  DrawTextBacking(fonts, lines, textRect);
  int top = textRect.top;
  // Finished lines are drawn whole, each measured as wrapped, so `top` ends up where the current
  // line begins.
  for (int i = 0; i < currentLine; ++i) {
    const TextRect rect{textRect.left, top, textRect.right, textRect.bottom};
    DrawTextInRect(fonts, kIntroFont, rect, kTextColour, lines[static_cast<size_t>(i)].text, 255,
                   0);
    int lineWidth = 0, lineHeight = 0;
    MeasureWrapped(fonts, kIntroFont, rect, lines[static_cast<size_t>(i)].text, &lineWidth,
                   &lineHeight, 0);
    top += lineHeight + kLineGap;
  }
  DrawTypedLine(*CurrentLine(), top);
}

// `revealed` counts characters of the whole line, while each wrapped row holds start and end
// offsets into it. With rows 0 to 30 and 31 to 60 and 42 revealed, the first shows 30 characters,
// the second 11, and a row starting at 61 ends the loop.
void IntroScreen::DrawTypedLine(const TextRow& line, int top) {
  AtlasFont* font = IntroFont();
  if (!font || !device) return;
  FontList& fonts = interfaceManager->fontList;
  const int rowHeight = font->LineHeight();
  char16_t part[1024];
  int y = top;
  for (const WrappedLine& row :
       WrapText(line.text, textRect.right - textRect.left, WidthIn(*font))) {
    const int visible = std::min(static_cast<int>(revealed) - row.start, row.end - row.start);
    if (visible <= 0) break;
    // The visible part is copied and terminated only to measure its width in pixels, which becomes
    // the width of the clip.
    std::copy(line.text + row.start, line.text + row.start + visible, part);
    part[visible] = 0;
    const int visibleWidth = TextWidth(*font, part);
    // Keeps the viewport above the bottom edge at 768: a 20 pixel row at y 760 gets a height of 8,
    // and one at 768 or lower gets 0.
    const float clipHeight = static_cast<float>(std::min(rowHeight, std::max(0, 768 - y)));
    device->SetViewport(RectF{static_cast<float>(textRect.left), static_cast<float>(y),
                              static_cast<float>(visibleWidth), clipHeight});
    // The full row is drawn and the viewport hides the rest, so letters keep their places while
    // more are revealed.
    std::copy(line.text + row.start, line.text + row.end, part);
    part[row.end - row.start] = 0;
    DrawStyledText(fonts, kIntroFont, static_cast<float>(textRect.left), static_cast<float>(y),
                   kTextColour, part, 255);
    // Must be reset for each row, or later drawing would stay clipped to this one.
    device->ResetViewport();
    y += rowHeight;
  }
}

void MakeIntroScreen(const ScreenWords& words) {
  auto* screen = new IntroScreen();
  screen->LoadLines(words.word[1]);
}
