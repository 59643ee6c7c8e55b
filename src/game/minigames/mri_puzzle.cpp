/*
 * Runs a timed quiz: a click starts it, an organ blinks until an "insert" action answers or the
 * time runs out, and after a short pause comes the next organ or the end. OnAction brings in the
 * answers and Update runs the timer; they share `phase`, `timer` and `currentOrgan`. Answers are
 * counted at once, but AfterRight and AfterWrong compare the counts with the targets only when the
 * pause is over. Start must come before play, since it loads the answer table, the pictures and
 * the list of missing sounds.
 */
#include "game/minigames/mri_puzzle.h"

#include <cstdio>
#include <string>

#include "audio/sound_system.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/sidebar_control.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"
#include "screens/manager_calls.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/text/text_draw.h"

namespace {

// The sounds the puzzle plays, by the index MriPuzzle::Play takes; "lose" is played by the lose
// line and only checked.
enum Sound { kSoundOrgan, kSoundRight, kSoundWrong, kSoundWon, kSoundCount };
// The order must match the Sound enum, whose values index this table and `soundMissing`.
constexpr const char16_t* kSoundPaths[] = {u"sounds\\mri.wav", u"sounds\\pump_short.wav",
                                           u"sounds\\miss.wav", u"sounds\\level.wav"};
constexpr const char16_t* kLoseSound = u"sounds\\lose.wav";

// The status panel: labels at x 34 in colour 7, values after them in colour 8, font 1.
constexpr const char16_t* kStatusLabels[] = {u"mristatus", u"mriright", u"mriwrong", u"mriorgan",
                                             u"mritime"};
constexpr int kStatusX = 34;
constexpr int kStatusTop = 10;
// The five rows stand at y 10, 35, 60, 85 and 110.
constexpr int kStatusStep = 25;
constexpr int kStatusFont = 1;
constexpr int kLabelColour = 7;
constexpr int kValueColour = 8;

// The intro line, under the toolbar's top edge.
constexpr TextRect kIntroRect{225, 657, 875, 671};
constexpr int kIntroFont = 5;
constexpr int kIntroColour = 1;

// Appends ", " and `part` to `list` (no separator before the first).
void AddToList(std::string& list, const std::string& part) {
  if (!list.empty()) list += ", ";
  list += part;
}

}  // namespace

MriPuzzle::MriPuzzle() : MiniGame(kScreenMri) {}

void MriPuzzle::Start(const char16_t* variantName) {
  const char16_t* given = variantName ? variantName : u"";
  if (WideLength(given) > 31)
    LogMessage("MRI puzzle name '%s' is longer than 31 characters and was cut",
               ToUtf8(given).c_str());
  CopyWide(puzzleName, 32, given);
  CopyWide(name, 32, puzzleName);
  bool known = false;
  // The rules must be set before FindPictures, which builds the vein names from the variant number
  // in them.
  rules = FindMriVariant(puzzleName, &known);
  rightCount = 0;
  wrongCount = 0;
  FindPictures();
  ReportMissingPieces(known);
  // Neither the clock nor the hints run here; their statistics are not saved.
  clock.clockSeconds = kDefaultLevelSeconds;
  hints = HintMeter{};
}

// Organ pictures are shared by the variants, vein pictures are not: organ 2 in variant 3 uses
// "organ2.png" and "vein2_3.png". What is not found is stored as null, and the round is played
// without that picture.
void MriPuzzle::FindPictures() {
  for (int i = 0; i < kMriOrganCount; ++i) {
    char16_t pattern[32];
    FormatString(pattern, u"organ%d.png", i);
    organs[i] = currentScene ? currentScene->FindObject(pattern, 1, 0) : nullptr;
    FormatString(pattern, u"vein%d_%d.png", i, rules.variant);
    veins[i] = currentScene ? currentScene->FindObject(pattern, 1, 0) : nullptr;
  }
}

void MriPuzzle::ReportMissingPieces(bool knownVariant) {
  std::string organList, veinList, placeList, soundList;
  std::array<bool, kMriOrganCount> placeOffered{};
  // Spots are numbered from 1 and the first null ends the search. Without a scene the loop does
  // not start, so every answer place is reported as missing.
  for (int n = 1; currentScene; ++n) {
    SceneObject* spot = currentScene->FindObjectOfType(n, kTypeSPOT);
    if (!spot) break;
    // A negative result means the spot's command is no answer. Any other is used as an index, so
    // it has to be below kMriOrganCount.
    const int place = AnswerPlaceOfCommand(spot->clickCommand);
    if (place >= 0) placeOffered[place] = true;
  }
  for (int i = 0; i < kMriOrganCount; ++i) {
    if (!organs[i]) AddToList(organList, std::to_string(i));
    // Not listed for an unknown name, because the vein names depend on the variant's number and
    // the missing variant is reported anyway.
    if (!veins[i] && knownVariant) AddToList(veinList, std::to_string(i));
    if (!placeOffered[i]) AddToList(placeList, std::to_string(i));
  }
  for (int s = 0; s < kSoundCount; ++s) {
    // Remembered so that Play can skip a missing sound without asking the archive each time.
    soundMissing[s] = !ArchiveFileExists(kSoundPaths[s]);
    if (soundMissing[s]) AddToList(soundList, ToUtf8(kSoundPaths[s]));
  }
  if (!ArchiveFileExists(kLoseSound)) AddToList(soundList, ToUtf8(kLoseSound));

  // Each part brings its own "; ", so the parts join straight onto the name, as in "MRI puzzle
  // 'x'; no organ pictures 0, 4".
  std::string missing;
  if (!knownVariant) missing += "; not a variant: no answer table, every answer is wrong";
  if (!organList.empty()) missing += "; no organ pictures " + organList;
  if (!veinList.empty()) missing += "; no vein pictures " + veinList;
  if (!placeList.empty()) missing += "; no answer places " + placeList;
  if (!soundList.empty()) missing += "; no sounds " + soundList;
  if (!missing.empty())
    LogMessage("MRI puzzle '%s'%s", ToUtf8(puzzleName).c_str(), missing.c_str());
}

