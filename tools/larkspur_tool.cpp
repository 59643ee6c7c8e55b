// larkspur-tool: the content author's command-line tool. It dispatches on its first argument
// through the table below; the families themselves live in *_commands.cpp.
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "tools/commands.h"

namespace {

// Each row ties a command word to its usage text and handler. main and PrintUsage both walk these
// rows, so a new row can be run and shows up in the help without further changes. main installs
// the log callback before it runs a handler, so library messages reach stderr, and the handler's
// result becomes the exit code.
const ToolCommand kCommands[] = {
    {"pack",
     "pack DIR OUT.dat        archive every file under DIR as \"<DIR name>\\sub\\file\"\n"
     "pack DIR OUT.dat LIST   only the files LIST names, one path below DIR a line",
     RunPack},
    {"unpack", "unpack ARCHIVE DIR      extract every entry of ARCHIVE below DIR", RunUnpack},
    {"list", "list ARCHIVE            one line per entry: name, offset, size", RunList},
    {"text",
     "text build IN.tsv OUT.txt   UTF-8 table to UTF-16LE text with mark and CR LF\n"
     "text dump IN.txt            UTF-16 text back to UTF-8 on stdout",
     RunText},
    {"scene",
     "scene build IN.toml OUT.mm1  scene text (TOML) to a scene file\n"
     "scene dump IN.mm1            scene file back to TOML on stdout",
     RunScene},
    {"image",
     "image jpeg IN.png OUT.jpg [QUALITY]  picture to JPEG (alpha laid over black; quality 90)\n"
     "image tga IN.png OUT.tga             picture to uncompressed 32-bit TGA with alpha\n"
     "image check ARCHIVE                  decode every picture of ARCHIVE; 1 if any is broken",
     RunImage},
    {"lint",
     "lint DATA [--start SCENE] every reference in DATA (built data or content/) resolves,\n"
     "                         following the game from SCENE (default: splash or mainmenu)",
     RunLint},
};

// `only` is matched by address, so it must point into kCommands; a copied row would print the
// heading alone. Null prints every row.
void PrintUsage(FILE* out, const ToolCommand* only) {
  std::fprintf(out, "usage: larkspur-tool COMMAND ARGS...\n");
  for (const ToolCommand& command : kCommands) {
    if (only && &command != only) continue;
    const char* usage = command.usage;
    while (*usage) {
      const char* end = std::strchr(usage, '\n');
      const int length = end ? static_cast<int>(end - usage) : static_cast<int>(std::strlen(usage));
      std::fprintf(out, "  larkspur-tool %.*s\n", length, usage);
      // Steps past the newline too, if there was one; the last line has none, so `usage` lands on
      // the terminator and the loop ends.
      usage += length + (end ? 1 : 0);
    }
  }
}

// The libraries' diagnostics (damaged archives, unwritable files) are the tool's messages.
void PrintDiagnostic(const char* line, void*) { std::fprintf(stderr, "larkspur-tool: %s\n", line); }

}  // namespace

int main(int argc, char** argv) {
  SetLogCallback(PrintDiagnostic, nullptr);
  if (argc < 2) {
    PrintUsage(stderr, nullptr);
    return kUsageError;
  }
  if (!std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help") ||
      !std::strcmp(argv[1], "-h")) {
    PrintUsage(stdout, nullptr);
    return 0;
  }
  for (const ToolCommand& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    // For "larkspur-tool pack art out.dat", argc is 4 and the handler gets 2 arguments, with
    // argv[0] being "art". With nothing after the command word it gets 0, so it must test argc
    // before reading argv[0].
    const int result = command.handler(argc - 2, argv + 2);
    // The loop variable is a reference, so this is the row's own address, as PrintUsage needs.
    if (result == kUsageError) PrintUsage(stderr, &command);
    return result;
  }
  std::fprintf(stderr, "larkspur-tool: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr, nullptr);
  return kUsageError;
}
