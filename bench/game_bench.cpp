// Game-level figures, each beside the same work done with plain SDL calls, headless.
//
//   scene frame   median time of one frame of each demo scene (update, draw, present) over
//                 300 frames on SDL's software renderer over an in-memory surface; plain SDL
//                 copies the same pictures to the same places with SDL_RenderCopyF, and draws
//                 the squares of each particle system (as they stand after our frames) with
//                 one SDL_RenderGeometry call. Both skip what the scene does not draw: the
//                 plain side draws the objects shown after our frames, at their opacity.
//   scene load    reading the scene file and making every object's picture ready to draw
//                 (particle systems also simulate their first 4.5 seconds); plain SDL decodes
//                 the same bytes with SDL_image and makes textures of them.
//   start-up      the real binary `larkspur --headless --frames 1` from exec to exit, against
//                 plain_sdl_start, which creates the same software renderer and presents one
//                 frame (median of several runs);
//   start-up CPU  the user + system time of those runs (median): the same comparison, but
//                 steadier than wall time on a machine shared with other work;
//   peak memory   getrusage maxrss of those two processes (taken by the small measure_run
//                 launcher, see there why);
//   peak memory, run to SCENE
//                 maxrss of the real binary replaying the walk into the case 1 ward
//                 (tests/integration/walk_to_case1.replay) and on to the bedside photos
//                 (case1_diff, the case scene with the most decoded picture bytes), against
//                 plain_sdl_start's maxrss plus twice the decoded size of that scene's
//                 pictures: the memory the engine may use for a scene it shows;
//   peak memory, opening through SCENE
//                 the same for the whole opening (tests/integration/opening.replay) into the
//                 main menu, which plays the cast, the demo scene with the most decoded
//                 picture bytes of all;
//   peak memory, case 1 played whole
//                 the same for case 1 from the main menu to its ending and back on the case
//                 map, replaying what the integration tests' autoplayer did in it, against
//                 twice the case map's pictures.
//
// The scenes are every scenes\*.mm1 of DATA/data/scenes.dat; when there are none, a generated
// scene (a background and 60 item pictures) in a scratch folder stands in. Each figure is
// printed as one tab-separated line "row <name> <ours> <plain> <unit> <baseline>", which
// scripts/run-bench.sh gathers into its table; the ratio ours / plain is what compares
// across machines.
//
//   game_bench [--larkspur PATH] [--plain PATH] [--data DIR] [--frames N] [--runs N]
//              [--walk REPLAY] [--opening REPLAY] [--autoplayer PATH]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/utf.h"
#include "platform/device.h"
#include "platform/image.h"
#include "platform/window.h"
#include "resources/archive.h"
#include "resources/strings.h"
#include "scene/effects/particle_system.h"
#include "scene/picture.h"
#include "scene/record_fields.h"
#include "scene/scene.h"
#include "scene/scene_file.h"
#include "scene/scene_object.h"
#include "scene/type_codes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string larkspur = LARKSPUR_BINARY;
  std::string plain = PLAIN_START_BINARY;
  std::string launcher = MEASURE_RUN_BINARY;
  std::string data = LARKSPUR_DATA_DIR;
  std::string walk = WALK_REPLAY;
  std::string opening = OPENING_REPLAY;
  std::string autoplayer = AUTOPLAYER_BINARY;
  int frames = 300;
  int runs = 7;
};

// Frames of the opening replay's run: the cast and the logo play by themselves after its last
// click, and the main menu is up by this frame.
constexpr long kOpeningFrames = 2400;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void Row(const std::string& name, double ours, double plain, const char* unit,
         const char* baseline) {
  std::printf("row\t%s\t%.4f\t%.4f\t%s\t%s\n", name.c_str(), ours, plain, unit, baseline);
  std::fflush(stdout);
}

// --- data ---------------------------------------------------------------------------------

