/*
 * Runs larkspur-tool lint on small content folders written to scratch space and compares its exit
 * code and report with what is expected. Most tests start from WriteSoundContent, whose references
 * all resolve, then replace or add files, so that a reported line comes from the change. Lines
 * turns the report into a set without the folder prefix, and comparing whole sets catches a
 * missing line as well as an unexpected one. The tests go from single references and texts to
 * packed data, fonts and a game followed from its first scene.
 */
#include <set>
#include <sstream>

#include "unit/tools/tool_runner.h"

namespace fs = std::filesystem;

namespace {

// The lines of the lint report, without the folder prefix of each file name.
std::set<std::string> Lines(const std::string& out, const fs::path& root) {
  // A set, so the order of the report does not matter and equal lines count once.
  std::set<std::string> lines;
  std::istringstream in(out);
  std::string line;
  // The empty component makes the prefix end in a separator, which is then removed along with the
  // folder.
  const std::string prefix = (root / "").string();
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    lines.insert(line);
  }
  return lines;
}

// A small content folder whose references all resolve.
void WriteSoundContent(const fs::path& root) {
  // The button box in ward.toml shows "quitmsg", so a test that rewrites this table without that
  // key gets an extra line at ward.toml.
  WriteFileText(root / "text" / "interface.tsv",
                "key\ttext\ntitle\tClara Trace\nquitmsg\tQuit now?\n");
  // Accented and Cyrillic letters are here on purpose: the clean run shows that text beyond ASCII
  // passes when the fonts have the letters.
  WriteFileText(root / "text" / "items.tsv",
                "chart\tHer chart, caf\u00E9 \u0416\u0438\u0437\u043D\u044C\n");
  WriteFileText(root / "text" / "abstract.tsv", "case1\tCase 1\t0\tIt begins.\n");
  // No dialogue table is written. "dialogue talk1" in ward.toml has only this event row behind it,
  // and lint accepts that.
  WriteFileText(root / "text" / "events.tsv", "talk1\t.\t.\tscene ward\n");
  WriteFileText(root / "text" / "scripts" / "walk.tsv", "sound step\nscene ward\n");
  // The source of a sound carries the built name plus .sh, and its presence is enough for "sound
  // step" to resolve.
  WriteFileText(root / "sounds" / "step.wav.sh", "sox ...\n");
  WriteFileText(root / "scenes" / "special" / "chart.svg", "<svg/>");
  WriteFileText(root / "scenes" / "ward" / "bed.svg", "<svg/>");
  WriteFileText(
      root / "scenes" / "ward.toml",
      "name = \"ward.mm1\"\n"
      "[[event]]\ncondition = \"!tag visited\"\ncommand = \"tag visited 1, storybox case1\"\n"
      "[[object]]\ntype = \"2DOB\"\nname = 'scenes\\ward\\bed.png'\n"
      "click_command = \"(tag visited 1), cluebox chart, script walk, dialogue talk1, buttonbox 0 "
      "quitmsg\"\n");
}

}  // namespace

// An empty report is expected although this content has no first scene. The note about that is
// shown only when RunTool is given true as its second argument, as in CountsProblemsInWords.
TEST(ToolLint, SoundContentPasses) {
  const fs::path root = ToolScratch();
  WriteSoundContent(root);
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "");
}

