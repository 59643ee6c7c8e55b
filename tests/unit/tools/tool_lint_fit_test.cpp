// larkspur-tool lint on texts that must fit where the game shows them: a text that fits, one
// that needs a smaller size of its font (fine), and one that cannot fit at all (one problem
// line naming the source table and its line).
#include <set>
#include <sstream>
#include <string>

#include "unit/tools/tool_runner.h"

namespace fs = std::filesystem;

namespace {

// "file: line N: ..." lines of the report, with the folder prefix removed and cut after the
// place, so the test does not depend on the font sizes the message names.
std::set<std::string> Places(const std::string& out, const fs::path& root) {
  std::set<std::string> places;
  std::istringstream in(out);
  std::string line;
  const std::string prefix = (root / "").string();
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    const size_t second = line.find(": ", line.find(": ") + 2);
    places.insert(line.substr(0, second));
  }
  return places;
}

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? " " : "") + text;
  return out;
}

void WriteFitContent(const fs::path& root) {
  WriteFileText(root / "text" / "font.tsv",
                "face\tpoints\tstyle\teffects\n"
                "DejaVu Sans\t11\tregular\tplain\n"
                "DejaVu Sans\t10\tregular\tplain\n"
                "DejaVu Sans\t13\tbold\tshadow\n"
                "DejaVu Serif\t14\tregular\tplain\n"
                "DejaVu Serif\t17\tbold\tshadow\n"
                "255\t255\t255\t255\n");
  WriteFileText(root / "interface" / "cluebox.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"560\" height=\"480\"></svg>");
  WriteFileText(root / "interface" / "buttonbox.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"520\" height=\"260\"></svg>");
  WriteFileText(root / "scenes" / "special" / "short.svg", "<svg/>");
  WriteFileText(root / "scenes" / "special" / "smaller.svg", "<svg/>");
  WriteFileText(root / "scenes" / "special" / "wide.svg", "<svg/>");
  const std::string tooWide(80, 'W');  // one word wider than the description even at 8 points
  WriteFileText(root / "text" / "items.tsv",
                "short\tHer chart.\t0\n"
                "smaller\t" +
                    Repeat("fever evening", 14) + "\t0\n" + "wide\tA " + tooWide + " word.\t0\n");
  WriteFileText(root / "text" / "interface.tsv",
                "key\ttext\n"
                "title\tClara Trace\n"
                "pause\tPaused\n"
                "fits\tStart again?\n"
                "long\t" +
                    Repeat(std::string(20, 'W'), 24) + "\n" + "clara\tClara\n");
  std::string abstract = "case1\tCase 1\t0\tIt begins.\t0\n";
  for (int i = 0; i < 6; ++i)
    abstract += "case2\tCase 2\t0\t" + Repeat("evening fever", 70) + "\t0\n";
  WriteFileText(root / "text" / "abstract.tsv", abstract);
  WriteFileText(root / "text" / "events.tsv", "talk\t.\t.\t.\n");
  WriteFileText(root / "text" / "dialogue.tsv",
                "talk\tclara\tA short line.\n"
                "talk\tclara\t" +
                    Repeat("evening fever", 60) + "\n");
  WriteFileText(root / "text" / "scripts" / "open.tsv",
                "cluebox short\ncluebox smaller\ncluebox wide\nstorybox case1\nstorybox case2\n"
                "buttonbox 9 fits\nbuttonbox 9 long\ndialogue talk\n");
}

TEST(ToolLintFit, ReportsOnlyTheTextsThatCannotFit) {
  const fs::path root = ToolScratch();
  WriteFitContent(root);
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 1) << result.out;
  const std::set<std::string> expected = {
      "text/items.tsv: line 3",      // the wide word: cut even at the smallest size
      "text/abstract.tsv: line 2",   // the block of case2, at its first line
      "text/interface.tsv: line 5",  // "long", shown in a button box
      "text/dialogue.tsv: line 2",   // more rows than the dialogue bar holds
  };
  EXPECT_EQ(Places(result.out, root), expected) << result.out;
  EXPECT_NE(result.out.find("text/items.tsv: line 3: the text cannot fit the clue box's "
                            "description"),
            std::string::npos)
      << result.out;
}

// A second language beside the base: its tables are checked key for key against the base's,
// and its own texts for fit, each named at its own file and line; the base's problems are not
// named again.
TEST(ToolLintFit, EachLanguageHasEveryKeyAndFitsItsBoxes) {
  const fs::path root = ToolScratch();
  WriteFitContent(root);
  const std::string tooWide(80, 'W');
  WriteFileText(root / "text" / "de" / "interface.tsv",
                "key\ttext\n"
                "title\tClara Trace\n"
                "fits\tNoch einmal?\n"
                "long\tZu lang? Nein.\n"
                "clara\tClara\n"
                "extra\tNie gezeigt\n");
  WriteFileText(root / "text" / "de" / "items.tsv",
                "short\tIhre Kurve.\t0\n"
                "smaller\tKurz.\t0\tund mehr\n"
                "wide\tEin " +
                    tooWide + " Wort.\t0\n");
  WriteFileText(root / "text" / "de" / "abstract.tsv",
                "case1\tFall 1\t0\tEs beginnt.\t0\ncase2\tFall 2\t0\tKurz.\t0\n");
  WriteFileText(root / "text" / "de" / "dialogue.tsv",
                "talk\tclara\tEine kurze Zeile \u201Emit\u201C Anf\u00FChrung.\n"
                "talk\tclara\tEin Zeichen ohne Schrift: \u4E00\n");
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 1) << result.out;
  const std::set<std::string> expected = {
      // the base's, as before
      "text/items.tsv: line 3", "text/abstract.tsv: line 2", "text/interface.tsv: line 5",
      "text/dialogue.tsv: line 2",
      // the German tables'
      "text/de/interface.tsv: file",    // no "pause"
      "text/de/interface.tsv: line 6",  // "extra", which the base lacks
      "text/de/items.tsv: line 2",      // a column more than the base's
      "text/de/items.tsv: line 3",      // the wide word again, in German
      "text/de/dialogue.tsv: line 2",   // a letter no font has (the German quotes pass)
  };
  EXPECT_EQ(Places(result.out, root), expected) << result.out;
  EXPECT_NE(result.out.find("has no key 'pause'"), std::string::npos) << result.out;
}

TEST(ToolLintFit, NothingToCheckWithoutAFontTable) {
  const fs::path root = ToolScratch();
  WriteFitContent(root);
  fs::remove(root / "text" / "font.tsv");
  const ToolResult result = RunTool({"lint", root.string()});
  EXPECT_EQ(result.exitCode, 0) << result.out;
}

}  // namespace
