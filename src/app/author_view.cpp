/*
 * Reloads the game's archives in place and draws two overlays: a short note on the last reload,
 * and outlines of the current scene's hit areas. One file-scope record links the entry points: a
 * reload fills the note and sets its time, the update counts that time down and empties the note,
 * and drawing shows what is left. The hit-area view keeps no copy of the scene, so conditions and
 * tag values are looked up again at each draw. The panel finds its place by asking for the note's
 * height.
 */
#include "app/author_view.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/frame_table.h"
#include "base/globals.h"
#include "base/log.h"
#include "base/utf.h"
#include "platform/device.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "scene/scene_object_list.h"
#include "scene/type_codes.h"
#include "screens/scene_cache.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"
#include "ui/interface_manager.h"
#include "ui/text/atlas_font.h"
#include "ui/text/text_draw.h"

namespace {

// How long the note of a reload stays up, in seconds of frame time.
constexpr float kNoteSeconds = 6.0f;
// The font of the note, the labels and the panel: the first of the game's font table.
constexpr int kFont = 0;
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr uint32_t kOldColour = 0xFFE03C31;  // the mark of an archive that stayed old
constexpr int kPolygonPoints = 100;          // only the first 100 points of a polygon count

struct NoteLine {
  std::u16string text;
  bool old = false;  // an archive that could not be read again
};

// An empty note list means that no note is up, so noteLeft counts only while there are lines. The
// view can be shown only while it is allowed: the toggle checks the permission, and withdrawing it
// clears shown.
struct AuthorView {
  bool allowed = false;
  bool shown = false;
  std::vector<NoteLine> note;
  float noteLeft = 0;  // seconds
};
AuthorView view;

// "12:04:31" for the file's last change, or "" when it has none.
std::string FileTime(const std::string& path) {
  // With an error code passed in, a missing file gives an empty string here instead of an
  // exception in the middle of a reload.
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return "";
  const auto system = std::chrono::file_clock::to_sys(written);
  // The file clock may tick more finely than the system clock, and to_time_t takes only the
  // latter's own time point, hence the cast to its duration.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  localtime_r(&seconds, &local);
  // The text takes eight characters and a closing null, so it fits.
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// The scene's name as the "scene" command takes it: without a folder and ".mm1".
std::u16string SceneName(const Scene& scene) {
  std::u16string name = scene.name;
  const size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  // The length test keeps the subtraction from wrapping. It also leaves a name that is just ".mm1"
  // whole; cut to nothing, it would look to a reload like having no scene.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, u".mm1") == 0)
    name.resize(name.size() - 4);
  return name;
}

// Null while there is no interface manager, so each drawing function tests the result before it
// uses it.
AtlasFont* Font() { return interfaceManager ? interfaceManager->fontList.Font(kFont) : nullptr; }

int TextWidth(const char16_t* text) {
  if (!interfaceManager) return 0;
  int width = 0, height = 0;
  MeasureText(interfaceManager->fontList, kFont, text, &width, &height);
  return width;
}

// The sample has a tall letter and one that hangs below the line. The fallback of 14 keeps rows
// stepping down when nothing can be measured, instead of landing on each other.
int LineHeight() {
  if (!interfaceManager) return 14;
  int width = 0, height = 0;
  MeasureText(interfaceManager->fontList, kFont, u"Ag", &width, &height);
  return height > 0 ? height : 14;
}

// A dark box and the text on it, from its top-left corner.
void DrawLabel(float x, float y, const std::u16string& text) {
  AtlasFont* font = Font();
  if (!font || !device) return;
  // The rectangle is x, y, width, height. Text 50 wide at x = 100 gets a box from 98 to 152, 2
  // pixels to spare on each side.
  device->FillRect(
      {x - 2, y, static_cast<float>(TextWidth(text.c_str())) + 4, static_cast<float>(LineHeight())},
      0xB0000000);
  font->DrawTextAt(x, y, kTextColour, text.c_str());
}

// The top byte is the opacity, full for each kind here; DrawHitArea lowers it for hidden objects.
// A kind without a line of its own gets the last colour.
uint32_t KindColour(uint32_t typeCode) {
  if (typeCode == kTypeITEM) return 0xFFFFD23C;
  if (typeCode == kTypeSPOT) return 0xFF3CE0FF;
  if (typeCode == kType2DAN) return 0xFFFF6CE0;
  if (typeCode == kTypePART) return 0xFFB0B0B0;
  return 0xFF6CFF6C;
}

void DrawHitArea(SceneObject& object) {
  // Fewer than three points enclose no area, so such an object falls back to its rectangle; if
  // that is empty too, it gets neither outline nor label.
  const bool polygon = object.hitPointCount >= 3;
  if (!polygon && object.hitRect.IsEmpty()) return;
  uint32_t colour = KindColour(object.typeCode);
  // Only the opacity byte changes: 0xFFFFD23C becomes 0x70FFD23C, so the kind can still be told by
  // its colour.
  if (!object.IsVisible()) colour = (colour & 0x00FFFFFF) | 0x70000000;
  float labelX = 0, labelY = 0;
  if (polygon) {
    // The capped count is also the modulus below, so the outline always closes: with 120 points,
    // the last edge runs from point 99 back to point 0.
    const int count = std::min<int>(object.hitPointCount, kPolygonPoints);
    labelX = static_cast<float>(object.hitPolygon[0].x);
    labelY = static_cast<float>(object.hitPolygon[0].y);
    for (int i = 0; i < count; ++i) {
      const HitPoint& a = object.hitPolygon[i];
      const HitPoint& b = object.hitPolygon[(i + 1) % count];
      DrawLine(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
               static_cast<float>(b.y), colour);
      // The running minimum gives the top-left corner of the bounding box, which may lie outside
      // the polygon: (10,40), (30,5), (50,40) give (10,5).
      labelX = std::min(labelX, static_cast<float>(a.x));
      labelY = std::min(labelY, static_cast<float>(a.y));
    }
  } else {
    const HitRect& r = object.hitRect;
    DrawFrame({r.left, r.top, r.right, r.bottom}, colour, 2);
    labelX = static_cast<float>(r.left);
    labelY = static_cast<float>(r.top);
  }
  std::u16string name = object.name;
  const size_t slash = name.find_last_of(u'\\');
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  DrawLabel(labelX + 3, labelY + 3, name + u" (" + ToUtf16(FourCCText(object.typeCode)) + u")");
}

// "tag NAME = VALUE" ("missing" for -1) or "state NAME: VALUE" ("none" when absent).
std::u16string ReadNow(const ConditionRead& read) {
  // Only "state" is told apart, in any letter case; every other keyword is looked up as a tag.
  if (EqualsNoCase(read.keyword.c_str(), u"state")) {
    char16_t value[256] = {};
    const bool has = tagStore && tagStore->GetState(read.name.c_str(), value);
    return u"  state " + read.name + u": " + (has ? std::u16string(value) : u"none");
  }
  const int tag = tagStore ? tagStore->GetTag(read.name.c_str()) : -1;
  return u"  tag " + read.name + u" = " + (tag == -1 ? u"missing" : ToUtf16(std::to_string(tag)));
}

// The panel's lines for the object under the pointer.
std::vector<std::u16string> PanelLines(SceneObject& object) {
  std::vector<std::u16string> lines;
  lines.push_back(std::u16string(object.name) + u" (" + ToUtf16(FourCCText(object.typeCode)) +
                  u")");
  // A null or empty condition adds nothing. Otherwise its text comes first, followed by one
  // indented line for each tag or state it reads.
  auto add = [&](const char16_t* what, const char16_t* condition) {
    if (!condition || condition[0] == 0) return;
    lines.push_back(std::u16string(what) + u": " + condition);
    for (const ConditionRead& read : ConditionReads(condition)) lines.push_back(ReadNow(read));
  };
  add(u"visible", object.visibleCondition);
  for (const ConditionalText& v : object.captionVariants) add(u"caption", v.condition);
  for (const ConditionalText& v : object.commandVariants) add(u"command", v.condition);
  for (const ConditionalText& v : object.cursorVariants) add(u"cursor", v.condition);
  // Just the heading is there, so none of the calls above found a condition.
  if (lines.size() == 1) lines.push_back(u"no conditions");
  return lines;
}

// The height of the note's strip; 0 without a note.
float NoteHeight() {
  if (view.note.empty()) return 0;
  // The 8 is 4 pixels above and 4 below the rows, matching the y at which DrawNote starts. Two
  // rows of 14 give 36, which puts the panel's top at 42.
  return static_cast<float>(LineHeight() * static_cast<int>(view.note.size()) + 8);
}

// The panel in the top-right corner, below the note's strip while there is one.
void DrawPanel(const std::vector<std::u16string>& lines) {
  AtlasFont* font = Font();
  if (!font || !device) return;
  int width = 0;
  for (const std::u16string& line : lines) width = std::max(width, TextWidth(line.c_str()));
  width = std::min(width, 500);
  const int height = LineHeight();
  // A width of 200 gives left = 808 and a box from 802 to 1018, 6 pixels short of the edge. The
  // cap of 500 keeps left from falling below 508.
  const float left = 1024.0f - static_cast<float>(width) - 16.0f;
  const float top = NoteHeight() + 6;
  device->FillRect({left - 6, top, static_cast<float>(width) + 16,
                    static_cast<float>(height * static_cast<int>(lines.size())) + 8},
                   0xD0000000);
  float y = top + 4;
  for (const std::u16string& line : lines) {
    font->DrawTextAt(left, y, kTextColour, line.c_str());
    y += static_cast<float>(height);
  }
}

void DrawHitAreas() {
  if (!currentScene || !currentScene->objects) return;
  SceneObjectList& list = *currentScene->objects;
  for (int i = 0; i < list.Count(); ++i)
    if (SceneObject* object = list.At(i)) DrawHitArea(*object);
  const int x = static_cast<int>(mouseX), y = static_cast<int>(mouseY);
  // Looked up after the loop so that the panel is drawn over the outlines and labels.
  SceneObject* hovered = list.ItemAt(x, y);
  if (!hovered) hovered = list.ObjectAt(x, y, 0, 1);
  if (hovered) DrawPanel(PanelLines(*hovered));
}

void DrawNote() {
  AtlasFont* font = Font();
  if (view.note.empty() || !font || !device) return;
  const int height = LineHeight();
  device->FillRect({0, 0, 1024, NoteHeight()}, 0xD0000000);
  float y = 4;
  for (const NoteLine& line : view.note) {
    // The mark covers x from 4 to 12 and the text of every row starts at 18, so marked and plain
    // rows line up. The 2 pixels taken off the height keep neighbouring marks apart.
    if (line.old) device->FillRect({4, y, 8, static_cast<float>(height - 2)}, kOldColour);
    font->DrawTextAt(18, y, line.old ? kOldColour : kTextColour, line.text.c_str());
    y += static_cast<float>(height);
  }
}

}  // namespace

void AllowDebugView(bool allowed) {
  view.allowed = allowed;
  if (!allowed) view.shown = false;
}

void ToggleDebugView() {
  if (!view.allowed) return;
  view.shown = !view.shown;
  LogMessage("Debug view %s", view.shown ? "on" : "off");
}

bool DebugViewShown() { return view.shown; }

std::vector<std::string> ReloadGameData(const std::string& folder) {
  std::vector<std::string> lines;
  // Leaves before anything is released, so the pictures, the scene and an earlier note stay as
  // they were.
  if (!archiveSet) return lines;
  // Copied into a string of its own now, because the load at the end needs the name after the
  // cache has forgotten its scenes.
  const std::u16string scene = currentScene ? SceneName(*currentScene) : u"";
  // Paired with Restore below. Nothing between the two returns early, and a new step must not
  // either, or the pictures would stay dropped.
  GameFrame().Release();
  view.note.clear();
  for (const ArchiveReload& report : archiveSet->Reload(folder)) {
    const std::string name = std::filesystem::path(report.file).filename().string();
    const std::string time = FileTime(report.file);
    std::string line;
    if (report.replaced)
      line = "Reloaded " + name + " (built " + time + ")";
    else
      line = "Kept the old " + name + ": the file is " + report.problem +
             (time.empty() ? "" : " (" + time + ")");
    LogMessage("%s", line.c_str());
    view.note.push_back({ToUtf16(line), !report.replaced});
    lines.push_back(line);
  }
  if (interfaceManager) interfaceManager->LoadInterfaceStrings();
  if (eventManager) eventManager->ClearQueue();
  // Must come before LoadScene, which could otherwise find the scene among those read from the old
  // archives.
  if (sceneCache) sceneCache->ForgetScenes();
  GameFrame().Restore();
  // Without a current scene nothing is loaded and no failure is noted. A failed load adds a marked
  // line to both the note and the result.
  if (!scene.empty() && sceneCache && !sceneCache->LoadScene(scene.c_str())) {
    const std::string line = "The scene " + ToUtf8(scene) + " is no longer in the data";
    LogMessage("%s", line.c_str());
    view.note.push_back({ToUtf16(line), true});
    lines.push_back(line);
  }
  // This line goes into the note only; the returned list stays empty.
  if (view.note.empty()) view.note.push_back({u"Reloaded: no archive was open", false});
  view.noteLeft = kNoteSeconds;
  return lines;
}

void UpdateAuthorView(float dt) {
  if (view.note.empty()) return;
  // At 0.02 seconds a frame, the 6 seconds last about 300 calls.
  view.noteLeft -= dt;
  if (view.noteLeft <= 0) view.note.clear();
}

void DrawAuthorView() {
  if (view.shown) DrawHitAreas();
  DrawNote();
}

// This clears the permission as well, so AllowDebugView(true) has to come after it to have an
// effect.
void ResetAuthorView() { view = AuthorView{}; }