// One run covers many mistakes at once, which also shows that lint goes on after a bad command and
// still checks the rest of the line.
TEST(ToolLint, EachBrokenReferenceGivesOneLine) {
  const fs::path root = ToolScratch();
  WriteSoundContent(root);
  // The items row for "chart" stays, so only the picture is missing, and the complaint comes at
  // the clue box in ward.toml that uses it.
  fs::remove(root / "scenes" / "special" / "chart.svg");
  WriteFileText(root / "text" / "interface.tsv",
                "key\ttext\ntitle\tClara Trace\n\nquitmsg\tHidden behind the blank line\n");
  WriteFileText(
      root / "scenes" / "lab.toml",
      "name = \"lab.mm1\"\n"
      "[[music]]\ncondition = \"weather rain\"\nfile = 'sound\\music\\none.mp3'\n"
      "[[object]]\ntype = \"2DOB\"\nname = 'scenes\\lab\\missing.png'\n"
      "click_command = \"dance, scene nowhere, sound nothing, wait 0, storybox nope, (tag a 1\"\n");
  // Letters the face has no glyph for (a CJK ideograph, a private-use letter) after letters
  // it has (Greek, Latin Extended-A, a dash).
  WriteFileText(root / "text" / "items.tsv", "chart\tHer chart\nmug\tA \u03A9 mug \u4E00\n");
  // "case1" is kept because ward.toml opens it in a story box; another key here would add a line
  // about a missing abstract.
  WriteFileText(root / "text" / "abstract.tsv", "case1\tCase 1\t0\t\u0118 \u2014 \uE000\n");
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 1);
  const std::set<std::string> expected = {
      "text/interface.tsv: line 4: follows the short line 3, which ends the table: this key is "
      "never found",
      "text/items.tsv: line 2: character U+4E00 is in none of the fonts: it is not drawn",
      "text/abstract.tsv: line 1: character U+E000 is in none of the fonts: it is not drawn",
      "scenes/lab.toml: line 2 (music 1): unknown condition keyword 'weather'",
      "scenes/lab.toml: line 2 (music 1): music 'sound\\music\\none.mp3' does not exist",
      "scenes/lab.toml: line 5 (object 1 'scenes\\lab\\missing.png'): unknown command 'dance'",
      "scenes/lab.toml: line 5 (object 1 'scenes\\lab\\missing.png'): scene 'scenes\\nowhere.mm1' "
      "does not "
      "exist",
      "scenes/lab.toml: line 5 (object 1 'scenes\\lab\\missing.png'): sound 'sounds\\nothing.wav' "
      "does not "
      "exist",
      "scenes/lab.toml: line 5 (object 1 'scenes\\lab\\missing.png'): wait needs a number of "
      "seconds above "
      "0",
      "scenes/lab.toml: line 5 (object 1 'scenes\\lab\\missing.png'): abstract 'nope' is not in "
      "text\\abstract.txt",
      "scenes/lab.toml: line 5 (object 1 'scenes\\lab\\missing.png'): a '(' is never closed: the "
      "rest of "
      "the line never runs",
      "scenes/lab.toml: line 5 (object 1 'scenes\\lab\\missing.png'): picture "
      "'scenes\\lab\\missing.png' "
      "does not exist",
      "scenes/ward.toml: line 5 (object 1 'scenes\\ward\\bed.png'): clue picture "
      "'scenes\\special\\chart.png' does not exist",
      "scenes/ward.toml: line 5 (object 1 'scenes\\ward\\bed.png'): interface key 'quitmsg' is not "
      "in "
      "text\\interface.txt",
  };
  EXPECT_EQ(Lines(result.out, root), expected) << result.out;
}