void MriPuzzle::OnMouseDown(int x, int y) {
  Screen::OnMouseDown(x, y);
  // Only the waiting phase reacts to a click. After a loss the phase is kLost, so a new game
  // cannot start before the "reset" action has arrived.
  if (!done && phase == MriPhase::kWaiting) NextOrgan();
}

void MriPuzzle::NextOrgan() {
  timer = rules.roundTime;
  phase = MriPhase::kAsking;
  currentOrgan = DrawNextOrgan(currentOrgan);
  Play(kSoundOrgan);
}

void MriPuzzle::OnAction(const char16_t* action, const char16_t* word2, const char16_t*) {
  if (EqualsNoCase(action, u"insert"))
    Insert(word2);
  else if (EqualsNoCase(action, u"reset"))
    Reset();
  else if (EqualsNoCase(action, u"skip"))
    Skip();
}

// Answers count only while an organ is being asked. A second click during the pause is ignored and
// cannot be counted twice.
void MriPuzzle::Insert(const char16_t* word) {
  if (phase != MriPhase::kAsking) return;
  const int place = AnswerPlace(word);
  // The sign test comes first because it guards the table index. If slotOrgan[2] is 5, place 2 is
  // right only while organ 5 is asked; an unreadable place counts as a wrong answer.
  if (place >= 0 && rules.slotOrgan[place] == currentOrgan)
    RightAnswer();
  else
    WrongAnswer();
}

// Only counts and starts the pause. The target is checked in AfterRight, so the vein is shown for
// the last right answer too.
void MriPuzzle::RightAnswer() {
  Play(kSoundRight);
  ++rightCount;
  phase = MriPhase::kRightPause;
  timer = kPauseSeconds;
}

// Also reached from Update when the time runs out, so a timeout costs as much as a wrong place.
void MriPuzzle::WrongAnswer() {
  Play(kSoundWrong);
  ++wrongCount;
  phase = MriPhase::kWrongPause;
  timer = kPauseSeconds;
}

void MriPuzzle::AfterWrong() {
  if (currentScene) currentScene->RefreshObjects();
  // Equality is enough, because the count grows by one per wrong answer and is checked after each
  // one before the next organ is asked.
  if (wrongCount == rules.wrongLimit) {
    phase = MriPhase::kLost;
    char16_t line[128];
    // The game stays lost until the last command of this line returns through OnAction as "reset",
    // which clears the counts. Variant 2 plays the dialogue "case2_mri_wrong".
    FormatString(line, u"sounda lose, dialogue case%d_mri_wrong, wait 2.5, action reset",
                 static_cast<int>(rules.variant));
    RunLine(line);
    return;
  }
  NextOrgan();
}

void MriPuzzle::AfterRight() {
  if (currentScene) currentScene->RefreshObjects();
  if (rightCount == rules.rightTarget) {
    phase = MriPhase::kWaiting;
    // Set before the event runs; from here on Update and OnMouseDown no longer move the puzzle.
    done = true;
    RunPuzzleEvent();
    Play(kSoundWon);
    return;
  }
  NextOrgan();
}

void MriPuzzle::Reset() {
  // A blinking organ is put back as the scene defines it rather than frozen half-way.
  if (currentOrgan != kNoOrgan && currentScene) currentScene->RefreshObjects();
  // The timer keeps its old value, which does no harm: ShownTime gives 0 outside kAsking and
  // NextOrgan sets it again.
  phase = MriPhase::kWaiting;
  rightCount = 0;
  wrongCount = 0;
  currentOrgan = kNoOrgan;
}

// The counts and the current organ stay as they are, so the status panel still shows them; `done`
// alone stops the play.
void MriPuzzle::Skip() {
  if (currentOrgan != kNoOrgan && currentScene) currentScene->RefreshObjects();
  phase = MriPhase::kWaiting;
  done = true;
  RunPuzzleEvent();
}

void MriPuzzle::RunPuzzleEvent() {
  char16_t line[512];
  LookUpEvent(line, puzzleName);
  if (line[0] != 0) RunLine(line);
}

