// larkspur-tool lint: the texts that cannot fit where the game shows them.
//
// The game keeps each text in its box's rectangle, in a smaller size of the box's font when the
// font is too large (ui/text/text_fit.h); a text that does not fit even the smallest size is
// cut. This check lays out every text the way the game does, with the game's own layout code,
// its fonts (text\font.txt) and its box geometry, and reports those that would be cut:
//   - item descriptions (text\items.txt) in the clue box;
//   - abstracts (text\abstract.txt): heading and paragraphs in the story box's largest frame;
//   - interface strings shown as box messages ("buttonbox" commands, and the "miss",
//     "timeout" and "confirmdel" boxes the game opens itself) in the button box, and "pause"
//     on the screen;
//   - dialogue lines (speaker name and text, text\dialogue.txt) in the dialogue bar, which
//     keeps its font.
// Without a font table nothing is checked; a box whose picture size is not known is skipped.
// With a `language`, the texts of that language (laid over the base tables as the game lays
// them, resources/data_language.h) are checked, and only those.
#pragma once

#include <functional>
#include <set>
#include <string>

class FontList;
class LintData;

// Reports one problem: the file (the source .tsv for content), the place ("line N"), what.
using LintReport =
    std::function<void(const std::string& file, const std::string& place, const std::string& what)>;

// Reads the data's font table (text\font.txt) into `fonts` and registers the fonts archived
// with the data, as the game does; false, with `fonts` untouched, without a font table.
bool LoadLintFonts(LintData& data, FontList* fonts);

// `messageKeys`: the interface keys (folded) that scripts and scenes open button boxes with.
void CheckTextsFit(LintData& data, const std::set<std::u16string>& messageKeys,
                   const LintReport& report, const std::u16string& language = u"");
