/*
 * Runs the swab lab's screen around a SwabDish, which holds the rules and positions. Start picks
 * the variant, gives the dish the sizes of the scene's pictures and begins a run; each Update
 * passes the frame time on, and Finish turns an outcome into a script line. Clicks go to the dish
 * with the current tool, and the effect it returns picks the sounds. The lab and the dish each
 * have their own done flag: an outcome sets both within one update, and so does a skip. The
 * pictures belong to the scene, so drawing puts back the colours it changes.
 */
#include "game/minigames/swab_lab.h"

#include <array>
#include <cmath>
#include <string>

#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "hud/sidebar_control.h"
#include "platform/device.h"
#include "platform/renderer.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "screens/manager_calls.h"
#include "screens/screen_factory.h"
#include "script/event_manager.h"
#include "ui/boxes/box_manager.h"
#include "ui/interface_manager.h"
#include "ui/state_marks.h"
#include "ui/text/text_draw.h"

namespace {

struct VariantName {
  const char16_t* name;
  int variant;
};

constexpr VariantName kVariants[] = {
    {u"case1_bloodlab_v1", 1}, {u"case2_bloodlab_v2", 2}, {u"case3_bloodlab_v1", 3}};

// Where the stuck bacteria sit on a cell, from its centre before it turns.
constexpr float kChildOffsets[3][2] = {{20, -10}, {-20, -10}, {0, 23}};

// The marks of the colour-blind assist round a cell (46 pixels across) and its bacteria.
constexpr float kCellMarkSize = 84.0f;

// The dish is drawn through this window (the rim's square plus a margin).
constexpr RectF kDishViewport{187, 0, 640, 640};

void SetViewport(const ScreenViewport& v) {
  if (device)
    device->SetViewport(RectF{static_cast<float>(v.x), static_cast<float>(v.y),
                              static_cast<float>(v.width), static_cast<float>(v.height)});
}

}  // namespace

SwabLab::SwabLab() : MiniGame(kScreenSwab) {}

// Gives 0 for a null or unknown name; Start logs that and still passes the 0 to the dish.
int SwabLab::VariantOf(const char16_t* puzzleName) {
  for (const VariantName& v : kVariants)
    if (EqualsNoCase(v.name, puzzleName ? puzzleName : u"")) return v.variant;
  return 0;
}

void SwabLab::Start(const char16_t* puzzleName) {
  const char16_t* given = puzzleName ? puzzleName : u"";
  if (WideLength(given) > 31)
    LogMessage("Swab lab name '%s' is longer than 31 characters and was cut",
               ToUtf8(given).c_str());
  // The name may be this screen's own `name` (a reset): copy through a buffer.
  char16_t copy[32];
  CopyWide(copy, 32, given);
  CopyWide(name, 32, copy);
  // The lookup uses the stored copy. A name that was cut fills 31 characters and so matches no
  // variant, the names in the table having 17.
  const int variant = VariantOf(name);
  if (variant == 0)
    LogMessage("Swab lab '%s' is not one of the three variants; it plays with variant 1's goal",
               ToUtf8(name).c_str());
  clock.clockSeconds = 600;
  hints = HintMeter{};  // no hints here: the statistics start from nothing
  tool = SwabTool::kSyringe;
  // A reset comes through here too, so the flags of the last run are cleared; timeLogged then
  // allows one odd frame time to be logged per run.
  done = false;
  timeLogged = false;
  // Must follow the copy into `name`, which the log line about missing pictures prints.
  FindPictures();
  dish.Start(variant);
}

void SwabLab::FindPictures() {
  std::array<CellSize, SwabDish::kImageCount> sizes = {};
  std::string missing;
  for (int i = 0; i < SwabDish::kImageCount; ++i) {
    char16_t file[32];
    // File numbers start at 1 and image indices at 0: cell1.png is image 0, a healthy cell, and
    // cell10.png is image 9, a dead form.
    FormatString(file, u"cell%d.png", i + 1);
    SceneObject* object = currentScene ? currentScene->FindObject(file, 1, 0) : nullptr;
    // Stored even when null, so a second Start does not keep a pointer from an earlier search.
    cellImages[i] = object;
    if (!object) {
      missing += (missing.empty() ? "" : ", ") + ToUtf8(file);
      continue;
    }
    object->rotationCentre[0] = object->imageWidth * 0.5f;
    object->rotationCentre[1] = object->imageHeight * 0.5f;
    sizes[i] = {object->imageWidth, object->imageHeight};
  }
  dish.SetImageSizes(sizes);
  cutout = currentScene ? currentScene->FindObject(u"swab_cutout.png", 1, 0) : nullptr;
  // The order must match SwabTool, whose value indexes this array: kSyringe is 0 and kSwab is 1.
  cursors[0] = currentScene ? currentScene->FindObject(u"syringe_cursor.png", 1, 0) : nullptr;
  cursors[1] = currentScene ? currentScene->FindObject(u"swab_cursor.png", 1, 0) : nullptr;
  if (!cutout) missing += (missing.empty() ? "" : ", ") + std::string("swab_cutout.png");
  if (!cursors[0]) missing += (missing.empty() ? "" : ", ") + std::string("syringe_cursor.png");
  if (!cursors[1]) missing += (missing.empty() ? "" : ", ") + std::string("swab_cursor.png");
  if (!missing.empty())
    LogMessage("Swab lab %s: the scene lacks %s; those are not drawn", ToUtf8(name).c_str(),
               missing.c_str());
}