std::vector<uint8_t> PngBytes(const fs::path& scratch, int w, int h, bool alpha) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = alpha ? static_cast<uint32_t>(((x + y) * 255) / (w + h)) : 255u;
      pixels[static_cast<size_t>(y) * w + x] =
          (a << 24) | ((x * 7 & 255) << 16) | ((y * 5 & 255) << 8) | ((x + y) & 255);
    }
  const fs::path path = scratch / "picture.png";
  std::vector<uint8_t> bytes;
  if (!EncodePng(path.string(), w, h, pixels.data())) return bytes;
  bytes.resize(fs::file_size(path));
  FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
  if (f) std::fclose(f);
  return bytes;
}

// A stand-in data root with one scene of a background and 60 translucent items.
std::string GenerateData() {
  const fs::path root = fs::temp_directory_path() / "larkspur_game_bench";
  fs::remove_all(root);
  fs::create_directories(root / "data");
  std::vector<ArchiveSource> pictures;
  pictures.push_back({u"pictures\\background.png", PngBytes(root, 1024, 768, false)});
  const std::vector<uint8_t> item = PngBytes(root, 96, 96, true);
  for (int i = 0; i < 60; ++i)
    pictures.push_back({u"pictures\\item" + ToUtf16(std::to_string(i)) + u".png", item});
  WriteArchive((root / "data" / "pictures.dat").string(), pictures);

  Scene scene;
  scene.objects = new SceneObjectList;
  CopyWide(scene.name, 256, u"generated");
  for (size_t i = 0; i < pictures.size(); ++i) {
    SceneObject* object = scene.objects->CreateObject(kType2DOB);
    CopyWide(object->name, 256, pictures[i].name);
    object->depth = i == 0 ? 0.0f : 10.0f;
    object->position[0] = i == 0 ? 0.0f : static_cast<float>((i * 97) % (1024 - 96));
    object->position[1] = i == 0 ? 0.0f : static_cast<float>((i * 61) % (768 - 96));
  }
  RecordWriter out;
  WriteSceneData(scene, out);
  WriteArchive((root / "data" / "scenes.dat").string(), {{u"scenes\\generated.mm1", out.Bytes()}});
  return root.string();
}

// The scenes\*.mm1 paths of DATA/data/scenes.dat, in archive order.
std::vector<std::u16string> ListScenes(const std::string& dataRoot) {
  std::vector<std::u16string> scenes;
  ResourceArchive* archive = OpenArchiveFile(dataRoot + "/data/scenes.dat", u"scenes");
  if (!archive) return scenes;
  for (uint32_t i = 0; i < archive->entries.size(); ++i) {
    if (!archive->entryUsable[i]) continue;
    const std::u16string name(archive->entries[i].name);
    if (name.size() > 4 && EqualsNoCase(name.substr(name.size() - 4).c_str(), u".mm1"))
      scenes.push_back(name);
  }
  CloseArchive(archive);
  return scenes;
}

// --- ours -----------------------------------------------------------------------------------

std::unique_ptr<Scene> LoadOurs(const std::u16string& path) {
  auto scene = std::make_unique<Scene>();
  if (!scene->ReadSceneFile(path.c_str())) return nullptr;
  for (int i = 0; i < scene->objects->Count(); ++i) scene->objects->At(i)->SetActive(1);
  return scene;
}

// --- plain SDL ------------------------------------------------------------------------------

struct PlainPicture {
  SDL_Texture* texture = nullptr;
  SDL_FRect place{};
  const SceneObject* object = nullptr;
  const ParticleSystem* system = nullptr;  // a particle system's texture: drawn as squares
  std::vector<SDL_Vertex> squares;
  bool drawn = true;  // what the scene draws: shown and not fully transparent
};

