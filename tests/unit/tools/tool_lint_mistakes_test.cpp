// lint on the mistakes a new author makes: each breaks a small game that lints clean, and lint
// must answer with a line naming the file and place, and exit 1.
#include <set>
#include <sstream>

#include "unit/tools/tool_runner.h"

namespace fs = std::filesystem;

namespace {

// A room with a card leading to a list level, whose end leads back.
void WriteSmallGame(const fs::path& root) {
  WriteFileText(root / "text" / "interface.tsv", "key\ttext\ntitle\tMy game\ndiff\t%d left\n");
  WriteFileText(root / "text" / "items.tsv", "jar\tA jar\t0\n");
  WriteFileText(root / "text" / "abstract.tsv", "case1\tCase 1\t0\tIt begins.\t0\n");
  // The level's end command belongs in column 4, and the two dots hold the places of columns 2 and
  // 3. Dropping one dot moves the command to column 3, and then nothing runs when the level ends;
  // that is the first row of the mistake table.
  WriteFileText(root / "text" / "events.tsv", "my_list\t.\t.\tfade out, scene room, fade in\n");
  WriteFileText(root / "text" / "dialogue.tsv", "");
  // Pictures are written as their .svg sources while the scenes name the built files: card.svg
  // answers for card.png, and dust.tga.svg for dust.tga. A picture left out here would give the
  // clean game a problem of its own.
  WriteFileText(root / "scenes" / "room" / "card.svg", "<svg/>");
  WriteFileText(root / "scenes" / "room" / "dust.tga.svg", "<svg/>");
  WriteFileText(root / "scenes" / "my_list" / "jar.svg", "<svg/>");
  WriteFileText(root / "scenes" / "room.toml",
                "name = \"room.mm1\"\n"
                "[[event]]\ncommand = \"storybox case1\"\n"
                "\n"
                "[[object]]\ntype = \"2DOB\"\nname = 'scenes\\room\\card.png'\n"
                "click_command = \"fade out, scene my_list, fade in\"\n"
                "\n"
                "[[object]]\ntype = \"PART\"\nname = 'scenes\\room\\dust.tga'\n");
  // The second word of the puzzle must match the first column of the events.tsv row, because that
  // row is what runs when the level ends and leads back to the room. The count of 1 is met by the
  // single ITEM object.
  WriteFileText(
      root / "scenes" / "my_list.toml",
      "name = \"my_list.mm1\"\npuzzle = \"ho my_list 1\"\n"
      "[[event]]\ncommand = \"action showtoolbar\"\n"
      "[[object]]\ntype = \"ITEM\"\nname = 'scenes\\my_list\\jar.png'\ncaption = \"jar\"\n"
      "click_command = \"cluebox jar\"\n");
  // The clue box that "cluebox jar" opens needs a picture in scenes/special besides the row in
  // items.tsv. This file is apart from the jar.svg of the level itself, which is the object to be
  // found.
  WriteFileText(root / "scenes" / "special" / "jar.svg", "<svg/>");
}

// The room scene with `click` as the card's click command (its object table starts on line 5).
std::string RoomClicking(const std::string& click) {
  return "name = \"room.mm1\"\n"
         "[[event]]\ncommand = \"storybox case1\"\n"
         "\n"
         "[[object]]\ntype = \"2DOB\"\nname = 'scenes\\room\\card.png'\n"
         "click_command = \"fade out, scene my_list, fade in, " +
         click +
         "\"\n"
         "\n"
         "[[object]]\ntype = \"PART\"\nname = 'scenes\\room\\dust.tga'\n";
}

// The list level with another puzzle line. Problems in that line are reported at the place
// "puzzle: " and not at a line number, so the layout matters less here than in RoomClicking.
std::string ListLevel(const std::string& puzzle) {
  return "name = \"my_list.mm1\"\npuzzle = \"" + puzzle +
         "\"\n[[event]]\ncommand = \"action showtoolbar\"\n"
         "[[object]]\ntype = \"ITEM\"\nname = 'scenes\\my_list\\jar.png'\ncaption = \"jar\"\n";
}

// The report's lines in order, with duplicates kept. Comparing the whole vector with a one-element
// list therefore also proves that nothing else was printed.
std::vector<std::string> LinesOf(const std::string& out, const fs::path& root) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  // Joining with an empty path ends the prefix in a separator, so what is left of a line starts at
  // "scenes/" or "text/" and not at a slash.
  const std::string prefix = (root / "").string();
  while (std::getline(in, line)) {
    // Searching backwards from position 0 can match only at the start of the line, so a folder
    // name later in a message stays. A line without the prefix is kept whole.
    if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    lines.push_back(line);
  }
  return lines;
}

// The small game has neither a splash nor a main menu, so the start must be named; otherwise no
// scene is followed and the checks that depend on reached scenes have nothing to go on.
ToolResult Lint(const fs::path& root) {
  return RunTool({"lint", root.string(), "--start", "room"});
}