void SwabLab::Update(float dt) {
  Screen::Update(dt);
  // While a box is up the dish stands still and no time is made up later; only the base screen has
  // been updated.
  if (BoxUp()) return;
  // The negated range test also catches a frame time that is not a number.
  if (!timeLogged && !(dt > 0 && dt <= 1.0f)) {
    timeLogged = true;
    LogMessage("Swab lab %s: a frame time of %g seconds%s", ToUtf8(name).c_str(),
               static_cast<double>(dt),
               dt > 1.0f ? " (a stall); what leaves the dish comes back in at an edge"
                         : " counts as no time");
  }
  // The dish reports an outcome once per run, at the moment its own done flag is set; in every
  // other frame Finish gets kNone and returns.
  Finish(dish.Update(dt));
}

void SwabLab::Finish(DishOutcome outcome) {
  const char16_t* format = nullptr;
  switch (outcome) {
    case DishOutcome::kNone:
      return;
    case DishOutcome::kWon:
      format = u"sounda level, dialogue case%d_swab_win";
      break;
    case DishOutcome::kContaminated:
      format = u"sounda lose, dialogue case%d_swab_contaminated";
      break;
    case DishOutcome::kDead:
      format = u"dialogue case%d_swab_dead";
      break;
  }
  // Set before the line runs, so that if the line leads to a reset, the false written by Start is
  // not overwritten here.
  done = true;
  char16_t line[128];
  // For example, a win in variant 2 runs "sounda level, dialogue case2_swab_win".
  FormatString(line, format, dish.variant);
  RunLine(line);
}

void SwabLab::OnMouseDown(int x, int y) {
  Screen::OnMouseDown(x, y);
  if (done || !SwabDish::OnDish(x, y)) return;
  switch (dish.Click(x, y, tool)) {
    case ClickEffect::kNone:
      return;
    case ClickEffect::kCollectClean:
      PlaySound(u"sounds\\cell1.wav");
      break;
    case ClickEffect::kCollectInfected:
      PlaySound(u"sounds\\miss.wav");
      break;
    case ClickEffect::kClean:
    case ClickEffect::kWipe:
      PlaySound(u"sounds\\cell2.wav");
      break;
  }
  // Reached only when the click had an effect, since kNone has returned above; this sound is
  // played in addition to the one for the effect.
  PlaySound(u"sounds\\blood2.wav");
}

void SwabLab::OnAction(const char16_t* action, const char16_t*, const char16_t*) {
  if (EqualsNoCase(action, u"skip")) {
    done = true;
    // Ends the dish as well, so a cell still fading cannot bring a win or loss in a later update
    // and run its line on top of the puzzle's event.
    dish.Finish();
    char16_t line[512];
    LookUpEvent(line, name);
    RunLine(line);
  } else if (EqualsNoCase(action, u"syringe")) {
    tool = SwabTool::kSyringe;
    PlaySound(u"sounds\\syringe.wav");
  } else if (EqualsNoCase(action, u"swab")) {
    tool = SwabTool::kSwab;
    PlaySound(u"sounds\\syringe.wav");
  } else if (EqualsNoCase(action, u"reset")) {
    Start(name);
    SlideToolbarIn();
  }
}

int16_t SwabLab::HasOwnCursor() {
  // The tool replaces the cursor only where it can be used: not under a box, not over the toolbar
  // and not after the end.
  if (BoxUp() || static_cast<int>(mouseY) > kToolbarTop || done) return 0;
  // Without its picture the tool would be invisible: the ordinary cursor stays.
  return cursors[static_cast<int>(tool)] ? 1 : 0;
}

void SwabLab::DrawCursor(int x, int y) {
  SceneObject* cursor = cursors[static_cast<int>(tool)];
  if (cursor) cursor->DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f, -1);
}

// Draws a picture centred on (cx, cy) and turned by `angle` about that centre. DrawAt is given the
// top left corner, hence the half sizes taken off below.
void SwabLab::DrawPicture(int image, float cx, float cy, float angle, int opacity) {
  if (image < 0 || image >= SwabDish::kImageCount || opacity <= 0) return;
  SceneObject* object = cellImages[image];
  if (!object) return;
  const float w = object->imageWidth, h = object->imageHeight;
  object->rotationCentre[0] = w * 0.5f;
  object->rotationCentre[1] = h * 0.5f;
  object->rotation[2] = angle;
  // Bacteria take the palette's tint (none unless the colour-blind assist is on).
  const bool bacterium = image >= SwabDish::kFirstBacterium && image < SwabDish::kFirstDead;
  const uint32_t tint = bacterium ? BacteriumTint() : 0xFFFFFFFFu;
  const std::array<float, 3> own = {object->colour[0], object->colour[1], object->colour[2]};
  // Shifts of 16, 8 and 0 take red, green and blue out of the tint. A byte of 255 leaves the
  // channel as it is and 128 about halves it.
  for (int c = 0; c < 3; ++c)
    object->colour[c] = own[c] * static_cast<float>((tint >> (16 - 8 * c)) & 0xFF) / 255.0f;
  object->DrawAt(cx - w * 0.5f, cy - h * 0.5f, 0.0f, static_cast<int16_t>(opacity));
  // Without this the next draw would tint a colour that is already tinted, and the picture would
  // darken from draw to draw.
  for (int c = 0; c < 3; ++c) object->colour[c] = own[c];
}