// Lint is pointed at a folder with a packed data/text.dat instead of sources. The file names in
// the report are then those inside the archive, with backslashes and .txt.
TEST(ToolLint, BuiltDataIsCheckedTheSameWay) {
  const fs::path root = ToolScratch();
  // UTF-16 text with its byte order mark: 2 bytes for the mark and 2 for each of 10 characters
  // make 22. The length is needed because every second byte of the text is NUL.
  WriteFileText(root / "src" / "text" / "interface.txt",
                std::string("\xFF\xFEk\0\n\0t\0i\0t\0l\0e\0\t\0X\0\n\0", 22));
  // The folder is made first, since the archive is to be written into it.
  fs::create_directories(root / "game" / "data");
  // Asserted and not just expected: without the archive, the lint at the end would have nothing to
  // judge.
  ASSERT_EQ(RunTool({"pack", (root / "src" / "text").string(),
                     (root / "game" / "data" / "text.dat").string()})
                .exitCode,
            0);
  // The mark and the text are separate literals because "e" is a hexadecimal digit: written
  // together, it would be read as part of the \xFE escape. The row has two columns, the event "e"
  // and "scene x".
  WriteFileText(root / "src" / "text" / "events.txt",
                std::string("\xFF\xFE"
                            "e\0\t\0s\0c\0e\0n\0e\0 \0x\0\n\0",
                            22));
  ASSERT_EQ(RunTool({"pack", (root / "src" / "text").string(),
                     (root / "game" / "data" / "text.dat").string()})
                .exitCode,
            0);
  // Two lines come from the one row: it is too short, and its column 2 names a scene that does not
  // exist. The interface table packed beside it gives none.
  const ToolResult result = RunTool({"lint", (root / "game").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out,
            "text\\events.txt: line 1: event 'e' has 2 columns: the start, after-lines and end "
            "command lines are columns 2, 3 and 4 (write '.' for one not used)\n"
            "text\\events.txt: line 1 column 2: scene 'scenes\\x.mm1' does not exist\n");
}

// Four particle systems in one scene: the first is in order and must give no line, and the others
// each break something different.
TEST(ToolLint, ParticleSystemsNeedTheirTextureSoundAndTakeableParameters) {
  const fs::path root = ToolScratch();
  WriteSoundContent(root);
  WriteFileText(root / "scenes" / "particles" / "dust.tga.svg", "<svg/>");
  WriteFileText(root / "scenes" / "lab.toml",
                "name = \"lab.mm1\"\n"
                "[[object]]\ntype = \"PART\"\nname = 'scenes\\particles\\dust.tga'\n"
                "sound_file = 'sounds\\step.wav'\nmotion_mode = 1\n"
                "[[object]]\ntype = \"PART\"\nname = 'scenes\\particles\\snow.tga'\n"
                "sound_file = 'sounds\\wind.wav'\npulsed = 1\n"
                "[[object]]\ntype = \"PART\"\n"
                "[[object]]\ntype = \"PART\"\nname = 'scenes\\particles\\dust.tga'\n"
                "spread = 0\nemit_interval = 0\n");
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 1);
  // spread = 0 is outside what the scene build takes, so the source has a mistake too.
  const std::set<std::string> expected = {
      "scenes/lab.toml: file: the scene source has mistakes (see above)",
      "scenes/lab.toml: line 7 (object 2 'scenes\\particles\\snow.tga'): sound 'sounds\\wind.wav' "
      "does not "
      "exist",
      "scenes/lab.toml: line 7 (object 2 'scenes\\particles\\snow.tga'): texture "
      "'scenes\\particles\\snow.tga' does not exist",
      "scenes/lab.toml: line 12 (object 3 ''): particle system has no texture (its name): it never "
      "draws",
      "scenes/lab.toml: line 14 (object 4 'scenes\\particles\\dust.tga'): particle system: spread "
      "0 is below "
      "1; 1 is used; "
      "emit_interval is not above 0: points are emitted every frame",
  };
  EXPECT_EQ(Lines(result.out, root), expected) << result.out;
}