uint8_t ColourByte(float value) {
  if (value >= 1.0f) return 255;
  if (!(value > 0.0f)) return 0;
  return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// The squares a particle system draws now, as the engine builds them.
std::vector<SDL_Vertex> Squares(const ParticleSystem& system) {
  std::vector<SDL_Vertex> vertices;
  const int repeat = std::clamp<int>(system.drawRepeat, 0, ParticleSystem::kMaxDrawRepeat);
  for (const Particle& p : system.Particles()) {
    float x, y, edge;
    if (!system.PointSquare(p, &x, &y, &edge)) continue;
    const float h = edge / 2;
    if (x + h < 0 || x - h > 1024 || y + h < 0 || y - h > 768) continue;
    const SDL_Color c{ColourByte(system.particleColour[0]), ColourByte(system.particleColour[1]),
                      ColourByte(system.particleColour[2]), ColourByte(system.PointOpacity(p))};
    const SDL_Vertex quad[6] = {{{x - h, y - h}, c, {0, 0}}, {{x + h, y - h}, c, {1, 0}},
                                {{x + h, y + h}, c, {1, 1}}, {{x - h, y - h}, c, {0, 0}},
                                {{x + h, y + h}, c, {1, 1}}, {{x - h, y + h}, c, {0, 1}}};
    for (int copy = 0; copy < repeat; ++copy) vertices.insert(vertices.end(), quad, quad + 6);
  }
  return vertices;
}

// True when every pixel of an ARGB8888 surface has alpha 255.
bool Opaque(const SDL_Surface& picture) {
  for (int y = 0; y < picture.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(picture.pixels) + static_cast<size_t>(y) * picture.pitch);
    for (int x = 0; x < picture.w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

struct Plain {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* r = nullptr;
  std::vector<PlainPicture> pictures;
  Plain() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (r) SDL_RenderSetLogicalSize(r, 1024, 768);
  }
  ~Plain() {
    Release();
    if (r) SDL_DestroyRenderer(r);
    if (surface) SDL_FreeSurface(surface);
  }
  void Release() {
    for (PlainPicture& p : pictures) SDL_DestroyTexture(p.texture);
    pictures.clear();
  }
  // Every object whose name reads as a picture, placed where the scene puts it.
  void Load(const Scene& scene) {
    for (int i = 0; i < scene.objects->Count(); ++i) {
      const SceneObject* object = scene.objects->At(i);
      std::vector<uint8_t> bytes;
      if (!ReadPictureBytes(object->name, &bytes) || bytes.empty()) continue;
      SDL_Surface* decoded =
          IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      if (!decoded) continue;
      // The same texel format as the engine's textures, so both sides take SDL's fast blit.
      SDL_Surface* picture = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(decoded);
      if (!picture) continue;
      SDL_Texture* texture = SDL_CreateTextureFromSurface(r, picture);
      const SDL_FRect place{object->position[0], object->position[1],
                            static_cast<float>(picture->w), static_cast<float>(picture->h)};
      const bool opaque = Opaque(*picture);
      SDL_FreeSurface(picture);
      if (!texture) continue;
      const auto* system = dynamic_cast<const ParticleSystem*>(object);
      const bool additive = system && !system->pixelTest;
      // A careful program copies an opaque picture (a JPEG background) without blending.
      SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD
                                       : opaque ? SDL_BLENDMODE_NONE
                                                : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, system ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      pictures.push_back({texture, place, object, system, {}, true});
    }
  }
  // The scene's state as it stands now: which objects it draws (a hidden object or one at
  // opacity 0 draws nothing, as SpriteObject::Draw skips it), their opacity and colour, and
  // the particle systems' squares.
  void TakeState() {
    for (PlainPicture& p : pictures) {
      const int16_t alpha = std::clamp<int16_t>(p.object->alpha, 0, 255);
      p.drawn = p.object->IsVisible() && alpha > 0;
      if (p.system) {
        p.squares = Squares(*p.system);
        continue;
      }
      SDL_SetTextureAlphaMod(p.texture, static_cast<uint8_t>(alpha));
      SDL_SetTextureColorMod(p.texture, ColourByte(p.object->colour[0]),
                             ColourByte(p.object->colour[1]), ColourByte(p.object->colour[2]));
    }
  }
  void Frame() {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const PlainPicture& p : pictures) {
      if (!p.drawn) continue;
      if (!p.system)
        SDL_RenderCopyF(r, p.texture, nullptr, &p.place);
      else if (!p.squares.empty())
        SDL_RenderGeometry(r, p.texture, p.squares.data(), static_cast<int>(p.squares.size()),
                           nullptr, 0);
    }
    SDL_RenderPresent(r);
  }
};

// --- scene figures --------------------------------------------------------------------------

void SceneFigures(const std::u16string& path, int frames) {
  const std::string name = ToUtf8(path);
  std::vector<double> oursLoad, plainLoad;
  std::unique_ptr<Scene> scene;
  for (int run = 0; run < 5; ++run) {
    scene.reset();
    const auto t0 = Clock::now();
    scene = LoadOurs(path);
    oursLoad.push_back(Millis(Clock::now() - t0));
    if (!scene) {
      std::fprintf(stderr, "game_bench: %s does not load\n", name.c_str());
      return;
    }
  }
  Plain plain;
  for (int run = 0; run < 5; ++run) {
    plain.Release();
    const auto t0 = Clock::now();
    plain.Load(*scene);
    plainLoad.push_back(Millis(Clock::now() - t0));
  }
  Row("scene load " + name, Median(oursLoad), Median(plainLoad), "ms", "SDL_image + textures");

  const float dt = 1.0f / 60.0f;
  std::vector<double> oursFrames, plainFrames;
  for (int frame = 0; frame < frames + 10; ++frame) {
    const auto t0 = Clock::now();
    scene->UpdateScene(dt);
    device->Clear(0xFF000000);
    scene->DrawScene();
    device->Present();
    if (frame >= 10) oursFrames.push_back(Millis(Clock::now() - t0));  // after a warm-up
  }
  plain.TakeState();
  for (int frame = 0; frame < frames + 10; ++frame) {
    const auto t0 = Clock::now();
    plain.Frame();
    if (frame >= 10) plainFrames.push_back(Millis(Clock::now() - t0));
  }
  Row("scene frame " + name, Median(oursFrames), Median(plainFrames), "ms",
      "SDL_RenderCopyF of the same pictures (+ SDL_RenderGeometry of particles)");
}

// --- process figures ------------------------------------------------------------------------

struct ProcessRun {
  bool ok = false;
  double millis = 0;
  long maxRssKb = 0;
  double cpuMillis = 0;
};

// Runs `args` under measure_run, which reports the child's wall time and maxrss on a pipe.
ProcessRun RunProcess(const std::string& launcher, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(launcher.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ProcessRun result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char report[128] = {};
  size_t used = 0;
  ssize_t n = 0;
  while (spawned == 0 && used < sizeof report - 1 &&
         (n = read(fds[0], report + used, sizeof report - 1 - used)) > 0)
    used += static_cast<size_t>(n);
  close(fds[0]);
  if (spawned != 0) return result;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return result;
  int exitCode = -1;
  if (std::sscanf(report, "%lf %ld %d %lf", &result.millis, &result.maxRssKb, &exitCode,
                  &result.cpuMillis) != 4)
    return result;
  result.ok = exitCode == 0;
  return result;
}

// The bytes of the scene's pictures once decoded (4 per pixel), as Plain::Load reads them.
uint64_t DecodedBytes(const Scene& scene) {
  uint64_t bytes = 0;
  for (int i = 0; i < scene.objects->Count(); ++i) {
    std::vector<uint8_t> file;
    if (!ReadPictureBytes(scene.objects->At(i)->name, &file) || file.empty()) continue;
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!decoded) continue;
    bytes += static_cast<uint64_t>(decoded->w) * decoded->h * 4;
    SDL_FreeSurface(decoded);
  }
  return bytes;
}

// The last frame of a replay file: absolute frame numbers, or "+N" after the line before.
long ReplayEnd(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  long frame = 0;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    if (line[0] == '+')
      frame += std::atol(line + 1);
    else if (line[0] >= '0' && line[0] <= '9')
      frame = std::atol(line);
  }
  std::fclose(f);
  return frame;
}