// One row of the table: a single file written over the small game, and the line that must result.
// The text is a std::string because some contents hold NUL bytes, which a plain C string would cut
// short.
struct Mistake {
  const char* what;
  const char* file;   // under the game folder
  std::string text;   // the file's new content
  // Compared with the start of a line, after the folder prefix is gone, so it must begin with the
  // file name and include the separator after the place.
  const char* where;  // "file: place: " of the line lint must print
  const char* says;   // part of what it says
};

}  // namespace

// This is the base the mistake table stands on: only while the unchanged game gives no problem can
// a problem there be put down to the one file a row changes.
TEST(ToolLintMistakes, TheSmallGameIsCleanAndLintSaysWhereItStarts) {
  const fs::path root = ToolScratch();
  WriteSmallGame(root);
  // The second argument brings the tool's own notes into the output. The exact comparison below
  // then shows that the note about the start is all that is printed.
  const ToolResult result = RunTool({"lint", root.string(), "--start", "room"}, true);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "larkspur-tool: lint: following the game from scene 'room'\n");
  // The option may come first, too.
  EXPECT_EQ(RunTool({"lint", "--start", "room", root.string()}).exitCode, 0);
}

// Without a splash or main menu and without --start, lint says it follows nothing, so an
// unreachable scene is not mistaken for a reached one; with --start it is found.
TEST(ToolLintMistakes, ReachabilityNeedsAStart) {
  const fs::path root = ToolScratch();
  WriteSmallGame(root);
  // No command names the attic, so it lies outside the loop of room, card, my_list and back. It is
  // sound in itself, which leaves reachability as the only possible complaint.
  WriteFileText(root / "scenes" / "attic.toml", "name = \"attic.mm1\"\n");
  const ToolResult unstarted = RunTool({"lint", root.string()}, true);
  EXPECT_EQ(unstarted.exitCode, 0);
  EXPECT_NE(unstarted.out.find("no first scene (splash with logo1.jpg, or mainmenu): "
                               "reachability is not checked; name one with --start SCENE"),
            std::string::npos)
      << unstarted.out;
  const ToolResult started = Lint(root);
  EXPECT_EQ(started.exitCode, 1);
  EXPECT_EQ(LinesOf(started.out, root),
            std::vector<std::string>{
                "scenes/attic.toml: file: scene 'attic' is never reached from the first scene"});
  // A start that does not exist is a problem in itself and switches the following off. The attic
  // is still there but is not reported, as the single expected line shows.
  const ToolResult nowhere = RunTool({"lint", root.string(), "--start", "hall"});
  EXPECT_EQ(nowhere.exitCode, 1);
  EXPECT_EQ(LinesOf(nowhere.out, root),
            std::vector<std::string>{"scenes\\hall.mm1: --start: scene 'hall' does not exist: no "
                                     "scene is followed and reachability is not checked"});
}