// Texts that the game would cut or show wrongly without a word: over-long fields, missing
// columns, a quote never closed, letters the fonts lack in captions (named by code point, not
// by half of a surrogate pair), each reported in the source file that holds it.
TEST(ToolLint, TextsThatBreakTheGameSilently) {
  const fs::path root = ToolScratch();
  WriteSoundContent(root);
  // The long key has 32 characters, one more than is kept. "lonely" has no second column, yet it
  // does not end the table as a blank line would: the row after it is still checked and reported
  // only for its quote.
  WriteFileText(root / "text" / "interface.tsv",
                "key\ttext\ntitle\tClara Trace\nquitmsg\tQuit now?\n"
                "a_key_of_thirty_two_characters_x\tToo long a key\nlonely\n"
                "quoted\t\"Never closed\n");
  // Rows sit on both sides of the limit: 256 is reported and 255 is not. No font table is written
  // in this test, so the check for fitting the boxes stays out and only the field length counts
  // for these long words.
  WriteFileText(root / "text" / "items.tsv",
                "chart\t" + std::string(256, 'x') + "\n" +           // 256: one too many
                    "mug\t" + std::string(255, 'y') + "\n" +         // 255: fits
                    "pen\tshort\t" + std::string(300, 'z') + "\n" +  // the third column is used
                    "cup\n" + "smile\tA smile \xF0\x9F\x98\x80\n");
  // The picture is borrowed from the ward, so the caption is the only thing wrong here. Its first
  // special letter passes and the second is reported.
  WriteFileText(root / "scenes" / "desk.toml",
                "name = \"desk.mm1\"\n"
                "[[object]]\ntype = \"2DOB\"\nname = 'scenes\\ward\\bed.png'\n"
                "caption = \"Bed \u03A9 \uE000\"\n");
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 1);
  const std::set<std::string> expected = {
      "text/interface.tsv: line 4: the key is 32 characters; only 31 are kept",
      "text/interface.tsv: line 5: no text column: the key shows nothing",
      "text/interface.tsv: line 6: column 2: a quote is opened and never closed (the quote mark "
      "shows as text)",
      "text/items.tsv: line 1: the description is 256 characters; only 255 are kept",
      "text/items.tsv: line 3: the description is 300 characters; only 255 are kept",
      "text/items.tsv: line 4: no description column: the clue box shows no text",
      "text/items.tsv: line 5: character U+1F600 is beyond U+FFFF: the game draws no such letter",
      "scenes/desk.toml: line 2 (object 1 'scenes\\ward\\bed.png'): caption: character U+E000 is "
      "in none of the fonts: it is not drawn",
  };
  EXPECT_EQ(Lines(result.out, root), expected) << result.out;
}

// The letters are checked against the faces of the font table: typographic punctuation and
// the letters of Latin Extended pass, and a letter one face lacks (Hebrew in DejaVu Serif)
// names the fonts that leave it out.
TEST(ToolLint, LettersFollowTheFontsOwnCoverage) {
  const fs::path root = ToolScratch();
  WriteSoundContent(root);
  // Fonts are numbered from 0 after the header row, so the two DejaVu Serif rows are fonts 2 and
  // 3, the numbers the expected message names.
  WriteFileText(root / "text" / "font.tsv",
                "face\tpoints\tstyle\teffects\n"
                "DejaVu Sans\t11\tregular\tplain\n"
                "DejaVu Sans\t13\tbold\tshadow\n"
                "DejaVu Serif\t14\tregular\tplain\n"
                "DejaVu Serif\t17\tbold\tshadow\n"
                "255\t255\t255\t255\n");
  WriteFileText(root / "text" / "items.tsv",
                "chart\t\u201CHer chart\u201D \u2014 \u0141ukasz, \u010Capek, \u0150rs\u2026 "
                "\u20AC 5 \u2018ok\u2019\n"
                "mug\tA mug \u05D0\n");
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 1);
  std::set<std::string> letterLines;  // the fit check has its say on these texts too
  for (const std::string& line : Lines(result.out, root))
    if (line.find("character") != std::string::npos) letterLines.insert(line);
  const std::set<std::string> expected = {
      "text/items.tsv: line 2: character U+05D0 is not in fonts 2, 3 (\"DejaVu Serif\" 14, "
      "\"DejaVu Serif\" 17): a text in them leaves the letter out",
  };
  // Only the lines about letters are compared; on a failure the whole report is printed, including
  // what was filtered out.
  EXPECT_EQ(letterLines, expected) << result.out;
}

// The count is printed only when RunTool's second argument is true, which is why the exact
// comparisons in the other tests do not have to allow for it.
TEST(ToolLint, CountsProblemsInWords) {
  const fs::path root = ToolScratch();
  WriteSoundContent(root);
  // A clean part of a game says only that it has no first scene to follow.
  EXPECT_EQ(RunTool({"lint", root.string()}, true).out,
            "larkspur-tool: lint: no first scene (splash with logo1.jpg, or mainmenu): "
            "reachability is not checked; name one with --start SCENE\n");
  // The script now holds a single unknown command. This checks the singular, and the two unknown
  // commands further down check the plural.
  WriteFileText(root / "text" / "scripts" / "walk.tsv", "dance\n");
  EXPECT_NE(RunTool({"lint", root.string()}, true).out.find("lint: 1 problem\n"),
            std::string::npos);
  WriteFileText(root / "text" / "scripts" / "walk.tsv", "dance\nsing\n");
  EXPECT_NE(RunTool({"lint", root.string()}, true).out.find("lint: 2 problems\n"),
            std::string::npos);
}