bool ProcessFigures(const Options& options, const std::string& dataRoot) {
  const fs::path userDir = fs::temp_directory_path() / "larkspur_game_bench_user";
  fs::remove_all(userDir);
  fs::create_directories(userDir);
  const std::vector<std::string> ours = {
      options.larkspur, "--headless", "--frames",   "1",
      "--data",         dataRoot,     "--user-dir", userDir.string()};
  const std::vector<std::string> plain = {options.plain};
  std::vector<double> oursTimes, plainTimes, oursCpu, plainCpu;
  long oursRss = 0, plainRss = 0;
  for (int run = 0; run < options.runs; ++run) {
    const ProcessRun a = RunProcess(options.launcher, ours);
    const ProcessRun b = RunProcess(options.launcher, plain);
    if (!a.ok || !b.ok) {
      std::fprintf(stderr, "game_bench: %s failed\n", (!a.ok ? ours : plain)[0].c_str());
      return false;
    }
    oursTimes.push_back(a.millis);
    plainTimes.push_back(b.millis);
    oursCpu.push_back(a.cpuMillis);
    plainCpu.push_back(b.cpuMillis);
    oursRss = std::max(oursRss, a.maxRssKb);
    plainRss = std::max(plainRss, b.maxRssKb);
  }
  Row("start-up to first frame", Median(oursTimes), Median(plainTimes), "ms", "plain_sdl_start");
  Row("start-up CPU time", Median(oursCpu), Median(plainCpu), "ms", "plain_sdl_start");
  Row("peak memory (maxrss)", static_cast<double>(oursRss) / 1024.0,
      static_cast<double>(plainRss) / 1024.0, "MiB", "plain_sdl_start");
  return true;
}

