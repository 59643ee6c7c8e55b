// The dialogue system: starting a dialogue, the frame update, clicks, and the end.
#include "hud/dialogue_system.h"

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/level_view.h"
#include "platform/speech.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/sprite_object.h"
#include "script/event_manager.h"
#include "script/event_table.h"
#include "script/tag_store.h"
#include "ui/boxes/box.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"

namespace {

// Kept beside dialogueSystem because the "dialogue" command needs StartDialogue, which the
// DialogueControl interface does not have.
DialogueSystem* theDialogue = nullptr;

constexpr char16_t kBarPath[] = u"scenes\\sidebar\\dialoguebar.png";
constexpr char16_t kSkipOverPath[] = u"scenes\\sidebar\\skip_over.jpg";
constexpr char16_t kEventTablePath[] = u"text\\events.txt";
constexpr char16_t kWaitForTalk[] = u"waitfortalk";

// A command line counts only when longer than one character (one is a table placeholder).
bool HasCommands(const char16_t* line) { return WideLength(line) > 1; }

void RunLine(const char16_t* line) {
  if (eventManager && HasCommands(line)) eventManager->RunCommandLine(line, nullptr);
}

// The picture is returned even when its file could not be read, so callers always get an object.
std::unique_ptr<SpriteObject> LoadPicture(const char16_t* path) {
  auto picture = std::make_unique<SpriteObject>();
  if (!picture->Create(path))
    LogMessage("Dialogue: the picture %s is missing", ToUtf8(path).c_str());
  return picture;
}

// The right and bottom edges are outside: a rectangle from 904 to 1010 takes x up to 1009.
bool Inside(const TextRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

DialogueSystem::DialogueSystem() {
  dialogueSystem = this;
  theDialogue = this;
}

DialogueSystem::~DialogueSystem() {
  // Each pointer is cleared only while it still names this object, so deleting an older instance
  // leaves a newer one registered.
  if (dialogueSystem == this) dialogueSystem = nullptr;
  if (theDialogue == this) theDialogue = nullptr;
}

DialogueSystem* TheDialogueSystem() { return theDialogue; }

void DialogueSystem::LoadPictures() {
  if (picturesLoaded) return;
  // Set before the reading, so a missing picture is not tried and logged again in each frame.
  picturesLoaded = true;
  bar = LoadPicture(kBarPath);
  skipOver = LoadPicture(kSkipOverPath);
}

float DialogueSystem::BarHeight() const {
  return bar ? static_cast<float>(bar->imageHeight) : 0.0f;
}

// The pointer leads into `lines` and is good only until that vector changes.
const DialogueLine* DialogueSystem::CurrentLine() const {
  if (currentLine < 0 || currentLine >= static_cast<int>(lines.size())) return nullptr;
  return &lines[static_cast<size_t>(currentLine)];
}

// The length counts the name in front as well, as `revealed` does.
int DialogueSystem::CurrentLength() const {
  const DialogueLine* line = CurrentLine();
  return line ? static_cast<int>(WideLength(line->text)) : 0;
}

// The cache owns the picture. It holds pointers, so a picture stays at its address when the vector
// grows, and the portraits may keep what they are given.
SpriteObject* DialogueSystem::GetPortrait(const char16_t* key) {
  char16_t path[256];
  FormatString(path, u"scenes\\characters\\%s.png", key ? key : u"");
  for (const auto& portrait : portraitCache)
    if (EqualsNoCase(portrait->name, path)) return portrait.get();
  portraitCache.push_back(LoadPicture(path));
  return portraitCache.back().get();
}

// Clears what the last dialogue left, reads the lines and commands, then sets the bar one height
// down for Update to raise. The id must be copied before ReadLines and ReadCommands, as both look
// it up in dialogueId.
void DialogueSystem::StartDialogue(const char16_t* id) {
  if (active)
    LogMessage("Dialogue %s starts while %s runs: the running one is dropped without its commands",
               ToUtf8(id).c_str(), ToUtf8(dialogueId).c_str());
  lines.clear();
  currentLine = -1;
  wrappedLine = -1;
  portraits.Reset();
  CopyWide(dialogueId, kDialogueIdCapacity, id ? id : u"");
  LoadPictures();  // the slide starts one bar height down

  ReadLines();
  ReadCommands();

  // Set even when no line was found: the bar then comes up empty and the skip button closes it.
  active = true;
  slideState = BarSlide::kSlidingIn;
  lineIndex = 0;
  revealTimer = 0.0f;
  skipHover = false;
  slideOffset = BarHeight();
  if (currentLevelView) currentLevelView->SlideToolbarOut(false);

  waitingForStart = false;
  if (HasCommands(startCommands) && eventManager) {
    eventManager->RunCommandLineBefore(startCommands, kWaitForTalk, nullptr);
    waitingForStart = true;
  }
  RecordLocation();
}

void DialogueSystem::ReadLines() {
  TextTable table(kDialogueTablePath, kDialogueTableRules);
  if (!table.IsOpen()) {
    LogMessage("Dialogue %s: text\\dialogue.txt is missing; the bar shows no line",
               ToUtf8(dialogueId).c_str());
    return;
  }
  const std::vector<DialogueEntry> block = ReadDialogueBlock(table, dialogueId);
  if (block.empty())
    LogMessage("Dialogue %s has no lines in text\\dialogue.txt", ToUtf8(dialogueId).c_str());
  bool reportedName = false;
  for (const DialogueEntry& entry : block) {
    char16_t name[512] = {};
    const bool named =
        interfaceManager && interfaceManager->GetInterfaceText(entry.speakerKey, name);
    // Nothing else fills the name when there is no interface manager, so the line shows the
    // not-found text as its speaker.
    if (!interfaceManager) CopyWide(name, 512, kInterfaceTextNotFound);
    if (!named && !reportedName) {
      LogMessage("Dialogue %s: the speaker %s has no interface string", ToUtf8(dialogueId).c_str(),
                 ToUtf8(entry.speakerKey).c_str());
      reportedName = true;
    }
    lines.push_back(MakeDialogueLine(entry, name));
  }
  if (lines.empty()) return;
  // Waits until all lines are stored, because ShowLine reads its line by index.
  ShowLine(0);
  portraits.Begin(lines[0].speakerKey, GetPortrait(lines[0].speakerKey));
}

void DialogueSystem::ReadCommands() {
  EventRow row;
  // A dialogue without a row is not reported as long as the table itself exists.
  if (!LookUpEventRow(dialogueId, &row) && !ArchiveFileExists(kEventTablePath))
    LogMessage("Dialogue %s: text\\events.txt is missing; no command line runs",
               ToUtf8(dialogueId).c_str());
  CopyWide(startCommands, 256, row.startCommands);
  CopyWide(lastLineCommands, 256, row.lastLineCommands);
  CopyWide(endCommands, 256, row.endCommands);
}

void DialogueSystem::RecordLocation() const {
  if (!tagStore) return;
  int caseNumber = tagStore->GetTag(u"current_case");
  // A tag value of -1 counts as case 1, so the state is then "last_location1".
  if (caseNumber == -1) caseNumber = 1;
  char16_t place[256] = {};
  if (currentScene) {
    FileNameOf(place, currentScene->name);
    const size_t length = WideLength(place);
    // Drops the last four units, the length of an extension such as ".txt": a name of 10 units
    // keeps 6. A name shorter than four units becomes empty.
    place[length >= 4 ? length - 4 : 0] = 0;
  }
  char16_t state[64];
  FormatString(state, u"last_location%d", caseNumber);
  tagStore->SetState(state, place);
}

void DialogueSystem::ShowLine(int index) {
  currentLine = static_cast<int16_t>(index);
  // The name and the first spoken character show at once: "Anna: " has 6 units, so revealed starts
  // at 7. With an empty spoken text it is one more than the length, which both Update and
  // MouseDown take as fully typed.
  revealed = static_cast<int16_t>(WideLength(lines[static_cast<size_t>(index)].prefix) + 1);
  revealTimer = 0.0f;
  Speak(lines[static_cast<size_t>(index)].text);  // the speaker's name, then the line
}

// Without an event manager, or with an idle one, there is nothing to wait for.
bool DialogueSystem::StartCommandsDone() const {
  if (!eventManager || !eventManager->IsBusy()) return true;
  const CommandRecord* running = eventManager->Current();
  return eventManager->IsRunning() && running && EqualsNoCase(running->keyword, kWaitForTalk);
}

// Runs one stage at a time: waiting for the start commands, sliding in, then typing, and at last
// sliding out. The first two return early, so no text types and no portrait fades before the bar
// is up.
void DialogueSystem::Update(float dt) {
  if (!active || BoxUp()) return;
  if (waitingForStart) {
    if (StartCommandsDone()) waitingForStart = false;
    // The frame that ends the wait returns too; the slide begins with the next one.
    return;
  }
  if (slideState == BarSlide::kSlidingIn) {
    if (currentLevelView) {
      const ToolbarSlide& toolbar = currentLevelView->Toolbar();
      // Holds the bar down while the toolbar is still on its way out. A toolbar that is not
      // sliding out does not delay it.
      if (toolbar.toolbarState == ToolbarState::kSlidingOut &&
          toolbar.toolbarOffset < kToolbarHidden)
        return;
    }
    // At 500 pixels a second a bar 200 high needs 0.4 seconds.
    slideOffset -= kBarSlidePerSecond * dt;
    if (slideOffset <= 0.0f) {
      slideOffset = 0.0f;
      slideState = BarSlide::kStill;
    }
    return;
  }
  if (slideState == BarSlide::kSlidingOut) {
    slideOffset += kBarSlidePerSecond * dt;
    if (slideOffset >= kBarSlideOutDistance) {
      // The slide is put back to rest before EndDialogue, which runs the end commands.
      slideOffset = 0.0f;
      slideState = BarSlide::kStill;
      EndDialogue();
      return;
    }
  }
  // Reached while the bar is still and while it slides out, so the portraits can finish fading on
  // the way down.
  portraits.Update(dt);
  if (CurrentLine() && revealed < CurrentLength()) {
    revealTimer += dt;
    if (revealTimer >= kRevealStepSeconds) {
      // Time left over is dropped, so a slow frame of 0.1 seconds adds one character, not four.
      revealTimer = 0.0f;
      ++revealed;
    }
  }
  // While the bar slides out skipHover keeps its last value, and a lit skip button goes down with
  // the bar. The sound plays only when the mouse enters the button, not while it rests there.
  if (slideState == BarSlide::kStill) {
    const bool over = Inside(skipRect, static_cast<int>(mouseX), static_cast<int>(mouseY));
    if (over != skipHover) {
      skipHover = over;
      if (over) PlayHoverSound();
    }
  }
}

void DialogueSystem::MouseDown(int x, int y) {
  // Clicks count only while the bar is at rest, so a second click cannot restart a slide out that
  // has begun.
  if (!active || waitingForStart || slideState != BarSlide::kStill) return;
  if (eventManager && eventManager->IsInputBlocked()) return;
  // Tested before the current line, so a dialogue without lines can still be closed.
  if (Inside(skipRect, x, y)) {
    PlayClickSound();
    CloseDialogue();
    return;
  }
  if (!CurrentLine()) return;
  if (revealed < CurrentLength())
    revealed = static_cast<int16_t>(CurrentLength());
  else
    NextLine();
}

// Called only once the current line is fully typed. After the last line lineIndex equals the
// number of lines, and the last-line commands are run here rather than in CloseDialogue, which the
// skip button calls directly.
void DialogueSystem::NextLine() {
  ++lineIndex;
  if (lineIndex < static_cast<int>(lines.size())) {
    ShowLine(lineIndex);
    portraits.NextSpeaker(lines[static_cast<size_t>(lineIndex)].speakerKey,
                          [this](const char16_t* key) { return GetPortrait(key); });
    return;
  }
  RunLine(lastLineCommands);
  CloseDialogue();
}

// Only starts the way down; Update calls EndDialogue once the bar has moved 256 pixels, after
// about half a second. The offset grows from 0 here, while the slide in shrinks it from the bar's
// height.
void DialogueSystem::CloseDialogue() {
  portraits.FadeOutActive();
  slideState = BarSlide::kSlidingOut;
  slideOffset = 0.0f;
}

// Runs after the slide out, with the dialogue already marked inactive before the end commands are
// handed over. dialogueId is left as it is, because the tag is named after it.
void DialogueSystem::EndDialogue() {
  active = false;
  currentLine = -1;
  lines.clear();
  RunLine(endCommands);
  if (tagStore) tagStore->SetTag(dialogueId, 0);
  // The toolbar returns only in a level that has a sidebar and is not done yet.
  if (currentLevelView && currentLevelView->HasSidebar() && currentLevelView->IsLevelDone() == 0)
    currentLevelView->SlideToolbarIn();
}

// Ends without a slide and does not call the toolbar back. Portraits and the wrapped rows are left
// alone; StartDialogue resets the portraits and marks the rows as out of date.
void DialogueSystem::StopDialogue() {
  active = false;
  currentLine = -1;
  lines.clear();
  waitingForStart = false;
  slideState = BarSlide::kStill;
  slideOffset = 0.0f;
}

void DialogueSystem::ReleaseDeviceObjects() {
  // Both pictures are null until the first dialogue has started.
  if (bar) bar->ReleaseDeviceObjects();
  if (skipOver) skipOver->ReleaseDeviceObjects();
  for (const auto& portrait : portraitCache) portrait->ReleaseDeviceObjects();
}

void DialogueSystem::RestoreDeviceObjects() {
  if (bar) bar->RestoreDeviceObjects();
  if (skipOver) skipOver->RestoreDeviceObjects();
  for (const auto& portrait : portraitCache) portrait->RestoreDeviceObjects();
}

namespace {

CommandResult DialogueCommand(EventManager&, const CommandRecord& command) {
  // Without a dialogue system the command still counts as done, so the queue goes on.
  if (DialogueSystem* dialogue = TheDialogueSystem()) dialogue->StartDialogue(command.param1);
  return CommandResult::kDone;
}

}  // namespace

void BindDialogueCommands() { BindCommand(u"dialogue", &DialogueCommand); }