void MriPuzzle::ShowCurrentOrgan(bool shown) {
  if (currentOrgan == kNoOrgan) return;
  SceneObject* organ = organs[currentOrgan];
  if (!organ) return;
  if (shown)
    organ->Show();
  else
    organ->Hide();
}

void MriPuzzle::Play(int sound) {
  // The range test has to come before `soundMissing` is indexed.
  if (sound < 0 || sound >= kSoundCount || soundMissing[sound] || !soundSystem) return;
  soundSystem->PlaySoundFile(kSoundPaths[sound], 0, nullptr);
}

void MriPuzzle::Update(float dt) {
  Screen::Update(dt);
  // An open box freezes both the answer time and the pauses, so reading a dialogue costs the
  // player nothing.
  if (BoxUp() || done || currentOrgan == kNoOrgan) return;
  switch (phase) {
    case MriPhase::kAsking:
      timer -= dt;
      if (timer <= 0.0f) {
        timer = 0.0f;
        // This starts the pause with its own timer, but the switch has already chosen this case,
        // so the organ blinks for one more frame before it is held steady.
        WrongAnswer();
      }
      ShowCurrentOrgan(interfaceManager && interfaceManager->blinkPhase != 0);
      break;
    case MriPhase::kWrongPause:
      // The blink may have left the organ hidden, so it is shown again throughout the pause.
      ShowCurrentOrgan(true);
      timer -= dt;
      if (timer <= 0.0f) AfterWrong();
      break;
    case MriPhase::kRightPause:
      ShowCurrentOrgan(true);
      timer -= dt;
      if (timer <= 0.0f) AfterRight();
      break;
    case MriPhase::kWaiting:
    case MriPhase::kLost:
      break;
  }
}

// The same timer also counts the pauses; those read as 0 here, so the panel shows only answering
// time.
float MriPuzzle::ShownTime() const {
  return phase == MriPhase::kAsking && currentOrgan != kNoOrgan ? timer : 0.0f;
}

// Rows follow kStatusLabels. Row 0 has no case and stays empty, which leaves its label standing
// alone as a heading.
void MriPuzzle::StatusValue(int row, WideBuffer out) const {
  if (!out) return;
  out.data[0] = 0;
  switch (row) {
    case 1:
      FormatString(out, u"%d/%d", static_cast<int>(rightCount),
                   static_cast<int>(rules.rightTarget));
      break;
    case 2:
      FormatString(out, u"%d/%d", static_cast<int>(wrongCount), static_cast<int>(rules.wrongLimit));
      break;
    case 3:
      if (currentOrgan != kNoOrgan && interfaceManager) {
        char16_t key[16];
        // Organs count from 0 but their interface keys from 1: organ 0 reads "organ1".
        FormatString(key, u"organ%d", currentOrgan + 1);
        interfaceManager->GetInterfaceText(key, out);
      }
      break;
    case 4: {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ShownTime()));
      CopyWide(out.data, out.capacity, ToUtf16(text));
      break;
    }
    default:
      break;
  }
}

void MriPuzzle::Draw() {
  Screen::Draw();
  if (!interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  if (sidebar && sidebar->CurrentTab() == 0) {
    char16_t intro[512];
    interfaceManager->GetInterfaceText(u"mriintro", intro);
    // A copy, because the slide is added to it: pushed down by 20, the line runs from y 677 to
    // 691.
    TextRect rect = kIntroRect;
    rect.top += toolbar.DrawOffset();
    rect.bottom += toolbar.DrawOffset();
    DrawTextInRect(fonts, kIntroFont, rect, kIntroColour, intro, 255, 0);
  }
  // An open box hides the vein and the status panel, but not the intro line.
  if (BoxUp()) return;
  if ((phase == MriPhase::kWrongPause || phase == MriPhase::kRightPause) &&
      currentOrgan != kNoOrgan) {
    if (SceneObject* vein = veins[currentOrgan]) {
      // Drawn twice over the scene, which strengthens it.
      for (int i = 0; i < 2; ++i) vein->DrawAt(vein->position[0], vein->position[1], 0.0f, -1);
    }
  }
  DrawStatus();
}

// Uses `interfaceManager` without a test, so it may be called only after Draw has checked it.
void MriPuzzle::DrawStatus() {
  FontList& fonts = interfaceManager->fontList;
  for (int row = 0; row < 5; ++row) {
    const float y = static_cast<float>(kStatusTop + kStatusStep * row);
    char16_t label[512];
    interfaceManager->GetInterfaceText(kStatusLabels[row], label);
    DrawStyledText(fonts, kStatusFont, kStatusX, y, kLabelColour, label, 255);
    char16_t value[512];
    StatusValue(row, value);
    if (value[0] == 0) continue;
    int width = 0, height = 0;
    MeasureText(fonts, kStatusFont, label, &width, &height);
    // The value starts where the measured label ends: after a label 80 pixels wide, at x 114.
    DrawStyledText(fonts, kStatusFont, static_cast<float>(kStatusX + width), y, kValueColour, value,
                   255);
  }
}

void MakeMriPuzzle(const ScreenWords& words) {
  auto* puzzle = new MriPuzzle();
  puzzle->Start(words.word[1]);
}
