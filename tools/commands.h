// larkspur-tool's command families.
//
// The dispatcher (larkspur_tool.cpp) owns one table of {name, usage, handler}; each family
// lives in its own source file and exports its handlers here. To add a family: declare its
// handler below and add one row to the table. A handler gets the arguments after its own
// name and returns the process exit code: 0 success, 1 failure (after a message on stderr),
// kUsageError for bad arguments (the dispatcher then prints the family's usage).
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int kUsageError = 2;

using ToolHandler = int (*)(int argc, char** argv);

struct ToolCommand {
  const char* name;
  const char* usage;  // one or more lines, each starting with the command name
  ToolHandler handler;
};

// archive_commands.cpp
int RunPack(int argc, char** argv);    // pack DIR OUT.dat [LIST]
int RunUnpack(int argc, char** argv);  // unpack ARCHIVE DIR
int RunList(int argc, char** argv);    // list ARCHIVE
// The lines of a pack list: one path below the packed folder a line, blank lines skipped.
struct PackListLine {
  int number;        // the line in the list, from 1
  std::string path;  // normalised, '/' between folders
};
// False, after a message on stderr naming `listName` and the line, when a path is absolute or
// leaves the folder ("..", "."); the other lines are still given.
bool ParsePackList(std::string_view text, const char* listName, std::vector<PackListLine>* lines);

// text_commands.cpp
int RunText(int argc, char** argv);  // text build IN.tsv OUT.txt | text dump IN.txt

// scene_commands.cpp
int RunScene(int argc, char** argv);  // scene build IN.toml OUT.mm1 | scene dump IN.mm1
class Scene;
// The source line of each [[music]], [[event]] and [[object]] table that became part of the
// scene, in scene order, so that messages about them can point at the source.
struct SceneSourceLines {
  std::vector<unsigned> music, events, objects;
};
// Reads a scene's TOML source into `scene` (its object list is made when missing). False, after
// messages naming the file and place on stderr, when the file cannot be read or has mistakes.
// `lines` (may be null) receives where each music, event and object stands.
bool ParseSceneToml(const char* path, Scene* scene, SceneSourceLines* lines = nullptr);
// The same for a text already in memory; `name` stands for the file in the messages.
bool ParseSceneTomlText(std::string_view text, const char* name, Scene* scene,
                        SceneSourceLines* lines = nullptr);

// lint_commands.cpp
int RunLint(int argc, char** argv);  // lint DATA [--start SCENE]

// image_commands.cpp
int RunImage(
    int argc,
    char** argv);  // image jpeg IN.png OUT.jpg [Q] | image tga IN.png OUT.tga | image check ARCHIVE
