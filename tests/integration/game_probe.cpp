// game_probe: looks into what a headless run left behind, for the integration scripts.
//
//   game_probe pixels SHOT.png CHECK...   one line "X Y RRGGBB" per CHECK; exit 1 when a check
//   fails
//       CHECK is "X,Y" (print only), "X,Y=RRGGBB" (each channel within 40 of it) or "X,Y!=RRGGBB"
//       (some channel further than 40 from it).
//   game_probe differ A.png B.png X,Y,W,H  "inside N outside M": how many pixels of the two
//       pictures differ inside the rectangle and outside it; exit 1 when a picture is unreadable
//   game_probe slot FILE                 the slot's name, tags and states, one per line:
//       "name NAME", "tag NAME VALUE", "state NAME TEXT" (UTF-8)
//   game_probe silent-speech SOCKET LOG GAME ARGS...  runs GAME with a speech service at
//       SOCKET that never answers and prints "exit RC quit SECONDS connections N": the game's
//       exit code, the seconds from the end of its frame loop (LOG holding "Frame loop
//       ended") to its exit, and how often it connected to the service; exit 1 when the game
//       had not ended 60 seconds after its frame loop, or 300 seconds after its start (it is
//       then killed)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/utf.h"
#include "platform/image.h"
#include "save/save_slot.h"
#include "support/silent_speech_service.h"

namespace {

constexpr int kTolerance = 40;

bool ReadFile(const char* path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > kTolerance || d < -kTolerance) return false;
  }
  return true;
}

int Pixels(int argc, char** argv) {
  if (argc < 1) return 2;
  std::vector<uint8_t> bytes;
  Image image;
  if (!ReadFile(argv[0], &bytes) || !DecodeImage(bytes.data(), bytes.size(), &image)) {
    std::fprintf(stderr, "game_probe: %s: not a readable picture\n", argv[0]);
    return 1;
  }
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    int x = -1, y = -1, used = 0;
    if (std::sscanf(argv[i], "%d,%d%n", &x, &y, &used) != 2 || x < 0 || y < 0 || x >= image.width ||
        y >= image.height) {
      std::fprintf(stderr, "game_probe: bad point %s\n", argv[i]);
      return 2;
    }
    const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x] & 0xFFFFFFu;
    const std::string rest = argv[i] + used;
    bool ok = true;
    if (rest.rfind("!=", 0) == 0)
      ok = !Near(pixel, std::strtoul(rest.c_str() + 2, nullptr, 16));
    else if (rest.rfind("=", 0) == 0)
      ok = Near(pixel, std::strtoul(rest.c_str() + 1, nullptr, 16));
    std::printf("%d %d %06X%s%s\n", x, y, pixel, ok ? "" : "  expected ", ok ? "" : rest.c_str());
    if (!ok) ++failed;
  }
  return failed ? 1 : 0;
}

bool ReadPicture(const char* path, Image* image) {
  std::vector<uint8_t> bytes;
  if (ReadFile(path, &bytes) && DecodeImage(bytes.data(), bytes.size(), image)) return true;
  std::fprintf(stderr, "game_probe: %s: not a readable picture\n", path);
  return false;
}

int Differ(int argc, char** argv) {
  if (argc != 3) return 2;
  Image a, b;
  if (!ReadPicture(argv[0], &a) || !ReadPicture(argv[1], &b)) return 1;
  int x = 0, y = 0, w = 0, h = 0;
  if (std::sscanf(argv[2], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || a.width != b.width ||
      a.height != b.height) {
    std::fprintf(stderr, "game_probe: bad rectangle %s or pictures of different sizes\n", argv[2]);
    return 2;
  }
  long inside = 0, outside = 0;
  for (int py = 0; py < a.height; ++py)
    for (int px = 0; px < a.width; ++px) {
      const size_t i = static_cast<size_t>(py) * a.width + px;
      if ((a.pixels[i] & 0xFFFFFFu) == (b.pixels[i] & 0xFFFFFFu)) continue;
      const bool in = px >= x && px < x + w && py >= y && py < y + h;
      ++(in ? inside : outside);
    }
  std::printf("inside %ld outside %ld\n", inside, outside);
  return 0;
}

int Slot(int argc, char** argv) {
  if (argc != 1) return 2;
  std::vector<uint8_t> bytes;
  if (!ReadFile(argv[0], &bytes)) {
    std::fprintf(stderr, "game_probe: %s: cannot read\n", argv[0]);
    return 1;
  }
  const SlotContents slot = DecodeSlot(bytes.data(), bytes.size());
  if (slot.hasName) std::printf("name %s\n", ToUtf8(slot.name).c_str());
  for (const TagRecord& tag : slot.tags)
    std::printf("tag %s %d\n", ToUtf8(tag.name).c_str(), tag.value);
  for (const StateRecord& state : slot.states)
    std::printf("state %s %s\n", ToUtf8(state.name).c_str(), ToUtf8(state.text).c_str());
  return slot.complete ? 0 : 1;
}

bool LogHolds(const char* path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.find(text) != std::string::npos;
}

int SilentSpeech(int argc, char** argv) {
  if (argc < 3) return 2;
  SilentSpeechService service(argv[0]);
  if (!service.ok()) {
    std::fprintf(stderr, "game_probe: cannot listen at %s\n", argv[0]);
    return 1;
  }
  service.Export();
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  Clock::time_point loopEnded{};
  bool loopEndSeen = false;
  int status = 0;
  for (;;) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    if (!loopEndSeen && LogHolds(argv[1], "Frame loop ended")) {
      loopEndSeen = true;
      loopEnded = Clock::now();
    }
    if ((loopEndSeen && Clock::now() - loopEnded > std::chrono::seconds(60)) ||
        Clock::now() - started > std::chrono::seconds(300)) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      std::printf("exit killed quit never connections %d\n", service.connections());
      return 1;
    }
    usleep(2000);
  }
  const Clock::time_point exited = Clock::now();
  if (!loopEndSeen) loopEnded = exited;
  std::printf("exit %d quit %.3f connections %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              std::chrono::duration<double>(exited - loopEnded).count(), service.connections());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "pixels") return Pixels(argc - 2, argv + 2);
  if (argc >= 2 && std::string(argv[1]) == "slot") return Slot(argc - 2, argv + 2);
  if (argc >= 2 && std::string(argv[1]) == "differ") return Differ(argc - 2, argv + 2);
  if (argc >= 2 && std::string(argv[1]) == "silent-speech") return SilentSpeech(argc - 2, argv + 2);
  std::fprintf(stderr,
               "usage: game_probe pixels SHOT.png X,Y[=RRGGBB|!=RRGGBB]...\n"
               "       game_probe differ A.png B.png X,Y,W,H\n"
               "       game_probe slot FILE\n"
               "       game_probe silent-speech SOCKET LOG GAME ARGS...\n");
  return 2;
}