// The whole game is followed from its first scene (the main menu here: no splash logos):
// a scene nothing leads to, a dialogue never started, an event row that never runs and a
// document whose tag nothing sets are reported, as are a scene named without ".mm1" and a
// reference to a missing scene. A "test_" scene is a root of its own, and what it starts is
// reached; the dialogue's event row runs and sets the tag the first document needs.
TEST(ToolLint, TheWholeGameIsFollowedFromItsFirstScene) {
  const fs::path root = ToolScratch();
  WriteFileText(root / "text" / "interface.tsv", "key\ttext\ntitle\tClara Trace\n");
  WriteFileText(root / "text" / "dialogue.tsv",
                "hello\tnurse\tHello.\nbench_talk\tnurse\tA bench.\nlost\tnurse\tNobody asks.\n");
  // Each row is reached in its own way or not at all: "hello" and "bench_talk" run with their
  // dialogues, and "ward_diff" when the ward's puzzle ends, which leads to the cellar.
  // "lost_event" belongs to nothing, so its command does not count as a way to the attic.
  WriteFileText(root / "text" / "events.tsv",
                "hello\t.\t.\ttag met 1\nbench_talk\t.\t.\t.\nlost_event\t.\t.\tscene attic\n"
                "ward_diff\t.\t.\tscene cellar\n");
  // The second column is the condition for showing the document. "tag met" can come true through
  // the event row of "hello"; no command sets "never_set".
  WriteFileText(root / "text" / "docs.tsv", "letter\ttag met\nsecret\ttag never_set\n");
  // Both documents get their picture and icon, so that the tag is all that can be wrong with
  // "secret".
  for (const char* picture : {"letter", "letter_icon", "secret", "secret_icon"})
    WriteFileText(root / "scenes" / "special" / (std::string(picture) + ".svg"), "<svg/>");
  WriteFileText(root / "scenes" / "mainmenu.toml",
                "name = \"mainmenu.mm1\"\npuzzle = \"mainmenu\"\n"
                "[[object]]\ntype = \"SPOT\"\nname = \"play\"\n"
                "click_command = \"fade out, scene ward, fade in\"\n");
  WriteFileText(root / "scenes" / "ward.toml",
                "name = \"ward.mm1\"\npuzzle = \"std ward_diff 3\"\n"
                "[[event]]\ncondition = \"\"\ncommand = \"dialogue hello\"\n"
                "[[object]]\ntype = \"SPOT\"\nname = \"door\"\n"
                "click_command = \"scene garden\"\n");
  WriteFileText(root / "scenes" / "cellar.toml", "name = \"cellar\"\n");
  WriteFileText(root / "scenes" / "attic.toml", "name = \"attic.mm1\"\n");
  WriteFileText(root / "scenes" / "test_bench.toml",
                "name = \"test_bench.mm1\"\n"
                "[[event]]\ncondition = \"\"\ncommand = \"dialogue bench_talk\"\n");
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 1);
  const std::set<std::string> expected = {
      "scenes/ward.toml: line 6 (object 1 'door'): scene 'scenes\\garden.mm1' does not exist",
      "scenes/cellar.toml: name: 'cellar' does not end in \".mm1\": the scene is read again on "
      "every visit",
      "scenes/attic.toml: file: scene 'attic' is never reached from the first scene",
      "text/dialogue.tsv: line 3: dialogue 'lost' is never started",
      "text/events.tsv: line 3: event 'lost_event' never runs: no dialogue, level or puzzle of "
      "that name is reached",
      "text/docs.tsv: line 2: document 'secret' never shows: no command sets the tag 'never_set'",
  };
  // The set also proves what is not reported: the cellar, reached only through the puzzle's end,
  // the test scene with its dialogue, and the document "letter".
  EXPECT_EQ(Lines(result.out, root), expected) << result.out;
}