TEST(ToolLintMistakes, EachMistakeIsOneLineAtItsPlace) {
  // The length is given because the bytes contain NULs: without it the string would end at the
  // first one, after 8 of the 19 bytes. The same goes for the 18 bytes of the sound below. A
  // changed literal needs its length counted again.
  const std::string truncatedPng("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0", 19);
  const std::string mp3Bytes("ID3\x03\0\0\0\0\0\x0F\xFF\xFB\x90\x64\0\0\0\0", 18);
  const std::vector<Mistake> mistakes = {
      {"an end row of three columns", "text/events.tsv",
       "my_list\t.\tfade out, scene room, fade in\n", "scenes/my_list.toml: puzzle: ",
       "level 'my_list' ends with nothing run: its row in text\\events.txt (line 1) has 3 "
       "columns and the end command line is column 4"},
      {"a dialogue's row of three columns", "text/events.tsv",
       "my_list\t.\t.\tfade out, scene room, fade in\ntalk\t.\tscene room\n",
       "text/events.tsv: line 2: ",
       "event 'talk' has 3 columns: the start, after-lines and end command lines are columns 2, "
       "3 and 4"},
      {"an empty field", "text/items.tsv", "jar\t\t0\n",
       "text/items.tsv: line 1: ", "column 2 is empty: TABs in a row are one separator"},
      {"a puzzle word no kind has", "scenes/my_list.toml", ListLevel("hoo my_list 1"),
       "scenes/my_list.toml: puzzle: ",
       "the scene's puzzle word 'hoo' is no kind the game knows (splash, mainmenu, "},
      {"a count in words", "scenes/my_list.toml", ListLevel("ho my_list three"),
       "scenes/my_list.toml: puzzle: ",
       "the count of 'my_list' is 'three': a level asks for a whole number of items above 0"},
      {"a mistyped end row", "text/events.tsv", "my_lst\t.\t.\tfade out, scene room, fade in\n",
       "scenes/my_list.toml: puzzle: ",
       "level 'my_list' has no row in text\\events.txt: nothing runs when it ends"},
      {"an intro without its abstract", "scenes/my_list.toml", ListLevel("intro openin"),
       "scenes/my_list.toml: puzzle: ",
       "the intro's abstract 'openin' is not in text\\abstract.txt: the intro types nothing"},
      {"a puzzle command of no kind", "scenes/room.toml", RoomClicking("puzzle mrii heart"),
       "scenes/room.toml: line 5 (object 1 'scenes\\room\\card.png'): ",
       "puzzle kind 'mrii' is no kind the game knows"},
      {"a fade of a particle system", "scenes/room.toml", RoomClicking("fade out dust"),
       "scenes/room.toml: line 5 (object 1 'scenes\\room\\card.png'): ",
       "'scenes\\room\\dust.tga' is a PART object, which does not fade: it is only hidden"},
      {"a command without its arguments", "scenes/room.toml", RoomClicking("tag a"),
       "scenes/room.toml: line 5 (object 1 'scenes\\room\\card.png'): ",
       "'tag a' lacks arguments: tag needs 2"},
      {"a hide of nothing", "scenes/room.toml", RoomClicking("hide ghost"),
       "scenes/room.toml: line 5 (object 1 'scenes\\room\\card.png'): ",
       "no object of any scene has 'ghost' in its name: the command does nothing"},
      {"a play of no animation", "scenes/room.toml", RoomClicking("play card"),
       "scenes/room.toml: line 5 (object 1 'scenes\\room\\card.png'): ",
       "no animation of any scene has 'card' in its name"},
      {"text where the game gives a number", "text/interface.tsv",
       "key\ttext\ntitle\tMy game\ndiff\t%s left, 100%\n",
       "text/interface.tsv: line 3: ", "'diff' is shown with a number (%d): %s is given a number"},
      {"forward slashes", "scenes/my_list.toml",
       "name = \"my_list.mm1\"\npuzzle = \"ho my_list 1\"\n"
       "[[event]]\ncommand = \"action showtoolbar\"\n"
       "[[object]]\ntype = \"ITEM\"\nname = 'scenes/my_list/jar.png'\ncaption = \"jar\"\n",
       "scenes/my_list.toml: line 5 (object 1 'scenes/my_list/jar.png'): ",
       "picture 'scenes/my_list/jar.png' does not exist: data paths use backslashes "
       "('scenes\\my_list\\jar.png')"},
      {"a story box of a heading alone", "text/abstract.tsv", "case1\tCase 1\n",
       "text/abstract.tsv: line 1: ",
       "'case1' is opened in a story box, which shows column 4 as the paragraph"},
      {"a dialogue line without its text", "text/dialogue.tsv", "talk\tclara\n",
       "text/dialogue.tsv: line 1: ", "dialogue 'talk' has a line without speaker and text"},
      {"a truncated picture", "scenes/room/photo.png", truncatedPng,
       "scenes/room/photo.png: file: ", "the game cannot decode this picture"},
      {"MP3 bytes in a .wav", "sounds/step.wav", mp3Bytes,
       "sounds/step.wav: file: ", "the game cannot play this sound: "},
      {"a font that does not open", "interface/fonts/mine.ttf", "not a font at all",
       "interface/fonts/mine.ttf: file: ", "the game cannot open this font"},
      {"a face no font provides", "text/font.tsv",
       "face\tpoints\tstyle\teffects\nNo Such Face Qzx\t11\tregular\tplain\n",
       "text/font.tsv: line 2: ",
       "font face 'No Such Face Qzx' is in no font file of interface\\fonts and not installed "
       "here"},
  };
  // The small game is written again for each row before the row's file goes over it. That order
  // matters: the other way round, WriteSmallGame would put the correct content back.
  for (const Mistake& mistake : mistakes) {
    // Every row runs through the same checks, so the trace is what tells a failure of one row from
    // another. The checks do not stop the loop, and the rows after a failed one still run.
    SCOPED_TRACE(mistake.what);
    const fs::path root = ToolScratch();
    WriteSmallGame(root);
    WriteFileText(root / mistake.file, mistake.text);
    const ToolResult result = Lint(root);
    EXPECT_EQ(result.exitCode, 1);
    // Place and message must be on the same line; two lines that each hold one of them do not
    // count. Further lines are allowed, because one mistake can have consequences elsewhere.
    bool found = false;
    for (const std::string& line : LinesOf(result.out, root))
      if (line.rfind(mistake.where, 0) == 0 && line.find(mistake.says) != std::string::npos)
        found = true;
    EXPECT_TRUE(found) << "expected " << mistake.where << "..." << mistake.says << " in:\n"
                       << result.out;
  }
}
