// The blood-typing screen: the bench's moves on the scene, the type list, the submit button
// and the tool in hand.
#include "game/minigames/blood_typing.h"

#include <string>

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/magnifier.h"
#include "hud/sidebar_control.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "screens/manager_calls.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/state_marks.h"

namespace {

// An empty line is not run at all (running it would still clear the event manager's "this").
void RunCommands(const char16_t* line) {
  if (line && line[0] != 0) RunLine(line);
}

// Without an event manager the bench counts as idle, so clicks and the hover effect still work.
bool Busy() { return eventManager && eventManager->IsBusy(); }

// Left and top edges belong to the rectangle, right and bottom do not: one from x 225 to 300 holds
// 225 but not 300. A rectangle of zero size therefore holds no point at all.
bool Contains(const TextRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The time the typing screen announces for its statistics; the clock does not run here.
constexpr int kTypingClockSeconds = 600;
constexpr int kListLeft = 225;  // the list's base rectangle (220, 654, ...) shrunk by 5
constexpr int kListTop = 659;
constexpr int kColumnWidth = 165;
constexpr int kRowStep = 25;
constexpr int kToolOffset = 40;  // the tool is drawn this far up and left of the pointer

}  // namespace

// FindBenchObjects has to come first, because SetOutFreshBench works on the pointers it stores.
// The variant is not known yet; Start sets it.
BloodTyping::BloodTyping() : MiniGame(kScreenBloodTyping) {
  measureText = [](const char16_t* text, int* width, int* height) {
    *width = *height = 0;
    if (interfaceManager) MeasureText(interfaceManager->fontList, 5, text, width, height);
  };
  FindBenchObjects();
  SetOutFreshBench();
}

// Without a scene every pointer keeps its null default, and the code that shows, fades or draws an
// object tests for that.
void BloodTyping::FindBenchObjects() {
  if (!currentScene) {
    LogMessage("Blood typing: there is no scene; the bench has none of its objects");
    return;
  }
  std::string missing;
  // Gathers the missing names into one string, such as "typing_0, typing_blood", so that a single
  // log line covers them all.
  auto find = [&](const char16_t* objectName) {
    SceneObject* object = currentScene->FindObject(objectName, 1, 0);
    if (!object) missing += (missing.empty() ? "" : ", ") + ToUtf8(objectName);
    return object;
  };
  syringe = find(u"typing_syringe");
  bottles = {find(u"typing_0"), find(u"typing_1"), find(u"typing_2")};
  blood = find(u"typing_blood");
  reaction = find(u"typing_reaction");
  toolImages = {find(u"cursor_syringe"), find(u"cursor_blood"), find(u"cursor_dropper")};
  submitImage = find(u"submit.png");
  submitOverImage = find(u"submit_over.png");
  if (!missing.empty())
    LogMessage("Blood typing: the scene lacks %s; what would show them is skipped",
               missing.c_str());
}

void BloodTyping::SetOutFreshBench() {
  // Stops a fade left over from an earlier game as well as restoring the opacity. Hidden objects
  // are made opaque too, so their next appearance does not start from a half-faded state.
  auto settle = [](SceneObject* object, bool shown) {
    if (!object) return;
    object->fadeDirection = kFadeNone;
    object->alpha = 255;
    if (shown)
      object->Show();
    else
      object->Hide();
  };
  settle(syringe, true);
  for (SceneObject* bottle : bottles) settle(bottle, true);
  settle(blood, false);
  settle(reaction, false);
}

void BloodTyping::Start(const char16_t* variantName) {
  const char16_t* given = variantName ? variantName : u"";
  if (WideLength(given) > 31)
    LogMessage("Blood typing: the name '%s' is longer than 31 characters and was cut",
               ToUtf8(given).c_str());
  CopyWide(name, 32, given);
  // The lookup uses the name as cut to 31 characters, the same text Finish later hands to
  // LookUpEvent.
  const TypingVariant* row = FindTypingVariant(name);
  if (!row) {
    LogMessage("Blood typing: '%s' is not a known variant; the bench of case1_bloodlab_v2 is used",
               ToUtf8(name).c_str());
    // Only the row is replaced, not `name`. The row is dereferenced right after this, so the
    // variant table has to keep an entry with this name.
    row = FindTypingVariant(u"case1_bloodlab_v2");
  }
  bench = TypingBench(row->variant, row->correctType);
  clock.clockSeconds = kTypingClockSeconds;
  hints = HintMeter{};
}

// Once the game is over no condition holds, whatever the bench would still offer.
int BloodTyping::IsActionTrue(const char16_t* action) {
  return !done && bench.IsOffered(action) ? 1 : 0;
}

// "reset" is handled ahead of the `done` test, so it clears the bench even after the end, though
// it does not make the game playable again.
void BloodTyping::OnAction(const char16_t* action, const char16_t* first, const char16_t*) {
  if (!action) return;
  if (EqualsNoCase(action, u"reset")) {
    ResetBench();
    return;
  }
  if (done) return;  // the game is over: the bench no longer moves
  if (EqualsNoCase(action, u"syringe"))
    Carry(bench.Syringe());
  else if (EqualsNoCase(action, u"blood"))
    Carry(bench.Blood());
  else if (EqualsNoCase(action, u"petri"))
    Petri();
  else if (EqualsNoCase(action, u"antigen"))
    Antigen(first);
  else if (EqualsNoCase(action, u"test"))
    bench.Test();
  else if (EqualsNoCase(action, u"skip"))
    Finish(false);
}

// The step is read before the move, since the move may change it and the old step tells what was
// put in the dish. From any other step `dishReagent` stays as it was.
void BloodTyping::Petri() {
  const BenchStep before = bench.Step();
  Carry(bench.Petri());
  // What the dish shows now: fresh blood, or the result of the reagent just dropped on it.
  if (before == BenchStep::SyringeWithBlood) dishReagent = -1;
  // The bench is asked for its reagent after the move. A number outside the known reagents becomes
  // -1, so DrawReactionMarks draws no mark on the dish and never looks up a reagent that does not
  // exist.
  if (before == BenchStep::Dropper)
    dishReagent = bench.Reagent() >= 0 && bench.Reagent() < kReagentCount ? bench.Reagent() : -1;
}

// A word that names no reagent still reaches the bench, as a negative index. It is logged only
// when blood is in the dish, and once per screen, so repeated clicks do not fill the log.
void BloodTyping::Antigen(const char16_t* word) {
  const int index = ParseReagent(word);
  if (index < 0 && !reportedBadReagent && bench.Step() == BenchStep::BloodInDish) {
    reportedBadReagent = true;
    LogMessage("Blood typing: \"antigen %s\" names no reagent 0 to 2; it reacts with nothing",
               ToUtf8(word ? word : u"").c_str());
  }
  Carry(bench.Antigen(index));
}

void BloodTyping::Carry(const BenchEffect& effect) {
  PlaySound(effect.sound);
  PlaySound(effect.secondSound);
  RunCommands(effect.commands.c_str());
}

// The bench, the choice and the dish mark are cleared at once, while the pictures follow by fades.
void BloodTyping::ResetBench() {
  bench.Reset();
  dishReagent = -1;
  selectedType = -1;
  submitHover = false;
  // `whenVisible` is the state that needs changing: the syringe and bottles fade in only if
  // hidden, the blood and reaction fade out only if visible. An object already in its resting
  // state is left alone, so its fade does not run again.
  auto fade = [](SceneObject* object, const char16_t* line, bool whenVisible) {
    if (object && (object->IsVisible() != 0) == whenVisible) RunCommands(line);
  };
  fade(syringe, u"fadea in typing_syringe", false);
  fade(bottles[0], u"fadea in typing_0", false);
  fade(bottles[1], u"fadea in typing_1", false);
  fade(bottles[2], u"fadea in typing_2", false);
  fade(blood, u"fadea out typing_blood", true);
  fade(reaction, u"fadea out typing_reaction", true);
}

// `done` is set before the event's commands run, so of the actions they might send only "reset"
// still has an effect. Both callers are reached only while `done` is false, which keeps the event
// from running twice.
void BloodTyping::Finish(bool playWinSound) {
  bench.PutDown();
  done = true;
  char16_t line[512];
  LookUpEvent(line, name);
  if (playWinSound) PlaySound(u"sounds\\level.wav");
  RunCommands(line);
}

// The base class gets the click even when the game is over or commands are running; only the list
// and the button are closed then.
void BloodTyping::OnMouseDown(int x, int y) {
  Screen::OnMouseDown(x, y);
  if (done || Busy()) return;
  const int entry = TypeAt(x, y);
  if (entry >= 0) {
    PlaySound(u"sounds\\mouseclick.wav");
    // A click on the chosen entry takes the choice back: with 3 chosen, clicking 3 gives -1, while
    // clicking 5 gives 5.
    selectedType = selectedType == entry ? -1 : entry;
    return;
  }
  if (selectedType >= 0 && Contains(SubmitRect(), x, y)) Submit();
}

void BloodTyping::Submit() {
  PlaySound(u"sounds\\mouseclick.wav");
  char16_t line[512];
  switch (bench.Judge(selectedType)) {
    case Verdict::Nothing:
      return;
    // The choice and the tool in hand are left alone here, so the player can go on testing and
    // submit again.
    case Verdict::Premature:
      PlaySound(u"sounds\\lose.wav");
      FormatString(line, u"dialogue case%d_typing_nosubmit", bench.Variant());
      RunCommands(line);
      return;
    case Verdict::Right:
      Finish(true);
      return;
    // The tool is put down at once, but the bench is cleared only when the line's last command
    // comes back through OnAction as "reset", after the wait. For variant 2 the dialogue is
    // "case2_typing_wrong".
    case Verdict::Wrong:
      PlaySound(u"sounds\\lose.wav");
      bench.PutDown();
      FormatString(line, u"dialogue case%d_typing_wrong, wait 1.5, action reset", bench.Variant());
      RunCommands(line);
      return;
  }
}

// --- Layout ---

std::array<TextRect, kBloodTypeCount> BloodTyping::LayoutTypes(
    const std::array<std::array<int, 2>, kBloodTypeCount>& sizes, int yOff) {
  std::array<TextRect, kBloodTypeCount> rects{};
  // Entries run down the columns: 0 and 1 stand in the first, 6 and 7 in the last. The count must
  // stay even, or the last entry would get no rectangle.
  for (int column = 0; column < kBloodTypeCount / 2; ++column) {
    const int top = 2 * column;
    // Only the upper entry's width decides the x of both. In column 1 with a width of 105, x is
    // 225 + 165 + 60 / 2 = 420.
    const int x = kListLeft + kColumnWidth * column + (kColumnWidth - sizes[top][0]) / 2;
    for (int row = 0; row < 2; ++row) {
      const int i = top + row;
      const int y = kListTop + yOff + kRowStep * row;
      rects[i] = {x, y, x + sizes[i][0], y + sizes[i][1]};
    }
  }
  return rects;
}

// A picture of 160 by 40 with no slide gets x 220 + 500 / 2 = 470 and y 714, so it ends at 630 and
// 754.
TextRect BloodTyping::LayoutSubmit(int width, int height, int yOff) {
  const int x = 220 + (660 - width) / 2;
  const int y = 754 - height + yOff;
  return {x, y, x + width, y + height};
}

// Interface keys count from 1 while entries count from 0, so entry 0 reads "type1". Without an
// interface manager both parts stay empty and the text is a single space.
void BloodTyping::EntryText(int index, char16_t (&out)[128]) const {
  char16_t label[64] = u"";
  char16_t type[64] = u"";
  char16_t key[16];
  FormatString(key, u"type%d", index + 1);
  if (interfaceManager) {
    interfaceManager->GetInterfaceText(u"bloodtype", label);
    interfaceManager->GetInterfaceText(key, type);
  }
  FormatString(out, u"%s %s", label, type);
}

// Measured anew on each call, so drawing and clicks use the same boxes at the toolbar's current
// position. If `measureText` is unset the sizes stay 0 and no entry can be hit.
std::array<TextRect, kBloodTypeCount> BloodTyping::TypeRects() const {
  std::array<std::array<int, 2>, kBloodTypeCount> sizes{};
  for (int i = 0; i < kBloodTypeCount; ++i) {
    char16_t text[128];
    EntryText(i, text);
    if (measureText) measureText(text, &sizes[i][0], &sizes[i][1]);
  }
  return LayoutTypes(sizes, toolbar.DrawOffset());
}

// If a text is taller than the 25 pixel row step, the boxes of a column overlap and the upper
// entry gets the click.
int BloodTyping::TypeAt(int x, int y) const {
  const auto rects = TypeRects();
  for (int i = 0; i < kBloodTypeCount; ++i)
    if (Contains(rects[i], x, y)) return i;
  return -1;
}

TextRect BloodTyping::SubmitRect() const {
  // The over picture stands where the button stands.
  const SceneObject* picture = submitImage ? submitImage : submitOverImage;
  // The empty rectangle holds no point, so without either picture the button can be neither
  // hovered nor clicked.
  if (!picture) return {};
  return LayoutSubmit(picture->imageWidth, picture->imageHeight, toolbar.DrawOffset());
}

// --- Drawing ---

void BloodTyping::Draw() {
  Screen::Draw();
  if (sidebar && sidebar->CurrentTab() == 0) {
    DrawTypeList();
    DrawSubmit();
  }
  DrawReactionMarks();
  // An open box hides the tool in hand, but the list, the button and the marks stay.
  if (BoxUp()) return;
  DrawTool();
}

void BloodTyping::DrawReactionMarks() {
  if (!StateMarksShown()) return;
  const int type = static_cast<int>(bench.Correct());
  auto mark = [](int reagent, int bloodType) {
    return ReagentReacts(reagent, bloodType) ? StateMark::Reaction : StateMark::NoReaction;
  };
  // Over each tested bottle its result; on the dish the result it shows.
  for (int r = 0; r < kReagentCount; ++r) {
    const SceneObject* bottle = bottles[r];
    if (!bottle || !bench.Tested(r)) continue;
    // Centred on the bottle's width, half a mark plus 2 pixels above its top: a bottle at (300,
    // 200) that is 40 wide gets its mark at (320, 185).
    DrawStateMark(mark(r, type), bottle->position[0] + bottle->imageWidth * 0.5f,
                  bottle->position[1] - kMarkSize * 0.5f - 2.0f, kMarkSize);
  }
  // The reaction picture has precedence while it is visible, otherwise the plain blood carries the
  // mark. The mark takes that picture's alpha, so it fades along with it.
  const SceneObject* dish = reaction && reaction->IsVisible() ? reaction : blood;
  if (dishReagent < 0 || !dish || !dish->IsVisible()) return;
  DrawStateMark(mark(dishReagent, type), dish->position[0] + dish->imageWidth - kMarkSize * 0.5f,
                dish->position[1] + kMarkSize * 0.5f, kMarkSize, dish->alpha);
}

void BloodTyping::DrawTypeList() {
  if (!interfaceManager) return;
  const auto rects = TypeRects();
  for (int i = 0; i < kBloodTypeCount; ++i) {
    char16_t text[128];
    EntryText(i, text);
    const bool chosen = i == selectedType;
    // The chosen entry changes font and colour but keeps the corner worked out from its font 5
    // size, so choosing does not shift the list.
    DrawStyledText(interfaceManager->fontList, chosen ? 7 : 5, static_cast<float>(rects[i].left),
                   static_cast<float>(rects[i].top), chosen ? 3 : 1, text, 255);
  }
}

void BloodTyping::DrawSubmit() {
  const TextRect rect = SubmitRect();
  const int x = static_cast<int>(mouseX), y = static_cast<int>(mouseY);
  const bool over = !Busy() && selectedType >= 0 && Contains(rect, x, y);
  SceneObject* picture = submitImage;
  if (over) {
    picture = submitOverImage;
    // `submitHover` makes the sound play once per entry of the pointer. Leaving the button, losing
    // the choice or a busy event manager clears it, and the next hover sounds again.
    if (!submitHover) {
      submitHover = true;
      RunCommands(u"sounda mouseover");
    }
  } else {
    submitHover = false;
  }
  if (picture)
    picture->DrawAt(static_cast<float>(rect.left), static_cast<float>(rect.top), 0.0f, -1);
}

void BloodTyping::DrawTool() {
  SceneObject* tool = nullptr;
  switch (bench.Step()) {
    case BenchStep::EmptySyringe:
      tool = toolImages[0];
      break;
    case BenchStep::SyringeWithBlood:
      tool = toolImages[1];
      break;
    case BenchStep::Dropper:
      tool = toolImages[2];
      break;
    default:
      break;
  }
  // The tool is left out while the lens picture is being drawn.
  if (tool && !InLensPass()) tool->DrawAt(mouseX - kToolOffset, mouseY - kToolOffset, 0.0f, -1);
}

// Start has to follow the constructor, which leaves only the default bench of variant 1 and an
// unset event name.
void MakeBloodTyping(const ScreenWords& words) {
  auto* typing = new BloodTyping();
  typing->Start(words.word[1]);
}