void SwabLab::DrawCell(const DishCell& cell) {
  const bool fadingOut = cell.state == CellState::kFading || cell.state == CellState::kDead;
  int opacity = fadingOut ? static_cast<int>(cell.fade) : 255;
  DrawPicture(cell.image, cell.x, cell.y, cell.angle, opacity);
  // Lowered only after the body is drawn, so a cell being cleaned stays solid while its bacteria
  // fade.
  if (cell.state == CellState::kCleaning) opacity = static_cast<int>(cell.fade);
  // The dead form appears as the living one goes: at fade 100 the living picture has opacity 100
  // and the dead one 155. At 0 the living picture and the stuck bacteria are no longer drawn.
  if (cell.state == CellState::kDead && cell.image < SwabDish::kFirstBacterium)
    DrawPicture(cell.image + SwabDish::kFirstDead, cell.x, cell.y, cell.angle, 255 - opacity);
  const float c = std::cos(cell.angle), s = std::sin(cell.angle);
  for (int k = 0; k < cell.childCount && k < SwabDish::kMaxChildren; ++k) {
    const float ox = kChildOffsets[k][0], oy = kChildOffsets[k][1];
    // Turns the offset with the cell so the bacteria stay in place on it: at a quarter turn (c =
    // 0, s = 1) the offset (20, -10) becomes (10, 20).
    DrawPicture(cell.children[k], cell.x + ox * c - oy * s, cell.y + ox * s + oy * c, cell.angle,
                opacity);
  }
  // Loose bacteria get no mark; the marks tell the states of healthy cells apart.
  if (!StateMarksShown() || cell.infected) return;
  // The cell's state as a shape: a ring round one that carries bacteria, a cross on a dead one.
  if (cell.state == CellState::kDead)
    DrawStateMark(StateMark::Dead, cell.x, cell.y, kCellMarkSize * 0.6f);
  else if (cell.childCount > 0 && cell.state != CellState::kFading)
    DrawStateMark(StateMark::Infected, cell.x, cell.y, kCellMarkSize, opacity);
}

void SwabLab::DrawCounters() {
  if (!interfaceManager) return;
  FontList& fonts = interfaceManager->fontList;
  char16_t label[512];
  char16_t count[32];
  TextRect left{150, 10, 300, 30};
  interfaceManager->GetInterfaceText(u"swabinfected", label);
  DrawTextInRect(fonts, 0, left, 7, label, 255, kTextCentre);
  // The count goes 20 pixels below its label, in a rectangle of the same size.
  left.top += 20;
  left.bottom += 20;
  FormatString(count, u"%d/%d", dish.contaminated, dish.contaminationLimit);
  DrawTextInRect(fonts, 0, left, 8, count, 255, kTextCentre);
  TextRect right{724, 10, 874, 30};
  interfaceManager->GetInterfaceText(u"swabhealthy", label);
  DrawTextInRect(fonts, 0, right, 7, label, 255, kTextCentre);
  right.top += 20;
  right.bottom += 20;
  FormatString(count, u"%d/%d", dish.collected, dish.collectGoal);
  DrawTextInRect(fonts, 0, right, 8, count, 255, kTextCentre);
}

void SwabLab::Draw() {
  // Records enter with their centre on the rim, so part of the picture lies outside the dish. The
  // window, 187 to 827 across, cuts off what reaches further, and the cutout is drawn over the
  // cells afterwards.
  if (device) device->SetViewport(kDishViewport);
  for (const DishCell& cell : dish.Cells())
    if (cell.state != CellState::kFree) DrawCell(cell);
  if (cutout) cutout->DrawAt(cutout->position[0], cutout->position[1], cutout->position[2], -1);
  // Must come before the counters: their rectangles start at x 150 and end at x 874, both outside
  // the dish's window.
  SetViewport(viewport);
  DrawCounters();
  Screen::Draw();
  if (!sidebar || sidebar->CurrentTab() != 0 || !interfaceManager) return;
  char16_t intro[512];
  interfaceManager->GetInterfaceText(u"swabintro", intro);
  // The toolbar's draw offset is added to top and bottom alike, so the intro text moves with the
  // toolbar as it slides.
  const int yOff = toolbar.DrawOffset();
  const TextRect rect{225, 657 + yOff, 875, 671 + yOff};
  DrawTextInRect(interfaceManager->fontList, 5, rect, 1, intro, 255, 0);
}

void MakeSwabLab(const ScreenWords& words) {
  auto* lab = new SwabLab();
  lab->Start(words.word[1]);
}