// One run of the real binary along `replay` for `frames` frames, whose log must name the scene
// `sceneName` (or the figure would flatter us); its maxrss against plain_sdl_start's plus
// twice the scene's decoded pictures.
// The run starts from a copy of `userStart` when it is given (a player already made), with
// `extra` options after the usual ones.
bool RouteMemory(const Options& options, const std::string& dataRoot, const fs::path& replay,
                 long frames, const std::string& label, const std::string& sceneName,
                 uint64_t decodedBytes, const std::vector<std::string>& extra = {},
                 const fs::path& userStart = {}) {
  const fs::path scratch = fs::temp_directory_path() / "larkspur_game_bench_route";
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  if (userStart.empty())
    fs::create_directories(scratch / "user");
  else
    fs::copy(userStart, scratch / "user", fs::copy_options::recursive);
  const fs::path log = scratch / "log.txt";
  std::vector<std::string> ours = {options.larkspur, "--headless",
                                   "--data",         dataRoot,
                                   "--user-dir",     (scratch / "user").string(),
                                   "--replay",       replay.string(),
                                   "--frames",       std::to_string(frames),
                                   "--dt",           "0.02",
                                   "--seed",         "1",
                                   "--log",          log.string()};
  ours.insert(ours.end(), extra.begin(), extra.end());
  const ProcessRun run = RunProcess(options.launcher, ours);
  long plainRss = 0;
  for (int i = 0; i < 3; ++i) {
    const ProcessRun plain = RunProcess(options.launcher, {options.plain});
    if (plain.ok) plainRss = std::max(plainRss, plain.maxRssKb);
  }
  std::string text;
  if (FILE* in = std::fopen(log.string().c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    std::fclose(in);
  }
  // "scenes\\case1_diff.mm1" -> "case1_diff", as the scene command names it.
  std::string shortName = sceneName.substr(sceneName.find_last_of('\\') + 1);
  shortName = shortName.substr(0, shortName.rfind(".mm1"));
  if (!run.ok || plainRss == 0 || text.find("scene " + shortName) == std::string::npos) {
    std::fprintf(stderr, "game_bench: the run %s failed or did not reach %s\n", label.c_str(),
                 sceneName.c_str());
    return false;
  }
  const double budget = static_cast<double>(plainRss) / 1024.0 +
                        2.0 * static_cast<double>(decodedBytes) / (1024.0 * 1024.0);
  Row("peak memory, " + label, static_cast<double>(run.maxRssKb) / 1024.0, budget, "MiB",
      "plain_sdl_start + 2 x the scene's decoded pictures");
  return true;
}

// A run into the bedside photos of case 1: the walk into the ward, then a click on its photos
// button (x 804..984, y 700..752), and a few seconds there with the explaining box open.
bool BedsidePhotosMemory(const Options& options, const std::string& dataRoot,
                         const std::string& sceneName, uint64_t decodedBytes) {
  const long walkEnd = ReplayEnd(options.walk);
  if (walkEnd <= 0) {
    std::fprintf(stderr, "game_bench: no walk replay at %s\n", options.walk.c_str());
    return false;
  }
  const fs::path route = fs::temp_directory_path() / "larkspur_game_bench_walk.replay";
  fs::remove(route);
  fs::copy_file(options.walk, route);
  FILE* f = std::fopen(route.string().c_str(), "a");
  if (!f) return false;
  std::fputs("\n+48 move 890 725\n+1 down\n+1 up\n", f);
  std::fclose(f);
  return RouteMemory(options, dataRoot, route, walkEnd + 300, "run to " + sceneName, sceneName,
                     decodedBytes);
}

// A run through the whole opening (splash, intro, night, cast, logo) into the main menu, as a
// player who clicks through its text sees it: the cast is the demo scene with the most
// decoded picture bytes.
bool OpeningMemory(const Options& options, const std::string& dataRoot,
                   const std::string& sceneName, uint64_t decodedBytes) {
  return RouteMemory(options, dataRoot, options.opening, kOpeningFrames,
                     "opening through " + sceneName, sceneName, decodedBytes);
}

// Case 1 played whole from the main menu, as the autoplayer of the integration tests plays it
// (tests/integration/autoplayer.cpp): a player is named at the main menu's name box, the
// autoplayer plays the case once and keeps its input as a replay, and the real binary replays
// that input from the same start under the launcher. Its budget is the case map's pictures,
// the heaviest scene the case returns to.
bool WholeCaseMemory(const Options& options, const std::string& dataRoot,
                     const std::string& mapScene, uint64_t mapBytes) {
  const fs::path scratch = fs::temp_directory_path() / "larkspur_game_bench_case1";
  fs::remove_all(scratch);
  fs::create_directories(scratch / "start");
  const fs::path namer = scratch / "player.replay";
  if (FILE* f = std::fopen(namer.string().c_str(), "w")) {
    std::fputs("190 text Ana\n195 key ENTER\n", f);
    std::fclose(f);
  }
  std::vector<std::string> name = {
      options.larkspur, "--user-dir", (scratch / "start").string(), "--replay", namer.string(),
      "--frames",       "230"};
  const fs::path input = scratch / "case1.replay";
  std::vector<std::string> play = {options.autoplayer,
                                   "1",
                                   "relaxed",
                                   input.string(),
                                   "--",
                                   "--user-dir",
                                   (scratch / "played").string(),
                                   "--frames",
                                   "60000"};
  for (const char* option : {"--headless", "--data", dataRoot.c_str(), "--dt", "0.02", "--seed",
                             "1", "--scene", "mainmenu"}) {
    name.push_back(option);
    play.push_back(option);
  }
  bool ok = RunProcess(options.launcher, name).ok;
  if (ok) {
    fs::copy(scratch / "start", scratch / "played", fs::copy_options::recursive);
    ok = RunProcess(options.launcher, play).ok;
  }
  if (!ok) {
    std::fprintf(stderr, "game_bench: the autoplayer did not finish case 1 (%s)\n",
                 options.autoplayer.c_str());
    return false;
  }
  const long end = ReplayEnd(input.string());
  return RouteMemory(options, dataRoot, input, end + 200, "case 1 played whole", mapScene, mapBytes,
                     {"--scene", "mainmenu"}, scratch / "start");
}

bool ParseArgs(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--larkspur")
      options->larkspur = value;
    else if (arg == "--plain")
      options->plain = value;
    else if (arg == "--data")
      options->data = value;
    else if (arg == "--frames")
      options->frames = std::max(1, std::atoi(value.c_str()));
    else if (arg == "--walk")
      options->walk = value;
    else if (arg == "--opening")
      options->opening = value;
    else if (arg == "--autoplayer")
      options->autoplayer = value;
    else if (arg == "--runs")
      options->runs = std::max(1, std::atoi(value.c_str()));
    else
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: game_bench [--larkspur PATH] [--plain PATH] [--data DIR] [--frames N] "
                 "[--runs N] [--walk REPLAY] [--opening REPLAY] [--autoplayer PATH]\n");
    return 2;
  }
  std::string dataRoot = options.data;
  std::vector<std::u16string> scenes = ListScenes(dataRoot);
  if (scenes.empty()) {
    std::fprintf(stderr, "game_bench: no scenes in %s/data/scenes.dat; using a generated one\n",
                 dataRoot.c_str());
    dataRoot = GenerateData();
    scenes = ListScenes(dataRoot);
  }

  bool ok = true;
  std::string routeScene;  // the scene the memory run goes to, and its decoded bytes
  uint64_t routeBytes = 0;
  std::string mapScene;  // the case map, where a whole case begins and ends
  uint64_t mapBytes = 0;
  std::string heaviest;  // the scene with the most decoded picture bytes
  uint64_t heaviestBytes = 0;
  {
    ArchiveSet archives(dataRoot);
    WindowConfig config;
    config.headless = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(config, &error);
    if (!window) {
      std::fprintf(stderr, "game_bench: %s\n", error.c_str());
      return 1;
    }
    device = window->GetRenderer();
    maxTextureWidth = maxTextureHeight = device->MaxTextureSize();
    for (const std::u16string& scene : scenes) {
      SceneFigures(scene, options.frames);
      if (auto loaded = LoadOurs(scene)) {
        const uint64_t bytes = DecodedBytes(*loaded);
        if (bytes > heaviestBytes) {
          heaviest = ToUtf8(scene);
          heaviestBytes = bytes;
        }
        if (ToUtf8(scene).find("case_map") != std::string::npos) {
          mapScene = ToUtf8(scene);
          mapBytes = bytes;
        }
        if (ToUtf8(scene).find("case1_diff") != std::string::npos) {
          routeScene = ToUtf8(scene);
          routeBytes = bytes;
        }
      }
    }
    if (!heaviest.empty()) {
      std::printf("game_bench: the heaviest scene is %s (%.1f MiB of decoded pictures)\n",
                  heaviest.c_str(), static_cast<double>(heaviestBytes) / (1024.0 * 1024.0));
    }
    device = nullptr;
  }
  // The real binary always starts on the demo data.
  ok = ProcessFigures(options, options.data) && ok;
  if (!routeScene.empty())
    ok = BedsidePhotosMemory(options, options.data, routeScene, routeBytes) && ok;
  // On the demo data the heaviest scene is the cast, which the opening plays.
  if (!routeScene.empty() && !heaviest.empty())
    ok = OpeningMemory(options, options.data, heaviest, heaviestBytes) && ok;
  if (!mapScene.empty()) ok = WholeCaseMemory(options, options.data, mapScene, mapBytes) && ok;
  return ok ? 0 : 1;
}
